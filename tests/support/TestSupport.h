#pragma once
// Helpers shared by the test programs.
#include "platform/widgets/MsgBox.h"
#include <QString>
#include <deque>
#include <functional>
#include <ostream>
#include <vector>

namespace testsupport {

// Records every message box while it lives and answers them: queued answers first, then
// each box's default button. No test can hang on a modal box.
class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;
    void answer(int result) { answers_.push_back(result); }
    const std::vector<platform::MsgBoxCall> &calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::deque<int> answers_;
    std::vector<platform::MsgBoxCall> calls_;
};

// Lets windows that were unloaded really go (their deleteLater runs).
void releaseUnloadedWindows();

// The PLEXO_HOME of this test process (a fresh temporary folder).
QString testHome();
// A fixture file under tests/fixtures.
QString fixture(const QString &name);

// The number of the platform::RuntimeError the call raises; 0 when it raises none.
int runtimeErrorOf(const std::function<void()> &call);

}  // namespace testsupport

// Texts in failure messages as text, not as arrays of characters.
void PrintTo(const QString &text, std::ostream *os);

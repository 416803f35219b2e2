#pragma once
// Helpers shared by the test programs.
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MsgBox.h"
#include <QString>
#include <deque>
#include <functional>
#include <optional>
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

// A file dialog that no test expects fails the running test and is cancelled.
std::optional<QString> unexpectedFileDialog(const platform::FileDialogCall &call);

// Records every file dialog while it lives and answers them in order with the queued
// paths (or Cancel). A dialog beyond the queued answers fails the test and is cancelled.
class DialogRecorder {
public:
    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder &) = delete;
    DialogRecorder &operator=(const DialogRecorder &) = delete;
    void choose(const QString &path) { answers_.push_back({path, false}); }
    void cancel() { answers_.push_back({QString(), true}); }
    const std::vector<platform::FileDialogCall> &calls() const { return calls_; }
    bool allAnswered() const { return answers_.empty(); }

private:
    struct Answer {
        QString path;
        bool cancel;
    };
    std::deque<Answer> answers_;
    std::vector<platform::FileDialogCall> calls_;
};

// Lets windows that were unloaded really go (their deleteLater runs).
void releaseUnloadedWindows();

// The PLEXO_HOME of this test process (a fresh temporary folder).
QString testHome();
// A fixture file under tests/fixtures.
QString fixture(const QString &name);

// A file's bytes (empty when it cannot be read), and a file made of bytes (false when it
// cannot be written).
QByteArray fileBytes(const QString &path);
bool writeFileBytes(const QString &path, const QByteArray &bytes);

// The number of the platform::RuntimeError the call raises; 0 when it raises none.
int runtimeErrorOf(const std::function<void()> &call);

}  // namespace testsupport

// Texts in failure messages as text, not as arrays of characters.
void PrintTo(const QString &text, std::ostream *os);

#pragma once
// Helpers shared by the test programs.
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/PrintDialogs.h"
#include "platform/core/MsgBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace testsupport {

// Platform dialogs that no test expects. The test main installs a guard for each kind:
// such a dialog is answered (a message box with its default button, never shown) and fails
// the running test. Each new kind of dialog responder gets its guard here, in
// installUnexpectedDialogGuards, and its recorder puts the guard back when it ends.
void installUnexpectedDialogGuards();
void failUnexpectedDialog(const char *kind, const QString &detail);
int unexpectedMessageBox(const platform::MsgBoxCall &call);
std::optional<QString> unexpectedFileDialog(const platform::FileDialogCall &call);  // cancelled
platform::PrintAnswer unexpectedPrintDialog();                                      // cancelled
bool unexpectedPrinterSetup(QPrinter &printer);                                     // cancelled

// Records every message box while it lives and answers them: queued answers first, then
// each box's default button. No test can hang on a modal box. When it ends, a box is
// unexpected again.
class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;
    void answer(int result) { answers_.push_back(result); }
    // Runs while each box is up, before it is answered.
    void whileShown(std::function<void(const platform::MsgBoxCall &)> look) { look_ = std::move(look); }
    const std::vector<platform::MsgBoxCall> &calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::deque<int> answers_;
    std::function<void(const platform::MsgBoxCall &)> look_;
    std::vector<platform::MsgBoxCall> calls_;
};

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

// Answers the print and printer set-up dialogs while it lives with the answers queued, in
// order. A dialog with no answer queued fails the test and is cancelled. When it ends, a
// print dialog is unexpected again.
class PrintDialogAnswers {
public:
    PrintDialogAnswers();
    ~PrintDialogAnswers();
    PrintDialogAnswers(const PrintDialogAnswers &) = delete;
    PrintDialogAnswers &operator=(const PrintDialogAnswers &) = delete;
    void answerPrint(const platform::PrintAnswer &answer) { prints_.push_back(answer); }
    void answerSetup(platform::PrinterSetupResponder answer) { setups_.push_back(std::move(answer)); }
    int printDialogs() const { return printCount_; }
    int setupDialogs() const { return setupCount_; }

private:
    std::deque<platform::PrintAnswer> prints_;
    std::deque<platform::PrinterSetupResponder> setups_;
    int printCount_ = 0, setupCount_ = 0;
};

// Lets the real printer set-up dialog come up while it lives, for a test that drives it as
// a user does; then the responder before it answers again.
class RealPrinterSetupDialog {
public:
    RealPrinterSetupDialog() : previous_(platform::setPrinterSetupResponder({})) { }
    ~RealPrinterSetupDialog() { platform::setPrinterSetupResponder(std::move(previous_)); }
    RealPrinterSetupDialog(const RealPrinterSetupDialog &) = delete;
    RealPrinterSetupDialog &operator=(const RealPrinterSetupDialog &) = delete;

private:
    platform::PrinterSetupResponder previous_;
};

// How long a test waits for a state (a window up, a dialog shown) before it fails: a
// minute, which a loaded machine and a sanitizer build never need. A test waits for the
// state and then acts; it never counts on how soon the state comes.
constexpr int kStateWaitMs = 60000;

// Runs step from the event loop as soon as ready holds, looked at every 10 ms from the
// next turn of events on (whatever wait runs then). When it does not hold within
// kStateWaitMs, timedOut runs instead; once the test has ended, nothing runs.
void whenReady(std::function<bool()> ready, std::function<void()> step, std::function<void()> timedOut);
// A timedOut for a wait inside a program's own event loop: the test fails, and every window
// is unloaded, which ends the loop.
void failAndUnloadEveryWindow();

// Runs the step inside the next modal window of the type, once it is up. When none comes
// up in time the test fails, and a modal dialog of another kind is closed.
void failNoModalWindow(const char *expected);
template <class Window> void whenModal(std::function<void(Window *)> step)
{
    const auto modal = [] { return qobject_cast<Window *>(QApplication::activeModalWidget()); };
    whenReady([modal] { return modal() != nullptr; }, [modal, step = std::move(step)] { step(modal()); },
              [] { failNoModalWindow(Window::staticMetaObject.className()); });
}

// Runs the step with the window that window() gives (nullptr while there is none) once it
// is on screen: shown, and exposed by the platform. When it is not in time the test fails.
void whenOnScreen(std::function<QWidget *()> window, std::function<void(QWidget *)> step);

// While it lives, runs the action with each window that the program shows and then waits
// for to come on screen, inside that wait (the window shown, not yet exposed): where a
// loaded machine lets a test's click land now and then, it lands there every time.
class WhileComingOnScreen {
public:
    explicit WhileComingOnScreen(std::function<void(QWidget *)> action);
    ~WhileComingOnScreen();
    WhileComingOnScreen(const WhileComingOnScreen &) = delete;
    WhileComingOnScreen &operator=(const WhileComingOnScreen &) = delete;
    int windows() const { return windows_; }  // how many waits it acted in

private:
    int windows_ = 0;
};

// Returns just after a whole second of the monotonic clock that timers run on. A coarse
// 2-second timer started then rounds its end down to the whole second and fires early.
void waitJustPastAWholeSecond();

// Whether a window the program reaches by its class is loaded and shown.
template <class Form> bool shown(platform::FormInstance<Form> &form)
{
    return form.isLoaded() && form->isVisible();
}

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

// The ANSI code page that text files use on a system of this locale ("ja_JP.UTF-8" ...).
inline const char *codePageOfLocale(const char *systemLocale)
{
    const QByteArray locale(systemLocale);
    return locale.startsWith("ja") ? "CP932"
        : locale.startsWith("zh")  ? "GBK"
        : locale.startsWith("ko")  ? "CP949"
                                   : "CP1252";
}

}  // namespace testsupport

// Texts in failure messages as text, not as arrays of characters.
void PrintTo(const QString &text, std::ostream *os);

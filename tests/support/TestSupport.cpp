/*
 * Connects tests to the platform's dialog hooks and adds small helpers for waiting, files and
 * errors. Each recorder's constructor installs a responder that captures the object, and its
 * destructor installs the failing guard, so a recorder must outlive every dialog it answers. Waits
 * run as timer callbacks on the Qt event loop, which must be running for them to fire.
 */
#include "tests/support/TestSupport.h"

#include "platform/widgets/Forms.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QWindow>

#include <chrono>
#include <thread>

namespace testsupport {

BoxRecorder::BoxRecorder()
{
    // Each call is recorded and shown to look_ first, then answered from the front of the queue;
    // once the queue is empty, the style's default result answers.
    platform::setMsgBoxResponder([this](const platform::MsgBoxCall &call) {
        calls_.push_back(call);
        if (look_)
            look_(call);
        if (answers_.empty())
            return platform::defaultResult(call.style);
        int result = answers_.front();
        answers_.pop_front();
        return result;
    });
}

BoxRecorder::~BoxRecorder()
{
    // This installs the failing guard rather than whatever responder was there before, so when two
    // recorders nest, the inner one's end leaves the guard in place.
    platform::setMsgBoxResponder(unexpectedMessageBox);
}

void failUnexpectedDialog(const char *kind, const QString &detail)
{
    ADD_FAILURE() << kind << " not expected by the test: " << detail.toStdString();
}

int unexpectedMessageBox(const platform::MsgBoxCall &call)
{
    // The failure is reported, but a default result still comes back so the code under test can go
    // on.
    failUnexpectedDialog("message box", call.title + QStringLiteral(": ") + call.text);
    return platform::defaultResult(call.style);
}

std::optional<QString> unexpectedFileDialog(const platform::FileDialogCall &call)
{
    failUnexpectedDialog("file dialog", call.title + QStringLiteral(" in ") + call.folder);
    return std::nullopt;
}

platform::PrintAnswer unexpectedPrintDialog()
{
    failUnexpectedDialog("print dialog", QStringLiteral("cancelled"));
    return platform::PrintAnswer {};
}

bool unexpectedPrinterSetup(QPrinter &)
{
    failUnexpectedDialog("printer set-up dialog", QStringLiteral("cancelled"));
    return false;
}

void installUnexpectedDialogGuards()
{
    platform::setMsgBoxResponder(unexpectedMessageBox);
    platform::setFileDialogResponder(unexpectedFileDialog);
    platform::setPrintDialogResponder(unexpectedPrintDialog);
    platform::setPrinterSetupResponder(unexpectedPrinterSetup);
}

PrintDialogAnswers::PrintDialogAnswers()
{
    platform::setPrintDialogResponder([this] {
        // The dialog is counted even when no answer is queued; an empty queue fails the test and
        // answers with a default-constructed PrintAnswer.
        ++printCount_;
        if (prints_.empty()) {
            ADD_FAILURE() << "print dialog without an answer";
            return platform::PrintAnswer {};
        }
        const platform::PrintAnswer answer = prints_.front();
        prints_.pop_front();
        return answer;
    });
    platform::setPrinterSetupResponder([this](QPrinter &printer) {
        ++setupCount_;
        if (setups_.empty()) {
            ADD_FAILURE() << "printer set-up dialog without an answer";
            return false;
        }
        // A set-up answer is itself a responder, moved out of the queue and called with the real
        // printer so the test can change it.
        const platform::PrinterSetupResponder answer = std::move(setups_.front());
        setups_.pop_front();
        return answer(printer);
    });
}

PrintDialogAnswers::~PrintDialogAnswers()
{
    platform::setPrintDialogResponder(unexpectedPrintDialog);
    platform::setPrinterSetupResponder(unexpectedPrinterSetup);
}

DialogRecorder::DialogRecorder()
{
    platform::setFileDialogResponder([this](const platform::FileDialogCall &call) -> std::optional<QString> {
        calls_.push_back(call);
        // With no queued answer, the dialog counts as unexpected: it is reported and cancelled.
        if (answers_.empty())
            return unexpectedFileDialog(call);
        const Answer answer = answers_.front();
        answers_.pop_front();
        if (answer.cancel)
            return std::nullopt;
        return answer.path;
    });
}

DialogRecorder::~DialogRecorder()
{
    platform::setFileDialogResponder(unexpectedFileDialog);
}

namespace {

// The first check runs after delayMs and each later one after 10 ms, every check its own
// single-shot timer, until ready, expiry or a change of test.
void pollUntilReady(std::function<bool()> ready, std::function<void()> step, std::function<void()> timedOut,
                    const QDeadlineTimer deadline, const testing::TestInfo *test, int delayMs)
{
    QTimer::singleShot(delayMs, [=, ready = std::move(ready), step = std::move(step), timedOut = std::move(timedOut)] {
        // When the test that started the wait has ended, the chain stops without calling step or
        // timedOut.
        if (testing::UnitTest::GetInstance()->current_test_info() != test)
            return;  // a later test's windows are not this one's
        if (ready())
            step();
        else if (deadline.hasExpired())
            timedOut();
        else
            pollUntilReady(ready, step, timedOut, deadline, test, 10);
    });
}

bool onScreen(const QWidget *window)
{
    // A shown window is not enough: its native window must exist and be exposed.
    return window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
}

}  // namespace

void whenReady(std::function<bool()> ready, std::function<void()> step, std::function<void()> timedOut)
{
    // The deadline starts now and lasts kStateWaitMs; a delay of 0 makes the first check run on
    // the next pass of the event loop.
    pollUntilReady(std::move(ready), std::move(step), std::move(timedOut), QDeadlineTimer(kStateWaitMs),
                   testing::UnitTest::GetInstance()->current_test_info(), 0);
}

void failAndUnloadEveryWindow()
{
    ADD_FAILURE() << "the state waited for did not come";
    for (QWidget *window : platform::loadedForms())
        platform::unloadForm(window);
}

void whenOnScreen(std::function<QWidget *()> window, std::function<void(QWidget *)> step)
{
    // window() is called again inside step, so step gets the widget as it is at that moment.
    whenReady([window] { return onScreen(window()); }, [window, step = std::move(step)] { step(window()); },
              [] { ADD_FAILURE() << "the window did not come on screen"; });
}

WhileComingOnScreen::WhileComingOnScreen(std::function<void(QWidget *)> action)
{
    // The hook counts each window before running the action; the destructor clears it with an
    // empty function.
    platform::setOnScreenWaitHook([this, action = std::move(action)](QWidget *window) {
        ++windows_;
        action(window);
    });
}

WhileComingOnScreen::~WhileComingOnScreen()
{
    platform::setOnScreenWaitHook({});
}

void failNoModalWindow(const char *expected)
{
    // The message names the class of any modal window that came instead, and a dialog is rejected
    // so the test is not left blocked.
    QWidget *other = QApplication::activeModalWidget();
    ADD_FAILURE() << "no modal " << expected << " came up"
                  << (other ? " but a " + std::string(other->metaObject()->className()) : std::string());
    if (auto *dialog = qobject_cast<QDialog *>(other))
        dialog->reject();
}

void waitJustPastAWholeSecond()
{
    using namespace std::chrono;
    // Only the steady clock's millisecond fraction counts: at 1.007 s the loop sleeps in 1 ms
    // steps until the fraction is between 20 and 50.
    const auto fraction = [] {
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() % 1000;
    };
    while (fraction() < 20 || fraction() > 50)
        std::this_thread::sleep_for(milliseconds(1));
}

void releaseUnloadedWindows()
{
    // Widgets passed to deleteLater are destroyed now instead of on a later pass of the event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString testHome()
{
    return qEnvironmentVariable("PLEXO_HOME");
}

QString fixture(const QString &name)
{
    return QDir(QStringLiteral(PLEXO_FIXTURES)).filePath(name);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // False when the open fails or fewer bytes are written than given.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int runtimeErrorOf(const std::function<void()> &call)
{
    // Only RuntimeError is caught and turned into its number; a normal return gives 0, and any
    // other exception passes through.
    try {
        call();
    } catch (const platform::RuntimeError &e) {
        return e.number();
    }
    return 0;
}

}  // namespace testsupport

// Lets gtest print QString values, in quotes, in its failure messages.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

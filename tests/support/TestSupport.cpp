#include "tests/support/TestSupport.h"

#include "platform/core/RuntimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

namespace testsupport {

BoxRecorder::BoxRecorder()
{
    platform::setMsgBoxResponder([this](const platform::MsgBoxCall &call) {
        calls_.push_back(call);
        if (answers_.empty())
            return platform::defaultResult(call.style);
        int result = answers_.front();
        answers_.pop_front();
        return result;
    });
}

BoxRecorder::~BoxRecorder()
{
    // Back to the test program's own responder: record nothing, answer the default.
    platform::setMsgBoxResponder([](const platform::MsgBoxCall &call) {
        return platform::defaultResult(call.style);
    });
}

void releaseUnloadedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QString testHome() { return qEnvironmentVariable("PLEXO_HOME"); }

QString fixture(const QString &name) { return QDir(QStringLiteral(PLEXO_FIXTURES)).filePath(name); }

int runtimeErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const platform::RuntimeError &e) {
        return e.number();
    }
    return 0;
}

}  // namespace testsupport

void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

#include "tests/support/TestSupport.h"

#include "platform/core/RuntimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <gtest/gtest.h>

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

std::optional<QString> unexpectedFileDialog(const platform::FileDialogCall &call)
{
    ADD_FAILURE() << "file dialog not expected by the test: " << call.title.toStdString() << " in "
                  << call.folder.toStdString();
    return std::nullopt;
}

DialogRecorder::DialogRecorder()
{
    platform::setFileDialogResponder([this](const platform::FileDialogCall &call) -> std::optional<QString> {
        calls_.push_back(call);
        if (answers_.empty())
            return unexpectedFileDialog(call);
        const Answer answer = answers_.front();
        answers_.pop_front();
        if (answer.cancel)
            return std::nullopt;
        return answer.path;
    });
}

DialogRecorder::~DialogRecorder() { platform::setFileDialogResponder(unexpectedFileDialog); }

void releaseUnloadedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QString testHome() { return qEnvironmentVariable("PLEXO_HOME"); }

QString fixture(const QString &name) { return QDir(QStringLiteral(PLEXO_FIXTURES)).filePath(name); }

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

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

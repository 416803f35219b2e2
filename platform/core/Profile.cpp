#include "platform/core/Profile.h"

#include "platform/core/FileReplace.h"
#include "platform/core/IniText.h"
#include "platform/core/MessageText.h"
#include "platform/core/ReadFile.h"
#include "platform/core/TextFile.h"

#include <QFileInfo>

namespace platform {

namespace {

// The whole file, or no value when it cannot be read (missing included) or is too large;
// problem (when given) then says why, unless nothing is there by its name.
std::optional<QByteArray> readAll(const QString &path, QString *problem = nullptr)
{
    FileReadError error;
    std::optional<FileHead> head = readFileHead(path, kProfileFileLimit, error);
    if (head && !head->whole)
        error.reason = platform::messageText("It is larger than a settings file can be.");
    if (head && head->whole)
        return std::move(head->bytes);
    if (problem)
        *problem = thereButUnreadableText(path, error);
    return std::nullopt;
}

// What fits into a buffer of size characters with its terminating NUL; the text also
// ends at an embedded NUL, as a character buffer would end it.
QString fitBuffer(QString text, int size)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    return size <= 0 ? QString() : text.left(size - 1);
}

}  // namespace

QString getPrivateProfileString(const QString &section, const QString &key, const QString &def, int size,
                                const QString &file, QString *problem)
{
    if (problem)
        problem->clear();
    std::optional<QByteArray> value;
    if (const std::optional<QByteArray> content = readAll(file, problem))
        value = ini::lookUp(*content, section, key);
    return fitBuffer(value ? fromAnsi(*value) : def, size);
}

bool writePrivateProfileString(const QString &section, const QString &key, const QString &value, const QString &file,
                               QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!ini::isWritableSection(section) || !ini::isWritableKey(key) || !ini::isWritableValue(value))
        return fail(platform::messageText("The name or the value cannot be written to a settings file."));
    // A read-only file is not replaced, not even by the superuser.
    if (const FileWriteError refused = writeRefusal(file); !refused.reason.isEmpty())
        return fail(refused.reason);
    const bool exists = QFileInfo::exists(file);
    QByteArray content;
    if (exists) {
        QString problem;
        const std::optional<QByteArray> old = readAll(file, &problem);
        if (!old)
            return fail(problem);
        content = *old;
    }
    const QByteArray updated = ini::assign(content, section, key, toAnsi(value));
    if (exists && updated == content)
        return true;
    // The new file is written beside the old one and replaces it only when complete.
    return replaceFile(file, updated, error);
}

}  // namespace platform

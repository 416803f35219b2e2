#include "platform/core/Profile.h"

#include "platform/core/FileReplace.h"
#include "platform/core/IniText.h"
#include "platform/core/TextFile.h"

#include <QFileInfo>

namespace platform {

namespace {

// The whole file, or no value when it cannot be read (missing included) or is too large.
std::optional<QByteArray> readAll(const QString &path)
{
    std::optional<FileHead> head = readFileHead(path, kProfileFileLimit);
    if (!head || !head->whole)
        return std::nullopt;
    return std::move(head->bytes);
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

QString getPrivateProfileString(const QString &section, const QString &key, const QString &def,
                                int size, const QString &file)
{
    std::optional<QByteArray> value;
    if (const std::optional<QByteArray> content = readAll(file))
        value = ini::lookUp(*content, section, key);
    return fitBuffer(value ? fromAnsi(*value) : def, size);
}

bool writePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &file)
{
    if (!ini::isWritableSection(section) || !ini::isWritableKey(key) || !ini::isWritableValue(value))
        return false;
    const QFileInfo info(file);
    QByteArray content;
    if (info.exists()) {
        const std::optional<QByteArray> old = readAll(file);
        if (!old || !info.isWritable())
            return false;
        content = *old;
    }
    const QByteArray updated = ini::assign(content, section, key, toAnsi(value));
    if (info.exists() && updated == content)
        return true;
    // The new file is written beside the old one and replaces it only when complete.
    return replaceFile(file, updated);
}

}  // namespace platform

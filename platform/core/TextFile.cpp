#include "platform/core/TextFile.h"

#include "platform/core/FileReplace.h"
#include "platform/core/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace platform {

namespace {

// The run-time's error number for a file that cannot be opened.
int openErrorNumber(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        return ErrPathFileAccess;
    if (!info.absoluteDir().exists())
        return ErrPathNotFound;
    if (!info.exists())
        return ErrFileNotFound;
    return ErrPathFileAccess;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

}  // namespace

std::optional<FileHead> readFileHead(const QString &path, qsizetype maxBytes, int *errorNumber)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        if (errorNumber)
            *errorNumber = openErrorNumber(path);
        return std::nullopt;
    }
    // One byte more than wanted tells whether the file goes on.
    FileHead head;
    while (head.bytes.size() <= maxBytes) {
        const QByteArray chunk = file.read(maxBytes + 1 - head.bytes.size());
        if (chunk.isEmpty())
            break;
        head.bytes += chunk;
    }
    if (file.error() != QFileDevice::NoError) {
        if (errorNumber)
            *errorNumber = ErrDeviceIO;
        return std::nullopt;
    }
    head.whole = head.bytes.size() <= maxBytes;
    head.bytes.truncate(maxBytes);
    if (errorNumber)
        *errorNumber = 0;
    return head;
}

QByteArrayView withoutByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

std::optional<QStringList> readTextLines(const QString &path, int *errorNumber, qsizetype maxBytes, bool *whole)
{
    std::optional<FileHead> head = readFileHead(path, maxBytes, errorNumber);
    if (!head)
        return std::nullopt;
    if (!head->whole) {
        // The last line may go on beyond what was read: it is left out.
        const qsizetype lastEnd = std::max(head->bytes.lastIndexOf('\r'), head->bytes.lastIndexOf('\n'));
        head->bytes.truncate(lastEnd + 1);
    }
    if (whole)
        *whole = head->whole;
    return splitLines(fromAnsi(withoutByteOrderMark(head->bytes).toByteArray()));
}

bool writeTextLines(const QString &path, const QStringList &lines, bool lastLineBreak, FileWriteError *error)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bytes += toAnsi(lines[i]);
        if (lastLineBreak || i + 1 < lines.size())
            bytes += "\r\n";
    }
    return replaceFile(path, bytes, error);
}

bool writeTextLines(const QString &path, const QStringList &lines, bool lastLineBreak, QString *error)
{
    FileWriteError why;
    const bool ok = writeTextLines(path, lines, lastLineBreak, &why);
    if (error)
        *error = why.reason;
    return ok;
}

}  // namespace platform

#include "platform/core/TextFile.h"

#include "platform/core/FileReplace.h"
#include "platform/core/RuntimeError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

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

// Reads up to limit bytes; errno on failure, else 0. The buffer starts at the file's size
// (and one byte more, which tells whether it goes on) and grows only if the file does.
int readUpTo(int fd, qsizetype limit, QByteArray &bytes)
{
    struct stat info {};
    const qsizetype size = ::fstat(fd, &info) == 0 ? qsizetype(info.st_size) : 0;
    bytes.resize(std::min(limit, std::max<qsizetype>(size + 1, 4096)));
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size() && done < limit)
            bytes.resize(std::min(limit, done * 2));
        if (done == bytes.size())
            break;
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return 0;
}

// A file built into the program (":/..."): in memory, never a fifo or device.
std::optional<FileHead> readResource(const QString &path, qsizetype maxBytes, FileReadError &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = {ErrFileNotFound, QStringLiteral("There is no such file in the program.")};
        return std::nullopt;
    }
    FileHead head{file.read(maxBytes + 1), true};
    head.whole = head.bytes.size() <= maxBytes;
    head.bytes.truncate(maxBytes);
    error = {};
    return head;
}

}  // namespace

std::optional<FileHead> readFileHead(const QString &path, qsizetype maxBytes, FileReadError &error)
{
    if (path.startsWith(QStringLiteral(":/")))
        return readResource(path, maxBytes, error);
    const int fd = openForReading(path, &error);
    if (fd < 0)
        return std::nullopt;
    FileHead head;
    const int failure = readUpTo(fd, maxBytes + 1, head.bytes);
    ::close(fd);
    if (failure) {
        error = {ErrDeviceIO, QString::fromLocal8Bit(std::strerror(failure)) + u'.'};
        return std::nullopt;
    }
    head.whole = head.bytes.size() <= maxBytes;
    head.bytes.truncate(maxBytes);
    return head;
}

std::optional<FileHead> readFileHead(const QString &path, qsizetype maxBytes, int *errorNumber)
{
    FileReadError error;
    std::optional<FileHead> head = readFileHead(path, maxBytes, error);
    if (errorNumber)
        *errorNumber = error.number;
    return head;
}

QByteArrayView withoutByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

std::optional<QStringList> readTextLines(const QString &path, int *errorNumber, qsizetype maxBytes, bool *whole)
{
    FileReadError error;
    std::optional<QStringList> lines = readTextLines(path, error, maxBytes, whole);
    if (errorNumber)
        *errorNumber = error.number;
    return lines;
}

std::optional<QStringList> readTextLines(const QString &path, FileReadError &error, qsizetype maxBytes, bool *whole)
{
    std::optional<FileHead> head = readFileHead(path, maxBytes, error);
    if (!head)
        return std::nullopt;
    if (!head->whole) {
        // The last line may go on beyond what was read: it is left out.
        const qsizetype lastEnd = std::max(head->bytes.lastIndexOf('\r'), head->bytes.lastIndexOf('\n'));
        head->bytes.truncate(lastEnd + 1);
    }
    if (whole)
        *whole = head->whole;
    return textLines(head->bytes);
}

QStringList textLines(QByteArrayView bytes)
{
    return splitLines(fromAnsi(withoutByteOrderMark(bytes).toByteArray()));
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

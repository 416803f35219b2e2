#include "platform/core/TextFile.h"

#include "platform/core/FileReplace.h"
#include "platform/core/MessageText.h"
#include "platform/core/RuntimeError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The position of the next CR or LF from `from` on, or the text's size when there is none.
// Each of the two is searched for by the string's own search, not one character at a time.
class LineEnds {
public:
    explicit LineEnds(const QString &text) : text_(text) { }
    qsizetype next(qsizetype from)
    {
        if (cr_ < from)
            cr_ = find(u'\r', from);
        if (lf_ < from)
            lf_ = find(u'\n', from);
        return std::min(cr_, lf_);
    }

private:
    qsizetype find(char16_t c, qsizetype from) const
    {
        const qsizetype at = text_.indexOf(QChar(c), from);
        return at < 0 ? text_.size() : at;
    }
    const QString &text_;
    qsizetype cr_ = -1, lf_ = -1;
};

QStringList splitLines(const QString &text)
{
    QStringList lines;
    LineEnds ends(text);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = ends.next(start);
        lines << text.mid(start, end - start);
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

// Reads up to limit bytes; errno on failure, else 0. The buffer starts at the file's size
// (and one byte more, which tells whether it goes on) and grows only if the file does.
int readUpTo(int fd, qsizetype limit, QByteArray &bytes)
{
    struct stat info { };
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
        error = {ErrFileNotFound, messageText("There is no such file in the program.")};
        return std::nullopt;
    }
    FileHead head {file.read(maxBytes + 1), true};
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

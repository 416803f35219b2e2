/*
 * Opens a file for reading only when it is a regular file, and turns failures into the run-time's
 * error numbers with sentences for messages. openForReading checks the name with stat, opens it
 * without blocking, checks the open descriptor again with fstat, and only then hands the
 * descriptor out. Every refusal goes through refuse, which fills the caller's FileReadError.
 * errorOf maps errno values to those numbers. readFailureText, thereButUnreadableText and
 * withReason build the messages, and afterColon lowers the first word of the reason.
 */
#include "platform/core/ReadFile.h"

#include "platform/core/MessageText.h"
#include "platform/core/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// What a name holds when it is no regular file, or empty when it is one.
QString kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return messageText("It is a folder, not a file.");
    if (S_ISFIFO(mode))
        return messageText("It is a fifo (named pipe), not a regular file.");
    if (S_ISSOCK(mode))
        return messageText("It is a socket, not a regular file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return messageText("It is a device, not a regular file.");
    return messageText("It is not a regular file.");
}

FileReadError errorOf(const QString &path, int error)
{
    switch (error) {
    case ENOENT:
        // ENOENT is split by the folder: for "/data/a.ini" with /data present it is file not
        // found, with /data missing path not found; each errno text gets a closing full stop.
        return {QFileInfo(path).absoluteDir().exists() ? int(ErrFileNotFound) : int(ErrPathNotFound),
                QString::fromLocal8Bit(std::strerror(error)) + u'.'};
    case ENOTDIR: return {ErrPathNotFound, QString::fromLocal8Bit(std::strerror(error)) + u'.'};
    case EIO: return {ErrDeviceIO, QString::fromLocal8Bit(std::strerror(error)) + u'.'};
    default: return {ErrPathFileAccess, QString::fromLocal8Bit(std::strerror(error)) + u'.'};
    }
}

// A sentence as it goes on after a colon: its first word in lower case, unless that word
// is written in capitals ("FIFO").
QString afterColon(QString reason)
{
    // The first letter is lowered unless the second is upper case: "It is a folder." becomes "it
    // is a folder.", "FIFO ..." stays, and a one-character reason is always lowered.
    if (!reason.isEmpty() && (reason.size() == 1 || !reason[1].isUpper()))
        reason[0] = reason[0].toLower();
    return reason;
}

// What a symbolic link at path points to, as it is written; nothing when path is no link.
std::optional<QString> linkTarget(const QString &path)
{
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(QFile::encodeName(path).toStdString(), ec);
    // read_symlink fails both for a name that is no link and for a name that does not exist, so
    // both give no value.
    if (ec)
        return std::nullopt;
    return QFile::decodeName(QByteArray::fromStdString(target.string()));
}

int refuse(FileReadError *error, FileReadError why)
{
    if (error)
        *error = std::move(why);
    // -1 is openForReading's failure value, so its callers return this result directly.
    return -1;
}

}  // namespace

int openForReading(const QString &path, FileReadError *error)
{
    if (path.isEmpty())
        return refuse(error, {ErrPathFileAccess, messageText("No file is named.")});
    const QByteArray name = QFile::encodeName(path);
    struct stat info { };
    // stat follows symbolic links, so a link to a regular file passes and a link to nothing gives
    // ENOENT.
    if (::stat(name.constData(), &info) != 0)
        return refuse(error, errorOf(path, errno));
    if (const QString kind = kindOf(info.st_mode); !kind.isEmpty())
        return refuse(error, {ErrPathFileAccess, kind});
    // O_NONBLOCK keeps the open of a fifo from waiting for a writer, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refuse(error, errorOf(path, errno));
    struct stat opened { };  // a failed fstat leaves no type: not a regular file
    // The descriptor is checked again because the name may now hold something other than what stat
    // saw; it is closed before refusing so that it does not leak.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return refuse(error, {ErrPathFileAccess, kindOf(opened.st_mode)});
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // O_NONBLOCK was cleared just before, so reads on the descriptor wait as usual; a success
    // leaves error empty.
    if (error)
        *error = {};
    return fd;
}

QString readFailureText(const QString &path, const FileReadError &error)
{
    return messageText("%1 cannot be read: %2").arg(visibleText(path), afterColon(error.reason));
}

QString thereButUnreadableText(const QString &path, const FileReadError &error)
{
    // Any error other than not-found means something is there, and a not-found name still counts
    // as there when it is a symbolic link to nothing.
    if (error.number != ErrFileNotFound && error.number != ErrPathNotFound)
        return readFailureText(path, error);
    const std::optional<QString> target = linkTarget(path);
    if (!target)
        return QString();
    return readFailureText(path,
                           {error.number,
                            messageText("It is a symbolic link to %1, which cannot be opened: %2")
                                .arg(visibleText(*target), error.reason)});
}

QString withReason(const QString &failure, const QString &reason)
{
    return messageText("%1: %2").arg(failure, afterColon(reason));
}

}  // namespace platform

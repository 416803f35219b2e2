#include "platform/core/FileReplace.h"

#include "platform/core/MessageText.h"
#include "platform/core/RuntimeError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kTempMark = QStringLiteral(".~plexo-");
const QString kTempEnd = QStringLiteral(".tmp");

int numberOfErrno(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrDiskFull;
    case ENOENT:
    case ENOTDIR: return ErrPathNotFound;
    default: return ErrPathFileAccess;
    }
}

FileWriteError systemError(int error)
{
    return {QString::fromLocal8Bit(std::strerror(error)), numberOfErrno(error)};
}

// A file descriptor that closes when it goes out of scope.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The errno of a refused write to an existing file or folder, 0 when it may be written.
int refusalOf(const QByteArray &path, const struct stat &info)
{
    if (::access(path.constData(), W_OK) != 0)
        return errno;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? EACCES : 0;
}

// The file that a replace of path writes: the target of a symbolic link, else path.
QString replacedFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString target = info.canonicalFilePath();  // through every link of a chain
    return target.isEmpty() ? info.symLinkTarget() : target;
}

// "<path>.~plexo-<pid>-<n>.tmp", made new and locked; fd -1 (errno set) when it cannot be.
QString makeTemp(const QString &path, Fd &file)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temp = path + kTempMark + QString::number(::getpid()) + u'-' +
                             QString::number(++counter) + kTempEnd;
        file.fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.fd >= 0) {
            ::flock(file.fd, LOCK_EX);
            return temp;
        }
        if (errno != EEXIST)
            break;
    }
    return QString();
}

// Writes every byte and puts them on disk; errno on failure, else 0.
int writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += n;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The new file keeps the permissions of the one it replaces.
void keepMode(int fd, const QByteArray &path)
{
    struct stat old {};
    if (::stat(path.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
}

// Writes the new file beside file and renames it over file; errno on failure, else 0.
int writeAndRename(const QString &file, const QByteArray &bytes)
{
    Fd temp;
    const QString tempPath = makeTemp(file, temp);
    if (temp.fd < 0)
        return errno;
    const QByteArray tempName = QFile::encodeName(tempPath);
    const QByteArray target = QFile::encodeName(file);
    keepMode(temp.fd, target);
    int failure = writeAll(temp.fd, bytes);
    if (!failure && ::rename(tempName.constData(), target.constData()) != 0)
        failure = errno;
    if (failure)
        ::unlink(tempName.constData());
    return failure;
}

// Removes a leftover whose writer has ended: the process named in it is gone (or is this
// one, which writes one file at a time) and nobody holds the file's lock.
void removeIfEnded(const QString &path, qint64 pid)
{
    if (pid != ::getpid() && !(pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
        return;
    const QByteArray name = QFile::encodeName(path);
    const Fd file(::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.fd >= 0 && ::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode) &&
        ::flock(file.fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(name.constData());
}

}  // namespace

FileWriteError writeRefusal(const QString &path)
{
    const QString file = replacedFile(path);
    const QByteArray name = QFile::encodeName(file);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return systemError(EISDIR);
        if (!S_ISREG(info.st_mode))
            return {platform::messageText("It is not a regular file."), ErrPathFileAccess};
        if (const int error = refusalOf(name, info))
            return systemError(error);
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    if (::stat(folder.constData(), &info) != 0)
        return systemError(errno);
    if (!S_ISDIR(info.st_mode))
        return systemError(ENOTDIR);
    if (const int error = refusalOf(folder, info))
        return systemError(error);
    return {};
}

bool replaceFile(const QString &path, const QByteArray &bytes, FileWriteError *error)
{
    const QString file = replacedFile(path);
    removeReplaceLeftovers(QFileInfo(file).absolutePath());
    FileWriteError why = writeRefusal(file);
    if (why.reason.isEmpty())
        if (const int failure = writeAndRename(file, bytes))
            why = systemError(failure);
    if (error)
        *error = why;
    return why.reason.isEmpty();
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    FileWriteError why;
    const bool ok = replaceFile(path, bytes, &why);
    if (error)
        *error = why.reason;
    return ok;
}

void removeReplaceLeftovers(const QString &folder)
{
    static const QRegularExpression leftover(QStringLiteral("^.+\\.~plexo-(\\d{1,10})-\\d{1,10}\\.tmp$"));
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*") + kTempMark + QStringLiteral("*") + kTempEnd},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = leftover.match(name);
        if (match.hasMatch())
            removeIfEnded(dir.filePath(name), match.captured(1).toLongLong());
    }
}

}  // namespace platform

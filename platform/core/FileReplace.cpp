#include "platform/core/FileReplace.h"

#include "platform/core/MessageText.h"
#include "platform/core/RuntimeError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <utility>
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
    explicit Fd(int f) : fd(f) { }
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

std::function<void(const QString &)> &tempNamedHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// A new file without a name in folder, locked before anything can see it; -1 when the
// file system cannot make one.
int unnamedLockedFile(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::flock(fd, LOCK_EX);
    return fd;
}

// Gives the unnamed file its name; errno on failure, else 0.
int nameFile(int fd, const QByteArray &name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// "<path>.~plexo-<pid>-<n>.tmp", made new and locked; fd -1 (errno set) when it cannot be.
// The file is locked before it has its name, so that a clean-up never finds it unlocked;
// where the file system cannot make a file without a name, it is locked at once after it
// is made (a clean-up also leaves files of living writers and young files alone).
QString makeTemp(const QString &path, Fd &file)
{
    static std::atomic<unsigned> counter {0};
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temp =
            path + kTempMark + QString::number(::getpid()) + u'-' + QString::number(++counter) + kTempEnd;
        const QByteArray name = QFile::encodeName(temp);
        if (file.fd < 0)
            file.fd = unnamedLockedFile(folder);
        int error = 0;
        if (file.fd >= 0) {
            error = nameFile(file.fd, name);
            if (!error)
                return temp;
            if (error == EEXIST)
                continue;
            ::close(std::exchange(file.fd, -1));
        }
        file.fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
    struct stat old { };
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
    if (tempNamedHook())
        tempNamedHook()(tempPath);
    int failure = writeAll(temp.fd, bytes);
    if (!failure && ::rename(tempName.constData(), target.constData()) != 0)
        failure = errno;
    if (failure)
        ::unlink(tempName.constData());
    return failure;
}

// Whether the process named in a leftover has ended (or is this one, which holds the lock
// of the one file it writes).
bool writerEnded(qint64 pid)
{
    return pid == ::getpid() || (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
}

constexpr time_t kLeftoverAge = 60;  // seconds: younger files may be a writer's just made

// Removes a leftover only when all of this holds: its writer has ended, nobody holds its
// lock, it is a regular file of this user, older than a minute, and still the file of
// that name while its lock is taken here.
void removeIfEnded(const QString &path, qint64 pid)
{
    if (!writerEnded(pid))
        return;
    const QByteArray name = QFile::encodeName(path);
    const Fd file(::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat info {
    }, named {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_mtime > ::time(nullptr) - kLeftoverAge || ::flock(file.fd, LOCK_EX | LOCK_NB) != 0)
        return;
    if (::lstat(name.constData(), &named) == 0 && named.st_ino == info.st_ino && named.st_dev == info.st_dev)
        ::unlink(name.constData());
}

}  // namespace

FileWriteError writeRefusal(const QString &path)
{
    const QString file = replacedFile(path);
    const QByteArray name = QFile::encodeName(file);
    struct stat info { };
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

void setReplaceTempHook(std::function<void(const QString &)> hook)
{
    tempNamedHook() = std::move(hook);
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

#pragma once
// Files under faults: a disk that is full, a huge wrong file, memory that a read takes,
// a fifo, socket, device or folder in place of a file.
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

// Makes file writes fail as on a full disk: while an object lives, no file of this process
// can grow beyond the given size (a write gets "File too large").
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit old_ {};
    void (*oldHandler_)(int) = nullptr;
};

// A file of size bytes that takes no room on disk (it reads as zero bytes): a huge wrong
// file made at once.
inline bool makeSparseFile(const char *path, off_t size)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 && ::ftruncate(fd, size) == 0;
    return fd >= 0 && ::close(fd) == 0 && ok;
}

// How far the peak memory of this process grew while run ran, in MiB.
template <typename Run> long peakMemoryGrowthMiB(Run &&run)
{
    rusage before {}, after {};
    getrusage(RUSAGE_SELF, &before);
    run();
    getrusage(RUSAGE_SELF, &after);
    return (after.ru_maxrss - before.ru_maxrss) / 1024;
}

// A wrong file for the readers: 100 MiB, and the memory a reader may take for it.
constexpr off_t kHugeFileBytes = off_t(100) << 20;
constexpr long kBoundedReadMiB = 24;

// What may stand in place of a file, none of them a regular file.
enum class NotAFile { Fifo, Socket, Device, Folder };
constexpr NotAFile kNotAFile[] = {NotAFile::Fifo, NotAFile::Socket, NotAFile::Device, NotAFile::Folder};

inline const char *nameOf(NotAFile kind)
{
    switch (kind) {
    case NotAFile::Fifo: return "fifo";
    case NotAFile::Socket: return "socket";
    case NotAFile::Device: return "device";
    case NotAFile::Folder: return "folder";
    }
    return "";
}

// Puts such a thing at path (a device as a link to /dev/null); false when it cannot.
inline bool makeNotAFile(NotAFile kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case NotAFile::Fifo: return ::mkfifo(name.constData(), 0644) == 0;
    case NotAFile::Device: return ::symlink("/dev/null", name.constData()) == 0;
    case NotAFile::Folder: return ::mkdir(name.constData(), 0755) == 0;
    case NotAFile::Socket: {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    }
    return false;
}

// A fifo at path, the commonest thing that is not a file.
inline bool makeFifo(const QString &path)
{
    return makeNotAFile(NotAFile::Fifo, path);
}

// A symbolic link at path to "nowhere/file" beside it, which does not exist.
inline bool makeLinkToNothing(const QString &path)
{
    return QFile::link(QStringLiteral("nowhere/file"), path);
}

inline void removeNotAFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) != 0)
        ::rmdir(name.constData());
}

// Whether run waited on the fifo at path (false for a path that is no fifo). A reader that
// opens a fifo nobody writes to waits there for a writer. From a second on, while run goes
// on, a writer beside it tries the fifo now and then: it gets in only while a reader holds
// the fifo, which frees a waiting reader and tells. However long run takes on a loaded
// machine, only a wait on the fifo counts.
template <typename Run> bool waitedOnFifo(const QString &path, Run &&run)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info { };
    const bool fifo = ::stat(name.constData(), &info) == 0 && S_ISFIFO(info.st_mode);
    std::atomic<bool> done {false}, waited {false};
    std::thread writer([&] {
        const auto start = std::chrono::steady_clock::now();
        while (fifo && !done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() - start < std::chrono::seconds(1))
                continue;  // time for a look that opens without waiting and closes
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                waited = true;
                ::close(fd);
            }
        }
    });
    run();
    done = true;
    writer.join();
    return waited;
}

}  // namespace testsupport

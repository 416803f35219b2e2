#pragma once
// Files under faults: a disk that is full, a huge wrong file, memory that a read takes.
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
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
    rlimit old_{};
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
template <typename Run>
long peakMemoryGrowthMiB(Run &&run)
{
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    run();
    getrusage(RUSAGE_SELF, &after);
    return (after.ru_maxrss - before.ru_maxrss) / 1024;
}

// A wrong file for the readers: 100 MiB, and the memory a reader may take for it.
constexpr off_t kHugeFileBytes = off_t(100) << 20;
constexpr long kBoundedReadMiB = 24;

}  // namespace testsupport

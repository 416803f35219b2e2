// Loaded before the C library into a helper process (LD_PRELOAD): with QLNK_KILL_AT=N in
// the environment, the process is killed just before its Nth change to a file (a write
// beyond the standard streams, a rename, link, removal, truncation or sync), as a power cut
// or a kill would stop it there. QLNK_KILL_AT=0 kills nothing and prints the number of
// changes made on standard error when the process ends. With QLNK_KILL_TORN=1 as well, a
// write that is killed first writes its bytes up to the first page boundary of the file
// (4096 bytes) that falls inside it, as a kill between two pages of a long write leaves it.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::atomic<long> changes {0};

long killAt()
{
    static const long at = [] {
        const char *text = std::getenv("QLNK_KILL_AT");
        return text ? std::atol(text) : -1;
    }();
    return at;
}

// Whether the change about to be made is the one to be killed before.
bool killedNow()
{
    const long at = killAt();
    return at >= 0 && ++changes == at;
}

void step()
{
    if (killedNow())
        ::kill(::getpid(), SIGKILL);
}

bool torn()
{
    static const bool on = [] {
        const char *text = std::getenv("QLNK_KILL_TORN");
        return text && std::atoi(text) == 1;
    }();
    return on;
}

// How many bytes of a write of size to fd come before the first page boundary of the file
// inside it; 0 when none falls inside it.
size_t beforePageBoundary(int fd, size_t size)
{
    constexpr off_t kPage = 4096;
    struct stat info { };
    const int flags = ::fcntl(fd, F_GETFL);
    const off_t at =
        flags >= 0 && (flags & O_APPEND) && ::fstat(fd, &info) == 0 ? info.st_size : ::lseek(fd, 0, SEEK_CUR);
    if (at < 0)
        return 0;
    const off_t boundary = (at / kPage + 1) * kPage;
    return boundary - at < off_t(size) ? size_t(boundary - at) : 0;
}

struct Report {
    ~Report()
    {
        if (killAt() == 0)
            std::fprintf(stderr, "changes %ld\n", changes.load());
    }
} report;

template <typename F> F next(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void *data, size_t size)
{
    static auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    if (fd > 2 && killedNow()) {
        if (const size_t part = torn() ? beforePageBoundary(fd, size) : 0)
            real(fd, data, part);
        ::kill(::getpid(), SIGKILL);
    }
    return real(fd, data, size);
}

int rename(const char *from, const char *to)
{
    static auto real = next<int (*)(const char *, const char *)>("rename");
    step();
    return real(from, to);
}

int link(const char *from, const char *to)
{
    static auto real = next<int (*)(const char *, const char *)>("link");
    step();
    return real(from, to);
}

int unlink(const char *path)
{
    static auto real = next<int (*)(const char *)>("unlink");
    step();
    return real(path);
}

int remove(const char *path)
{
    static auto real = next<int (*)(const char *)>("remove");
    step();
    return real(path);
}

int ftruncate(int fd, off_t size)
{
    static auto real = next<int (*)(int, off_t)>("ftruncate");
    step();
    return real(fd, size);
}

int fsync(int fd)
{
    static auto real = next<int (*)(int)>("fsync");
    step();
    return real(fd);
}

}  // extern "C"

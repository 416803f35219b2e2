// Loaded before the C library into a helper process (LD_PRELOAD): with QLNK_KILL_AT=N in
// the environment, the process is killed just before its Nth change to a file (a write
// beyond the standard streams, a rename, link, removal, truncation or sync), as a power cut
// or a kill would stop it there. QLNK_KILL_AT=0 kills nothing and prints the number of
// changes made on standard error when the process ends.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <signal.h>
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

void step()
{
    const long at = killAt();
    if (at < 0)
        return;
    if (++changes == at)
        ::kill(::getpid(), SIGKILL);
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
    if (fd > 2)
        step();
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

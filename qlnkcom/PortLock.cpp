#include "PortLock.h"

#include "Files.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qlnk {

namespace {

// A lock file that keeps losing its name between the open and the lock: someone removes
// or replaces it over and over.
constexpr int kLockAttempts = 100;

const std::string kHeld = "it is held by another program";

std::string cannotLock(int error)
{
    return "it cannot be locked (" + std::string(std::strerror(error)) + ")";
}

// The lock file, locked by this process and still under its name; -1 with the reason.
int lockNamedFile(const fs::path &lockFile, std::string &problem)
{
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) {
            problem = "its lock file " + lockFile.string() + " cannot be made (" + std::strerror(errno) + ")";
            return -1;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            problem = errno == EWOULDBLOCK ? kHeld : cannotLock(errno);
            ::close(fd);
            return -1;
        }
        if (namesOpenFile(lockFile, fd))
            return fd;
        ::close(fd);  // removed or replaced since the open: the file it names now counts
    }
    problem = "its lock file " + lockFile.string() + " is removed or replaced again and again";
    return -1;
}

// The port's socket name: the folder's device and file number, and the lock file's name.
bool claimAddress(const fs::path &lockFile, sockaddr_un &address, socklen_t &size, std::string &problem)
{
    struct stat folder { };
    if (::stat(lockFile.parent_path().c_str(), &folder) != 0) {
        problem = cannotLock(errno);
        return false;
    }
    char name[sizeof address.sun_path];
    const int length =
        std::snprintf(name, sizeof name, "qlnkcom-port/%llx-%llx/%s", static_cast<unsigned long long>(folder.st_dev),
                      static_cast<unsigned long long>(folder.st_ino), lockFile.filename().c_str());
    if (length <= 0 || size_t(length) >= sizeof address.sun_path) {
        problem = cannotLock(ENAMETOOLONG);
        return false;
    }
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name, size_t(length));  // the leading NUL: no file
    size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(length));
    return true;
}

// A socket bound to the port's name, which only one process can hold; -1 with the reason.
int claimName(const fs::path &lockFile, std::string &problem)
{
    sockaddr_un address;
    socklen_t size = 0;
    if (!claimAddress(lockFile, address, size, problem))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        problem = cannotLock(errno);
        return -1;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), size) == 0)
        return fd;
    problem = errno == EADDRINUSE ? kHeld : cannotLock(errno);
    ::close(fd);
    return -1;
}

}  // namespace

bool PortLock::acquire(const fs::path &lockFile, std::string &problem)
{
    release();
    const int fd = lockNamedFile(lockFile, problem);
    if (fd < 0)
        return false;
    const int claim = claimName(lockFile, problem);
    if (claim < 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    claim_ = claim;
    return true;
}

void PortLock::release()
{
    for (int *fd : {&claim_, &fd_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

}  // namespace qlnk

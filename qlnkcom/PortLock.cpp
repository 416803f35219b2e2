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

// Why the lock file could not be opened: a symbolic link in its place is named as such.
std::string whyNotOpened(const fs::path &lockFile, int error)
{
    std::error_code ec;
    const fs::path target = fs::read_symlink(lockFile, ec);
    if (error == ELOOP && !ec)
        return "it is a symbolic link to " + target.string() + ", which is not followed";
    return std::strerror(error);
}

// The lock file, locked by this process and still under its name; -1 with the reason.
int lockNamedFile(const fs::path &lockFile, std::string &problem)
{
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        const int fd =
            ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) {
            problem = "its lock file " + lockFile.string() + " cannot be made (" + whyNotOpened(lockFile, errno) + ")";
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

// The longest socket name, after the leading NUL that keeps it out of the file system.
constexpr size_t kMaxName = sizeof(sockaddr_un::sun_path) - 1;

// name itself when it fits in a socket name, else "qlnkcom-port#" and the 32 hexadecimal
// digits of its 128-bit FNV-1a hash: two long names that differ only near their end still
// differ, and no name made of a path has that form.
std::string fittedName(const std::string &name)
{
    if (name.size() <= kMaxName)
        return name;
    using Hash = unsigned __int128;
    Hash hash = Hash(0x6c62272e07bb0142ull) << 64 | 0x62b821756295c58dull;
    const Hash prime = Hash(1) << 88 | 0x13b;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * prime;
    char digits[33];
    std::snprintf(digits, sizeof digits, "%016llx%016llx", static_cast<unsigned long long>(hash >> 64),
                  static_cast<unsigned long long>(hash));
    return "qlnkcom-port#" + std::string(digits);
}

// The port's two socket names, each with the lock file's name: one after the folder's
// device and file number, the same by whatever path the folder is reached; one after the
// folder's real path, the same for a folder that takes the place of the one renamed or
// removed.
bool portNames(const fs::path &lockFile, std::array<std::string, 2> &names, std::string &problem)
{
    const fs::path folder = lockFile.parent_path();
    struct stat info { };
    std::error_code ec;
    const fs::path real = fs::canonical(folder, ec);
    if (ec || ::stat(real.c_str(), &info) != 0) {
        problem = cannotLock(ec ? ec.value() : errno);
        return false;
    }
    char identity[64];
    std::snprintf(identity, sizeof identity, "%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    const std::string file = lockFile.filename().string();
    names = {fittedName("qlnkcom-port/" + std::string(identity) + "/" + file),
             fittedName("qlnkcom-port:" + (real / file).string())};
    return true;
}

// A socket bound to the name, which only one process can hold; -1 with the reason.
int claimName(const std::string &name, std::string &problem)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());  // the leading NUL: no file
    const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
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
    fd_ = lockNamedFile(lockFile, problem);
    std::array<std::string, 2> names;
    bool held = fd_ >= 0 && portNames(lockFile, names, problem);
    for (size_t i = 0; held && i < names.size(); ++i) {
        claims_[i] = claimName(names[i], problem);
        held = claims_[i] >= 0;
    }
    if (!held)
        release();
    return held;
}

void PortLock::release()
{
    for (int *fd : {&claims_[0], &claims_[1], &fd_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

}  // namespace qlnk

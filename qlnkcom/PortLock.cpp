#include "PortLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qlnk {

bool PortLock::acquire(const std::filesystem::path &lockFile, std::string &problem)
{
    release();
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "its lock file " + lockFile.string() + " cannot be made (" + std::strerror(errno) + ")";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        problem = errno == EWOULDBLOCK ? std::string("it is held by another program")
                                       : "it cannot be locked (" + std::string(std::strerror(errno)) + ")";
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void PortLock::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

}  // namespace qlnk

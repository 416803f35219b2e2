#include "PortLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qlnk {

bool PortLock::acquire(const std::filesystem::path &lockFile)
{
    release();
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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

#pragma once
// Holds a port for this process: an exclusive lock on a file in PLEXO_HOME, which the
// system releases when the process ends, however it ends.
#include <filesystem>
#include <string>

namespace qlnk {

class PortLock {
public:
    PortLock() = default;
    ~PortLock() { release(); }
    PortLock(const PortLock &) = delete;
    PortLock &operator=(const PortLock &) = delete;

    // False, with the reason, when another process holds the port or the lock file
    // cannot be made.
    bool acquire(const std::filesystem::path &lockFile, std::string &problem);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace qlnk

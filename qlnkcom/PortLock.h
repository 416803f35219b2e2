#pragma once
// Holds a port for this process until it releases it or ends, however it ends, whatever
// happens meanwhile to the port's lock file in PLEXO_HOME. Two claims, each of which the
// system drops when the process ends:
// - an exclusive lock on the lock file, taken only while the file's name still names the
//   file locked (else taken again on the file it names now); the library never removes a
//   lock file, so another process never locks one that has lost its name;
// - the port's name in the system's abstract socket names, after the folder's identity and
//   the lock file's name: no file, so a user who removes or replaces the lock file while
//   the port is held lets no second process in.
// The lock file serves processes that do not share those socket names (another network
// namespace) as long as it stands; the socket name serves whatever becomes of the file.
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
    int fd_ = -1;     // the lock file, locked
    int claim_ = -1;  // the socket holding the port's name
};

}  // namespace qlnk

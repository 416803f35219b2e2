#pragma once
// Holds a port for this process until it releases it or ends, however it ends, whatever
// happens meanwhile to the port's lock file or its folder in PLEXO_HOME. Three claims, each
// of which the system drops when the process ends:
// - an exclusive lock on the lock file, taken only while the file's name still names the
//   file locked (else taken again on the file it names now); the library never removes a
//   lock file, so another process never locks one that has lost its name; a symbolic link
//   in the lock file's place is never followed;
// - the port's name in the system's abstract socket names, after the folder's identity and
//   the lock file's name: no file, so a user who removes or replaces the lock file while
//   the port is held lets no second process in, nor does a second path to the folder;
// - a second such name, after the folder's real path and the lock file's name, so that a
//   folder renamed, or removed and made again, while the port is held lets no second
//   process in either (a path too long for a socket name goes into it as its hash).
// The lock file serves processes that do not share those socket names (another network
// namespace) as long as it stands; the socket names serve whatever becomes of the file.
#include <array>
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
    int fd_ = -1;                           // the lock file, locked
    std::array<int, 2> claims_ = {-1, -1};  // the sockets holding the port's names
};

}  // namespace qlnk

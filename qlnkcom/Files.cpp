#include "Files.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qlnk {

namespace {

const std::string kTempEnd = ".tmp";

std::string systemReason(int error)
{
    return std::strerror(error);
}

// A file descriptor that closes when it goes out of scope.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// "<path>.<pid>-<n>.tmp", made new (never one that exists), open for writing.
fs::path makeTemp(const fs::path &path, int &fd)
{
    static std::atomic<unsigned> counter {0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path temp = path;
        temp += "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + kTempEnd;
        fd = ::open(temp.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return temp;
    }
    return {};
}

bool writeAll(int fd, const std::string &content)
{
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// A complete new file beside path with content, forced to disk when sync is set, and
// still open (fd) for appending; empty with the reason on failure.
fs::path writeTempOpen(const fs::path &path, const std::string &content, std::string &problem, bool sync, int &fd)
{
    fs::path temp = makeTemp(path, fd);
    if (fd < 0) {
        problem = systemReason(errno);
        return {};
    }
    if (writeAll(fd, content) && (!sync || ::fsync(fd) == 0))
        return temp;
    problem = systemReason(errno);
    ::close(fd);
    fd = -1;
    ::unlink(temp.c_str());
    return {};
}

// The same, closed; a failing close fails the write.
fs::path writeTemp(const fs::path &path, const std::string &content, std::string &problem, bool sync = true)
{
    int fd = -1;
    fs::path temp = writeTempOpen(path, content, problem, sync, fd);
    if (temp.empty() || ::close(fd) == 0)
        return temp;
    problem = systemReason(errno);
    ::unlink(temp.c_str());
    return {};
}

// Renames from to to unless to exists (errno EEXIST then). Where the file system has no
// hard links, a plain rename serves.
bool renameNoReplace(const fs::path &from, const fs::path &to)
{
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST)
        return false;
    std::error_code ec;
    if (fs::exists(to, ec) || ec) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Whether name is one of the library's own files in its folder: the bus file, a state file
// ("COM1-axis0.txt") or a state file's journal.
bool isOwnName(std::string_view name)
{
    if (name == "bus.txt")
        return true;
    const std::string_view journal = ".journal";
    if (name.size() > journal.size() && name.substr(name.size() - journal.size()) == journal)
        name.remove_suffix(journal.size());
    return name.size() == 14 && name.substr(0, 3) == "COM" && name[3] >= '1' && name[3] <= '9' &&
        name.substr(4, 5) == "-axis" && std::isxdigit(static_cast<unsigned char>(name[9])) &&
        !std::islower(static_cast<unsigned char>(name[9])) && name.substr(10) == ".txt";
}

bool isDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether a file is a temporary file of exactly the form this library writes
// ("<own name>.<pid>-<n>.tmp") left by a process that has ended.
bool isLeftover(std::string_view name)
{
    if (name.size() <= kTempEnd.size() || name.substr(name.size() - kTempEnd.size()) != kTempEnd)
        return false;
    const std::string_view stem = name.substr(0, name.size() - kTempEnd.size());
    const size_t dot = stem.rfind('.'), dash = stem.rfind('-');
    if (dot == std::string_view::npos || dash == std::string_view::npos || dash < dot ||
        !isOwnName(stem.substr(0, dot)) || !isDigits(stem.substr(dot + 1, dash - dot - 1)) ||
        !isDigits(stem.substr(dash + 1)))
        return false;
    const pid_t pid = pid_t(std::stol(std::string(stem.substr(dot + 1, dash - dot - 1))));
    return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

namespace {

// Opens path for reading when it is a regular file, without waiting on a fifo or a device:
// its type is checked before the open and again on the open descriptor. -1 with the reason.
int openRegular(const fs::path &path, struct stat &info, std::string &problem)
{
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        problem = ec
            ? systemReason(error)
            : "it is a symbolic link to " + target.string() + ", which cannot be opened: " + systemReason(error);
        return -1;
    }
    const int fd = S_ISREG(info.st_mode) ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    if (fd < 0 && S_ISREG(info.st_mode)) {
        problem = systemReason(errno);
        return -1;
    }
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        return fd;
    if (fd >= 0)
        ::close(fd);
    problem = "it is not a regular file";
    return -1;
}

// Up to limit bytes from fd at offset from on; false with the reason when a read fails.
bool readUpTo(int fd, off_t from, size_t limit, std::string &text, std::string &problem)
{
    char buffer[65536];
    while (text.size() < limit) {
        ssize_t n = ::pread(fd, buffer, std::min(sizeof buffer, limit - text.size()), from + off_t(text.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            problem = systemReason(errno);
            return false;
        }
        if (n == 0)
            break;
        text.append(buffer, size_t(n));
    }
    return true;
}

}  // namespace

bool readWholeFile(const fs::path &path, std::string &content, std::string &problem)
{
    struct stat info { };
    Fd file {openRegular(path, info, problem)};
    // One byte more than allowed tells whether the file goes on.
    std::string text;
    if (file.fd < 0 || !readUpTo(file.fd, 0, kMaxFileBytes + 1, text, problem))
        return false;
    if (text.size() > kMaxFileBytes) {
        problem = "it holds more than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    content = std::move(text);
    return true;
}

bool readFileEnd(const fs::path &path, std::string &content, bool &cut, std::string &problem)
{
    struct stat info { };
    Fd file {openRegular(path, info, problem)};
    std::string text;
    const off_t from = info.st_size > off_t(kMaxFileBytes) ? info.st_size - off_t(kMaxFileBytes) : 0;
    if (file.fd < 0 || !readUpTo(file.fd, from, kMaxFileBytes, text, problem))
        return false;
    cut = from > 0;
    content = std::move(text);
    return true;
}

bool writeFileAtomic(const fs::path &path, const std::string &content, std::string &problem, bool sync)
{
    fs::path temp = writeTemp(path, content, problem, sync);
    if (temp.empty())
        return false;
    if (::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    problem = systemReason(errno);
    ::unlink(temp.c_str());
    return false;
}

int writeFileAtomicOpen(const fs::path &path, const std::string &content, std::string &problem)
{
    int fd = -1;
    fs::path temp = writeTempOpen(path, content, problem, false, fd);
    if (temp.empty())
        return -1;
    if (::rename(temp.c_str(), path.c_str()) == 0)
        return fd;
    problem = systemReason(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return -1;
}

bool appendWhole(int fd, size_t size, const std::string &content, std::string &problem)
{
    if (writeAll(fd, content))
        return true;
    problem = systemReason(errno);
    while (::ftruncate(fd, off_t(size)) != 0 && errno == EINTR) { }
    return false;
}

bool createFileOnce(const fs::path &path, const std::string &content, std::string &problem)
{
    fs::path temp = writeTemp(path, content, problem);
    if (temp.empty())
        return false;
    if (renameNoReplace(temp, path))
        return true;
    int error = errno;
    ::unlink(temp.c_str());
    if (error == EEXIST)
        return true;  // made by another process meanwhile: its file stands
    problem = systemReason(error);
    return false;
}

bool flushToDisk(const fs::path &path, std::string &problem)
{
    Fd file {::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd >= 0 && ::fsync(file.fd) == 0 && syncFolder(path.parent_path()))
        return true;
    problem = systemReason(errno);
    return false;
}

bool syncFolder(const fs::path &folder)
{
    Fd dir {::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    return dir.fd >= 0 && ::fsync(dir.fd) == 0;
}

fs::path durableCopyPath(const fs::path &path)
{
    fs::path copy = path;
    copy += ".last";
    return copy;
}

bool keepDurableCopy(const fs::path &path)
{
    const fs::path copy = durableCopyPath(path);
    ::unlink(copy.c_str());
    return ::link(path.c_str(), copy.c_str()) == 0 && syncFolder(path.parent_path());
}

bool namesOpenFile(const fs::path &path, int fd)
{
    struct stat open {
    }, named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
        open.st_ino == named.st_ino;
}

fs::path setAside(const fs::path &path, std::string &problem)
{
    for (int n = 1; n <= 1000; ++n) {
        fs::path bad = path;
        bad += n == 1 ? std::string(".bad") : ".bad" + std::to_string(n);
        if (renameNoReplace(path, bad))
            return bad;
        if (errno != EEXIST)
            break;
    }
    problem = errno == EEXIST ? std::string("too many copies are kept aside") : systemReason(errno);
    return {};
}

void removeLeftovers(const fs::path &folder)
{
    std::error_code ec;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder, ec))
        if (isLeftover(entry.path().filename().string()) && entry.is_regular_file(ec))
            fs::remove(entry.path(), ec);
}

}  // namespace qlnk

#pragma once
// The library's files on disk: bounded reading, and writing that several processes can do
// at once without harm, so that a killed program never leaves a half-written file behind.
#include <cstddef>
#include <filesystem>
#include <string>

namespace qlnk {

// More than any bus or state file holds: a larger file is not read.
constexpr size_t kMaxFileBytes = size_t(1) << 20;

// The whole file; false with the reason when it is no regular file, cannot be read, or
// holds more than kMaxFileBytes. A fifo or a device is refused without waiting on it.
bool readWholeFile(const std::filesystem::path &path, std::string &content, std::string &problem);
// The same for a file that may be larger: its last kMaxFileBytes bytes, cut set when the
// file holds more than those.
bool readFileEnd(const std::filesystem::path &path, std::string &content, bool &cut, std::string &problem);

// Writes a new file beside path, under a name no other write uses, and renames it over
// path once complete; false with the system's reason when that fails. With sync the new
// file is on disk before it takes the name; without, a killed process still leaves the
// whole new file, but after a power loss only flushToDisk() vouches for it.
bool writeFileAtomic(const std::filesystem::path &path, const std::string &content, std::string &problem,
                     bool sync = true);

// writeFileAtomic without sync, the new file left open for appending: its descriptor, or
// -1 with the reason.
int writeFileAtomicOpen(const std::filesystem::path &path, const std::string &content, std::string &problem);

// Appends the whole content to a file of size bytes open for appending; when that fails,
// the file is cut back to size and false comes with the reason.
bool appendWhole(int fd, size_t size, const std::string &content, std::string &problem);

// Forces path and the entry of its folder to disk; false with the reason when that fails.
bool flushToDisk(const std::filesystem::path &path, std::string &problem);
bool syncFolder(const std::filesystem::path &folder);

// "<path>.last": a second name for a file that is on disk, kept while later unflushed
// replacements of path are not (keepDurableCopy makes it, on disk; false where it cannot).
std::filesystem::path durableCopyPath(const std::filesystem::path &path);
bool keepDurableCopy(const std::filesystem::path &path);

// Makes path with content unless it exists. Of processes that make it at the same time
// exactly one succeeds; the others find its complete file and succeed too.
bool createFileOnce(const std::filesystem::path &path, const std::string &content, std::string &problem);

// Whether path still names the file open as fd (not removed, moved or replaced since).
bool namesOpenFile(const std::filesystem::path &path, int fd);

// Renames path to "<path>.bad", or "<path>.bad2", "<path>.bad3", ... when that is taken:
// no copy set aside before is overwritten. The name used, or empty with the reason.
std::filesystem::path setAside(const std::filesystem::path &path, std::string &problem);

// Removes from folder what writes of this library in processes that have ended left
// behind: temporary files named as it names them, and nothing else.
void removeLeftovers(const std::filesystem::path &folder);

}  // namespace qlnk

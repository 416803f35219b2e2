#include "Journal.h"

#include "Files.h"
#include "TextUtil.h"

#include <cstdint>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qlnk {

namespace {

const std::string kRecordStart = "store ";

// Past this size a journal's newest state goes to the state file and the journal starts
// again: well below what a read takes (kMaxFileBytes), a few dozen stores of a state file.
constexpr size_t kJournalLimit = 256 * 1024;

uint32_t checksum(std::string_view text)
{
    uint32_t hash = 2166136261u;  // 32-bit FNV-1a
    for (char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// The record starting at from: its text, with from moved past it; nothing when it is
// incomplete or damaged.
std::optional<std::string_view> recordAt(std::string_view journal, size_t &from)
{
    const size_t lineEnd = journal.find('\n', from);
    if (lineEnd == std::string_view::npos || journal.compare(from, kRecordStart.size(), kRecordStart) != 0)
        return std::nullopt;
    const std::vector<std::string> words = splitWords(journal.substr(from, lineEnd - from));
    long bytes = 0, sum = 0;
    if (words.size() != 3 || !parseDecimal(words[1], 0, long(kMaxFileBytes), bytes) ||
        words[2].size() != 8 || !parseHex(words[2], sum) || size_t(bytes) > journal.size() - lineEnd - 1)
        return std::nullopt;
    const std::string_view text = journal.substr(lineEnd + 1, size_t(bytes));
    if (checksum(text) != uint32_t(sum))
        return std::nullopt;
    from = lineEnd + 1 + size_t(bytes);
    return text;
}

}  // namespace

fs::path journalPath(const fs::path &stateFile)
{
    fs::path path = stateFile;
    path += ".journal";
    return path;
}

std::string journalRecord(std::string_view text)
{
    return kRecordStart + std::to_string(text.size()) + " " + hexDigits(checksum(text), 8) + "\n" +
           std::string(text);
}

std::optional<std::string> lastJournalRecord(std::string_view journal)
{
    std::optional<std::string_view> last;
    size_t from = 0;
    while (auto record = recordAt(journal, from))
        last = record;
    if (!last)
        return std::nullopt;
    return std::string(*last);
}

bool Journal::add(const std::string &text, std::string &problem)
{
    const std::string record = journalRecord(text);
    if (fd_ < 0) {
        fd_ = writeFileAtomicOpen(path_, record, problem);
        bytes_ = 0;
    } else if (!appendWhole(fd_, bytes_, record, problem)) {
        close();  // the next record starts a new journal
        return false;
    }
    if (fd_ < 0)
        return false;
    bytes_ += record.size();
    latest_ = text;
    return true;
}

bool Journal::full() const { return bytes_ >= kJournalLimit; }

void Journal::remove()
{
    close();
    ::unlink(path_.c_str());
}

void Journal::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    bytes_ = 0;
}

}  // namespace qlnk

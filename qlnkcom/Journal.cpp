#include "Journal.h"

#include "Files.h"
#include "TextUtil.h"

#include <algorithm>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qlnk {

namespace {

const std::string kRecordStart = "store ";
const std::string kRecordLine = "\n" + kRecordStart;

// Past this size a journal's newest state goes to the state file and the journal starts
// again: well below what a read takes (kMaxFileBytes), a few dozen stores of a state file.
constexpr size_t kJournalLimit = 256 * 1024;

// 32-bit FNV-1a of text, going on from hash (the checksum of the bytes before it).
uint32_t checksum(std::string_view text, uint32_t hash = 2166136261u)
{
    for (char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// A record's first line: where its text starts, and the length and checksum it gives.
struct RecordHeader {
    size_t text = 0;
    size_t bytes = 0;
    uint32_t sum = 0;
};

// The whole first line of a record at from, or nothing when there is none.
std::optional<RecordHeader> headerAt(std::string_view journal, size_t from)
{
    const size_t lineEnd = journal.find('\n', from);
    if (lineEnd == std::string_view::npos || journal.compare(from, kRecordStart.size(), kRecordStart) != 0)
        return std::nullopt;
    const std::vector<std::string> words = splitWords(journal.substr(from, lineEnd - from));
    long bytes = 0, sum = 0;
    if (words.size() != 3 || !parseDecimal(words[1], 0, long(kMaxFileBytes), bytes) || words[2].size() != 8 ||
        !parseHex(words[2], sum))
        return std::nullopt;
    return RecordHeader {lineEnd + 1, size_t(bytes), uint32_t(sum)};
}

// The record starting at from: its text, with from moved past it; nothing when it is
// incomplete or damaged, or when checking it would take more than budget bytes (budget
// then 0). The budget keeps a journal made of headers that each claim much of it from
// costing a check of most of it per header.
std::optional<std::string_view> recordAt(std::string_view journal, size_t &from, size_t &budget)
{
    const std::optional<RecordHeader> header = headerAt(journal, from);
    if (!header || header->bytes > journal.size() - header->text)
        return std::nullopt;
    const std::string_view text = journal.substr(header->text, header->bytes);
    if (text.size() > budget) {
        budget = 0;
        return std::nullopt;
    }
    budget -= text.size();
    if (checksum(text) != header->sum)
        return std::nullopt;
    from = header->text + text.size();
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
    return kRecordStart + std::to_string(text.size()) + " " + hexDigits(checksum(text), 8) + "\n" + std::string(text);
}

namespace {

// Whether text is the start of a record's first line as written ("store <bytes>
// <checksum>"), up to all of it.
bool headerStart(std::string_view text)
{
    if (text.size() <= kRecordStart.size())
        return std::string_view(kRecordStart).substr(0, text.size()) == text;
    if (text.substr(0, kRecordStart.size()) != kRecordStart)
        return false;
    text.remove_prefix(kRecordStart.size());
    const size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
    const std::string_view sum = text.substr(digits);
    if (digits == 0 || digits > std::to_string(kMaxFileBytes).size())
        return false;
    return sum.empty() ||
        (sum[0] == ' ' && sum.size() <= 9 &&
         sum.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string_view::npos);
}

// Whether rest, or rest up to any of the zeros at its end, is a text of one byte or more
// with the checksum sum: a record's whole text under a length that claims more than it.
bool holdsWholeText(std::string_view rest, uint32_t sum)
{
    size_t end = rest.find_last_not_of('\0') + 1;  // where the zeros at its end start
    uint32_t hash = checksum(rest.substr(0, end));
    for (;; ++end) {
        if (end > 0 && hash == sum)
            return true;
        if (end == rest.size())
            return false;
        hash = checksum(rest.substr(end, 1), hash);
    }
}

// Whether the bytes from from on are what an append cut short leaves at the end and hold
// no whole store: zeros (a system that stopped), a record's first line, whole or not, with
// no byte of its text after it, or a record with less text than its length gives that is
// not its whole text (a write stopped between two pages of the record). Anything else may
// hold a store's state, a whole text under a damaged length included.
bool cutShort(std::string_view journal, size_t from)
{
    std::string_view rest = journal.substr(from);
    if (rest.find_first_not_of('\0') == std::string_view::npos)
        return true;
    if (const std::optional<RecordHeader> header = headerAt(journal, from)) {
        const std::string_view text = journal.substr(header->text);
        if (!text.empty() && text.size() < header->bytes)
            return !holdsWholeText(text, header->sum);
    }
    if (rest.back() == '\n')
        rest.remove_suffix(1);
    return rest.find('\n') == std::string_view::npos && headerStart(rest);
}

}  // namespace

JournalScan scanJournal(std::string_view journal)
{
    JournalScan scan;
    size_t from = 0, budget = 64 * journal.size() + kMaxFileBytes;
    while (from < journal.size()) {
        if (auto record = recordAt(journal, from, budget)) {
            scan.records.push_back(*record);
            continue;
        }
        const size_t next = budget == 0 ? std::string_view::npos : journal.find(kRecordLine, from);
        if (next == std::string_view::npos) {
            scan.damaged = scan.damaged || budget == 0 || !cutShort(journal, from);
            break;
        }
        scan.damaged = true;  // skipped up to the next record's start
        from = next + 1;
    }
    return scan;
}

std::optional<std::string> lastJournalRecord(std::string_view journal)
{
    const JournalScan scan = scanJournal(journal);
    if (scan.records.empty())
        return std::nullopt;
    return std::string(scan.records.back());
}

LeftJournal readLeftJournal(const fs::path &path, const std::function<bool(std::string_view)> &usable)
{
    LeftJournal left;
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0)
        return left;  // nothing has its name
    std::string text;
    bool cut = false;
    if (!readFileEnd(path, text, cut, left.problem)) {
        left.found = true;
        return left;
    }
    return journalText(text, cut, usable);
}

LeftJournal journalText(std::string_view text, bool cut, const std::function<bool(std::string_view)> &usable)
{
    LeftJournal left;
    left.found = true;
    // A journal larger than a read takes is read from its end, where its newest records are:
    // what comes before the first record start read is a part of one.
    if (cut) {
        const size_t first = text.find(kRecordLine);
        text = first == std::string_view::npos ? std::string_view() : text.substr(first + 1);
    }
    const JournalScan scan = scanJournal(text);
    for (auto record = scan.records.rbegin(); record != scan.records.rend() && !left.newest; ++record)
        if (usable(*record))
            left.newest = std::string(*record);
    if (cut)
        left.problem = "it holds more than " + std::to_string(kMaxFileBytes) + " bytes, more than it may";
    else if (scan.damaged)
        left.problem = "some of its records are damaged";
    else if (!scan.records.empty() && scan.records.back() != left.newest)
        left.problem = "its newest record is not a complete state";
    return left;
}

bool Journal::add(const std::string &text, std::string &problem)
{
    const std::string record = journalRecord(text);
    if (fd_ >= 0 && !namesOpenFile(path_, fd_))
        close();  // moved or replaced meanwhile: what is appended must be found under its name
    if (fd_ >= 0 && bytes_ + record.size() > kMaxFileBytes) {
        problem = "the journal " + path_.string() + " would grow past " + std::to_string(kMaxFileBytes) +
            " bytes, more than its reader takes, and the store is refused";
        return false;
    }
    if (fd_ < 0) {
        fd_ = writeFileAtomicOpen(path_, record, problem);
        bytes_ = 0;
    } else if (!appendWhole(fd_, bytes_, record, problem)) {
        close();  // the next record starts a new journal
    }
    if (fd_ < 0) {
        problem = "cannot write the journal " + path_.string() + ": " + problem;
        return false;
    }
    bytes_ += record.size();
    latest_ = text;
    return true;
}

bool Journal::full() const
{
    return bytes_ >= kJournalLimit;
}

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

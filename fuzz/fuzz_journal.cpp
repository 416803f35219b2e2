// Arbitrary bytes as a journal left on disk, read whole or as the end of a larger one, with
// each intact record read as a state file, as the bus library does at an opening. The
// reader must never crash; every record it takes lies in the bytes right after its header; the state
// it chooses is a complete state file; what it passes over without calling the journal
// damaged holds no whole text of a record (zeros, a record's first line, or a last record
// with less text than its length gives and not of its checksum); and an intact record
// appended after anything is the newest.
#include "qlnkcom/Journal.h"
#include "qlnkcom/StateFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace qlnk;

namespace {

// Stops the run on a broken rule, saying which.
void check(bool condition, int line = __builtin_LINE())
{
    if (condition)
        return;
    std::fprintf(stderr, "broken rule at line %d of %s\n", line, __FILE__);
    std::abort();
}

bool isStateText(std::string_view text)
{
    std::string problem;
    return parseStateFile(text, problem).has_value();
}

// Each state file read back after writing gives the same data.
void stateRoundTrip(std::string_view text)
{
    std::string problem;
    const auto data = parseStateFile(text, problem);
    if (!data)
        return;
    const auto again = parseStateFile(formatStateFile(*data, "fuzz"), problem);
    check(again && *again == *data);
}

// Whether rest is a record cut short in its text: a first line "store <bytes> <checksum>"
// and one byte or more of text, fewer than it gives, none of whose beginnings that only
// zeros follow has its checksum (32-bit FNV-1a).
bool textCutShort(std::string_view rest)
{
    const size_t lineEnd = rest.find('\n');
    unsigned long bytes = 0;
    char sum[9] = {};
    if (lineEnd == std::string_view::npos ||
        std::sscanf(std::string(rest.substr(0, lineEnd)).c_str(), "store %lu %8s", &bytes, sum) != 2)
        return false;
    const std::string_view text = rest.substr(lineEnd + 1);
    if (text.empty() || bytes <= text.size())
        return false;
    const uint32_t expected = uint32_t(std::strtoul(sum, nullptr, 16));
    const size_t zerosFrom = text.find_last_not_of('\0') + 1;
    uint32_t hash = 2166136261u;
    for (size_t at = 0; at < text.size(); ++at) {
        hash = (hash ^ static_cast<unsigned char>(text[at])) * 16777619u;
        if (at + 1 >= zerosFrom && hash == expected)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const JournalScan scan = scanJournal(text);
    for (std::string_view record : scan.records) {
        // Within the bytes, right after a header of its own: "store ..." and a line end.
        const size_t at = size_t(record.data() - text.data());
        check(at >= 8 && at + record.size() <= text.size() && text[at - 1] == '\n');
        const size_t header = text.rfind("store ", at - 1);
        check(header != std::string_view::npos && text.find('\n', header) == at - 1);
        stateRoundTrip(record);
    }
    if (!scan.damaged) {
        // Whole records from the start, then at most zeros, a first line with nothing after
        // it, or a record cut short in its text.
        const size_t end =
            scan.records.empty() ? 0 : size_t(scan.records.back().data() - text.data()) + scan.records.back().size();
        const std::string_view rest = text.substr(end);
        check(rest.find_first_not_of('\0') == std::string_view::npos || rest.find('\n') >= rest.size() - 1 ||
              textCutShort(rest));
    }
    for (bool cut : {false, true}) {
        const LeftJournal left = journalText(text, cut, isStateText);
        check(!left.newest || isStateText(*left.newest));
        check(!cut || !left.problem.empty());
    }
    const std::string known = "the newest";
    const std::string appended = std::string(text) + "\n" + journalRecord(known);
    const JournalScan after = scanJournal(appended);
    check(!after.records.empty());
    const std::string_view last = after.records.back();
    check(last == known || (last.size() > known.size() && last.substr(last.size() - known.size()) == known));
    return 0;
}

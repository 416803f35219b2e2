#pragma once
// The journal of one state file: the stores made since the file was last written, each a
// whole state-file text in a record of its own ("store <bytes> <checksum>" and the text),
// appended to "<file>.journal". An append costs no new file and no rename, yet a killed
// process leaves every record it wrote; the last complete record is the newest state. A
// record cut short by a system that stopped, and anything after it, is ignored.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qlnk {

std::filesystem::path journalPath(const std::filesystem::path &stateFile);

// One record holding text, as the journal stores it.
std::string journalRecord(std::string_view text);
// The text of the last complete record, or nothing when the first is already incomplete.
std::optional<std::string> lastJournalRecord(std::string_view journal);

// A journal that this process writes, open while its port is.
class Journal {
public:
    explicit Journal(std::filesystem::path path) : path_(std::move(path)) {}
    ~Journal() { close(); }
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    // Records a state. A new journal is made whole with its first record, written beside
    // and renamed; later records are appended. False with the reason when the record
    // could not be written; the journal then holds what it held before.
    bool add(const std::string &text, std::string &problem);
    // The newest state recorded, empty before the first.
    const std::string &latest() const { return latest_; }
    // Whether the journal has grown to where its states should go to the state file.
    bool full() const;
    // Closes the journal and removes its file (once its states are in the state file).
    void remove();

private:
    void close();

    std::filesystem::path path_;
    int fd_ = -1;
    size_t bytes_ = 0;
    std::string latest_;
};

}  // namespace qlnk

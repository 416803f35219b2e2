#pragma once
// The journal of one state file: the stores made since the file was last written, each a
// whole state-file text in a record of its own ("store <bytes> <checksum>" and the text),
// appended to "<file>.journal". An append costs no new file and no rename, yet a killed
// process leaves every record it wrote; the last intact record is the newest state. The
// last record cut short (a write stopped partway: its text, if any begun, ends before the
// length it gives and is not a whole text of its checksum), and zeros at the end, are
// ignored; a damaged record is skipped, and the records after it still count.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlnk {

std::filesystem::path journalPath(const std::filesystem::path &stateFile);

// One record holding text, as the journal stores it.
std::string journalRecord(std::string_view text);

// What a journal's bytes hold: the texts of its intact records in order, and whether
// anything else is there besides zeros or the last record cut short at the end.
struct JournalScan {
    std::vector<std::string_view> records;
    bool damaged = false;
};
JournalScan scanJournal(std::string_view journal);
// The text of the last intact record, or nothing when there is none.
std::optional<std::string> lastJournalRecord(std::string_view journal);

// A journal left on disk, as the next opening finds it.
struct LeftJournal {
    bool found = false;                 // something has the journal's name
    std::optional<std::string> newest;  // the newest intact record that usable accepts
    std::string problem;                // why it is to be kept aside: empty when it read whole and clean
};
LeftJournal readLeftJournal(const std::filesystem::path &path, const std::function<bool(std::string_view)> &usable);
// The same from the journal's bytes as read: all of them, or (cut) only its last ones.
LeftJournal journalText(std::string_view text, bool cut, const std::function<bool(std::string_view)> &usable);

// A journal that this process writes, open while its port is.
class Journal {
public:
    explicit Journal(std::filesystem::path path) : path_(std::move(path)) { }
    ~Journal() { close(); }
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    // Records a state. A new journal is made whole with its first record, written beside
    // and renamed; later records are appended to it while it still has its name. False
    // with the reason (naming the journal) when the record could not be written, or would
    // take the journal past what its reader takes; the journal then holds what it held.
    bool add(const std::string &text, std::string &problem);
    // The newest state recorded, empty before the first.
    const std::string &latest() const { return latest_; }
    // Whether the journal has grown to where its states should go to the state file.
    bool full() const;
    // Closes the journal and removes its file (once its states are in the state file).
    void remove();
    const std::filesystem::path &path() const { return path_; }
    // Whether a failed fold has been reported and no fold has succeeded since.
    bool foldFailing = false;

private:
    void close();

    std::filesystem::path path_;
    int fd_ = -1;
    size_t bytes_ = 0;
    std::string latest_;
};

}  // namespace qlnk

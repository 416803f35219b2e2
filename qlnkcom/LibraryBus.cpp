// Opening and closing the bus, the axis scan, and the files in PLEXO_HOME: the bus file
// and one state file per actuator.
#include "Library.h"

#include "Files.h"
#include "Journal.h"
#include "StateFile.h"
#include "TextUtil.h"

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace qlnk {

namespace {

std::string portName(int port)
{
    return "COM" + std::to_string(port);
}

fs::path homeFolder()
{
    if (const char *home = std::getenv("PLEXO_HOME"); home && *home)
        return home;
    if (const char *config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return fs::path(config) / "plexo";
    if (const char *home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "plexo";
    return fs::path("plexo");
}

bool isStateText(std::string_view text)
{
    std::string problem;
    return parseStateFile(text, problem).has_value();
}

// The journal's newest state into the state file, forced to disk, and the journal gone.
bool forceToDisk(const fs::path &path, Journal &journal, std::string &problem)
{
    if (!journal.latest().empty() && !writeFileAtomic(path, journal.latest(), problem))
        return false;
    journal.remove();
    return flushToDisk(path, problem);
}

}  // namespace

fs::path Library::folder() const
{
    return homeFolder() / "qlnkcom";
}

fs::path Library::busFilePath() const
{
    return busFileOverride_.empty() ? folder() / "bus.txt" : fs::path(busFileOverride_);
}

fs::path Library::statePath(int port, int axis) const
{
    return folder() / (portName(port) + "-axis" + axisDigit(axis) + ".txt");
}

// The bus file as it stands now; a missing one is created with the default bus.
BusConfig Library::loadBus()
{
    fs::path path = busFilePath();
    std::string text, problem;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        fs::create_directories(path.parent_path(), ec);
        if (!createFileOnce(path, defaultBusText(), problem)) {
            report("cannot create the bus file " + path.string() + ": " + problem);
            return parseBusText(defaultBusText()).config;
        }
    }
    if (!readWholeFile(path, text, problem)) {
        report("cannot read the bus file " + path.string() + " (" + problem + "); using the default bus");
        text = defaultBusText();
    }
    BusFileResult parsed = parseBusText(text);
    for (const std::string &p : parsed.problems)
        report(path.string() + " " + p + " (line ignored)");
    return parsed.config;
}

// The stored data without touching any file: the newest state in the journal (the holder
// of the port stores on, or did not close it), else the state file, else its durable copy
// (the system stopped before the stores reached the disk), else the defaults.
StoredData Library::peekStored(int port, const AxisConfig &config) const
{
    const fs::path path = statePath(port, config.axis);
    std::string problem;
    if (std::optional<std::string> newest = readLeftJournal(journalPath(path), isStateText).newest)
        return *parseStateFile(*newest, problem);
    for (const fs::path &file : {path, durableCopyPath(path)}) {
        std::string text;
        if (readWholeFile(file, text, problem))
            if (auto data = parseStateFile(text, problem))
                return *data;
    }
    return defaultStoredData(config.type);
}

// A journal left by a process that did not close its port (killed, or the system
// stopped): its newest intact state becomes the state file and the journal goes. What
// cannot be read whole (too large, unreadable, damaged, no file) is kept aside and
// reported; a journal is never removed before its newest state is in the state file. The
// newest state when it could not be written there (the journal then stays).
std::optional<std::string> Library::foldLeftJournal(const fs::path &path)
{
    const fs::path journal = journalPath(path);
    LeftJournal left = readLeftJournal(journal, isStateText);
    if (!left.found)
        return std::nullopt;
    std::string problem;
    if (left.newest && !writeFileAtomic(path, *left.newest, problem)) {
        report("cannot write the state file " + path.string() + " from its journal " + journal.string() + ": " +
               problem + "; the journal stays, and its newest store is used");
        return left.newest;
    }
    if (!left.problem.empty()) {
        const fs::path bad = setAside(journal, problem);
        report("the journal " + journal.string() + " cannot be used whole (" + left.problem + "); " +
               (left.newest ? "its newest intact store is used, and " : "none of its stores is used, and ") +
               (bad.empty() ? "it could not be kept aside (" + problem + ")" : "it was kept as " + bad.string()));
    } else {
        ::unlink(journal.c_str());
    }
    syncFolder(path.parent_path());
    return std::nullopt;
}

// The stores of a process that did not close its port (killed, or the system stopped):
// its journal is folded into the state file; then a complete state file is forced to disk
// and its durable copy goes, while an incomplete one, whose last stores never reached the
// disk, gives way to the copy. The newest stored state when the journal could not be
// folded.
std::optional<std::string> Library::settleUnflushed(const fs::path &path)
{
    if (journals_.count(path))
        return std::nullopt;
    if (std::optional<std::string> unfolded = foldLeftJournal(path))
        return unfolded;
    const fs::path copy = durableCopyPath(path);
    std::error_code ec;
    if (!fs::exists(copy, ec))
        return std::nullopt;
    std::string text, problem;
    if (readWholeFile(path, text, problem) && parseStateFile(text, problem)) {
        if (flushToDisk(path, problem))
            fs::remove(copy, ec);
        return std::nullopt;
    }
    if (::rename(copy.c_str(), path.c_str()) == 0 && syncFolder(path.parent_path()))
        report("the state file " + path.string() +
               " was incomplete (its last stores did not reach the disk); "
               "the last complete state is used");
    return std::nullopt;
}

// The stored data of an actuator. Whatever has the state file's name and cannot be read
// as one (a symbolic link to nothing included) is kept aside as "<name>.bad" (or .bad2,
// ...), reported, and replaced by the default data.
StoredData Library::loadStored(int port, const AxisConfig &config)
{
    fs::path path = statePath(port, config.axis);
    std::string text, problem, notKept;
    if (std::optional<std::string> unfolded = settleUnflushed(path))
        return *parseStateFile(*unfolded, problem);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) {
        if (!readWholeFile(path, text, problem))
            problem = "it cannot be read: " + problem;
        else if (auto data = parseStateFile(text, problem))
            return *data;
        fs::path bad = setAside(path, notKept);
        report("the state file " + path.string() + " is damaged (" + problem + "); " +
               (bad.empty() ? "it could not be kept aside (" + notKept + ")" : "it was kept as " + bad.string()) +
               " and the actuator starts with its default data");
    }
    StoredData data = defaultStoredData(config.type);
    Actuator fresh(config, data);
    persist(port, fresh);
    return data;
}

bool Library::persist(int port, const Actuator &actuator)
{
    fs::path path = statePath(port, actuator.config().axis);
    std::string title = "Virtual actuator " + portName(port) + " axis " + axisDigit(actuator.config().axis) +
        " (stored data, hexadecimal words)";
    std::string problem;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (storeFile(path, formatStateFile(actuator.stored(), title), problem))
        return true;
    report(problem);
    return false;
}

// A store goes to the state file's journal: one append, and a killed program never loses a
// store reported as done. The journal's newest state replaces the whole state file when the
// journal is full (not forced to disk) and when the port closes (forced to disk); until
// then a durable copy of the file as it was on disk stands beside it, for a system that
// stops meanwhile. A new file, or one that cannot have its copy, is written whole and
// forced to disk at once. False with a text naming the file when the store is not kept.
bool Library::storeFile(const fs::path &path, const std::string &content, std::string &problem)
{
    auto it = journals_.find(path);
    if (it == journals_.end()) {
        std::error_code ec;
        if (!fs::exists(path, ec) || !keepDurableCopy(path)) {
            if (writeFileAtomic(path, content, problem))
                return true;
            problem = "cannot write the state file " + path.string() + ": " + problem;
            return false;
        }
        it = journals_.try_emplace(path, journalPath(path)).first;
    }
    Journal &journal = it->second;
    if (journal.full())
        foldJournal(path, journal);
    if (journal.add(content, problem))
        return true;
    if (journal.foldFailing)
        problem += " (until the journal can be folded into the state file)";
    return false;
}

// The journal's newest state into the state file (not forced to disk), and the journal
// starts again. A fold that fails is reported once, and tried again at the next store.
void Library::foldJournal(const fs::path &path, Journal &journal)
{
    std::string problem;
    if (writeFileAtomic(path, journal.latest(), problem, false)) {
        journal.remove();
        journal.foldFailing = false;
        return;
    }
    if (!journal.foldFailing)
        report("cannot fold the journal " + journal.path().string() + " into the state file " + path.string() + ": " +
               problem +
               "; stores go on to the journal while it has room, and the fold is tried again "
               "at each store");
    journal.foldFailing = true;
}

// Forces every store made since the port opened to disk; the durable copies then go.
void Library::flushStores()
{
    for (auto &[path, journal] : journals_) {
        std::string problem;
        std::error_code ec;
        if (forceToDisk(path, journal, problem))
            fs::remove(durableCopyPath(path), ec);
        else
            report("cannot fold the journal " + journal.path().string() + " into the state file " + path.string() +
                   " and force it to disk: " + problem + "; the journal stays and is folded at the next opening");
    }
    journals_.clear();
}

// Actuators keep their motion state while this process lives; their stored data is read
// again at every opening, since another program may have changed it meanwhile.
void Library::loadActuators(int port, const PortConfig &config)
{
    for (auto it = actuators_.begin(); it != actuators_.end();) {
        bool listed = it->first / 16 == port && config.axis(it->first % 16);
        it = it->first / 16 == port && !listed ? actuators_.erase(it) : std::next(it);
    }
    for (const AxisConfig &axis : config.axes) {
        StoredData stored = loadStored(port, axis);
        auto &slot = actuators_[port * 16 + axis.axis];
        if (!slot) {
            slot = std::make_unique<Actuator>(axis, stored);
        } else {
            slot->setConfig(axis);
            slot->replaceStored(stored);
        }
    }
}

int32_t Library::open(const char *port)
{
    begin();
    std::string name = port ? std::string(port) : std::string();
    int n = portNumber(name);
    auto done = [&](int32_t state, const Reply &reply) {
        state_ = state;
        return finish("init_qlnk_config", CallArgs::textFirst(name), -1, FrameText("OPEN").then(name), reply);
    };
    if (failsNow("init_qlnk_config"))
        return done(state_, Reply::done(false));
    if (state_ == Ready && n == openPort_)
        return done(Ready, Reply::done(true, "READY"));
    closePort();
    if (n == 0 || openMode_ == OpenMode::Fails)
        return done(OpenFailed, Reply::noAnswer());
    if (openMode_ == OpenMode::Never)
        return done(Opening, Reply::noAnswer());
    BusConfig bus = loadBus();
    const PortConfig *config = bus.port(n);
    if (!config)
        return done(OpenFailed, Reply::noAnswer());
    std::error_code ec;
    fs::create_directories(folder(), ec);
    removeLeftovers(folder());
    std::string problem;
    if (!lock_.acquire(folder() / (portName(n) + ".lock"), problem)) {
        report(portName(n) + " cannot be opened: " + problem);
        return done(OpenFailed, Reply::done(false));
    }
    bus_ = bus;
    openPort_ = n;
    loadActuators(n, *config);
    return done(Ready, Reply::done(true, "READY"));
}

void Library::closePort()
{
    flushStores();
    lock_.release();
    openPort_ = 0;
    state_ = Closed;
}

int32_t Library::state()
{
    begin();
    int32_t result = failsNow("get_qlnk_state") ? 0 : state_;
    log_.add("get_qlnk_state", {}, result);
    return result;
}

int32_t Library::reopen()
{
    begin();
    if (failsNow("reopen_qlnk"))
        return finish("reopen_qlnk", {}, -1, "REOPEN", Reply::done(false));
    if (state_ != Ready)
        state_ = Closed;
    return finish("reopen_qlnk", {}, -1, "REOPEN", Reply::done(true));
}

int32_t Library::close()
{
    begin();
    if (failsNow("close_qlnk_brk"))
        return finish("close_qlnk_brk", {}, -1, "CLOSE", Reply::done(false));
    closePort();
    return finish("close_qlnk_brk", {}, -1, "CLOSE", Reply::done(true));
}

// Entry i (0..15) is 0 when axis i answered, -1 when not; entry 16 is -1.
int32_t Library::scan(int16_t *answers)
{
    begin();
    bool fails = failsNow("get_axes") || state_ != Ready;
    uint32_t mask = 0;
    for (int i = 0; i < 17; ++i) {
        bool answered = !fails && i < 16 && answering(i);
        mask |= answered ? 1u << i : 0;
        if (answers)
            answers[i] = answered ? 0 : -1;
    }
    Reply reply = fails ? Reply::noAnswer() : Reply::done(true, "AXES " + hexDigits(mask, 4));
    return finish("get_axes", {}, -1, "SCAN", reply);
}

}  // namespace qlnk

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

std::string portName(int port) { return "COM" + std::to_string(port); }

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

// The newest state in the journal of a state file, when it reads as a complete state file.
std::optional<std::string> journaledState(const fs::path &path)
{
    std::string text, problem;
    if (!readWholeFile(journalPath(path), text, problem))
        return std::nullopt;
    std::optional<std::string> newest = lastJournalRecord(text);
    if (!newest || !parseStateFile(*newest, problem))
        return std::nullopt;
    return newest;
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

fs::path Library::folder() const { return homeFolder() / "qlnkcom"; }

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
    if (std::optional<std::string> newest = journaledState(path))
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
// stopped): its newest state becomes the state file, forced to disk, and the journal goes.
void Library::foldLeftJournal(const fs::path &path)
{
    const fs::path journal = journalPath(path);
    std::error_code ec;
    if (!fs::exists(journal, ec))
        return;
    std::string problem;
    const std::optional<std::string> newest = journaledState(path);
    if (newest && !writeFileAtomic(path, *newest, problem)) {
        report("cannot write the state file " + path.string() + " from its journal: " + problem);
        return;
    }
    ::unlink(journal.c_str());
    syncFolder(path.parent_path());
}

// The stores of a process that did not close its port (killed, or the system stopped):
// its journal is folded into the state file; then a complete state file is forced to disk
// and its durable copy goes, while an incomplete one, whose last stores never reached the
// disk, gives way to the copy.
void Library::settleUnflushed(const fs::path &path)
{
    if (journals_.count(path))
        return;
    foldLeftJournal(path);
    const fs::path copy = durableCopyPath(path);
    std::error_code ec;
    if (!fs::exists(copy, ec))
        return;
    std::string text, problem;
    if (readWholeFile(path, text, problem) && parseStateFile(text, problem)) {
        if (flushToDisk(path, problem))
            fs::remove(copy, ec);
        return;
    }
    if (::rename(copy.c_str(), path.c_str()) == 0 && syncFolder(path.parent_path()))
        report("the state file " + path.string() + " was incomplete (its last stores did not reach the disk); "
               "the last complete state is used");
}

// The stored data of an actuator. A state file that cannot be read is kept aside as
// "<name>.bad" (or .bad2, ...), reported, and replaced by the default data.
StoredData Library::loadStored(int port, const AxisConfig &config)
{
    fs::path path = statePath(port, config.axis);
    settleUnflushed(path);
    std::string text, problem, notKept;
    std::error_code ec;
    if (fs::exists(path, ec)) {
        if (!readWholeFile(path, text, problem))
            problem = "it cannot be read: " + problem;
        else if (auto data = parseStateFile(text, problem))
            return *data;
        fs::path bad = setAside(path, notKept);
        report("the state file " + path.string() + " is damaged (" + problem + "); " +
               (bad.empty() ? "it could not be kept aside (" + notKept + ")"
                            : "it was kept as " + bad.string()) +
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
    std::string title = "Virtual actuator " + portName(port) + " axis " +
                        axisDigit(actuator.config().axis) + " (stored data, hexadecimal words)";
    std::string problem;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (storeFile(path, formatStateFile(actuator.stored(), title), problem))
        return true;
    report("cannot write the state file " + path.string() + ": " + problem);
    return false;
}

// A store goes to the state file's journal: one append, and a killed program never loses a
// store reported as done. The journal's newest state replaces the whole state file when the
// journal is full (not forced to disk) and when the port closes (forced to disk); until
// then a durable copy of the file as it was on disk stands beside it, for a system that
// stops meanwhile. A new file, or one that cannot have its copy, is written whole and
// forced to disk at once.
bool Library::storeFile(const fs::path &path, const std::string &content, std::string &problem)
{
    auto it = journals_.find(path);
    if (it == journals_.end()) {
        std::error_code ec;
        if (!fs::exists(path, ec) || !keepDurableCopy(path))
            return writeFileAtomic(path, content, problem);
        it = journals_.try_emplace(path, journalPath(path)).first;
    }
    Journal &journal = it->second;
    if (!journal.add(content, problem))
        return false;
    std::string notFolded;  // the journal stays and grows: folded at a later store
    if (journal.full() && writeFileAtomic(path, content, notFolded, false))
        journal.remove();
    return true;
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
            report("cannot force the state file " + path.string() + " to disk: " + problem);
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
        return finish("init_qlnk_config", name, -1, "OPEN " + name, reply);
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
    logCall("get_qlnk_state", "", result);
    return result;
}

int32_t Library::reopen()
{
    begin();
    if (failsNow("reopen_qlnk"))
        return finish("reopen_qlnk", "", -1, "REOPEN", Reply::done(false));
    if (state_ != Ready)
        state_ = Closed;
    return finish("reopen_qlnk", "", -1, "REOPEN", Reply::done(true));
}

int32_t Library::close()
{
    begin();
    if (failsNow("close_qlnk_brk"))
        return finish("close_qlnk_brk", "", -1, "CLOSE", Reply::done(false));
    closePort();
    return finish("close_qlnk_brk", "", -1, "CLOSE", Reply::done(true));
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
    return finish("get_axes", "", -1, "SCAN", reply);
}

}  // namespace qlnk

// The test interface's side of the library state.
#include "Library.h"

#include "Files.h"
#include "StateFile.h"

#include <algorithm>

namespace qlnk {

// The port is closed first, so its journals are folded and forced to disk and its lock released.
// Only then does every piece of simulated state return to how a fresh library starts, with the
// real clock and normal opening.
void Library::reset()
{
    closePort();
    clock_.setReal();
    bus_ = BusConfig();
    actuators_.clear();
    changing_.clear();
    frames_ = Frames();
    clearCallLog();
    messages_.clear();
    busFileOverride_.clear();
    failAt_.clear();
    failingAxes_.clear();
    droppedAxes_.clear();
    openMode_ = OpenMode::Normal;
}

void Library::setBusFile(const char *path)
{
    // A null path clears the override, and busFilePath() goes back to bus.txt in the library
    // folder.
    busFileOverride_ = path ? path : "";
}

void Library::setClock(int32_t ms)
{
    // A negative time hands the clock back to real time; zero or more sets a hand-set clock at
    // that many ms.
    if (ms < 0)
        clock_.setReal();
    else
        clock_.setManual(ms);
}

void Library::failCall(const char *name, int32_t n)
{
    if (!name)
        return;
    // A count of zero or less removes the rule for that call name rather than storing it.
    if (n > 0)
        failAt_[name] = n;
    else
        failAt_.erase(name);
}

void Library::failAxis(int axis, bool on)
{
    if (on)
        failingAxes_.insert(axis);
    else
        failingAxes_.erase(axis);
}

void Library::dropAxis(int axis, bool dropped)
{
    if (dropped)
        droppedAxes_.insert(axis);
    else
        droppedAxes_.erase(axis);
}

bool Library::withAxis(int axis, const std::function<void(Actuator &, double)> &change)
{
    double now = begin();
    // Actuators are keyed port * 16 + axis, as loadActuators() stores them. Nothing changes unless
    // the port is Ready and the axis was loaded.
    auto it = actuators_.find(openPort_ * 16 + axis);
    if (state_ != Ready || it == actuators_.end())
        return false;
    change(*it->second, now);
    track(openPort_, axis, *it->second);
    return true;
}

namespace {

int32_t flag(bool b)
{
    // True is -1 and false is 0, the same convention as the answers entries of scan().
    return b ? -1 : 0;
}

void fill(const Actuator &a, double now, bool answers, SimAxisState &out)
{
    out.answers = flag(answers);
    out.power = flag(a.power());
    out.servo = flag(a.servo());
    out.run = flag(a.run());
    out.homed = flag(a.homed());
    out.pfin = flag(a.pfin());
    out.moving = flag(a.moving());
    out.staged = flag(a.hasStaged());
    out.rejected = flag(a.rejected());
    out.alarmCode = a.alarmCode();
    out.alarmAddress = a.alarmAddress();
    out.position = a.position(now);
    out.command = a.commandPosition();
    out.velocity = a.velocity(now);
    out.current = a.current(now);
    out.traceState = a.trace().state;
    std::copy(a.stored().params.begin(), a.stored().params.end(), out.params);
    std::copy(a.liveParams().begin(), a.liveParams().end(), out.liveParams);
    for (int p = 0; p < kPoints; ++p)
        std::copy(a.stored().points[size_t(p)].begin(), a.stored().points[size_t(p)].end(), out.points[p]);
    out.ffd46 = a.stored().leadWord;
    out.ffd48 = a.stored().extWord;
    out.ffd4b = a.stored().orgRetWord;
}

}  // namespace

// An actuator of the open port as it is; of any other port as it would power up, with
// what its state file holds.
bool Library::axisState(const char *port, int axis, SimAxisState &out)
{
    double now = begin();
    int n = portNumber(port ? port : "");
    if (n == 0 || axis < 0 || axis > 15)
        return false;
    if (state_ == Ready && n == openPort_) {
        auto it = actuators_.find(n * 16 + axis);
        if (it == actuators_.end())
            return false;
        fill(*it->second, now, answering(axis) != nullptr, out);
        return true;
    }
    // For a port that is not open, the bus file is read directly rather than through loadBus().
    // Nothing is created or reported, and an unreadable file leaves the default bus.
    BusFileResult parsed = parseBusText(defaultBusText());
    std::string text, problem;
    if (readWholeFile(busFilePath(), text, problem))
        parsed = parseBusText(text);
    const PortConfig *config = parsed.config.port(n);
    const AxisConfig *axisConfig = config ? config->axis(axis) : nullptr;
    if (!axisConfig)
        return false;
    // peekStored() reads the journal or state file without settling or rewriting it, and the
    // actuator is reported as not answering.
    Actuator fresh(*axisConfig, peekStored(n, *axisConfig));
    fill(fresh, now, false, out);
    return true;
}

}  // namespace qlnk

// The command window's poll timer against the simulated bus with the wire time off (baud
// 0), the window set up through the port dialog as the program does it. Each tick is
// followed by the event-loop turn it causes, which renders the changed controls into the
// offscreen window surface. Reported per kind of tick, in thread CPU time: the tick
// itself, the whole turn (tick and repaint), the same library calls made straight to the
// library, and the tick's own work (tick less calls). Then the timer runs for real, 10 ms
// apart, with the axis standing still and nothing asked, against a bare 10 ms timer in the
// same process (the event loop's waking alone), that timer making the poll's library calls
// straight to the library, and plain 10 ms sleeps: each for the same number of ticks per
// round, in an order that changes from round to round, measured in thread CPU time over
// windows of three ticks. The idle poll is judged by its median window over the bare
// timer's, a ratio that holds from machine to machine where a share of a core does not.
// Goals: a status poll's own work under 0.3 ms, its whole turn under 0.5 ms, and the idle
// poll at most 1.3 times the bare timer (aim: 1.1). "--short" makes a short pass and judges
// no goal; "--rounds N" sets the rounds of the idle poll (default 45, 30 ticks each).
#include "cmdtool/CmdOut.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/Startup.h"
#include "cmdtool/dialogs/FormComSel.h"
#include "common/Tables.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/widgets/Forms.h"
#include "platform/core/Locale.h"
#include "bench/BenchRun.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

namespace {

namespace MM = cmdtool::MainModule;
namespace buslib = common::buslib;

constexpr int kAxis = 0;
constexpr double kPeriodMs = 10;
constexpr double kPollOwnGoalMs = 0.3;
constexpr double kPollTurnGoalMs = 0.5;
constexpr double kIdleGoalRatio = 1.3;
constexpr double kIdleAimRatio = 1.1;

double cpuMs(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double threadCpuMs()
{
    return cpuMs(CLOCK_THREAD_CPUTIME_ID);
}

// Mean thread CPU time of one run of work, in milliseconds.
double meanMs(int repeats, const std::function<void()> &prepare, const std::function<void()> &work)
{
    double total = 0;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        const double start = threadCpuMs();
        work();
        total += threadCpuMs() - start;
    }
    return total / repeats;
}

// One wrapped call: the library call and the frame read that every wrapper makes.
void framed(const std::function<void()> &call)
{
    call();
    char received[buslib::kFrameBufferSize] = {};
    char transmitted[buslib::kFrameBufferSize] = {};
    buslib::get_trx_buf(received, transmitted);
}

void pollDirect()
{
    int32_t value = 0;
    framed([&] { buslib::read_svmem(kAxis, 0x6C04, &value); });
    framed([&] { buslib::read_svmem(kAxis, 0x7400, &value); });
    framed([&] { buslib::check_status(kAxis); });
    std::array<uint8_t, 5> bytes {};
    buslib::get_status(kAxis, bytes.data());
    buslib::check_run(kAxis);
    buslib::check_org(kAxis);
    buslib::check_pfin(kAxis);
}

struct Phase {
    const char *name;
    std::function<void()> prepare;
    std::function<void()> direct;
    bool poll;  // judged against the poll's goals
};

// The port dialog's OK on COM1, as a user gives it: the dialog fills the window's lists,
// sets it up and shows it, and starts the poll.
cmdtool::CmdOut *connectWindow()
{
    cmdtool::FormComSel *dialog = cmdtool::formComSel().get();
    platform::showForm(dialog);
    dialog->CmbPort->setCurrentIndex(0);
    dialog->cmdOKbtn->click();
    cmdtool::CmdOut *w = cmdtool::loadedCmdOut();
    if (!w || !w->isVisible())
        return nullptr;
    w->Timer2->stop();
    // Servo on and homed where it stands (code 0), so that the poll reads the position.
    buslib::set_son(kAxis);
    buslib::move_org(kAxis, 0);
    w->state.HomedFlag = 1;
    QApplication::processEvents();
    return w;
}

// The axis standing still and nothing asked of the sequencer: the measured phases leave a
// move posted and the axis perhaps still moving. The poll runs a while unmeasured, so that
// the monitors show what they will keep showing.
void settle(cmdtool::CmdOut *w)
{
    w->state.MoveAbsRequest = 0;
    w->state.PointMoveRequest = 0;
    w->state.JogSmallRepeat = 0;
    w->state.SeqPhase = 4;
    QEventLoop loop;
    w->StartTimer2();
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    w->Timer2->stop();
}

// Thread CPU time over windows of three ticks in a row, read at the end of every third
// tick: a window of the poll holds one status poll and the two ticks between, whatever
// tick it starts at. A window is the CPU time from one read to the next: the event loop's
// turn after a tick, the sleep, the wake and the ticks themselves.
class TickWindows {
public:
    static constexpr int kTicks = 3;

    // A new run of ticks: no window spans two runs.
    void restart() { ticks_ = 0; }
    int ticks() const { return ticks_; }
    void tick()
    {
        if (ticks_++ % kTicks != 0)
            return;
        const double now = threadCpuMs();
        if (ticks_ > 1)
            windows_.push_back(now - last_);
        last_ = now;
    }
    // Microseconds a tick: the median window's, of all windows or of those since from.
    double tickMicros(size_t from = 0) const
    {
        return benchrun::median({windows_.begin() + long(from), windows_.end()}) * 1e3 / kTicks;
    }
    size_t windows() const { return windows_.size(); }
    double spread() const
    {
        std::vector<double> v = windows_;
        std::sort(v.begin(), v.end());
        return (v[v.size() * 3 / 4] - v[v.size() / 4]) * 1e3 / kTicks;
    }

private:
    int ticks_ = 0;
    double last_ = 0;
    std::vector<double> windows_;
};

// One way of spending the 10 ms ticks: a timer, counted at each of its ticks.
struct Contender {
    QTimer *timer;
    TickWindows meter;
};

// Runs a contender for a number of its ticks; false when its timer stopped of itself
// before (the run then ends after a while, so that the benchmark never waits for ever).
bool runTicks(Contender &c, int ticks)
{
    c.meter.restart();
    QEventLoop loop;
    const QMetaObject::Connection counted = QObject::connect(c.timer, &QTimer::timeout, &loop, [&] {
        c.meter.tick();
        if (c.meter.ticks() >= ticks)
            loop.quit();
    });
    QTimer::singleShot(int(ticks * kPeriodMs * 10), &loop, &QEventLoop::quit);
    c.timer->start();
    loop.exec();
    c.timer->stop();
    QObject::disconnect(counted);
    return c.meter.ticks() >= ticks;
}

// Plain 10 ms sleeps, no event loop: what the system itself takes to wake a thread a
// hundred times a second.
void runSleeps(TickWindows &meter, int ticks)
{
    meter.restart();
    const timespec period {0, long(kPeriodMs * 1e6)};
    while (meter.ticks() < ticks) {
        clock_nanosleep(CLOCK_MONOTONIC, 0, &period, nullptr);
        meter.tick();
    }
}

void printRange(const char *name, const std::vector<double> &v)
{
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    std::printf("%s %.2f to %.2f", name, *lo, *hi);
}

// Prints the idle poll's figures; false when the poll is over its goal.
bool reportIdle(const TickWindows &bare, const TickWindows &calls, const TickWindows &poll, const TickWindows &sleeps,
                const std::vector<double> &roundRatios, bool judged)
{
    const double ratio = poll.tickMicros() / bare.tickMicros();
    const bool over = ratio > kIdleGoalRatio;
    std::printf("idle poll        %.2f times a bare 10 ms timer%s\n", ratio,
                !judged                     ? "  (short run: no goal judged)"
                    : over                  ? "  ** over the goal of 1.3 **"
                    : ratio > kIdleAimRatio ? "  (goal: at most 1.3; above the aim of 1.1)"
                                            : "  (goal: at most 1.3, aim 1.1)");
    std::printf("                 its library calls alone, straight to the library: %.2f times the bare timer\n",
                calls.tickMicros() / bare.tickMicros());
    std::printf("                 thread CPU a tick, median of %zu windows of %d ticks (middle half's width): poll "
                "%.1f us (%.1f), calls alone %.1f us (%.1f), bare timer %.1f us (%.1f), plain 10 ms sleeps "
                "without an event loop %.1f us (%.1f)\n",
                bare.windows(), TickWindows::kTicks, poll.tickMicros(), poll.spread(), calls.tickMicros(),
                calls.spread(), bare.tickMicros(), bare.spread(), sleeps.tickMicros(), sleeps.spread());
    std::printf("                 %zu rounds:", roundRatios.size());
    printRange(" a round's ratio", roundRatios);
    std::printf(", median %.2f\n", benchrun::median(roundRatios));
    return !over;
}

// The poll timer running for real with the axis standing still, against a bare 10 ms timer
// in the same process (the event loop's waking up alone) and that timer making the poll's
// library calls straight to the library at every third tick (the floor under the poll: its
// calls without the program around them), and plain sleeps. Each round runs each timer for
// the same number of ticks, in an order that changes from round to round, so that all see
// the same load. The poll is judged by its median window over the bare timer's, of all
// rounds' windows; a round's own ratio is printed for the spread. Nothing when a timer
// stopped of itself.
std::optional<bool> idlePoll(cmdtool::CmdOut *w, int rounds, int roundTicks, bool judged)
{
    settle(w);
    QTimer bare, direct;
    int ticks = 0;
    for (QTimer *t : {&bare, &direct})
        t->setInterval(int(kPeriodMs));
    QObject::connect(&direct, &QTimer::timeout, [&ticks] {
        if (ticks++ % TickWindows::kTicks == 0)
            pollDirect();
    });
    std::array<Contender, 3> timers {{{&bare, {}}, {&direct, {}}, {w->Timer2, {}}}};
    TickWindows sleeps;
    std::vector<double> roundRatios;
    for (int r = 0; r < rounds; ++r) {
        runSleeps(sleeps, roundTicks);
        std::array<size_t, 3> from {};
        for (size_t i = 0; i < timers.size(); ++i) {
            Contender &c = timers[(size_t(r) + i) % timers.size()];
            from[size_t(&c - timers.data())] = c.meter.windows();
            if (!runTicks(c, roundTicks)) {
                std::fprintf(stderr, "a timer stopped before its %d ticks: the poll met an error\n", roundTicks);
                return std::nullopt;
            }
        }
        roundRatios.push_back(timers[2].meter.tickMicros(from[2]) / timers[0].meter.tickMicros(from[0]));
    }
    return reportIdle(timers[0].meter, timers[1].meter, timers[2].meter, sleeps, roundRatios, judged);
}

bool runPhases(cmdtool::CmdOut *w, int repeats)
{
    int target = 0;
    const Phase phases[] = {
        {"status poll", [w] { w->state.SeqPhase = 4; }, pollDirect, true},
        {"move, idle", [w] { w->state.SeqPhase = 1; }, [] {}, false},
        {"request, idle", [w] { w->state.SeqPhase = 2; }, [] {}, false},
        {"move, absolute",
         [w, &target] {
             w->state.SeqPhase = 1;
             target = target == 100 ? 200 : 100;
             w->state.MoveTarget = target;
             w->state.MoveAbsRequest = -1;
         },
         [&target] { framed([&] { buslib::move_abs(kAxis, target); }); }, false},
    };
    bool met = true;
    std::printf("%-16s %10s %10s %10s %10s %12s\n", "phase", "tick ms", "turn ms", "calls ms", "own ms", "turn/period");
    for (const Phase &phase : phases) {
        const double tick = meanMs(repeats, phase.prepare, [w] { w->Timer2_Timer(); });
        const double turn = meanMs(repeats, phase.prepare, [w] {
            w->Timer2_Timer();
            QApplication::processEvents();
        });
        const double direct = meanMs(repeats, phase.prepare, phase.direct);
        const double own = tick - direct;
        const bool over = phase.poll && (own >= kPollOwnGoalMs || turn >= kPollTurnGoalMs);
        met = met && !over;
        std::printf("%-16s %10.4f %10.4f %10.4f %10.4f %12.4f%s\n", phase.name, tick, turn, direct, own,
                    turn / kPeriodMs,
                    phase.poll ? (over ? "  ** over the goal (own < 0.3 ms, turn < 0.5 ms) **"
                                       : "  (goal: own < 0.3 ms, turn < 0.5 ms)")
                               : "");
    }
    return met;
}

// The default bus's three axes (linear, rotary, pusher) with the wire time off, in a
// PLEXO_HOME of the run's own: every library call brings each of them up to the moment.
bool writeBus(const QTemporaryDir &home)
{
    QDir().mkpath(home.filePath(QStringLiteral("qlnkcom")));
    QFile bus(home.filePath(QStringLiteral("qlnkcom/bus.txt")));
    return bus.open(QIODevice::WriteOnly) &&
        bus.write("baud 0\nport COM1\naxis 0 type 7\naxis 1 type 1\naxis 2 type 91\n") > 0;
}

}  // namespace

int main(int argc, char **argv)
{
    const bool shortRun = benchrun::takeShortFlag(argc, argv);
    const int rounds = shortRun ? 1 : std::max(1, benchrun::takeCount(argc, argv, "--rounds", 45));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("PLEXO_HOME", home.path().toLocal8Bit());
    qputenv("QLNKCOM_LIBRARY", PLEXO_BIN_DIR "/libqlnkcom.so");
    if (!writeBus(home))
        return 1;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setProgramFolder(home.path());
    // As the program starts: the windows connected, its texts and the actuator-type tables
    // before any window.
    cmdtool::Startup::ConnectWindows();
    MM::LoadCommandToolStrings(4000);
    common::Tables::InitTypeTables();
    const benchrun::Boxes boxes;

    cmdtool::CmdOut *w = connectWindow();
    if (!w) {
        std::fprintf(stderr, "the simulated bus did not open on COM1 (%s)\n", qPrintable(buslib::lastBindError()));
        return 1;
    }
    const bool phasesMet = runPhases(w, shortRun ? 20 : 500);
    const std::optional<bool> idleMet = idlePoll(w, rounds, 30, !shortRun);
    MM::state().ExitState = MM::ExitDone;
    buslib::close_qlnk_brk();
    cmdtool::cmdOut().unload();
    cmdtool::formComSel().unload();
    if (boxes.unexpected() || !idleMet)
        return 1;
    return (phasesMet && *idleMet) || shortRun ? 0 : 2;
}

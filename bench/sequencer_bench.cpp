// The command window's poll timer against the simulated bus with the wire time off (baud
// 0), the window set up through the port dialog as the program does it. Each tick is
// followed by the event-loop turn it causes, which renders the changed controls into the
// offscreen window surface. Reported per kind of tick, in thread CPU time: the tick
// itself, the whole turn (tick and repaint), the same library calls made straight to the
// library, and the tick's own work (tick less calls). Then the timer runs for real, 10 ms
// apart, with the axis standing still and nothing asked: the process's share of one core,
// in rounds of 0.3 s, each round with a bare 10 ms timer in the same process (the event
// loop's waking alone) and with that timer making the poll's library calls straight to the
// library, in an order that changes from round to round, and with plain 10 ms sleeps. The
// idle poll is judged by the median of its per-round ratios to the bare timer, which holds
// from machine to machine where a share of a core does not.
// Goals: a status poll's own work under 0.3 ms, its whole turn under 0.5 ms, and the idle
// poll at most 1.3 times the bare timer (aim: 1.1). "--short" makes a short pass and judges
// no goal; "--rounds N" sets the rounds of the idle poll (default 45).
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
#include <QElapsedTimer>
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

// The process's share of one core over ms of running events, with what start began.
double sharePercent(int ms, const std::function<void()> &start, const std::function<void()> &stop)
{
    start();
    QElapsedTimer wall;
    const double cpuStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    const double used = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    stop();
    return used / double(wall.elapsed()) * 100;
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

// The process's share of one core over ms of plain 10 ms sleeps, no event loop: what the
// system itself takes to wake a process a hundred times a second.
double sleepSharePercent(int ms)
{
    QElapsedTimer wall;
    const double cpuStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    wall.start();
    const timespec period {0, long(kPeriodMs * 1e6)};
    while (wall.elapsed() < ms)
        clock_nanosleep(CLOCK_MONOTONIC, 0, &period, nullptr);
    return (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / double(wall.elapsed()) * 100;
}

void printRange(const char *name, const std::vector<double> &v, const char *unit = " %")
{
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    std::printf("%s %.2f to %.2f%s", name, *lo, *hi, unit);
}

// One way of spending the 10 ms ticks, measured round after round.
struct Contender {
    std::function<void()> start, stop;
    std::vector<double> shares;  // % of a core, one per round
};

// The share of a core of the poll timer running for real with the axis standing still,
// of a bare 10 ms timer in the same process (the event loop's waking up alone), of that
// timer making the poll's library calls straight to the library at every third tick (the
// floor under the poll: its calls without the program around them), and of plain 10 ms
// sleeps (the system's waking up alone). Each round takes the timers in turn, in an order
// that changes from round to round, so that all see the same load; the poll is judged by
// the median of its per-round ratios to the bare timer.
bool idleShare(cmdtool::CmdOut *w, int rounds, int ms, bool judged)
{
    settle(w);
    QTimer bare, direct;
    int ticks = 0;
    for (QTimer *t : {&bare, &direct})
        t->setInterval(int(kPeriodMs));
    QObject::connect(&direct, &QTimer::timeout, [&ticks] {
        if (ticks++ % 3 == 0)
            pollDirect();
    });
    // The bare timer, the calls alone, the poll.
    std::array<Contender, 3> timers {{{[&] { bare.start(); }, [&] { bare.stop(); }, {}},
                                      {[&] { direct.start(); }, [&] { direct.stop(); }, {}},
                                      {[w] { w->StartTimer2(); }, [w] { w->Timer2->stop(); }, {}}}};
    std::vector<double> sleeps, ratios, floorRatios;
    for (int r = 0; r < rounds; ++r) {
        sleeps.push_back(sleepSharePercent(ms));
        for (size_t i = 0; i < timers.size(); ++i) {
            Contender &c = timers[(size_t(r) + i) % timers.size()];
            c.shares.push_back(sharePercent(ms, c.start, c.stop));
        }
        const double base = timers[0].shares.back();
        ratios.push_back(base > 0 ? timers[2].shares.back() / base : 0.0);
        floorRatios.push_back(base > 0 ? timers[1].shares.back() / base : 0.0);
    }
    const double ratio = benchrun::median(ratios);
    const bool over = ratio > kIdleGoalRatio;
    std::printf("idle poll        %.2f times a bare 10 ms timer%s\n", ratio,
                !judged                     ? "  (short run: no goal judged)"
                    : over                  ? "  ** over the goal of 1.3 **"
                    : ratio > kIdleAimRatio ? "  (goal: at most 1.3; above the aim of 1.1)"
                                            : "  (goal: at most 1.3, aim 1.1)");
    std::printf("                 its library calls alone, straight to the library: %.2f times the bare timer\n",
                benchrun::median(floorRatios));
    std::printf("                 %.2f %% of a core, the calls alone %.2f %%, the bare timer %.2f %%, plain 10 ms "
                "sleeps without an event loop %.2f %%\n",
                benchrun::median(timers[2].shares), benchrun::median(timers[1].shares),
                benchrun::median(timers[0].shares), benchrun::median(sleeps));
    std::printf("                 medians of %d rounds of %.1f s each:", rounds, ms / 1000.0);
    printRange(" ratios", ratios, "");
    printRange(", poll", timers[2].shares);
    printRange(", bare", timers[0].shares);
    std::printf("\n");
    return !over;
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

// A bus of one axis with the wire time off, in a PLEXO_HOME of the run's own.
bool writeBus(const QTemporaryDir &home)
{
    QDir().mkpath(home.filePath(QStringLiteral("qlnkcom")));
    QFile bus(home.filePath(QStringLiteral("qlnkcom/bus.txt")));
    return bus.open(QIODevice::WriteOnly) && bus.write("baud 0\nport COM1\naxis 0 type 7\n") > 0;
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
    const bool met = runPhases(w, shortRun ? 20 : 500) & idleShare(w, rounds, 300, !shortRun);
    MM::state().ExitState = MM::ExitDone;
    buslib::close_qlnk_brk();
    cmdtool::cmdOut().unload();
    cmdtool::formComSel().unload();
    if (boxes.unexpected())
        return 1;
    return met || shortRun ? 0 : 2;
}

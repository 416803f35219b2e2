// The command window's poll timer against the simulated bus with the wire time off (baud
// 0), the window set up through the port dialog as the program does it. Each tick is
// followed by the event-loop turn it causes, which renders the changed controls into the
// offscreen window surface. Reported per kind of tick, in thread CPU time: the tick
// itself, the whole turn (tick and repaint), the same library calls made straight to the
// library, and the tick's own work (tick less calls). Then the timer runs for real, 10 ms
// apart, with the axis standing still and nothing asked: the process's share of one core,
// in rounds of 2 s taken in turn with a bare 10 ms timer and with plain 10 ms sleeps, the
// median of each.
// Goals: a status poll's own work under 0.3 ms, its whole turn under 0.5 ms, and the idle
// poll under 1 % of a core. "--short" makes a short pass and judges no goal.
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
constexpr double kIdleGoalPercent = 1.0;

double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double threadCpuMs() { return cpuMs(CLOCK_THREAD_CPUTIME_ID); }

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
    std::array<uint8_t, 5> bytes{};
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
    const timespec period{0, long(kPeriodMs * 1e6)};
    while (wall.elapsed() < ms)
        clock_nanosleep(CLOCK_MONOTONIC, 0, &period, nullptr);
    return (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / double(wall.elapsed()) * 100;
}

struct Shares {
    std::vector<double> idle, bare, sleep;
};

void printRange(const char *name, const std::vector<double> &v)
{
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    std::printf("%s %.2f to %.2f %%", name, *lo, *hi);
}

// The share of a core of the poll timer running for real with the axis standing still,
// of a bare 10 ms timer in the same process (the event loop's waking up alone) and of
// plain 10 ms sleeps (the system's waking up alone): rounds of each in turn, the median
// of each.
bool idleShare(cmdtool::CmdOut *w, int rounds, int ms)
{
    settle(w);
    QTimer bare;
    bare.setInterval(int(kPeriodMs));
    Shares s;
    for (int r = 0; r < rounds; ++r) {
        s.sleep.push_back(sleepSharePercent(ms));
        s.bare.push_back(sharePercent(ms, [&] { bare.start(); }, [&] { bare.stop(); }));
        s.idle.push_back(sharePercent(ms, [w] { w->StartTimer2(); }, [w] { w->Timer2->stop(); }));
    }
    const double idleMedian = benchrun::median(s.idle);
    const double bareMedian = benchrun::median(s.bare);
    const bool over = idleMedian >= kIdleGoalPercent;
    std::printf("idle poll        %.2f %% of a core, a bare 10 ms timer %.2f %%, ratio %.2f%s\n", idleMedian,
                bareMedian, bareMedian > 0 ? idleMedian / bareMedian : 0.0,
                over ? "  ** over the goal of 1 % **" : "  (goal < 1 %)");
    std::printf("                 plain 10 ms sleeps without an event loop %.2f %%\n", benchrun::median(s.sleep));
    std::printf("                 median of %d rounds of %.1f s each:", rounds, ms / 1000.0);
    printRange(" idle", s.idle);
    printRange(", bare", s.bare);
    printRange(", sleeps", s.sleep);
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
    std::printf("%-16s %10s %10s %10s %10s %12s\n", "phase", "tick ms", "turn ms", "calls ms", "own ms",
                "turn/period");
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
    const bool met = runPhases(w, shortRun ? 20 : 500) & idleShare(w, shortRun ? 1 : 7, shortRun ? 300 : 2000);
    MM::state().ExitState = MM::ExitDone;
    buslib::close_qlnk_brk();
    cmdtool::cmdOut().unload();
    cmdtool::formComSel().unload();
    if (boxes.unexpected())
        return 1;
    return met || shortRun ? 0 : 2;
}

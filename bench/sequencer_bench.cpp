// The command window's poll timer ticks against the simulated bus with the wire time off
// (baud 0). Each tick's thread CPU time is set against that of the same library calls
// made straight to the library; the difference is the tick's own work: the sequencer's
// decisions and the displays it refreshes. Goal: the status-poll tick's own work stays
// under 0.3 ms, 3 % of the 10 ms period.
#include "cmdtool/CmdOut.h"
#include "cmdtool/CmdOutDrive.h"
#include "cmdtool/KvrWrapper.h"
#include "cmdtool/MainModule.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/core/Locale.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

constexpr int kAxis = 0;
constexpr int kRepeats = 2000;
constexpr double kPollGoalMs = 0.3;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Mean thread CPU time of one run of work, in milliseconds.
double meanMs(const std::function<void()> &prepare, const std::function<void()> &work)
{
    double total = 0;
    for (int i = 0; i < kRepeats; ++i) {
        prepare();
        const double start = threadCpuMs();
        work();
        total += threadCpuMs() - start;
    }
    return total / kRepeats;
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
    double goalMs;  // 0: no goal
};

cmdtool::CmdOut *openWindow()
{
    namespace MM = cmdtool::MainModule;
    MM::LoadCommandToolStrings(4000);
    if (!cmdtool::KvrWrapper::OpenBusAndScan(-1, QStringLiteral("COM1"), nullptr))
        return nullptr;
    MM::state().CurrentAxis = kAxis;
    cmdtool::CmdOut *w = cmdtool::cmdOut().get();
    w->ComboAxis->addItem(QStringLiteral("0"));
    for (int p = 0; p < 16; ++p)
        w->cmbptload->addItem(QString::number(p, 16).toUpper());
    w->CmdOut_Init();
    w->show();
    w->Timer2->stop();
    // Servo on and homed where it stands (code 0), so that the poll reads the position.
    buslib::set_son(kAxis);
    buslib::move_org(kAxis, 0);
    w->HomedFlag = 1;
    return w;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("PLEXO_HOME", home.path().toLocal8Bit());
    qputenv("QLNKCOM_LIBRARY", PLEXO_BIN_DIR "/libqlnkcom.so");
    QDir().mkpath(home.filePath(QStringLiteral("qlnkcom")));
    QFile bus(home.filePath(QStringLiteral("qlnkcom/bus.txt")));
    if (!bus.open(QIODevice::WriteOnly) || bus.write("baud 0\nport COM1\naxis 0 type 7\n") <= 0)
        return 1;
    bus.close();
    QApplication app(argc, argv);
    platform::setProgramFolder(home.path());

    cmdtool::CmdOut *w = openWindow();
    if (!w) {
        std::fprintf(stderr, "the simulated bus did not open on COM1 (%s)\n", qPrintable(buslib::lastBindError()));
        return 1;
    }
    int target = 0;
    const Phase phases[] = {
        {"status poll", [w] { w->SeqPhase = 4; }, pollDirect, kPollGoalMs},
        {"move, idle", [w] { w->SeqPhase = 1; }, [] {}, 0},
        {"request, idle", [w] { w->SeqPhase = 2; }, [] {}, 0},
        {"move, absolute",
         [w, &target] {
             w->SeqPhase = 1;
             target = target == 100 ? 200 : 100;
             w->MoveTarget = target;
             w->MoveAbsRequest = -1;
         },
         [&target] { framed([&] { buslib::move_abs(kAxis, target); }); }, 0},
    };
    bool met = true;
    std::printf("%-16s %10s %10s %10s\n", "phase", "tick ms", "calls ms", "own ms");
    for (const Phase &phase : phases) {
        const double tick = meanMs(phase.prepare, [w] { w->Timer2_Timer(); });
        const double direct = meanMs(phase.prepare, phase.direct);
        const double own = tick - direct;
        const bool over = phase.goalMs > 0 && own >= phase.goalMs;
        met = met && !over;
        std::printf("%-16s %10.4f %10.4f %10.4f%s\n", phase.name, tick, direct, own,
                    phase.goalMs > 0 ? (over ? "  ** over the goal of 0.3 ms **" : "  (goal < 0.3 ms)") : "");
    }
    cmdtool::MainModule::state().ExitState = cmdtool::MainModule::ExitDone;
    buslib::close_qlnk_brk();
    cmdtool::cmdOut().unload();
    return met ? 0 : 2;
}

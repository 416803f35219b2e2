// Multi Axes Mode upload and download of the default bus (COM1, every axis) through the
// command window's transfer panel, at the bus's default wire speed, against the same calls
// made straight to the library. What the command tool adds on top of the bus's own time
// (the files, the panel, the frame display, the event turns) is its overhead, which should
// stay under 2 %. "--tmpfs" keeps the simulated actuators' files in memory, "--short"
// makes one pass and judges no goal.
#include "cmdtool/CmdOut.h"
#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/Startup.h"
#include "cmdtool/dialogs/FormComSel.h"
#include "common/ExtParamWord.h"
#include "common/Tables.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/widgets/FileLists.h"
#include "platform/widgets/Forms.h"
#include "platform/core/Locale.h"
#include "platform/core/MsgBox.h"
#include "qlnkcom/QlnkcomApi.h"
#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <vector>

namespace {

namespace MM = cmdtool::MainModule;
int iterations = 3;

using namespace benchtiming;

std::vector<int> &axes()
{
    static std::vector<int> list;
    return list;
}

// The calls of a multi-axis upload, straight to the library.
void uploadDirect()
{
    for (int axis : axes()) {
        Words params = block();
        read_param(axis, params.data());
        for (int n = 0; n < 16; ++n) {
            Words point = block();
            read_point(axis, n, point.data());
        }
        int32_t ext = 0;
        read_svmem(axis, common::ExtParamWord::addressOf(params[32 + common::kActuatorTypeWord]), &ext);
    }
}

// What each axis held before the runs: the words a download sends again.
struct AxisWords {
    int axis;
    Words params;
    std::array<Words, 16> points;
    int32_t ext;
};
std::vector<AxisWords> &held()
{
    static std::vector<AxisWords> list;
    return list;
}

void readHeld()
{
    for (int axis : axes()) {
        AxisWords w{axis, block(), {}, 0};
        read_param(axis, w.params.data());
        for (int n = 0; n < 16; ++n) {
            w.points[size_t(n)] = block();
            read_point(axis, n, w.points[size_t(n)].data());
        }
        read_svmem(axis, common::ExtParamWord::addressOf(w.params[32 + common::kActuatorTypeWord]), &w.ext);
        held().push_back(w);
    }
}

// The calls of a multi-axis download, straight to the library: the type read, the points,
// the extra word, the parameters; then the current axis's point and configuration read
// again, as the window does (parameters, model word, device words, configuration word).
void downloadDirect()
{
    for (AxisWords &w : held()) {
        Words own = block();
        read_param(w.axis, own.data());
        for (int n = 0; n < 16; ++n)
            write_point(w.axis, n, w.points[size_t(n)].data());
        common::ExtParamWord::send(w.axis, w.params[32 + common::kActuatorTypeWord], w.ext);
        write_param(w.axis, w.params.data());
    }
    const int current = axes().front();
    Words point = block();
    read_point(current, 0, point.data());
    Words params = block();
    read_param(current, params.data());
    for (int32_t address : {0x6800, 0xFFD4B, 0xFFD46, 0x7C00}) {
        int32_t word = 0;
        read_svmem(current, address, &word);
    }
}

Totals uploadTotals, downloadTotals;

cmdtool::CmdOut *window()
{
    return cmdtool::loadedCmdOut();
}

// One Start of the panel in Multi Axes Mode.
void startPanel(int mode)
{
    cmdtool::CmdOut *out = window();
    out->OptUpDown[size_t(mode)]->setChecked(true);
    out->ChkMultAx->setChecked(true);
    if (mode == 0) {
        out->Text1->setText(QStringLiteral("AX"));
    } else {
        out->File1->refresh();
        out->File1->setCurrentItem(out->File1->findItems(QStringLiteral("AX0.EEP"), Qt::MatchExactly).value(0));
    }
    out->FileRdWrite->click();
}

void run(benchmark::State &state, Totals &totals, int mode, void (*direct)())
{
    for (auto _ : state)
        record(state, totals, direct, [mode] { startPanel(mode); });
    finish(state, totals, "tool_ms");
}

void BM_MultiAxisUpload(benchmark::State &state) { run(state, uploadTotals, 0, uploadDirect); }
void BM_MultiAxisDownload(benchmark::State &state) { run(state, downloadTotals, 1, downloadDirect); }

// Connects through the port dialog on COM1, as a user does, and opens the transfer panel.
bool connectWindow()
{
    cmdtool::FormComSel *dialog = cmdtool::formComSel().get();
    platform::showForm(dialog);
    dialog->CmbPort->setCurrentIndex(0);
    dialog->cmdOKbtn->click();
    cmdtool::CmdOut *out = window();
    if (!out || !out->isVisible())
        return false;
    out->UDFile_Click();
    for (int i = 0; i < out->ComboAxis->count(); ++i)
        axes().push_back(out->ComboAxis->itemText(i).toInt(nullptr, 16));
    return !axes().empty();
}

}  // namespace

int main(int argc, char **argv)
{
    const bool shortRun = benchrun::takeShortFlag(argc, argv);
    std::unique_ptr<QTemporaryDir> home;
    const char *where = useOwnHome(home, argc, argv);
    QApplication app(argc, argv);
    platform::setProgramFolder(QStringLiteral(PLEXO_BIN_DIR));
    QDir(home->path()).mkpath(QStringLiteral("data"));
    QDir::setCurrent(home->path());  // the panel's files go to data/ here
    benchmark::Initialize(&argc, argv);
    if (shortRun)
        iterations = 1;
    for (auto *b : {benchmark::RegisterBenchmark("BM_MultiAxisUpload", BM_MultiAxisUpload),
                    benchmark::RegisterBenchmark("BM_MultiAxisDownload", BM_MultiAxisDownload)})
        b->UseManualTime()->Iterations(iterations)->Unit(benchmark::kMillisecond);
    // As the program starts: the windows connected, its texts and the actuator-type tables
    // before any window.
    cmdtool::Startup::ConnectWindows();
    MM::LoadCommandToolStrings(4000);
    common::Tables::InitTypeTables();
    // The overwrite question of the second and later uploads: its default, OK.
    const benchrun::Boxes boxes({MM::text(cmdtool::StringId::MsgReplaceFile)});
    if (!connectWindow()) {
        std::fprintf(stderr, "the simulated bus did not open on COM1 (%s)\n",
                     qPrintable(common::buslib::lastBindError()));
        return 1;
    }
    readHeld();
    benchmark::RunSpecifiedBenchmarks();
    common::buslib::close_qlnk_brk();
    const bool met = printSummary("upload", "tool", uploadTotals, iterations, where)
                     & printSummary("download", "tool", downloadTotals, iterations, where);
    benchmark::Shutdown();
    if (boxes.unexpected() || uploadTotals.mismatches || downloadTotals.mismatches)
        return 1;
    return met || shortRun ? 0 : 2;
}

// Multi Axes Mode upload and download of the default bus (COM1, every axis) through the
// command window's transfer panel, at the bus's default wire speed, against the same calls
// made straight to the library. What the command tool adds on top of the bus's own time
// (the files, the panel, the frame display, the event turns) is its overhead, which should
// stay under 5 %.
#include "cmdtool/CmdOut.h"
#include "cmdtool/FormComSel.h"
#include "cmdtool/MainModule.h"
#include "common/ExtParamWord.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/core/Locale.h"
#include "platform/widgets/FileLists.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/MsgBox.h"
#include "bench/BenchTiming.h"
#include "qlnkcom/QlnkcomApi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <vector>

namespace {

namespace MM = cmdtool::MainModule;
constexpr int kIterations = 3;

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
        Words b = block();
        read_param(axis, b.data());
        for (int n = 0; n < 16; ++n)
            read_point(axis, n, b.data());
        int32_t ext = 0;
        read_svmem(axis, common::ExtParamWord::addressOf(b[32 + common::kActuatorTypeWord]), &ext);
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
// the extra word, the parameters; then the current axis's point read again, as the window
// does.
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
    Words point = block();
    read_point(axes().front(), 0, point.data());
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
        record(state, totals, seconds(direct), seconds([mode] { startPanel(mode); }));
    finish(state, totals, "tool_ms");
}

void BM_MultiAxisUpload(benchmark::State &state) { run(state, uploadTotals, 0, uploadDirect); }
void BM_MultiAxisDownload(benchmark::State &state) { run(state, downloadTotals, 1, downloadDirect); }

BENCHMARK(BM_MultiAxisUpload)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiAxisDownload)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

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
    QTemporaryDir home;
    useOwnHome(home);
    QApplication app(argc, argv);
    platform::setProgramFolder(QStringLiteral(PLEXO_BIN_DIR));
    QDir(home.path()).mkpath(QStringLiteral("data"));
    QDir::setCurrent(home.path());  // the panel's files go to data/ here
    // The overwrite question of the second and later uploads: its default, OK.
    platform::setMsgBoxResponder([](const platform::MsgBoxCall &call) { return platform::defaultResult(call.style); });
    benchmark::Initialize(&argc, argv);
    MM::LoadCommandToolStrings(4000);
    if (!connectWindow()) {
        std::fprintf(stderr, "the simulated bus did not open on COM1 (%s)\n", qPrintable(buslib::lastBindError()));
        return 1;
    }
    readHeld();
    benchmark::RunSpecifiedBenchmarks();
    buslib::close_qlnk_brk();
    printSummary("upload", "tool", uploadTotals, kIterations);
    printSummary("download", "tool", downloadTotals, kIterations);
    benchmark::Shutdown();
    return 0;
}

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
#include "platform/widgets/FileLists.h"
#include "platform/widgets/Forms.h"
#include "qlnkcom/QlnkcomApi.h"
#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <vector>

namespace {

namespace MM = cmdtool::MainModule;

using namespace benchtiming;

std::vector<int> &axes()
{
    static std::vector<int> list;
    return list;
}

// The calls of a multi-axis upload, straight to the library.
void multiAxisUploadDirect()
{
    for (int axis : axes())
        uploadDirect(axis);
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
        AxisWords w {axis, block(), {}, 0};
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

// As the program starts: the windows connected, its texts and the actuator-type tables
// before any window; then the connection, and what each axis holds before the runs.
bool startAndConnect(const QString &home, benchrun::Boxes &boxes)
{
    QDir(home).mkpath(QStringLiteral("data"));
    QDir::setCurrent(home);  // the panel's files go to data/ here
    cmdtool::Startup::ConnectWindows();
    MM::LoadCommandToolStrings(4000);
    common::Tables::InitTypeTables();
    // The overwrite question of the second and later uploads: its default, OK.
    boxes.expect(MM::text(cmdtool::StringId::MsgReplaceFile));
    if (!connectWindow())
        return false;
    readHeld();
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    return runTransferBench(argc, argv,
                            {"tool", "BM_MultiAxisUpload", "BM_MultiAxisDownload", startAndConnect,
                             multiAxisUploadDirect, [] { startPanel(0); }, downloadDirect, [] { startPanel(1); }});
}

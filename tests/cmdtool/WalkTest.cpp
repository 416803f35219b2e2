// The command tool's whole run once, as a user goes through it: the start with its splash,
// the port dialog, the command window with each of its panels, the set-up dialog, the trace
// window and the version window opened and closed, and End with its question answered.
// Short enough to run under a memory checker too.
#include "tests/support/ProgramStart.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"
#include "cmdtool/CmdOut.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/Startup.h"
#include "cmdtool/dialogs/FormComSel.h"
#include "cmdtool/dialogs/Version0.h"
#include "cmdtool/dialogs/frmSetupDlg.h"
#include "cmdtool/trace/Trace1.h"
#include "common/ui/FrmTrace.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/MsgBox.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using testsupport::chooseEntry;
using testsupport::chooseMenu;
using testsupport::click;
using testsupport::kStateWaitMs;
using testsupport::shown;

bool throughThePortDialog()
{
    cmdtool::FormComSel *port = cmdtool::formComSel().get();
    chooseEntry(port->CmbPort, 0);  // COM1
    click(port->cmdOKbtn);
    return QTest::qWaitFor([] { return shown(cmdtool::cmdOut()); }, kStateWaitMs);
}

void throughTheWindows(cmdtool::CmdOut &window)
{
    chooseMenu(window.menuBar(), window.UDFile);     // the File panel
    chooseMenu(window.menuBar(), window.Condition);  // the configuration panel
    chooseMenu(window.menuBar(), window.mnuOption);
    ASSERT_TRUE(shown(cmdtool::setupDialog()));
    click(cmdtool::setupDialog()->OKButton);
    EXPECT_FALSE(shown(cmdtool::setupDialog()));
    chooseMenu(window.menuBar(), window.TRACE);
    ASSERT_TRUE(shown(cmdtool::trace1()));
    cmdtool::trace1()->close();
    bool version = false;
    testsupport::whenOnScreen([] { return shown(cmdtool::version0()) ? cmdtool::version0().get() : nullptr; },
                              [&](QWidget *picture) {
                                  version = true;
                                  click(picture);
                              });
    chooseMenu(window.menuBar(), window.VersionInfo);  // returns at the click on the picture
    EXPECT_TRUE(version);
}

TEST(CmdToolWalk, StartEveryWindowAndExit)
{
    testsupport::ProgramStart start;
    qputenv("QLNKCOM_LIBRARY", PLEXO_BIN_DIR "/libqlnkcom.so");
    cmdtool::MainModule::reset();
    testsupport::BoxRecorder boxes;
    boxes.answer(platform::vbOK);  // End's question
    bool walked = false;
    const auto fail = [](const char *what) {
        ADD_FAILURE() << what;
        cmdtool::MainModule::RequestExit();
    };
    testsupport::whenReady([] { return shown(cmdtool::formComSel()); },
                           [&] {
                               if (!throughThePortDialog())
                                   return fail("no command window after the port dialog");
                               throughTheWindows(*cmdtool::cmdOut().get());
                               walked = true;
                               chooseMenu(cmdtool::cmdOut()->menuBar(), cmdtool::cmdOut()->End_end);
                           },
                           [&] { fail("no port dialog"); });
    EXPECT_EQ(cmdtool::Startup::run(*qApp), 0);
    qunsetenv("QLNKCOM_LIBRARY");
    EXPECT_TRUE(walked);
    ASSERT_EQ(boxes.calls().size(), 1u);  // End's question alone
    testsupport::releaseUnloadedWindows();
    EXPECT_EQ(platform::loadedFormCount(), 0);
}

}  // namespace

// The viewer's whole run once, as a user goes through it: the start with its splash, the
// trace window with File Read's dialog cancelled, and Trace End. Short enough to run under a
// memory checker too.
#include "tests/support/ProgramStart.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"
#include "viewer/ModuleMain.h"
#include "common/ui/FrmTrace.h"
#include "platform/widgets/Forms.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QTimer>

namespace {

namespace VM = viewer::ModuleMain;

TEST(ViewerWalk, StartTheTraceWindowAndExit)
{
    testsupport::ProgramStart start;
    VM::reset();
    testsupport::DialogRecorder files;
    files.cancel();
    bool walked = false;
    const auto walk = [&] {
        common::ui::FrmTrace *trace = VM::frmTrace().get();
        testsupport::chooseMenu(trace->menuBar(), trace->RdFile);
        walked = files.allAnswered();
        testsupport::chooseMenu(trace->menuBar(), trace->SYURYOU);  // Trace End
    };
    testsupport::whenReady([] { return testsupport::shown(VM::frmTrace()); }, walk,
                           testsupport::failAndUnloadEveryWindow);
    EXPECT_EQ(VM::run(*qApp), 0);
    EXPECT_TRUE(walked);
    testsupport::releaseUnloadedWindows();
    EXPECT_EQ(platform::loadedFormCount(), 0);
}

}  // namespace

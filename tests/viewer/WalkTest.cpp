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
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        if (!VM::frmTrace().isLoaded() || !VM::frmTrace()->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        testsupport::chooseMenu(VM::frmTrace()->menuBar(), VM::frmTrace()->RdFile);
        walked = files.allAnswered();
        testsupport::chooseMenu(VM::frmTrace()->menuBar(), VM::frmTrace()->SYURYOU);  // Trace End
    });
    poll->start(50);
    EXPECT_EQ(VM::run(*qApp), 0);
    EXPECT_TRUE(walked);
    testsupport::releaseUnloadedWindows();
    EXPECT_EQ(platform::loadedFormCount(), 0);
}

}  // namespace

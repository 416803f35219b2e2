// The editor's whole run once, as a user goes through it: the start with its splash, the
// port dialog, the main window after the upload, each of its windows opened and closed
// (point and parameter dialogs, print preview with its header window, trace window,
// version window) and File > Exit. Short enough to run under a memory checker too.
#include "tests/support/ProgramStart.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"
#include "editor/FormMain.h"
#include "editor/ModuleMain.h"
#include "editor/Startup.h"
#include "editor/dialogs/FormComEdit.h"
#include "editor/dialogs/FormComSel.h"
#include "editor/dialogs/FormPosEdit.h"
#include "editor/dialogs/FormVKMLogo.h"
#include "editor/preview/FormPreview.h"
#include "editor/preview/frmHeadFoot.h"
#include "editor/trace/TraceWindow.h"
#include "common/ui/FrmTrace.h"
#include "platform/widgets/Forms.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

namespace MM = editor::ModuleMain;
using testsupport::chooseEntry;
using testsupport::chooseMenu;
using testsupport::click;
using testsupport::kStateWaitMs;
using testsupport::shown;
using testsupport::whenModal;

// From the port dialog to the main window on COM1.
editor::FormMain *throughThePortDialog()
{
    if (!QTest::qWaitFor([] { return shown(editor::formComSel()); }, kStateWaitMs))
        return nullptr;
    editor::FormComSel *port = editor::formComSel().get();
    chooseEntry(port->CmbPort, 1);  // COM1
    click(port->cmdOKbtn);
    editor::FormMain *main = editor::FormMain::Load();
    const bool ready = QTest::qWaitFor([&] { return main->isVisible() && !shown(editor::formComSel()); }, kStateWaitMs);
    return ready ? main : nullptr;
}

// Every window of the main window's, each opened and closed once.
void throughTheWindows(editor::FormMain &main)
{
    testsupport::DialogRecorder files;
    bool pointDialog = false, parameterDialog = false, preview = false, header = false;
    whenModal<editor::FormPosEdit>([&](editor::FormPosEdit *dialog) {
        pointDialog = true;
        click(dialog->CommandCancel);
    });
    chooseMenu(main.menuBar(), main.mnuZELQO);  // Easy Edit on the point grid
    chooseMenu(main.menuBar(), main.mnuPrmWin);
    whenModal<editor::FormComEdit>([&](editor::FormComEdit *dialog) {
        parameterDialog = true;
        click(dialog->CmdCancel);
    });
    chooseMenu(main.menuBar(), main.mnuZELQO);  // Easy Edit on the parameter grid
    whenModal<editor::FormPreview>([&](editor::FormPreview *shownPreview) {
        preview = true;
        whenModal<editor::frmHeadFoot>([&](editor::frmHeadFoot *dialog) {
            header = true;
            click(dialog->CmdCancel);
        });
        chooseMenu(shownPreview->MenuBar, shownPreview->mnuHeader);
        click(shownPreview->CmdClose);
    });
    chooseMenu(main.menuBar(), main.mnuPrint);
    EXPECT_TRUE(pointDialog && parameterDialog && preview && header);

    files.cancel();  // the trace window's first File Read
    chooseMenu(main.menuBar(), main.mnuTrace);
    EXPECT_TRUE(shown(editor::frmTrace()));
    editor::frmTrace()->close();
    chooseMenu(main.menuBar(), main.mnuVersion);
    ASSERT_TRUE(shown(editor::formVKMLogo()));
    click(editor::formVKMLogo()->CmdOK);
    EXPECT_TRUE(files.allAnswered());
}

TEST(EditorWalk, StartEveryWindowAndExit)
{
    testsupport::ProgramStart start;
    ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXO_BIN_DIR "/default.eep"), start.folder() + "/default.eep"));
    qputenv("QLNKCOM_LIBRARY", PLEXO_BIN_DIR "/libqlnkcom.so");
    MM::reset();
    bool walked = false;
    MM::setStepHook([&](int step) {
        if (step != 11)
            return;
        QTimer::singleShot(0, [&] {
            editor::FormMain *main = throughThePortDialog();
            EXPECT_NE(main, nullptr) << "no main window after the port dialog";
            if (!main) {
                editor::ShutdownApplication();
                return;
            }
            throughTheWindows(*main);
            walked = true;
            chooseMenu(main->menuBar(), main->mnuQuit);  // File > Exit
        });
    });
    EXPECT_EQ(editor::Startup::run(*qApp), 0);
    MM::setStepHook({});
    qunsetenv("QLNKCOM_LIBRARY");
    EXPECT_TRUE(walked);
    testsupport::releaseUnloadedWindows();
    EXPECT_EQ(platform::loadedFormCount(), 0);
}

}  // namespace

// The command window's activation, axis choice, menus and close box against the
// simulated bus (COM1: axes 0, 1 and 2).
#include "platform/core/Events.h"
#include "CmdToolFixture.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace cmdtooltest;
using cmdtool::CmdOut;
using cmdtool::CmdOutView;
using testsupport::activateWindowOf;
using testsupport::chooseEntry;
using testsupport::chooseMenu;
using testsupport::closeList;
using testsupport::openList;
using testsupport::openMenu;
using testsupport::sendMouse;

namespace {

// Helpers shared by these tests: they reach the connected command window, write the program's
// settings file, and post moves that an event should drop.
class CmdOutEventsTest : public CmdToolTest {
protected:
    // Goes through confirmPort(0) and expects the loaded window to be visible with its poll timer
    // Timer2 running; the result may be null, so each test asserts on it before use.
    CmdOut *connect()
    {
        confirmPort(0);
        CmdOut *out = cmdtool::loadedCmdOut();
        EXPECT_TRUE(out && out->isVisible() && out->Timer2->isActive());
        return out;
    }
    // Replaces zelqo.ini in the test folder with the given text; a failed ASSERT ends only this
    // helper, not the test.
    void writeIni(const QByteArray &text) const
    {
        QFile f(folder.filePath(QStringLiteral("zelqo.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Posts a pending point move, a running sequence, a homing request and the Stop caption, so a
    // test can see which of them an event clears.
    static void postMoves(CmdOut *out)
    {
        out->state.PointMoveRequest = -1;
        out->state.AutoRunState = 1;
        out->state.HomingRequest = 1;
        out->RunCommand->setText(QStringLiteral("Stop"));
    }
    // The move and the sequence are dropped and the caption returns to Start, while the homing
    // request stays.
    static void expectMovesDropped(CmdOut *out)
    {
        EXPECT_EQ(out->state.PointMoveRequest, 0);
        EXPECT_EQ(out->state.AutoRunState, 0);
        EXPECT_EQ(out->RunCommand->text(), "Start");
        EXPECT_EQ(out->state.HomingRequest, 1);  // carried out when the poll runs again
    }
};

}  // namespace

// A message box owned by the window keeps the poll running, the modeless setup dialog stops it and
// drops the posted moves, and coming back restarts it only in the Point Drive view.
TEST_F(CmdOutEventsTest, OtherWindowsOfTheProgramStopThePollButItsMessageBoxesDoNot)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    activateWindowOf(out);
    {
        // The box lives in this block, so it is gone before the window is activated again.
        QMessageBox box(QMessageBox::Information, QStringLiteral("ZELQO"), QStringLiteral("shown"), QMessageBox::Ok,
                        out);
        box.show();
        platform::doEvents();
        // Asserted, because the poll check that follows means nothing unless the box really holds
        // the focus.
        ASSERT_EQ(QApplication::activeWindow(), &box);
        EXPECT_TRUE(out->Timer2->isActive());
    }
    activateWindowOf(out);
    EXPECT_TRUE(out->Timer2->isActive());

    // The poll stays running, but its next tick is far off: on a loaded machine a tick could
    // otherwise carry the posted moves out before the dialog takes the focus.
    out->Timer2->setInterval(3600 * 1000);
    postMoves(out);
    chooseMenu(out->menuBar(), out->mnuOption);  // the setup dialog, modeless
    platform::doEvents();
    ASSERT_TRUE(cmdtool::setupDialog()->isVisible());
    EXPECT_FALSE(out->Timer2->isActive());
    expectMovesDropped(out);

    activateWindowOf(out);  // back in the Point Drive view: polling again
    EXPECT_TRUE(out->Timer2->isActive());

    out->ShowView(CmdOutView::PointEditor);
    // The setup dialog is activated first so that the next line is a fresh activation of the
    // window.
    activateWindowOf(cmdtool::setupDialog().get());
    activateWindowOf(out);  // the editor view has no servo monitor: no poll
    EXPECT_FALSE(out->Timer2->isActive());
}

TEST_F(CmdOutEventsTest, TheMenuSwitchesAreReadAtEachActivation)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    struct Case {
        QByteArray ini;
        bool file, setup;
    };
    // Each case replaces the whole file, so the switches of an earlier case do not carry over:
    // DISFILE=1 disables UDFile, DISSETUP=1 disables Condition, and an empty file leaves both
    // enabled.
    const Case cases[] = {{"[Config]\r\nDISFILE=1\r\n", false, true},
                          {"[Config]\r\nDISSETUP=1\r\nDISFILE=0\r\n", true, false},
                          {"", true, true}};
    for (const Case &c : cases) {
        writeIni(c.ini);
        // The trip through the setup dialog and back gives the window the activation at which it
        // reads the file.
        chooseMenu(out->menuBar(), out->mnuOption);
        activateWindowOf(cmdtool::setupDialog().get());
        activateWindowOf(out);
        EXPECT_EQ(out->UDFile->isEnabled(), c.file) << c.ini.constData();
        EXPECT_EQ(out->Condition->isEnabled(), c.setup) << c.ini.constData();
    }
}

TEST_F(CmdOutEventsTest, TheAxisListStopsThePollAndAChoiceReadsOnlyFromAnotherAxis)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    // Set so that opening the list can be seen to stop the sequence.
    out->state.AutoRunState = 1;
    openList(out->ComboAxis);
    EXPECT_FALSE(out->Timer2->isActive());
    // -1 while the list is open; the mouse move below that starts the poll sets it back to 0.
    EXPECT_EQ(out->state.AxisListOpen, -1);
    EXPECT_EQ(out->state.AutoRunState, 0);
    closeList(out->ComboAxis);

    // Closed without a choice: the first plain move over the drive frame starts the poll.
    sendMouse(out->FrmMove, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(out->Timer2->isActive());
    EXPECT_EQ(out->state.AxisListOpen, 0);

    // The current axis again: no read, the poll runs again.
    sim_clear_call_log();
    // Entry 0 is the current axis, so no read_point appears in the log.
    chooseEntry(out->ComboAxis, 0);
    EXPECT_TRUE(callLog().filter("read_point").isEmpty());
    EXPECT_TRUE(out->Timer2->isActive());
    EXPECT_EQ(out->state.AxisListOpen, 0);

    // Another axis: its point is read; the poll starts only in the Point Drive view.
    chooseEntry(out->cmbptload, 5);
    out->ShowView(CmdOutView::PointEditor);
    sim_clear_call_log();  // the point list's own read of the current axis
    chooseEntry(out->ComboAxis, 1);
    EXPECT_EQ(MM::state().CurrentAxis, 1);
    // Exactly one read, of point 5 on axis 1, and it succeeds.
    EXPECT_EQ(callLog().filter("read_point"), QStringList({"read_point(1,5) = 1"}));
    EXPECT_FALSE(out->Timer2->isActive());
    // Still -1, since the poll does not start again outside the Point Drive view.
    EXPECT_EQ(out->state.AxisListOpen, -1);
    out->ShowDriveView();

    // An empty choice means no axis.
    out->ComboAxis->setCurrentIndex(-1);
    EXPECT_EQ(MM::state().CurrentAxis, -1);
}

TEST_F(CmdOutEventsTest, AFailedReadAfterAnAxisChangeReportsOnceAndLeavesThePollStopped)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    testsupport::BoxRecorder boxes;
    // Only the next read_point fails, which is the one made for axis 2.
    sim_fail_call("read_point", 1);
    chooseEntry(out->ComboAxis, 2);
    // Lets deferred work run, so that a second report would be counted too.
    platform::doEvents();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains("#0601"));
    EXPECT_FALSE(out->Timer2->isActive());
    // After the failure the command window is hidden and the port selection window is shown
    // instead.
    EXPECT_TRUE(out->isHidden());
    EXPECT_TRUE(cmdtool::formComSel()->isVisible());
}

TEST_F(CmdOutEventsTest, MenusStopTheSequenceAndTheTraceMenuThePoll)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    postMoves(out);
    // The trace menu stops the poll as well; the plain Help menu below only stops the sequence.
    chooseMenu(out->menuBar(), out->TRACE);
    EXPECT_FALSE(out->Timer2->isActive());
    expectMovesDropped(out);

    out->state.AutoRunState = 1;
    // The menu is opened, not chosen; Escape closes it again.
    QMenu *help = openMenu(out->menuBar(), out->HelpRead);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(out->state.AutoRunState, 0);
    QTest::keyClick(help, Qt::Key_Escape);

    testsupport::BoxRecorder boxes;
    chooseMenu(out->menuBar(), out->HelpText);
    ASSERT_EQ(boxes.calls().size(), 1u);
    // The help entry reports through a message box that names the help file.
    EXPECT_TRUE(boxes.calls()[0].text.contains("ZELQOHLP.hlp"));

    // End asks; Cancel keeps the program.
    boxes.clear();
    boxes.answer(platform::vbCancel);
    out->state.AutoRunState = 1;
    // Cancel to the exit question keeps the program loaded, but the sequence stays stopped.
    chooseMenu(out->menuBar(), out->End_end);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Exit ZELQO");
    EXPECT_EQ(out->state.AutoRunState, 0);
    EXPECT_TRUE(cmdtool::cmdOut().isLoaded());
}

TEST_F(CmdOutEventsTest, TheVersionMenuReloadsTheVersionWindowAndIsBlockedWhileItShows)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    // Null while the version window is not loaded, so whenOnScreen can wait for it.
    const auto version0 = [] { return cmdtool::version0().isLoaded() ? cmdtool::version0().get() : nullptr; };
    // QPointer turns null if that window is deleted, which the ASSERT below would catch.
    QPointer<cmdtool::Version0> first;
    bool sameWhileShown = false;
    testsupport::whenOnScreen(version0, [&](QWidget *) {
        first = cmdtool::version0().get();
        chooseMenu(out->menuBar(), out->VersionInfo);  // ignored while the window shows
        sameWhileShown = cmdtool::version0().get() == first && first->isVisible();
        // Timer1_Timer is expected to close the window, as checked after the menu call returns.
        first->Timer1_Timer();
    });
    chooseMenu(out->menuBar(), out->VersionInfo);
    EXPECT_TRUE(sameWhileShown);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isVisible());

    bool shownAgain = false;
    testsupport::whenOnScreen(version0, [&](QWidget *) {
        // A new window object, not the first one shown again.
        shownAgain = cmdtool::version0().get() != first;
        cmdtool::version0()->Timer1_Timer();
    });
    chooseMenu(out->menuBar(), out->VersionInfo);  // open again once it has closed
    EXPECT_TRUE(shownAgain);
    testsupport::releaseUnloadedWindows();
}

TEST_F(CmdOutEventsTest, TheCloseBoxAsksCancelKeepsAllButTheSequenceOkEndsTheProgram)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    testsupport::BoxRecorder boxes;
    boxes.answer(platform::vbCancel);
    out->state.AutoRunState = 1;
    // close() reports false when the exit is cancelled.
    EXPECT_FALSE(out->close());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Exit ZELQO");
    EXPECT_EQ(out->state.AutoRunState, 0);
    EXPECT_TRUE(out->isVisible());
    // After Cancel the window stays and keeps polling; only the sequence is stopped.
    EXPECT_TRUE(out->Timer2->isActive());

    // The program's own unload after OK asks nothing more.
    boxes.clear();
    boxes.answer(platform::vbOK);
    out->close();
    EXPECT_EQ(boxes.calls().size(), 1u);
    // OK ends the program: the exit state is done and no form is left loaded.
    EXPECT_EQ(MM::state().ExitState, MM::ExitDone);
    EXPECT_EQ(platform::loadedFormCount(), 0);
    testsupport::releaseUnloadedWindows();
    // A separate process then reads axis 0 on COM1 and must not report failure once the program
    // has ended.
    QProcess reader;
    reader.start(QStringLiteral(TRANSFER_READER), {"COM1", "0"});
    // The reader gets ten seconds at most.
    ASSERT_TRUE(reader.waitForFinished(10000));
    EXPECT_FALSE(reader.readAllStandardOutput().startsWith("failed"));
}

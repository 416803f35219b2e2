// The command window's activation, axis choice, menus and close box against the
// simulated bus (COM1: axes 0, 1 and 2).
#include "platform/core/Events.h"
#include "CmdToolFixture.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

using namespace cmdtooltest;
using cmdtool::CmdOut;
using cmdtool::CmdOutView;

namespace {

class CmdOutEventsTest : public CmdToolTest {
protected:
    CmdOut *connect()
    {
        confirmPort(0);
        CmdOut *out = cmdtool::loadedCmdOut();
        EXPECT_TRUE(out && out->isVisible() && out->Timer2->isActive());
        return out;
    }
    void writeIni(const QByteArray &text) const
    {
        QFile f(folder.filePath(QStringLiteral("zelqo.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static void activate(QWidget *w)
    {
        w->activateWindow();
        platform::doEvents();
    }
    static void postMoves(CmdOut *out)
    {
        out->state.PointMoveRequest = -1;
        out->state.AutoRunState = 1;
        out->state.HomingRequest = 1;
        out->RunCommand->setText(QStringLiteral("Stop"));
    }
    static void expectMovesDropped(CmdOut *out)
    {
        EXPECT_EQ(out->state.PointMoveRequest, 0);
        EXPECT_EQ(out->state.AutoRunState, 0);
        EXPECT_EQ(out->RunCommand->text(), "Start");
        EXPECT_EQ(out->state.HomingRequest, 1);  // carried out when the poll runs again
    }
};

}  // namespace

TEST_F(CmdOutEventsTest, OtherWindowsOfTheProgramStopThePollButItsMessageBoxesDoNot)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    activate(out);
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("ZELQO"), QStringLiteral("shown"), QMessageBox::Ok, out);
        box.show();
        platform::doEvents();
        ASSERT_EQ(QApplication::activeWindow(), &box);
        EXPECT_TRUE(out->Timer2->isActive());
    }
    activate(out);
    EXPECT_TRUE(out->Timer2->isActive());

    // The poll stays running, but its next tick is far off: on a loaded machine a tick could
    // otherwise carry the posted moves out before the dialog takes the focus.
    out->Timer2->setInterval(3600 * 1000);
    postMoves(out);
    out->mnuOption_Click();  // the setup dialog, modeless
    platform::doEvents();
    ASSERT_TRUE(cmdtool::setupDialog()->isVisible());
    EXPECT_FALSE(out->Timer2->isActive());
    expectMovesDropped(out);

    activate(out);  // back in the Point Drive view: polling again
    EXPECT_TRUE(out->Timer2->isActive());

    out->ShowView(CmdOutView::PointEditor);
    activate(cmdtool::setupDialog().get());
    activate(out);  // the editor view has no servo monitor: no poll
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
    const Case cases[] = {{"[Config]\r\nDISFILE=1\r\n", false, true},
                          {"[Config]\r\nDISSETUP=1\r\nDISFILE=0\r\n", true, false},
                          {"", true, true}};
    for (const Case &c : cases) {
        writeIni(c.ini);
        out->mnuOption_Click();
        activate(cmdtool::setupDialog().get());
        activate(out);
        EXPECT_EQ(out->UDFile->isEnabled(), c.file) << c.ini.constData();
        EXPECT_EQ(out->Condition->isEnabled(), c.setup) << c.ini.constData();
    }
}

TEST_F(CmdOutEventsTest, TheAxisListStopsThePollAndAChoiceReadsOnlyFromAnotherAxis)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    out->state.AutoRunState = 1;
    out->ComboAxis->showPopup();
    EXPECT_FALSE(out->Timer2->isActive());
    EXPECT_EQ(out->state.AxisListOpen, -1);
    EXPECT_EQ(out->state.AutoRunState, 0);
    out->ComboAxis->hidePopup();

    // Closed without a choice: the first plain move over the drive frame starts the poll.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(out->FrmMove, &move);
    EXPECT_TRUE(out->Timer2->isActive());
    EXPECT_EQ(out->state.AxisListOpen, 0);

    // The current axis again: no read, the poll runs again.
    out->ComboAxis->showPopup();
    out->ComboAxis->hidePopup();
    sim_clear_call_log();
    emit out->ComboAxis->activated(0);
    EXPECT_TRUE(callLog().filter("read_point").isEmpty());
    EXPECT_TRUE(out->Timer2->isActive());
    EXPECT_EQ(out->state.AxisListOpen, 0);

    // Another axis: its point is read; the poll starts only in the Point Drive view.
    out->cmbptload->setCurrentIndex(5);
    sim_clear_call_log();  // the point list's own read of the current axis
    out->ComboAxis->showPopup();
    out->ComboAxis->hidePopup();
    out->ShowView(CmdOutView::PointEditor);
    out->ComboAxis->setCurrentIndex(1);
    EXPECT_EQ(MM::state().CurrentAxis, 1);
    EXPECT_EQ(callLog().filter("read_point"), QStringList({"read_point(1,5) = 1"}));
    EXPECT_FALSE(out->Timer2->isActive());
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
    out->ComboAxis->showPopup();
    out->ComboAxis->hidePopup();
    sim_fail_call("read_point", 1);
    out->ComboAxis->setCurrentIndex(2);
    platform::doEvents();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains("#0601"));
    EXPECT_FALSE(out->Timer2->isActive());
    EXPECT_TRUE(out->isHidden());
    EXPECT_TRUE(cmdtool::formComSel()->isVisible());
}

TEST_F(CmdOutEventsTest, MenusStopTheSequenceAndTheTraceMenuThePoll)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    postMoves(out);
    out->TRACE->trigger();
    EXPECT_FALSE(out->Timer2->isActive());
    expectMovesDropped(out);

    out->state.AutoRunState = 1;
    emit out->HelpRead->aboutToShow();
    EXPECT_EQ(out->state.AutoRunState, 0);

    testsupport::BoxRecorder boxes;
    out->HelpText->trigger();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains("ZELQOHLP.hlp"));

    // End asks; Cancel keeps the program.
    boxes.clear();
    boxes.answer(platform::vbCancel);
    out->state.AutoRunState = 1;
    out->End_end->trigger();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Exit ZELQO");
    EXPECT_EQ(out->state.AutoRunState, 0);
    EXPECT_TRUE(cmdtool::cmdOut().isLoaded());
}

TEST_F(CmdOutEventsTest, TheVersionMenuReloadsTheVersionWindowAndIsBlockedWhileItShows)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    const auto version0 = [] { return cmdtool::version0().isLoaded() ? cmdtool::version0().get() : nullptr; };
    QPointer<cmdtool::Version0> first;
    bool sameWhileShown = false;
    testsupport::whenOnScreen(version0, [&](QWidget *) {
        first = cmdtool::version0().get();
        out->VersionInfo->trigger();  // ignored while the window shows
        sameWhileShown = cmdtool::version0().get() == first && first->isVisible();
        first->Timer1_Timer();
    });
    out->VersionInfo->trigger();
    EXPECT_TRUE(sameWhileShown);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isVisible());

    bool shownAgain = false;
    testsupport::whenOnScreen(version0, [&](QWidget *) {
        shownAgain = cmdtool::version0().get() != first;
        cmdtool::version0()->Timer1_Timer();
    });
    out->VersionInfo->trigger();  // open again once it has closed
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
    EXPECT_FALSE(out->close());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Exit ZELQO");
    EXPECT_EQ(out->state.AutoRunState, 0);
    EXPECT_TRUE(out->isVisible());
    EXPECT_TRUE(out->Timer2->isActive());

    // The program's own unload after OK asks nothing more.
    boxes.clear();
    boxes.answer(platform::vbOK);
    out->close();
    EXPECT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(MM::state().ExitState, MM::ExitDone);
    EXPECT_EQ(platform::loadedFormCount(), 0);
    testsupport::releaseUnloadedWindows();
    QProcess reader;
    reader.start(QStringLiteral(TRANSFER_READER), {"COM1", "0"});
    ASSERT_TRUE(reader.waitForFinished(10000));
    EXPECT_FALSE(reader.readAllStandardOutput().startsWith("failed"));
}

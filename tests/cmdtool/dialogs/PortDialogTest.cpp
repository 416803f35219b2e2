// The command tool's port dialog driven as a user drives it, against the simulated bus.
#include "tests/cmdtool/CmdToolFixture.h"
#include "cmdtool/KvrWrapper.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace cmdtooltest;

namespace {

// Fixture for the port dialog tests, built on CmdToolTest. It adds a reader for a combo box's
// items and one check of the dialog's first view, so each test can compare whole states.
class PortDialogTest : public CmdToolTest {
protected:
    // Copies the item texts in index order, so a whole list can be compared in one EXPECT_EQ. An
    // empty combo gives an empty list.
    static QStringList entries(const QComboBox *list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }

    // The port view in its initial state: each port once, COM1 chosen, buttons offered.
    static void expectPortView(cmdtool::FormComSel *dialog)
    {
        // The dialog must be on screen, not only loaded.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(entries(dialog->CmbPort),
                  QStringList({"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"}));
        EXPECT_EQ(dialog->CmbPort->currentText(), "COM1");
        EXPECT_FALSE(dialog->CmbPort->isEditable());
        // The select frame and both buttons carry their shown flag, so the user can choose and
        // confirm.
        EXPECT_TRUE(platform::shownFlag(dialog->FraSelect));
        EXPECT_TRUE(platform::shownFlag(dialog->cmdOKbtn));
        EXPECT_TRUE(platform::shownFlag(dialog->cmdCANbtn));
        // Frame1 is shown while the bus opens (WhileTheBusOpens checks this), so its being hidden
        // here means no opening is under way.
        EXPECT_FALSE(platform::shownFlag(dialog->Frame1));
        EXPECT_FALSE(platform::shownFlag(dialog->ProgressBar1));
    }
};

}  // namespace

// The outer frame, not the client area, is what must sit in the middle of the screen.
TEST_F(PortDialogTest, ItsFrameIsCentredOnTheScreen)
{
    cmdtool::FormComSel *dialog = cmdtool::formComSel().get();
    platform::showForm(dialog);
    // Lets pending events run after the show, so frameGeometry reflects the placed window.
    QCoreApplication::processEvents();
    const QRect screen = dialog->screen()->geometry();
    const QRect outer = dialog->frameGeometry();
    // A frame taller than the client area shows that a window manager decoration exists; without
    // one the centring check would only test the client rectangle.
    ASSERT_GT(outer.height(), dialog->height());
    // The leftover space is split evenly. For example, a 1920-wide screen and a 400-wide frame
    // give x = (1920 - 400) / 2 = 760.
    EXPECT_EQ(outer.topLeft(), QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
}

// After OK on a port that answers, the command window lists that port's axes and reads point 0 of
// the first one.
TEST_F(PortDialogTest, HandsTheAnsweringAxesToTheCommandWindowAndReadsThePoint)
{
    struct Case {
        int port;
        QStringList axes;
        int32_t first;
    };
    // Port indexes start at 0, so 1 means COM2 and 2 means COM3. COM3 answers axis "A", which the
    // code holds as axis 10.
    for (const Case &c : {Case {1, {"2", "5"}, 2}, Case {2, {"A"}, 10}}) {
        // Empties the simulated bus log, so the read_point check below sees only this case's
        // calls.
        sim_clear_call_log();
        cmdtool::FormComSel *dialog = confirmPort(c.port);
        cmdtool::CmdOut *out = cmdtool::cmdOut().get();

        // The chosen index plus one names the port: index 1 gives "COM2".
        EXPECT_EQ(MM::state().ComPortName, QStringLiteral("COM%1").arg(c.port + 1));
        EXPECT_EQ(entries(out->ComboAxis), c.axes);
        EXPECT_EQ(out->ComboAxis->currentText(), c.axes.first());
        EXPECT_EQ(MM::state().CurrentAxis, c.first);
        // The point list always holds the 16 digits 0 to F, with entry 0 chosen.
        EXPECT_EQ(entries(out->cmbptload).join(""), "0123456789ABCDEF");
        EXPECT_EQ(out->cmbptload->currentIndex(), 0);
        // After OK the dialog is hidden but still loaded, so it can be shown again.
        EXPECT_TRUE(dialog->isHidden());
        EXPECT_TRUE(platform::isFormLoaded(dialog));
        EXPECT_TRUE(out->isVisible());
        EXPECT_TRUE(out->Timer2->isActive());
        // Exactly one point read, of point 0 on the first axis, returning 1.
        EXPECT_EQ(callLog().filter("read_point").join(""), QStringLiteral("read_point(%1,0) = 1").arg(c.first));
        // Closes the bus and stops Timer2, so the next case starts from a closed bus and no timer
        // tick runs between cases.
        cmdtool::MainModule::CloseBus();
        out->Timer2->stop();
    }
}

// A second OK, to a port with other axes, refills both lists without firing currentIndexChanged.
TEST_F(PortDialogTest, TheOkFillsTheListsWithoutRunningTheirHandlers)
{
    confirmPort(0);
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    int changes = 0;
    QObject::connect(out->ComboAxis, &QComboBox::currentIndexChanged, [&] { ++changes; });
    QObject::connect(out->cmbptload, &QComboBox::currentIndexChanged, [&] { ++changes; });
    // Moves the point list off entry 0, so the reset to 0 by the second OK can be seen.
    testsupport::chooseEntry(out->cmbptload, 5);
    // The choice above raised the count itself, so the count restarts here.
    changes = 0;
    testsupport::BoxRecorder boxes;
    // The comm error box goes to the recorder, and the reconnection below runs after an error
    // report.
    MM::ShowCommError("#0901");
    sim_clear_call_log();

    confirmPort(1);  // a reconnection to other axes

    EXPECT_EQ(changes, 0);
    EXPECT_EQ(out->cmbptload->currentIndex(), 0);
    // Axis 2 is the first axis COM2 answers, as in the test above.
    EXPECT_EQ(callLog().filter("read_point"), QStringList({"read_point(2,0) = 1"}));
}

// Each failed opening brings back the first port view with one exclamation box. A later good port
// still connects.
TEST_F(PortDialogTest, FailedOpeningsStartOverUntilAPortAnswers)
{
    testsupport::BoxRecorder boxes;
    cmdtool::FormComSel *dialog = confirmPort(5);  // COM6 does not answer
    expectPortView(dialog);
    confirmPort(3);  // COM4 opens but no axis answers
    expectPortView(dialog);
    // One box for each failed try.
    ASSERT_EQ(boxes.calls().size(), 2u);
    for (const auto &box : boxes.calls()) {
        EXPECT_EQ(box.text, "Failed in opening communication port.");
        EXPECT_EQ(box.title, "Abnormal comm.");
        EXPECT_EQ(box.style, platform::vbExclamation);
    }
    // Both failures, the silent port and the port without axes, close the bus once each.
    EXPECT_EQ(callLog().filter("close_qlnk_brk").size(), 2);
    // The command window is built only after a successful opening.
    EXPECT_FALSE(cmdtool::cmdOut().isLoaded());

    sim_clear_call_log();
    confirmPort(8);
    EXPECT_EQ(MM::state().ComPortName, "COM9");
    // The first successful opening initialises the bus with the chosen port's name.
    EXPECT_EQ(callLog().filter("init_qlnk_config").join(""), "init_qlnk_config(COM9) = 1");
    EXPECT_EQ(MM::state().CurrentAxis, 3);
    // Success adds no box to the two from the failures.
    EXPECT_EQ(boxes.calls().size(), 2u);
}

// While another process holds COM1, opening it fails with the usual box. Once that process ends,
// the same port opens.
TEST_F(PortDialogTest, APortHeldByAnotherProgramFailsUntilItIsFree)
{
    QProcess holder;
    holder.start(QStringLiteral(TRANSFER_READER), {"hold", "COM1"});
    // The test goes on only after the helper's first line, "state 4", arrives within 10 seconds,
    // so the port is held before the dialog tries it.
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), "state 4");
    testsupport::BoxRecorder boxes;

    cmdtool::FormComSel *dialog = confirmPort(0);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Failed in opening communication port.");
    expectPortView(dialog);

    // A newline and a closed input let the helper end. Waiting for its exit ensures the port is
    // free before the second try.
    holder.write("\n");
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(10000));
    confirmPort(0);
    EXPECT_TRUE(cmdtool::cmdOut()->isVisible());
    EXPECT_EQ(boxes.calls().size(), 1u);
}

// Through the whole opening the dialog refuses the close box, hides both buttons and shows Frame1.
TEST_F(PortDialogTest, WhileTheBusOpensTheDialogTakesNoInput)
{
    // Fake clock for the opening. Each read adds 1000, and the lock checks run at every read.
    int64_t now = 0;
    bool lockedThroughout = true;
    cmdtool::FormComSel *dialog = cmdtool::formComSel().get();
    platform::showForm(dialog);
    common::buslib::setOpenClockForTests([&] {
        // close() returning false means the close request was refused, not that the dialog closed.
        lockedThroughout = lockedThroughout && !dialog->close() && dialog->isVisible() &&
            !platform::shownFlag(dialog->cmdOKbtn) && !platform::shownFlag(dialog->cmdCANbtn) &&
            platform::shownFlag(dialog->Frame1) && dialog->opening();
        return now += 1000;
    });
    // Sets the simulated bus to open mode 2. For this test that gives a failed opening after the
    // clock passes 10000.
    sim_set_open_mode(2);
    testsupport::BoxRecorder boxes;

    testsupport::click(dialog->cmdOKbtn);

    EXPECT_TRUE(lockedThroughout);
    // More than 10000 means the clock was read at least 11 times, so the lock was checked
    // repeatedly, not once.
    EXPECT_GT(now, 10000);
    ASSERT_EQ(boxes.calls().size(), 1u);  // only the failure: the close box asked nothing
    EXPECT_EQ(boxes.calls()[0].text, "Failed in opening communication port.");
    expectPortView(dialog);
}

// Stop asks for confirmation. Cancel keeps the dialog and the program. OK ends the program and
// unloads every form.
TEST_F(PortDialogTest, StopAsksToEndTheProgram)
{
    cmdtool::FormComSel *dialog = cmdtool::formComSel().get();
    platform::showForm(dialog);
    testsupport::BoxRecorder boxes;

    // Answering Cancel must leave everything as it was, with ExitState still ExitRunning.
    boxes.answer(platform::vbCancel);
    testsupport::click(dialog->cmdCANbtn);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Exit ZELQO");
    EXPECT_EQ(boxes.calls()[0].title, "ZELQO");
    EXPECT_EQ(boxes.calls()[0].style, platform::vbOKCancel | platform::vbInformation);
    expectPortView(dialog);
    EXPECT_EQ(MM::state().ExitState, MM::ExitRunning);

    boxes.answer(platform::vbCancel);
    EXPECT_FALSE(dialog->close());  // the close box is Stop
    EXPECT_EQ(boxes.calls().size(), 2u);
    EXPECT_TRUE(dialog->isVisible());

    // Answering OK moves ExitState to ExitDone and leaves no form loaded.
    boxes.answer(platform::vbOK);
    testsupport::click(dialog->cmdCANbtn);
    EXPECT_EQ(MM::state().ExitState, MM::ExitDone);
    EXPECT_EQ(platform::loadedFormCount(), 0);
    EXPECT_FALSE(cmdtool::cmdOut().isLoaded());  // never built
}

// A failing point read during OK shows one error box, closes the bus, hides the command window and
// replaces the dialog with a new one.
TEST_F(PortDialogTest, APointReadFailingInsideOkReportsOnceAndShowsAFreshDialog)
{
    sim_fail_call("read_point", 1);
    testsupport::BoxRecorder boxes;

    cmdtool::FormComSel *dialog = confirmPort(1);
    // Frees the windows unloaded during OK, so isFormLoaded and formComSel() below see the
    // replacement.
    testsupport::releaseUnloadedWindows();

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text,
              "Communication error(#0601)\r\nMake sure communication port selection and axis number");
    EXPECT_EQ(boxes.calls()[0].title, "Abnormal comm.");
    // Closing the bus is the last bus call after the failure.
    EXPECT_EQ(callLog().last(), "close_qlnk_brk() = 1");
    EXPECT_EQ(callLog().filter("read_point").size(), 1);
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    EXPECT_FALSE(out->Timer2->isActive());
    EXPECT_TRUE(out->isHidden());
    EXPECT_FALSE(platform::isFormLoaded(dialog));
    // formComSel() now builds a new dialog, which must show the first port view.
    cmdtool::FormComSel *fresh = cmdtool::formComSel().get();
    expectPortView(fresh);

    sim_clear_call_log();
    confirmPort(0);  // the next try on COM1 works
    // After the earlier close, the retry starts with reopen_qlnk.
    EXPECT_EQ(callLog().first(), "reopen_qlnk() = 1");
    EXPECT_TRUE(out->isVisible());
    EXPECT_TRUE(out->Timer2->isActive());
    EXPECT_EQ(boxes.calls().size(), 1u);
}

// A library path that does not exist adds a box naming it on the first try only. The usual failure
// box appears on every try.
TEST_F(PortDialogTest, AMissingLibraryIsNamedOnce)
{
    qputenv("QLNKCOM_LIBRARY", "/nonexistent/libqlnkcom.so");
    // Drops the bound library, so the next opening binds again from QLNKCOM_LIBRARY.
    common::buslib::unbindAll();
    testsupport::BoxRecorder boxes;

    cmdtool::FormComSel *dialog = confirmPort(0);
    confirmPort(0);

    // Three boxes over two tries: failure then the library's path on the first, failure alone on
    // the second.
    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_EQ(boxes.calls()[0].text, "Failed in opening communication port.");
    EXPECT_TRUE(boxes.calls()[1].text.contains("/nonexistent/libqlnkcom.so"));
    EXPECT_EQ(boxes.calls()[2].text, "Failed in opening communication port.");
    expectPortView(dialog);
}

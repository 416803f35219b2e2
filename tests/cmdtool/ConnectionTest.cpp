// The command tool's bus connection, its wrappers with the frame display, the report of a
// failed call and the hexadecimal helper.
#include "cmdtool/KvrWrapper.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/core/Events.h"
#include "CmdToolFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace cmdtooltest;
namespace KW = cmdtool::KvrWrapper;

namespace {

// Adds nothing to the shared fixture.
class ConnectionTest : public CmdToolTest { };

// What the frame labels should show of the library's last frames.
QString shownFrame(const char *buffer)
{
    // Skips the buffer's first byte and takes at most 30 characters up to the first NUL, so ">1 …"
    // is shown as "1 …".
    return QString::fromLatin1(buffer + 1, int(qstrnlen(buffer + 1, 30)));
}

}  // namespace

TEST(ToHexDigits, FixedNumberOfDigits)
{
    struct Case {
        int32_t value;
        int16_t n;
        const char *text;
    };
    // The n lowest hexadecimal digits, zero-padded: 4660 = 0x1234 gives "34" with n = 2, −16 =
    // …FFF0 gives "0" with n = 1, and n = 0 gives "".
    const Case cases[] = {{255, 8, "000000FF"},        {-2, 8, "FFFFFFFE"},     {4660, 2, "34"},
                          {-1, 10, "FFFFFFFFFF"},      {255, 10, "00000000FF"}, {INT32_MIN, 8, "80000000"},
                          {0x7FFFFFFF, 8, "7FFFFFFF"}, {-16, 1, "0"},           {255, 0, ""},
                          {1, 20, "000000001"}};
    for (const Case &c : cases)
        EXPECT_EQ(MM::ToHexDigits(c.value, c.n), c.text) << c.value << " " << c.n;
}

TEST_F(ConnectionTest, OpeningReportsReadyOnlyWithAnAnsweringAxis)
{
    QProgressBar bar;
    // COM5 answers with axes 3 and A; as the first open, it makes no reopen call.
    ASSERT_TRUE(MM::OpenBusAndScan(-1, "COM5", platform::progressOn(&bar)));
    EXPECT_EQ(callLog(), QStringList({"init_qlnk_config(COM5) = 1", "get_qlnk_state() = 4", "get_axes() = 1"}));
    EXPECT_EQ(common::buslib::answeringAxes(), QStringList({"3", "A"}));
    // The bar is filled and then hidden, and the busy flag is cleared again.
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(MM::state().TimerBusy, MM::kFalse);

    // A port that opens without an answering axis, and one that reports "opening failed"
    // at once: one try, the bar back at 0 and hidden.
    MM::CloseBus();
    // COM4 opens but no axis answers, so the open reports failure.
    EXPECT_FALSE(MM::OpenBusAndScan(-1, "COM4", platform::progressOn(&bar)));
    MM::CloseBus();
    sim_clear_call_log();
    // COM6 is not on the simulated bus: after the reopen, init fails at once and the state is read
    // twice, with no retries.
    EXPECT_FALSE(MM::OpenBusAndScan(-1, "COM6", platform::progressOn(&bar)));
    EXPECT_EQ(callLog(),
              QStringList(
                  {"reopen_qlnk() = 1", "init_qlnk_config(COM6) = 0", "get_qlnk_state() = 2", "get_qlnk_state() = 2"}));
    EXPECT_EQ(bar.value(), 0);
    EXPECT_TRUE(bar.isHidden());
}

TEST_F(ConnectionTest, ReopensOnlyAfterAClose)
{
    ASSERT_TRUE(MM::OpenBusAndScan(-1, "COM1", nullptr));
    EXPECT_FALSE(callLog().contains("reopen_qlnk() = 1"));
    MM::CloseBus();
    EXPECT_EQ(MM::state().FirstOpen, MM::kFalse);
    sim_clear_call_log();
    ASSERT_TRUE(MM::OpenBusAndScan(-1, "COM1", nullptr));
    EXPECT_EQ(callLog().first(), "reopen_qlnk() = 1");
}

TEST_F(ConnectionTest, ALibraryThatNeverAnswersIsGivenUpAfterTenSecondsInABusyScope)
{
    int64_t now = 0;
    bool busyThroughout = true;
    // Each read of the clock advances it by 1 ms and records whether the busy flag was set at that
    // read.
    common::buslib::setOpenClockForTests([&] {
        busyThroughout = busyThroughout && MM::state().TimerBusy == MM::kTrue;
        return now += 1;  // one millisecond per try
    });
    // Each pause between tries must use the fixed retry pause and runs pending events.
    common::buslib::setOpenPauseForTests([](int ms) {
        EXPECT_EQ(ms, common::buslib::OpenRetryPauseMs);
        platform::doEvents();
    });
    sim_set_open_mode(2);
    bool eventRan = false;
    // A zero-time event that can only run if the pauses let events through.
    QTimer::singleShot(0, [&] { eventRan = true; });

    EXPECT_FALSE(MM::OpenBusAndScan(-1, "COM1", nullptr));

    EXPECT_EQ(now, 10001);  // the start, then one read after each try up to 10 s
    EXPECT_TRUE(busyThroughout);
    EXPECT_TRUE(eventRan);
    EXPECT_EQ(MM::state().TimerBusy, MM::kFalse);
}

TEST_F(ConnectionTest, AWrapperReturnsTheLibrarysResultAndShowsBothFrames)
{
    ASSERT_TRUE(MM::OpenBusAndScan(-1, "COM1", nullptr));
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    char received[32], transmitted[32];

    common::PointBlock block;
    for (int i = 0; i < 32; ++i)
        block.item[size_t(i)] = i;
    // Only this read_point call fails; the wrapper still returns the library's value, not 1, and
    // then reads both frames.
    sim_fail_call("read_point", 1);
    const int32_t failed = KW::ReadPoint(1, 5, block);
    EXPECT_NE(failed, 1);
    EXPECT_EQ(callLog().mid(callLog().size() - 2),
              QStringList({QStringLiteral("read_point(1,5) = %1").arg(failed), "get_trx_buf() = 1"}));
    get_trx_buf(received, transmitted);
    EXPECT_EQ(out->Label2->text(), shownFrame(received));
    EXPECT_EQ(out->Label6->text(), shownFrame(transmitted));
    EXPECT_TRUE(out->Label6->text().startsWith("1 "));  // the transmitted frame without its ">"

    int32_t value = 0;
    // On success the wrapper returns 1 and fills the value; the received frame reads "0 OK" and
    // the value in hexadecimal.
    EXPECT_EQ(KW::ReadSvmem(0, 0x6800, value), 1);
    EXPECT_EQ(value, 0x30080037);
    get_trx_buf(received, transmitted);
    EXPECT_EQ(out->Label2->text(), shownFrame(received));
    EXPECT_EQ(out->Label2->text(), "0 OK 30080037");
}

TEST_F(ConnectionTest, WrappersBuildNoCommandWindow)
{
    ASSERT_TRUE(MM::OpenBusAndScan(-1, "COM1", nullptr));
    // A wrapper call with the bus open leaves the command window unloaded.
    EXPECT_EQ(KW::CheckStatus(0), 1);
    EXPECT_FALSE(cmdtool::cmdOut().isLoaded());
}

TEST_F(ConnectionTest, AFailureIsReportedOncePerConnection)
{
    ASSERT_TRUE(MM::OpenBusAndScan(-1, "COM1", nullptr));
    // Each ConnectionOpened allows one failure report; the second report below finds it used.
    MM::ConnectionOpened();
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    platform::showForm(out);
    out->Timer2->start();
    out->state.AutoRunState = 1;
    cmdtool::FormComSel *oldDialog = cmdtool::formComSel().get();
    // The old dialog's choice of port is not carried over: the new dialog shows COM1.
    oldDialog->CmbPort->setCurrentIndex(4);
    sim_clear_call_log();
    testsupport::BoxRecorder boxes;

    MM::ShowCommError("#0901");
    MM::ShowCommError("#0601");  // the same connection: nothing more

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text,
              "Communication error(#0901)\r\nMake sure communication port selection and axis number");
    EXPECT_EQ(boxes.calls()[0].title, "Abnormal comm.");
    EXPECT_EQ(boxes.calls()[0].style, platform::vbExclamation);
    // The report closes the bus and makes no other library call.
    EXPECT_EQ(callLog(), QStringList({"close_qlnk_brk() = 1"}));
    EXPECT_FALSE(out->Timer2->isActive());
    EXPECT_EQ(out->state.AutoRunState, 0);
    EXPECT_TRUE(cmdtool::cmdOut().isLoaded());
    EXPECT_TRUE(out->isHidden());
    cmdtool::FormComSel *dialog = cmdtool::formComSel().get();
    EXPECT_NE(dialog, oldDialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->CmbPort->currentText(), "COM1");

    // A new connection allows one more report.
    MM::ConnectionOpened();  // a new connection reports again
    MM::ShowCommError("#0601");
    EXPECT_EQ(boxes.calls().size(), 2u);
}

TEST_F(ConnectionTest, AnExitConfirmedWhileTheFailureBoxIsUpBuildsNoWindowAgain)
{
    confirmPort(0);
    ASSERT_TRUE(cmdtool::cmdOut()->isVisible());
    QStringList boxes;
    // While the failure box is up, the window is closed; close returns false, and both boxes are
    // answered with OK, the second being the exit question.
    platform::setMsgBoxResponder([&](const platform::MsgBoxCall &call) {
        boxes << call.text;
        if (call.text.startsWith("Communication error")) {
            EXPECT_FALSE(cmdtool::cmdOut()->close());  // the user closes the window: OK below
        }
        return int(platform::vbOK);
    });

    MM::ShowCommError("#0601");
    testsupport::BoxRecorder restore;  // back to a plain responder

    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes.value(1), "Exit ZELQO");
    // The confirmed exit unloads every form, so no port dialog or command window is built again.
    EXPECT_EQ(MM::state().ExitState, MM::ExitDone);
    EXPECT_EQ(platform::loadedFormCount(), 0);
    EXPECT_FALSE(cmdtool::formComSel().isLoaded());
    EXPECT_FALSE(cmdtool::cmdOut().isLoaded());
}

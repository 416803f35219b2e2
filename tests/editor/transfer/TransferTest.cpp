// Upload and download of one axis, and the open with its axis scan, against the simulated
// library: the exact calls, what lands where, and every way a transfer can stop.
#include "tests/editor/TransferFixture.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/core/Events.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>

#include <utility>

using namespace transfertest;
using editor::ModuleBus::EditorOpenBusAndScan;
using editor::Transfer::DownloadAxis;
using editor::Transfer::UploadAxis;
using testsupport::dataSetOf;
using testsupport::distinctDataSet;

namespace {

// One axis to transfer: its port, its axis number, the actuator type it holds and the address of
// its extra word.
struct AxisCase {
    const char *port;
    int axis;
    int32_t type;
    int32_t extAddress;
};

// Types 1 and 88 keep the extra word at 0xFFD48, 0 and 89 at 0xFFD46.
const AxisCase kAxes[] = {
    {"COM1", 2, 1, 0xFFD48},
    {"COM1", 10, 88, 0xFFD48},
    {"COM3", 0, 0, 0xFFD46},
    {"COM3", 15, 89, 0xFFD46},
};

// Presses the progress window's Cancel at the event turn after the bar reaches the value.
void cancelAfter(QProgressBar &bar, int value)
{
    // The abort is set from a zero-delay timer rather than inside the bar update. The transfer
    // therefore sees it only after the event turn that follows the bar change. The connection uses
    // the bar as context, so it goes away with the bar.
    QObject::connect(&bar, &QProgressBar::valueChanged, &bar, [value](int now) {
        if (now == value)
            QTimer::singleShot(0, [] { editor::Transfer::state().TransferAbort = true; });
    });
}

}  // namespace

class UploadTest : public BusTest { };

TEST_F(UploadTest, ReadsEveryBlockAndTheExtraWordAtTheAddressOfTheTypeJustRead)
{
    for (const AxisCase &c : kAxes) {
        SCOPED_TRACE(c.axis);
        // Each case opens its own port afresh.
        openPort(c.port);
        QProgressBar bar;

        const std::optional<common::ActuatorDataSet> read = UploadAxis(int16_t(c.axis), platform::progressOn(&bar));

        ASSERT_TRUE(read);
        EXPECT_EQ(callLog(), uploadCalls(c.axis, c.extAddress));
        const SimAxisState s = axisState(c.port, c.axis);
        // Which simulated word counts as the extra word depends on the axis's type, as kAxes lists
        // it.
        const int32_t ext = c.extAddress == 0xFFD48 ? s.ffd48 : s.ffd46;
        EXPECT_EQ(*read, dataSetOf(s, ext));
        EXPECT_EQ(common::actuatorType(read->params), c.type);
        // The bar counts the 16 point blocks and is hidden once the upload returns.
        EXPECT_EQ(bar.value(), 16);
        EXPECT_TRUE(bar.isHidden());
    }
}

TEST_F(UploadTest, AFailedOrCancelledUploadGivesNoDataSet)
{
    struct Failure {
        const char *function;
        int call;
        int barAfter;
    } failures[] = {{"read_param", 1, 0}, {"read_point", 9, 8}, {"read_svmem", 1, 16}};
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.function);
        openPort("COM1");
        sim_fail_call(f.function, f.call);
        QProgressBar bar;

        EXPECT_FALSE(UploadAxis(2, platform::progressOn(&bar)));

        EXPECT_EQ(bar.value(), f.barAfter);
        EXPECT_TRUE(bar.isHidden());
        // The failing call returning 0 must be the last one made.
        EXPECT_TRUE(callLog().last().endsWith(" = 0")) << callLog().last().toStdString();
        // Failing call 0 clears the set failure, so the next case runs clean.
        sim_fail_call(f.function, 0);
    }

    openPort("COM1");
    QProgressBar bar;
    cancelAfter(bar, 4);
    EXPECT_FALSE(UploadAxis(2, platform::progressOn(&bar)));
    // The bar reaches 4 when point 3 has been read; the abort is seen before read_point(2,4).
    EXPECT_EQ(callLog().last(), "read_point(2,3) = 1");  // stopped at the next event turn
}

class DownloadTest : public BusTest { };

TEST_F(DownloadTest, SendsTheExtraWordV5AndEveryBlockInOrder)
{
    int32_t seed = 11;
    for (const AxisCase &c : kAxes) {
        SCOPED_TRACE(c.axis);
        openPort(c.port);
        // Each case's seed differs, so no two cases send the same data.
        const common::ActuatorDataSet data = distinctDataSet(c.type, seed++);
        QProgressBar bar;

        ASSERT_TRUE(DownloadAxis(int16_t(c.axis), data, platform::progressOn(&bar)));

        QStringList expected;
        // The extra word's commands go out first, each through cmd_unform with offset 0.
        for (const QString &command : common::ExtParamWord::commandsFor(c.type, data.extParam))
            expected << QStringLiteral("cmd_unform(%1,0,\"%2\") = 1").arg(c.axis).arg(command);
        expected << downloadBlockCalls(c.axis);
        EXPECT_EQ(callLog(), expected);
        // Axes whose extra word is at 0xFFD46 make one call more than those at 0xFFD48.
        EXPECT_EQ(expected.size(), c.extAddress == 0xFFD48 ? 19 : 20);

        // The actuator holds what was sent; the extra word's bytes land where an upload
        // reads them back.
        const SimAxisState s = axisState(c.port, c.axis);
        const int32_t ext = c.extAddress == 0xFFD48 ? s.ffd48 : s.ffd46;
        const common::ActuatorDataSet stored = dataSetOf(s, ext);
        EXPECT_EQ(stored.params, data.params);
        EXPECT_EQ(stored.points, data.points);
        // Only the masked bytes must match. That is the top byte for 0xFFD48 and the middle two
        // bytes for 0xFFD46: for extParam 0x12345678 at 0xFFD48, only 0x12 must come back.
        const uint32_t mask = c.extAddress == 0xFFD48 ? 0xFF000000u : 0x00FFFF00u;
        EXPECT_EQ(uint32_t(ext) & mask, uint32_t(data.extParam) & mask);
        EXPECT_EQ(bar.value(), 16);
        EXPECT_TRUE(bar.isHidden());
    }
}

TEST_F(DownloadTest, StopsAtTheFirstFailedCallOrAtCancel)
{
    openPort("COM1");
    const SimAxisState before = axisState("COM1", 2);
    const common::ActuatorDataSet data = distinctDataSet(1, 5);
    // The 6th write_point call is point 5, since points count from 0. Points 0 to 4 are therefore
    // written before it fails.
    sim_fail_call("write_point", 6);
    QProgressBar bar;

    EXPECT_FALSE(DownloadAxis(2, data, platform::progressOn(&bar)));

    EXPECT_EQ(callLog().last(), "write_point(2,5) = 0");  // nothing after point 5
    EXPECT_EQ(bar.value(), 5);
    EXPECT_TRUE(bar.isHidden());
    const SimAxisState after = axisState("COM1", 2);
    EXPECT_EQ(after.points[4][0], data.points[4].value[0]);
    for (int n = 5; n < 16; ++n)
        EXPECT_EQ(after.points[n][0], before.points[n][0]) << n;

    sim_fail_call("write_point", 0);
    // The log is cleared so its last entry belongs to the cancelled download.
    sim_clear_call_log();
    QProgressBar cancelled;
    cancelAfter(cancelled, 1);
    EXPECT_FALSE(DownloadAxis(2, data, platform::progressOn(&cancelled)));
    // The abort requested at bar value 1 is seen right after the parameter block, so no point is
    // written.
    EXPECT_EQ(callLog().last(), "write_param(2) = 1");
}

TEST_F(DownloadTest, ARefusedCommandEndsTheDownloadBeforeTheBlocks)
{
    openPort("COM1");
    sim_fail_call("memcmd_form3", 1);
    // A null progress is accepted.
    EXPECT_FALSE(DownloadAxis(2, distinctDataSet(1, 5), nullptr));
    // The refused V5 command is the second call, and no block write follows it.
    EXPECT_EQ(callLog().size(), 2);
    EXPECT_EQ(callLog().last(), "memcmd_form3(\"V5\",2,0,0) = 0");
}

class OpenTest : public BusTest { };

TEST_F(OpenTest, ListsTheAnsweringAxesAndRequestsTheAxisAsked)
{
    QProgressBar bar;
    ASSERT_TRUE(EditorOpenBusAndScan(-1, "COM1", platform::progressOn(&bar)));
    EXPECT_EQ(callLog(), QStringList({"init_qlnk_config(COM1) = 1", "get_qlnk_state() = 4", "get_axes() = 1"}));
    EXPECT_EQ(editor::ModuleBus::AnsweringAxes(), QStringList({"2", "A"}));
    // The open's bar runs to 16383 and is full after a successful scan.
    EXPECT_EQ(bar.maximum(), 16383);
    EXPECT_EQ(bar.value(), 16383);
    EXPECT_TRUE(bar.isHidden());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(editor::ModuleBus::state().AxisFlags[size_t(i)], -1) << i;
    EXPECT_EQ(editor::ModuleBus::state().AxisFlags[16], 0);

    // After a close the next open calls reopen_qlnk first; a requested axis gets flag 0.
    editor::ModuleBus::EditorCloseBus();
    // Closing clears EditorFirstOpen, which sends the next open through reopen_qlnk.
    EXPECT_EQ(editor::ModuleMain::state().EditorFirstOpen, 0);
    sim_clear_call_log();
    ASSERT_TRUE(EditorOpenBusAndScan(5, "COM1", nullptr));
    EXPECT_EQ(callLog().first(), "reopen_qlnk() = 1");
    EXPECT_EQ(editor::ModuleBus::state().AxisFlags[5], 0);
    EXPECT_EQ(editor::ModuleBus::state().AxisFlags[4], -1);
}

TEST_F(OpenTest, FailsWhenOpeningFailsOrThePortIsHeldElsewhere)
{
    // A port the bus does not list, and a library that reports "opening failed".
    QProgressBar bar;
    // The bar is reset to 0 and hidden after a failed open.
    EXPECT_FALSE(EditorOpenBusAndScan(-1, "COM2", platform::progressOn(&bar)));
    EXPECT_EQ(bar.value(), 0);
    EXPECT_TRUE(bar.isHidden());
    sim_set_open_mode(1);
    sim_clear_call_log();
    EXPECT_FALSE(EditorOpenBusAndScan(-1, "COM1", nullptr));
    // With open mode 1, init_qlnk_config fails and both state reads give 2.
    EXPECT_EQ(callLog(), QStringList({"init_qlnk_config(COM1) = 0", "get_qlnk_state() = 2", "get_qlnk_state() = 2"}));
    sim_set_open_mode(0);

    QProcess holder;
    // The reader's hold mode opens COM1 in a second process and keeps it open until a line arrives
    // on stdin. State 4 is the same state the reader itself requires before reading.
    holder.start(QStringLiteral(TRANSFER_READER), {"hold", "COM1"});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), "state 4");
    EXPECT_FALSE(EditorOpenBusAndScan(-1, "COM1", nullptr));
    // The newline releases the holder, and once it has exited the port can be opened again.
    holder.write("\n");
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_TRUE(EditorOpenBusAndScan(-1, "COM1", nullptr));  // free again
}

TEST_F(OpenTest, GivesUpAfterTenSecondsWithEventsRunningOnEveryTry)
{
    // Every attempt takes 0.5 ms on the test clock; the bar fills after 16383 attempts
    // and the events must still run after that.
    int64_t reads = 0;
    bool lateEventRan = false;
    editor::ModuleBus::setClockForTests([&] {
        if (++reads == 17000)
            QTimer::singleShot(0, [&] { lateEventRan = true; });
        // Half a millisecond per read: 20000 reads give 10000 ms, the 10 s limit. The event
        // scheduled at read 17000 comes after the bar filled at 16383.
        return reads / 2;
    });
    // The pause between attempts runs pending events, so timers fire while the open keeps
    // retrying.
    editor::ModuleBus::setPauseForTests([](int) { platform::doEvents(); });
    // Open mode 2 keeps the library reporting that it is still opening.
    sim_set_open_mode(2);
    QProgressBar bar;
    int highest = 0;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&](int v) { highest = std::max(highest, v); });

    EXPECT_FALSE(EditorOpenBusAndScan(-1, "COM1", platform::progressOn(&bar)));

    EXPECT_EQ(reads, 20000);  // the start, then one read after each attempt up to 10 s
    EXPECT_EQ(highest, 16383);
    // The bar reached 16383 but is reset to 0 after the failure.
    EXPECT_EQ(bar.value(), 0);
    EXPECT_TRUE(lateEventRan);
    EXPECT_EQ(callLog().last(), "get_qlnk_state() = 1");  // still opening: not ready
}

TEST_F(OpenTest, WaitsAFewMillisecondsBetweenAttemptsWithEventsRunning)
{
    // The open's clock moves a quarter second at each look: 40 attempts make its 10 s,
    // however fast they run. The pauses between them are real.
    int64_t openClock = 0;
    // std::exchange returns the old value and then adds 250. The clock reads 0, 250, 500 and so
    // on, so 10000 / 250 gives 40 attempts.
    editor::ModuleBus::setClockForTests([&] { return std::exchange(openClock, openClock + 250); });
    sim_set_open_mode(2);
    int ticks = 0;
    QTimer events;
    QObject::connect(&events, &QTimer::timeout, [&] { ++ticks; });
    events.start(1);
    QElapsedTimer real;
    real.start();

    EXPECT_FALSE(EditorOpenBusAndScan(-1, "COM1", nullptr));

    const int attempts = int(callLog().filter("init_qlnk_config").size());
    EXPECT_EQ(attempts, 40);
    // The real elapsed time must cover one pause per attempt.
    EXPECT_GE(real.elapsed(), attempts * editor::ModuleBus::OpenRetryPauseMs);  // a pause after each
    // A 1 ms timer has to tick during the pauses, which shows events ran there.
    EXPECT_GE(ticks, 20);                                                       // the events ran while it waited
}

TEST_F(OpenTest, AMissingLibraryFailsTheOpenAndIsReportedOnce)
{
    // unbindAll drops any library already bound, so the next bus call tries this nonexistent path.
    qputenv("QLNKCOM_LIBRARY", "/nonexistent/libqlnkcom.so");
    common::buslib::unbindAll();
    testsupport::BoxRecorder boxes;

    EXPECT_FALSE(EditorOpenBusAndScan(-1, "COM1", nullptr));
    editor::ModuleBus::ReportLibraryProblem();
    editor::ModuleBus::ReportLibraryProblem();
    EXPECT_FALSE(UploadAxis(0, nullptr));
    editor::ModuleBus::ReportLibraryProblem();

    // Three reports and a failed upload still give exactly one message box.
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains("/nonexistent/libqlnkcom.so"));
    EXPECT_EQ(boxes.calls()[0].style, platform::vbExclamation);
}

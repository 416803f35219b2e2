// The command sequencer's cycle, requests, moves, refusals, sequences and failures against
// the simulated bus, its clock advanced by hand between ticks and inside the yields.
#include "tests/cmdtool/drive/SequencerFixture.h"

#include <QCoreApplication>

namespace cmdtooltest {

namespace {

constexpr int kPoint5Target = 25000;  // the default linear axis: point n at n * 5000

// Keeps the calls in their logged order and returns an empty list when none matches, so a test can
// compare the whole list at once.
QStringList startingWith(const QStringList &calls, const QString &prefix)
{
    QStringList found;
    for (const QString &c : calls)
        if (c.startsWith(prefix))
            found.append(c);
    return found;
}

}  // namespace

// The set-up leaves SeqPhase at 4, so the first tick polls. The cycle then runs 4 (poll) to 1
// (move), 1 to 2 (request), 2 to 3 (move) and 3 to 4. When nothing is pending, the request phase
// goes straight from 2 to 4.
TEST_F(SequencerTest, CyclePollsMovesAndCarriesOutOneRequestPerCycle)
{
    tick();  // the first tick polls
    QStringList calls = busCalls();
    // The poll opens with this memory read before the status calls. Comparing the first entry
    // checks that order.
    EXPECT_EQ(calls.first(), "read_svmem(0,27652) = 1");
    EXPECT_TRUE(calls.contains("check_status(0) = 1"));
    EXPECT_TRUE(calls.contains("get_status(0) = 1"));
    EXPECT_EQ(st.SeqPhase, 1);
    EXPECT_EQ(win.interval, 10);
    // The status bits are shown as eight characters. Later tests read hex pairs out of them.
    EXPECT_EQ(win.status.size(), 8);
    EXPECT_EQ(win.alarm, "Normal : 00");

    sim_clear_call_log();
    // Setting the interval back to 200 proves that the move phase sets 10 again rather than
    // keeping the poll's value.
    win.interval = 200;
    tick();  // move phase, nothing posted
    EXPECT_EQ(st.SeqPhase, 2);
    EXPECT_EQ(win.interval, 10);
    tick();  // request phase with nothing pending falls through to the second move phase
    EXPECT_EQ(st.SeqPhase, 4);
    EXPECT_TRUE(busCalls().isEmpty());

    tick();  // poll
    // The request is posted after the poll. It is not sent in the move phase that follows, only in
    // the request phase after it.
    st.ServoOnRequest = 1;
    sim_clear_call_log();
    tick();  // move
    EXPECT_TRUE(busCalls().isEmpty());
    tick();  // request
    EXPECT_EQ(busCalls(), QStringList {"set_son(0) = 1"});
    EXPECT_EQ(st.SeqPhase, 3);
    EXPECT_EQ(st.ServoOnRequest, 0);
    tick();  // move
    EXPECT_EQ(st.SeqPhase, 4);
    // The log was not cleared, so this shows that the second move phase added no call of its own.
    EXPECT_EQ(busCalls(), QStringList {"set_son(0) = 1"});
}

// With the monitor hidden, a tick at phase 1 stops the timer, sends nothing and leaves the phase
// where it was. A posted request is still carried out on the next tick.
TEST_F(SequencerTest, HiddenMonitorStopsTheTimerAndStillCarriesOutARequest)
{
    win.monitor = false;
    st.SeqPhase = 1;
    tick();
    EXPECT_FALSE(win.timerRunning);
    EXPECT_TRUE(busCalls().isEmpty());
    EXPECT_EQ(st.SeqPhase, 1);

    st.ServoOnRequest = 1;
    tick();
    EXPECT_EQ(busCalls(), QStringList {"set_son(0) = 1"});
    EXPECT_FALSE(win.monitor);
    EXPECT_FALSE(win.timerRunning);
    EXPECT_EQ(st.ServoOnRequest, 0);
    // The simulator reports a set flag as -1.
    EXPECT_EQ(testsupport::axisState("COM1", 0).servo, -1);
}

// Point, absolute and teach requests are posted as -1. Servo and homing requests are posted as 1.
// The commands list is cleared so that its last entry comes from this move.
TEST_F(SequencerTest, ServoOnHomingAndPointFiveBringTheAxisThere)
{
    servoOnAndHome();
    EXPECT_TRUE(win.run);
    EXPECT_EQ(testsupport::axisState("COM1", 0).homed, -1);

    win.commands.clear();
    st.PointMoveNumber = 5;
    st.PointMoveRequest = -1;
    ASSERT_TRUE(tickUntil([this] { return st.PointMoveRequest == 0; }));
    EXPECT_EQ(startingWith(busCalls(), "move_point"), QStringList {"move_point(0,5) = 1"});
    ASSERT_FALSE(win.commands.isEmpty());
    EXPECT_EQ(win.commands.last(), kPoint5Target);
    EXPECT_EQ(st.MoveTarget, kPoint5Target);
    ASSERT_TRUE(tickUntil([this] { return st.PfinFlag == 1 && win.actual == kPoint5Target; }));

    const SimAxisState axis = testsupport::axisState("COM1", 0);
    EXPECT_EQ(axis.servo, -1);
    EXPECT_EQ(axis.homed, -1);
    EXPECT_EQ(axis.pfin, -1);
    EXPECT_EQ(axis.position, kPoint5Target);
    EXPECT_TRUE(win.slider);
    EXPECT_EQ(win.markerCaption, "<>");
    // 1560 + 25000 / 80000 * 4410, plus the marker's width / 15
    EXPECT_EQ(win.markerLeft, 1560 + 1378 + 35);
    EXPECT_EQ(win.status.mid(0, 2), "0F");  // main power, servo, RUN, ZFIN
}

// The press itself adds the multiplier alone (10) to the target. Each repeated step then adds the
// multiplier times JogStepPulses, 10 * 4 = 40. The first four sends repeat the pressed target
// before the repeats begin.
TEST_F(SequencerTest, HeldJogStepsThenRepeatsAndStopsWhenReleased)
{
    servoOnAndHome();
    const double start = st.MoveTarget;
    st.JogMultiplier = 10;
    // The press of ">": its own step, then the sequencer repeats.
    st.JogSmallRepeat = 5;
    st.MoveTarget += 10;
    st.MoveAbsRequest = -1;
    QList<int> sent;
    // The loop stops at seven sends or thirty ticks, whichever comes first. From "move_abs(0,130)
    // = 1" the two sections keep "130".
    for (int i = 0; i < 30 && sent.size() < 7; ++i) {
        sim_clear_call_log();
        tick();
        for (const QString &c : startingWith(busCalls(), "move_abs(0,"))
            sent.append(c.section(u',', 1).section(u')', 0, 0).toInt());
    }
    const int s = int(start);
    EXPECT_EQ(sent, (QList<int> {s + 10, s + 10, s + 10, s + 10, s + 50, s + 90, s + 130}));
    st.JogSmallRepeat = 0;  // released
    sim_clear_call_log();
    for (int i = 0; i < 8; ++i)
        tick();
    // After the release, no further absolute move is sent. The axis command and MoveTarget both
    // stay at the last value that was sent.
    EXPECT_TRUE(startingWith(busCalls(), "move_abs").isEmpty());
    EXPECT_EQ(testsupport::axisState("COM1", 0).command, s + 130);
    EXPECT_EQ(st.MoveTarget, s + 130);
}

// Both 3e9 and -3e9 lie outside int32_t. The call is sent with INT32_MAX or INT32_MIN, and
// MoveTarget is rewritten to that same limit.
TEST_F(SequencerTest, TargetsBeyondThirtyTwoBitsAreHeldAtTheLimit)
{
    servoOnAndHome();
    for (const double target : {3.0e9, -3.0e9}) {
        st.MoveTarget = target;
        st.MoveAbsRequest = -1;
        sim_clear_call_log();
        ASSERT_TRUE(tickUntil([this] { return st.MoveAbsRequest == 0; }));
        const QString expected = target > 0 ? "move_abs(0,2147483647)" : "move_abs(0,-2147483648)";
        ASSERT_EQ(startingWith(busCalls(), "move_abs").size(), 1);
        // startsWith is used because the logged line carries the call's result after the argument
        // list.
        EXPECT_TRUE(startingWith(busCalls(), "move_abs").first().startsWith(expected));
        EXPECT_EQ(st.MoveTarget, target > 0 ? 2147483647.0 : -2147483648.0);
    }
}

// SYNCAXIS0 and SYNCAXIS2 join axes 0 and 2. Servo is switched on straight through the library, so
// the sequencer sees no servo request.
TEST_F(SequencerTest, SynchronisedAxesMoveAndHomeTogether)
{
    writeSettings("SYNCAXIS0=1\r\nSYNCAXIS2=1\r\n");
    for (const int a : {0, 1, 2})
        ASSERT_EQ(common::buslib::set_son(a), 1);
    sim_clear_call_log();
    st.HomingRequest = 1;
    ASSERT_TRUE(tickUntil([this] { return st.HomingRequest == 0; }));
    // Each synchronised axis gets its own hmove_org, and one start_preload_command on axis 0 then
    // starts them together. Axis 1 is left out.
    EXPECT_EQ(motionCalls(),
              (QStringList {"hmove_org(0,8) = 1", "hmove_org(2,8) = 1", "start_preload_command(0) = 1"}));
    ASSERT_TRUE(
        tickUntil([] { return testsupport::axisState("COM1", 0).homed && testsupport::axisState("COM1", 2).homed; }));
    EXPECT_EQ(testsupport::axisState("COM1", 1).homed, 0);

    ASSERT_TRUE(tickUntil([this] { return st.HomedFlag == 1; }));
    sim_clear_call_log();
    st.PointMoveNumber = 1;
    st.PointMoveRequest = -1;
    ASSERT_TRUE(tickUntil([this] { return st.PointMoveRequest == 0; }));
    EXPECT_EQ(motionCalls(),
              (QStringList {"hmove_point(0,1) = 1", "hmove_point(2,1) = 1", "start_preload_command(0) = 1"}));
    ASSERT_TRUE(tickUntil([] {
        return testsupport::axisState("COM1", 0).pfin && testsupport::axisState("COM1", 2).pfin &&
            !testsupport::axisState("COM1", 0).moving && !testsupport::axisState("COM1", 2).moving;
    }));
    const SimAxisState a0 = testsupport::axisState("COM1", 0);
    const SimAxisState a2 = testsupport::axisState("COM1", 2);
    // Each synchronised axis ends at its own stored point 1, not at a shared target.
    EXPECT_EQ(a0.position, a0.points[1][0]);
    EXPECT_EQ(a2.position, a2.points[1][0]);
    EXPECT_EQ(testsupport::axisState("COM1", 1).moving, 0);
}

// Even with synchronised axes set, an absolute move before homing sends only move_org on the
// current axis. It sends no move_abs.
TEST_F(SequencerTest, AbsoluteMoveBeforeHomingHomesTheCurrentAxisOnly)
{
    writeSettings("SYNCAXIS0=1\r\nSYNCAXIS2=1\r\n");
    st.ServoOnRequest = 1;
    ASSERT_TRUE(tickUntil([this] { return st.RunFlag == 1; }));
    sim_clear_call_log();
    st.MoveTarget = 5000;
    st.MoveAbsRequest = -1;
    ASSERT_TRUE(tickUntil([this] { return st.MoveAbsRequest == 0; }));
    // After this refusal-like path, the phase is set to 4, so the next tick polls.
    EXPECT_EQ(st.SeqPhase, 4);  // a poll follows at once
    EXPECT_EQ(motionCalls(), QStringList {"move_org(0,8) = 1"});
}

// While the exit is being asked or carried out, a tick sends nothing, keeps SeqPhase and leaves
// TimerBusy false.
TEST_F(SequencerTest, NoTickWhileTheExitIsAskedOrCarriedOut)
{
    for (const int16_t state : {MM::ExitAsking, MM::ExitConfirmed}) {
        SCOPED_TRACE(state);
        MM::state().ExitState = state;
        st.ServoOnRequest = 1;
        st.SeqPhase = 2;
        tick();
        EXPECT_TRUE(busCalls().isEmpty());
        EXPECT_EQ(st.SeqPhase, 2);
        EXPECT_EQ(MM::state().TimerBusy, MM::kFalse);
    }
    // MM::state() is shared, so the running state is put back for whatever uses it after this
    // test.
    MM::state().ExitState = MM::ExitRunning;
}

// ---- Automatic sequences

class SequenceTest : public SequencerTest {
protected:
    // Homing is done first. Each yield of a running sequence moves the simulated clock on 10 ms,
    // so waits inside one tick see time pass.
    void SetUp() override
    {
        SequencerTest::SetUp();
        servoOnAndHome();
        win.onYield = [this] {
            advance();
            if (win.yields > 200000)
                st.AutoRunState = 0;  // a runaway sequence ends the test instead of hanging it
        };
    }
    void start(const QString &text)
    {
        win.text = text;
        win.running = true;
        st.AutoRunState = 1;
    }
    static QStringList pointMoves() { return startingWith(busCalls(), "move_point"); }
};

// The whole sequence runs inside one tick through its yields. At the end the run state and the
// sequence index are back at 0, and point F (15) is the last button marked.
TEST_F(SequenceTest, AllSixteenPointsEndWithStart)
{
    start(QStringLiteral("0123456789ABCDEF"));
    tick();
    QStringList expected;
    for (int p = 0; p < 16; ++p)
        expected.append(QStringLiteral("move_point(0,%1) = 1").arg(p));
    EXPECT_EQ(pointMoves(), expected);
    EXPECT_EQ(st.AutoRunState, 0);
    EXPECT_FALSE(win.running);
    EXPECT_EQ(st.AutoSequenceIndex, 0);
    EXPECT_EQ(win.marked, 15);
    ASSERT_TRUE(tickUntil([] { return testsupport::axisState("COM1", 0).pfin == -1; }));
    // Point F adds 20000 to point E's 70000 and stops at the upper soft limit.
    EXPECT_EQ(testsupport::axisState("COM1", 0).position, 80000);
}

// "R" repeats the sequence until Stop. Stop is given just after the fifth post, yet that fifth
// point is still sent, and the request is cleared afterwards.
TEST_F(SequenceTest, RepeatRunsUntilStopAndThePostedPointIsStillSent)
{
    int posted = 0;
    win.onYield = [&] {
        advance();
        if (st.PointMoveRequest == -1 && ++posted == 5) {
            st.AutoRunState = 0;  // Stop, just after the fifth point was posted
            win.running = false;
        }
    };
    start(QStringLiteral("12R"));
    tick();
    EXPECT_EQ(pointMoves(),
              (QStringList {"move_point(0,1) = 1", "move_point(0,2) = 1", "move_point(0,1) = 1", "move_point(0,2) = 1",
                            "move_point(0,1) = 1"}));
    EXPECT_EQ(st.AutoRunState, 0);
    EXPECT_EQ(st.PointMoveRequest, 0);
}

// "12G" sends points 1 and 2 before G is refused. "R" alone has nothing to repeat and is refused
// with no move. An empty text stops without any box.
TEST_F(SequenceTest, InvalidCharactersAndEmptyRestartsStopWithMessage158)
{
    struct Case {
        const char *text;
        QStringList moves;
        int boxes;
    };
    const Case cases[] = {
        {"12G", {"move_point(0,1) = 1", "move_point(0,2) = 1"}, 1},
        {"R", {}, 1},
        {"", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::BoxRecorder boxes;
        sim_clear_call_log();
        start(QString::fromLatin1(c.text));
        tick();
        EXPECT_EQ(pointMoves(), c.moves);
        ASSERT_EQ(int(boxes.calls().size()), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes.calls()[0].text, "Position number is abnormal. Make sure of position number.");
            EXPECT_EQ(boxes.calls()[0].title, "Setting error");
        }
        EXPECT_EQ(st.AutoRunState, 0);
        EXPECT_FALSE(win.running);
    }
}

// The exit is requested from inside a yield. RequestExit defers it, and a tick delivered during
// the yield must leave the call log as it was. Only the tick after the events have run shows the
// question, once. Cancel then returns to ExitRunning.
TEST_F(SequenceTest, ExitAskedDuringASequenceComesOnceAfterTheTick)
{
    testsupport::BoxRecorder boxes;
    boxes.answer(platform::vbCancel);
    bool asked = false;
    win.onYield = [&] {
        advance();
        if (!asked) {
            asked = true;
            EXPECT_TRUE(MM::RequestExit());  // the close box: deferred
            st.AutoRunState = 0;             // the close handler stops the sequence
            win.running = false;
            win.timerRunning = false;
            const QStringList before = callLog();
            seq.tick();  // a tick delivered inside the yield does nothing
            EXPECT_EQ(callLog(), before);
        }
    };
    start(QStringLiteral("12R"));
    tick();
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(MM::state().ExitState, MM::ExitDeferred);
    QCoreApplication::processEvents();
    tick();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Exit ZELQO");
    EXPECT_EQ(MM::state().ExitState, MM::ExitRunning);
}

// ---- Refusals

TEST_F(SequencerTest, RefusalsShowTheirBoxSendNothingAndStopTheSequence)
{
    // Every kind of move meets every cause of refusal, sixteen cases in all. Homing starts at
    // phase 2 so that it is refused in the request phase; the moves start at phase 1 and are
    // refused in the move phase.
    enum Kind { Point, Jog, Absolute, Homing };
    enum Cause { Alarm, PowerOk, PowerCancel, NotRun };
    struct Expect {
        Cause cause;
        const char *text;
        int style;
    };
    const QString alarmText = "Execution is impossible due to ALARM.\r\nExecute after fixing ALARM.";
    const QString powerText = "Execution is not allowed before making sure of main power-ON\r\nTurn ON main power ";
    for (const Kind kind : {Point, Jog, Absolute, Homing}) {
        for (const Cause cause : {Alarm, PowerOk, PowerCancel, NotRun}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " cause " << cause);
            // The state is reset by assignment. win and seq hold references to st, so they see the
            // fresh values.
            st = cmdtool::CmdOutState {};
            st.JogMultiplier = 1;
            st.JogStepPulses = 4;
            st.HomedFlag = 1;
            st.AlarmFlag = cause == Alarm ? 1 : 0;
            st.PowerFlag = cause == PowerOk || cause == PowerCancel ? 0 : 1;
            st.RunFlag = cause == NotRun ? 0 : 1;
            st.AutoRunState = 2;  // a sequence waits for its point
            st.PfinFlag = 1;
            win.running = true;
            win.timerRunning = true;
            st.SeqPhase = kind == Homing ? 2 : 1;
            if (kind == Point) {
                st.PointMoveRequest = -1;
                st.PointMoveNumber = 3;
            } else if (kind == Jog) {
                st.JogSmallRepeat = 5;
                st.MoveAbsRequest = -1;
            } else if (kind == Absolute) {
                st.MoveAbsRequest = -1;
            } else {
                st.HomingRequest = 1;
            }
            testsupport::BoxRecorder boxes;
            if (cause == PowerCancel)
                boxes.answer(platform::vbCancel);
            sim_clear_call_log();
            seq.tick();

            ASSERT_EQ(boxes.calls().size(), 1u);
            const platform::MsgBoxCall &box = boxes.calls()[0];
            EXPECT_EQ(box.title, "MOVE command is not allowed.");
            if (cause == Alarm)
                EXPECT_EQ(box.text, alarmText);
            else if (cause == NotRun)
                EXPECT_EQ(box.text,
                          kind == Absolute
                              ? "Execution is impossible before RUN READY (SERVO ON). \r\nMake sure SERVO ON."
                              : "Execution is impossible before SERVO ON.\r\nMake sure SERVO ON.");
            else
                EXPECT_EQ(box.text, powerText);
            // The low four bits of the style hold the buttons and bits 4 to 6 hold the icon. Only
            // the power refusals offer Cancel.
            EXPECT_EQ(box.style & 0xF,
                      cause == PowerOk || cause == PowerCancel ? platform::vbOKCancel : platform::vbOKOnly);
            EXPECT_EQ(box.style & 0x70, platform::vbExclamation);
            EXPECT_TRUE(motionCalls().isEmpty());
            EXPECT_EQ(st.AutoRunState, 0);
            EXPECT_FALSE(win.running);
            EXPECT_EQ(st.PointMoveRequest, 0);
            EXPECT_EQ(st.MoveAbsRequest, 0);
            EXPECT_EQ(st.JogSmallRepeat, 0);
            EXPECT_EQ(st.HomingRequest, 0);
            // Cancelling the power question stops the timer and sets the phase to 4. In every
            // other case the timer keeps running.
            EXPECT_EQ(win.timerRunning, cause != PowerCancel);
            if (cause == PowerCancel) {
                EXPECT_EQ(st.SeqPhase, 4);
            }
        }
    }
}

// ---- Failures

TEST_F(SequencerTest, FailedServoAndAlarmCommandsSayWhichAndKeepTheConnection)
{
    // Each case names the failing call and, through a pointer to member, the request field to
    // post. The last case shows that an alarm clear also calls set_soff and reports a failure
    // there as RESET.
    struct Case {
        const char *function;
        int16_t cmdtool::CmdOutState::*request;
        const char *text;
    };
    const Case cases[] = {
        {"set_son", &cmdtool::CmdOutState::ServoOnRequest, "SERVO ON command was not output normally."},
        {"set_soff", &cmdtool::CmdOutState::ServoOffRequest, "SERVO OFF command was not output normally."},
        {"reset_alarm", &cmdtool::CmdOutState::AlarmClearRequest, "RESET command was not output normally."},
        {"set_soff", &cmdtool::CmdOutState::AlarmClearRequest, "RESET command was not output normally."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.function);
        testsupport::BoxRecorder boxes;
        sim_fail_call(c.function, 1);
        st.SeqPhase = 2;
        st.*c.request = 1;
        seq.tick();
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, c.text);
        EXPECT_EQ(boxes.calls()[0].title, "Abnormal comm.");
        EXPECT_EQ(st.*c.request, 0);
        // A failed servo or alarm command keeps the connection: the status check still answers and
        // the port dialog stays unloaded.
        EXPECT_EQ(common::buslib::check_status(0), 1);  // still connected
        EXPECT_FALSE(cmdtool::formComSel().isLoaded());
    }
}

// A failing axis makes the status check fail. After two ticks there is still only one report. The
// alarm caption turns red, the timer and the sequence stop, the phase is 4 and the port dialog is
// loaded.
TEST_F(SequencerTest, FailedStatusCheckReportsOnceAndReturnsToThePortDialog)
{
    testsupport::BoxRecorder boxes;
    sim_fail_axis(0, 1);
    st.AutoRunState = 2;
    win.running = true;
    tick();
    tick();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains("#0901"));
    EXPECT_EQ(win.alarm, "Abnormal comm.:");
    EXPECT_TRUE(win.alarmRed);
    EXPECT_FALSE(win.timerRunning);
    EXPECT_EQ(st.AutoRunState, 0);
    EXPECT_EQ(st.SeqPhase, 4);
    EXPECT_TRUE(cmdtool::formComSel().isLoaded());
    sim_fail_axis(0, 0);
}

// A failed homing reports once and drops the request. A second request phase then sends no motion
// call.
TEST_F(SequencerTest, HomingThatFailsIsSaidOnceAndDropped)
{
    st.RunFlag = 1;
    st.PowerFlag = 1;
    st.SeqPhase = 2;
    st.HomingRequest = 1;
    testsupport::BoxRecorder boxes;
    sim_fail_call("move_org", 1);
    seq.tick();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Homing\r\nMotor Drive is not ready.");
    EXPECT_EQ(st.HomingRequest, 0);
    st.SeqPhase = 2;
    sim_clear_call_log();
    seq.tick();
    EXPECT_TRUE(motionCalls().isEmpty());
}

// The editor opens on the posted point. The slider offset is StrokeMin and its span is StrokeMax -
// StrokeMin, 900 - 100 = 800. Yes to the edit-mode question gives EditMode 0.
TEST_F(SequencerTest, TeachRequestOpensTheEditorAndStopsAfterAFailedRead)
{
    testsupport::BoxRecorder boxes;
    boxes.answer(platform::vbYes);
    st.SeqPhase = 2;
    st.TeachRequest = -1;
    st.PointMoveNumber = 7;
    st.StrokeMin = 100;
    st.StrokeMax = 900;
    seq.tick();
    EXPECT_EQ(win.editorPoint, 7);
    EXPECT_EQ(st.EditMode, 0);
    EXPECT_EQ(st.PositionSliderOffset, 100);
    EXPECT_EQ(st.PositionSliderSpan, 800);
    EXPECT_EQ(win.loads, 1);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, "Select edit mode of position editor");

    // DISTEACH: no question; a failed read ends the tick with its one report.
    writeSettings("DISTEACH=1\r\n");
    boxes.clear();
    win.readSucceeds = false;
    st.SeqPhase = 2;
    st.TeachRequest = -1;
    st.ServoOnRequest = 1;
    sim_clear_call_log();
    seq.tick();
    EXPECT_EQ(st.EditMode, -1);
    EXPECT_EQ(win.loads, 1);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains("#0601"));
    EXPECT_TRUE(motionCalls().isEmpty());
    EXPECT_EQ(st.TeachRequest, 0);
}

// The alarm's address text keeps 678, the last three hex digits of 0x12345678, padded with spaces
// to sixteen characters. The posted point move is dropped, and characters 2 and 3 of the status
// carry the code.
TEST_F(SequencerTest, AlarmB1ShowsItsCodeAndAddressAndDropsTheMoves)
{
    ASSERT_EQ(sim_set_alarm(0, 0xB1, 0x12345678), 1);
    st.PointMoveRequest = -1;
    tick();
    EXPECT_EQ(win.alarm, "Alarm : B1");
    EXPECT_TRUE(win.alarmRed);
    EXPECT_EQ(win.alarmAddress, "Address=678     ");
    EXPECT_EQ(st.AlarmFlag, 1);
    EXPECT_EQ(st.PointMoveRequest, 0);
    EXPECT_EQ(win.status.mid(2, 2), "B1");
}

}  // namespace cmdtooltest

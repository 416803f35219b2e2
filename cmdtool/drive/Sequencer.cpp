/*
 * A tick first decides whether to run at all, then runs passes of the phase cycle until one ends
 * it. SeqPhase holds the phase of the next pass, and each pass stores n_ + 1 into it. Request
 * fields use 1 for posted, 2 for done and -1 for failed, and reportRequests clears 2 and -1 at the
 * end of each pass. Move requests use -1 for posted. The automatic sequence runs through
 * AutoRunState: 1 means start or take the next point, and 2 means wait for the posted point to
 * finish.
 */
#include "cmdtool/drive/Sequencer.h"

#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/KvrWrapper.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/config/CmdConfig.h"
#include "cmdtool/dialogs/SetupSwitches.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/core/HandlerGuard.h"
#include "platform/core/MsgBox.h"
#include "platform/core/Numeric.h"

#include <algorithm>
#include <array>
#include <limits>

namespace cmdtool {

namespace {

namespace MM = MainModule;
namespace SM = StatusModel;
using namespace StringId;

// Phases 0, 1 and 3 are move passes, 2 is the request pass and 4 or more is the status poll. A
// poll leaves n_ at 0 so the next tick runs phase 1. An idle cycle runs 1, 2, 4, because phase 2
// with nothing pending does phase 3's move itself.
constexpr int16_t kPhaseMove = 0;
constexpr int16_t kPhaseRequest = 2;
constexpr int16_t kPhaseLastMove = 3;
constexpr int16_t kPhasePoll = 4;
constexpr int32_t kPfinSet = -1;  // check_pfin: positioning finished

QString lines(int first, int second)
{
    return MM::text(first) + QStringLiteral("\r\n") + MM::text(second);
}

int32_t axis()
{
    return MM::state().CurrentAxis;
}

// A sequence character as a point number 0..15, or -1.
int pointOf(QChar c)
{
    bool ok = false;
    // Base 16 reads 0-9 and a-f in either case, so 'B' gives 11 and 'R' gives -1.
    const int value = QString(c).toInt(&ok, 16);
    return ok ? value : -1;
}

}  // namespace

CommandSequencer::CommandSequencer(CmdOutState &state, SequencerWindow &window) : st_(state), window_(window) { }

void CommandSequencer::tick()
{
    MM::State &ms = MM::state();
    if (running_ || ms.TimerBusy)
        return;  // ticks never nest, nor run inside another busy loop
    if (ms.ExitState == MM::ExitAsking || ms.ExitState >= MM::ExitConfirmed)
        return;
    if (ms.ExitState == MM::ExitDeferred) {
        // A deferred exit is passed on from here, before any busy scope or guard is taken.
        MM::RequestExit();
        return;
    }
    if (skipIdlePass())
        return;
    // running_ marks a tick on the stack, so a tick begun from the events run by yield() returns
    // at the first check.
    const platform::HandlerGuard flag(running_);
    const MM::BusyScope busy;
    const KvrWrapper::FrameDisplayHold oneFrameRedraw;
    runTick();
}

// Two ticks of every three are move and request phases, which mostly find nothing posted:
// such a pass only hands over to the next phase, and does so here without the guards that
// a pass which may call the bus or yield needs.
bool CommandSequencer::skipIdlePass()
{
    const int16_t p = st_.SeqPhase;
    if (p >= kPhasePoll || !nothingPosted() || !window_.monitorShown())
        return false;
    // The interval is kept at 10 ms, as a full tick would keep it.
    window_.setTimerInterval(kIntervalMs);
    // The request phase finds no request and carries out the last move phase.
    st_.SeqPhase = int16_t((p == kPhaseRequest ? kPhaseLastMove : p) + 1);
    return true;
}

bool CommandSequencer::nothingPosted() const
{
    // A running sequence counts as posted, so each of its passes runs in full.
    return st_.PointMoveRequest == 0 && st_.MoveAbsRequest == 0 && st_.JogSmallRepeat == 0 && st_.TeachRequest == 0 &&
        st_.AlarmClearRequest == 0 && st_.ServoOnRequest == 0 && st_.ServoOffRequest == 0 && st_.HomingRequest == 0 &&
        st_.AutoRunState == 0;
}

void CommandSequencer::runTick()
{
    // Nonzero request values count, including 2 and -1, which are still waiting for
    // reportRequests.
    const int pending = st_.AlarmClearRequest + st_.ServoOnRequest + st_.ServoOffRequest + st_.HomingRequest;
    monitorHidden_ = !window_.monitorShown();
    int16_t p = st_.SeqPhase;
    if (monitorHidden_) {
        // Another view is on screen: the timer stops; a pending servo, alarm-clear or
        // homing request is still carried out, by one request phase, without the monitor.
        window_.stopTimer();
        if (pending == 0)
            return;
        p = kPhaseRequest;
    } else {
        window_.setTimerInterval(kIntervalMs);
        if (st_.AutoRunState != 0) {
            // With nothing posted and the point not finished, the poll runs to watch for the
            // finish. With a point posted and PfinFlag still 1, the move phase sends it at once.
            if (st_.PointMoveRequest == 0 && st_.PfinFlag == 0)
                p = kPhasePoll;
            if (st_.PointMoveRequest == -1 && st_.PfinFlag == 1)
                p = kPhaseMove;
        }
    }
    // Passes follow one another within the tick until a pass ends it; autoSequence supplies the
    // next phase in p.
    while (pass(p) == Next::NextPass) { }
}

CommandSequencer::Next CommandSequencer::pass(int16_t &p)
{
    // requestPhase, absoluteMove and refusal may change n_ to 3, so SeqPhase becomes 4 and the
    // poll comes next.
    n_ = p;
    if (p >= kPhasePoll) {
        if (!statusPoll())
            return Next::EndTick;
    } else if (p == kPhaseRequest) {
        if (!requestPhase())
            return Next::EndTick;
    } else {
        movePhase();
    }
    st_.SeqPhase = int16_t(n_ + 1);
    // With the monitor hidden, only the single request pass runs.
    if (!reportRequests() || monitorHidden_)
        return Next::EndTick;
    return autoSequence(p);
}

// ---- Status poll

bool CommandSequencer::statusPoll()
{
    pollTraceState();
    if (st_.HomedFlag == 1)
        pollActualPosition();
    n_ = kPhaseMove;
    // Any result other than 1 ends the tick: the alarm label shows the failure, the sequence
    // stops, the timer stops and the communication error is shown.
    if (KvrWrapper::CheckStatus(axis()) != 1) {
        window_.showAlarm(MsgAbnormalComm, u":", true);
        stopSequence();
        window_.stopTimer();
        MM::ShowCommError(QStringLiteral("#0901"));
        return false;
    }
    std::array<uint8_t, SM::kStatusByteCount + 1> buffer {};
    common::buslib::get_status(axis(), buffer.data());
    // Only the first four bytes of the buffer are taken.
    takeStatus({buffer[0], buffer[1], buffer[2], buffer[3]});
    window_.showStatusBits(statusText_);
    // Bit 0 of byte 3 is the main power lamp.
    st_.PowerFlag = (buffer[3] & 1) ? 1 : 0;
    const bool run = common::buslib::check_run(axis()) != 0;
    window_.showRunLamp(run);
    st_.RunFlag = run ? 1 : 0;
    bool skipRest = false;
    // The first poll after homing leaves PfinFlag and the alarm unread.
    pollHoming(skipRest);
    if (!skipRest) {
        st_.PfinFlag = common::buslib::check_pfin(axis()) != 0 ? 1 : 0;
        pollAlarm();
    }
    return true;
}

// The status text is formed again only when the status bytes changed.
void CommandSequencer::takeStatus(const StatusBytes &bytes)
{
    // The text is cached: the same bytes with a text already formed change nothing.
    if (statusBytes_ == bytes && !statusText_.isEmpty())
        return;
    statusBytes_ = bytes;
    statusText_ = SM::statusText(bytes);
}

void CommandSequencer::pollTraceState()
{
    int32_t traceState = 0;
    // A negative word is shown as a complete trace.
    if (KvrWrapper::ReadSvmem(axis(), kTraceStateWord, traceState) == 1)
        window_.showTraceState(traceState < 0);
}

void CommandSequencer::pollActualPosition()
{
    int32_t position = 0;
    if (KvrWrapper::ReadSvmem(axis(), kActualPositionWord, position) != 1)
        return;
    SM::MarkerPlace place;
    // Equal stroke ends are widened by 1, so markerPlace never divides by zero. The marker goes to
    // MarkerLeftMin with an empty caption, which keeps the current one.
    if (st_.StrokeMax == st_.StrokeMin) {
        st_.StrokeMax = st_.StrokeMin + 1;
        place.left = SM::markerLeft(st_.MarkerLeftMin, window_.markerWidth());
    } else {
        place = SM::markerPlace(position, st_.StrokeMin, st_.StrokeMax, st_.MarkerLeftMin, st_.MarkerLeftMax,
                                window_.markerWidth());
    }
    window_.showActualPosition(position);
    window_.placeMarker(place.left, place.caption);
}

void CommandSequencer::pollHoming(bool &skipRest)
{
    // Not homed: the marker, thumb and large jog buttons are hidden.
    if (common::buslib::check_org(axis()) == 0) {
        st_.HomedFlag = 0;
        window_.showSliderControls(false);
        return;
    }
    if (st_.HomedFlag == 0 && st_.PointMoveRequest == 0 && st_.MoveAbsRequest == 0) {
        // The first poll after homing: the command position becomes the target.
        int32_t command = 0;
        if (KvrWrapper::ReadSvmem(axis(), kCommandPositionWord, command) == 1)
            st_.MoveTarget = command;
        window_.showCommandPosition(st_.MoveTarget);
        st_.HomedFlag = 1;
        // The slider controls stay hidden until the next poll shows them.
        skipRest = true;
        return;
    }
    st_.HomedFlag = 1;
    window_.showSliderControls(true);
}

void CommandSequencer::pollAlarm()
{
    // Digits 2 and 3 of the text are byte 2, the alarm code: "01B00000" gives "B0".
    const QStringView code = QStringView(statusText_).mid(2, 2);
    if (code == u"00") {
        st_.AlarmFlag = 0;
        window_.showAlarm(MsgNoAlarmPrefix, code, false);
        window_.showAlarmAddress(QString());
        return;
    }
    st_.AlarmFlag = 1;
    window_.showAlarm(MsgAlarmPrefix, code, true);
    // The alarm address is read only for codes B0 and B1.
    if (code == u"B0" || code == u"B1") {
        int32_t address = 0;
        if (KvrWrapper::ReadSvmem(axis(), kAlarmAddressWord, address) == 1)
            window_.showAlarmAddress(SM::alarmAddressText(MM::text(MsgAlarmAddress), address));
    }
    // Any alarm drops posted moves and stops the sequence.
    dropMoves();
}

// ---- Request phase

bool CommandSequencer::requestPhase()
{
    if (st_.TeachRequest == -1) {
        if (!window_.openPointEditorView(st_.PointMoveNumber)) {
            st_.TeachRequest = 0;
            return false;  // reported: no question, no second read
        }
        // The slider offset and span are taken from the stroke before the editor reads the point.
        st_.PositionSliderOffset = st_.StrokeMin;
        st_.PositionSliderSpan = double(st_.StrokeMax) - st_.StrokeMin;
        st_.EditMode = AskEditMode();
        st_.TeachRequest = 0;
        if (!window_.pointRead())
            return false;  // reported: nothing more on this connection
        window_.loadEditPosition();
        return true;
    }
    if (st_.AlarmClearRequest + st_.ServoOnRequest + st_.ServoOffRequest + st_.HomingRequest == 0) {
        // n_ = 3 makes the next phase the poll.
        n_ = kPhaseLastMove;
        movePhase();
        return true;
    }
    carryOutRequest();
    return true;
}

void CommandSequencer::carryOutRequest()
{
    // Only one request is carried out per pass, in this order. An alarm clear first turns the
    // servo off; a failure at either call gives -1.
    if (st_.AlarmClearRequest == 1) {
        if (KvrWrapper::SetSoff(axis()) != 1)
            st_.AlarmClearRequest = -1;
        else
            st_.AlarmClearRequest = KvrWrapper::ResetAlarm(axis()) == 1 ? 2 : -1;
    } else if (st_.ServoOnRequest == 1) {
        st_.ServoOnRequest = KvrWrapper::SetSon(axis()) == 1 ? 2 : -1;
    } else if (st_.ServoOffRequest == 1) {
        st_.ServoOffRequest = KvrWrapper::SetSoff(axis()) == 1 ? 2 : -1;
    } else if (st_.HomingRequest == 1) {
        homing();
    }
}

void CommandSequencer::homing()
{
    // A posted absolute move is dropped even when homing is refused.
    st_.MoveAbsRequest = 0;
    if (refusal(MoveKind::Homing) != Refusal::None) {
        st_.HomingRequest = 0;
        return;
    }
    int32_t code = 0;
    bool ok = KvrWrapper::ReadSvmem(axis(), kHomingCodeWord, code) == 1;
    if (ok && isSyncAxis(axis())) {
        // Each listed synchronised axis is given its homing first, then StartPreloadCommand on the
        // current axis starts them. The results of HmoveOrg are not checked.
        for (const int32_t a : syncAxes())
            KvrWrapper::HmoveOrg(a, code);
        ok = KvrWrapper::StartPreloadCommand(axis()) == 1;
    } else if (ok) {
        ok = KvrWrapper::MoveOrg(axis(), code) == 1;
    }
    st_.HomingRequest = 0;
    if (!ok) {
        // Said once and dropped: a homing retried unasked would start the axis later.
        platform::msgBox(lines(MsgHoming, MsgDriveNotReady), platform::vbExclamation, MM::text(MsgAbnormalComm));
        return;
    }
    // HomedFlag 0 lets the poll after check_org reports homed take the command position as the
    // target.
    st_.HomedFlag = 0;
    window_.showSliderControls(false);
    st_.PfinFlag = 0;
    stopSequence();
    st_.PointMoveRequest = 0;
    st_.AutoSequenceIndex = 0;
}

// ---- Move phase

void CommandSequencer::movePhase()
{
    // A posted point move goes first; jog and absolute moves wait for a later pass.
    if (st_.PointMoveRequest == -1) {
        pointMove();
        return;
    }
    // jogStep posts an absolute move, which absoluteMove sends in the same pass.
    if (st_.JogSmallRepeat != 0 && !jogStep())
        return;
    if (st_.MoveAbsRequest == -1)
        absoluteMove();
}

void CommandSequencer::pointMove()
{
    if (refusal(MoveKind::Point) != Refusal::None)
        return;
    if (isSyncAxis(axis())) {
        for (const int32_t a : syncAxes())
            KvrWrapper::HmovePoint(a, st_.PointMoveNumber);
        KvrWrapper::StartPreloadCommand(axis());
    } else {
        KvrWrapper::MovePoint(axis(), st_.PointMoveNumber);
    }
    st_.PointMoveRequest = 0;
    st_.PfinFlag = 0;
    int32_t command = 0;
    // The target is taken from the command position word after the move command.
    if (KvrWrapper::ReadSvmem(axis(), kCommandPositionWord, command) == 1)
        st_.MoveTarget = command;
    window_.showCommandPosition(st_.MoveTarget);
}

bool CommandSequencer::jogStep()
{
    if (refusal(MoveKind::Point) != Refusal::None) {
        st_.JogSmallRepeat = 0;  // a refused jog ends, also after Cancel
        return false;
    }
    // From smallJogPress's +5, passes count 5, 4, 3 and 2 down without a step, while still
    // resending the target. From 1 on, each pass adds JogMultiplier × JogStepPulses.
    const float step = float(st_.JogMultiplier) * st_.JogStepPulses;
    if (st_.JogSmallRepeat == -1)
        st_.MoveTarget -= step;
    else if (st_.JogSmallRepeat < -1)
        ++st_.JogSmallRepeat;
    else if (st_.JogSmallRepeat == 1)
        st_.MoveTarget += step;
    else
        --st_.JogSmallRepeat;
    st_.MoveAbsRequest = -1;
    return true;
}

void CommandSequencer::absoluteMove()
{
    if (refusal(MoveKind::Absolute) != Refusal::None)
        return;
    if (st_.HomedFlag == 1) {
        // Held within 32 bits: large jog steps at a small pitch run past them.
        constexpr double low = std::numeric_limits<int32_t>::min();
        constexpr double high = std::numeric_limits<int32_t>::max();
        // For example, a MoveTarget of 3e9 is sent as 2147483647 and stored as such.
        const int32_t target = platform::cLng(std::clamp(st_.MoveTarget, low, high));
        KvrWrapper::MoveAbs(axis(), target);
        st_.MoveTarget = target;
        st_.PfinFlag = 0;
        window_.showCommandPosition(st_.MoveTarget);
        st_.MoveAbsRequest = 0;
        return;
    }
    // Not homed: the current axis alone is homed instead.
    st_.MoveAbsRequest = 0;
    int32_t code = 0;
    if (KvrWrapper::ReadSvmem(axis(), kHomingCodeWord, code) == 1) {
        KvrWrapper::MoveOrg(axis(), code);
        st_.PfinFlag = 0;
    }
    st_.HomedFlag = 0;
    // With n_ = 3, a poll follows to see the homing.
    n_ = kPhaseLastMove;
}

// ---- Refusals

CommandSequencer::Refusal CommandSequencer::refusal(MoveKind kind)
{
    const QString title = MM::text(MsgMoveNotAllowed);
    // Checks run in this order: alarm, main power, run. Each refusal drops posted moves and stops
    // the sequence.
    if (st_.AlarmFlag == 1) {
        platform::msgBox(lines(MsgImpossibleAlarm, MsgFixAlarm), platform::vbExclamation, title);
        dropMoves();
        return Refusal::Dropped;
    }
    if (st_.PowerFlag == 0) {
        const int answer = platform::msgBox(lines(MsgMainPowerFirst, MsgTurnOnMainPower),
                                            platform::vbOKCancel | platform::vbExclamation, title);
        dropMoves();
        // OK only drops the moves. Cancel also stops the timer and moves on to the poll phase.
        if (answer != platform::vbCancel)
            return Refusal::Dropped;
        window_.stopTimer();
        n_ = kPhaseLastMove;
        return Refusal::Cancelled;
    }
    if (st_.RunFlag == 0) {
        // An absolute move asks for run ready; point moves and homing ask for servo on.
        const int first = kind == MoveKind::Absolute ? MsgBeforeRunReady : MsgBeforeServoOn;
        platform::msgBox(lines(first, MsgMakeSureServoOn), platform::vbExclamation, title);
        dropMoves();
        return Refusal::Dropped;
    }
    return Refusal::None;
}

void CommandSequencer::dropMoves()
{
    st_.MoveAbsRequest = 0;
    st_.PointMoveRequest = 0;
    stopSequence();
}

void CommandSequencer::stopSequence()
{
    st_.AutoRunState = 0;
    window_.showSequenceRunning(false);
}

// ---- End of the pass

bool CommandSequencer::reportRequests()
{
    struct Report {
        int16_t &request;
        int message = 0;
    };
    const std::array<Report, 3> reports {{{st_.AlarmClearRequest, MsgResetFailed},
                                          {st_.ServoOnRequest, MsgServoOnFailed},
                                          {st_.ServoOffRequest, MsgServoOffFailed}}};
    for (const Report &report : reports) {
        if (report.request < 0) {
            // The order matters here: a request posted while the box is up is kept.
            report.request = 0;  // before the box: a request posted while it is up stays
            platform::msgBox(MM::text(report.message), platform::vbExclamation, MM::text(MsgAbnormalComm));
            return false;
        }
        // A success (2) is cleared without a message.
        if (report.request == 2)
            report.request = 0;
    }
    return true;
}

CommandSequencer::Next CommandSequencer::autoSequence(int16_t &p)
{
    if (!sequenceRunning())
        return Next::EndTick;
    if (st_.AutoRunState == 1) {
        // The sequence text is read once at the start and kept for its whole run.
        st_.AutoSequenceText = window_.sequenceText();
        st_.AutoSequenceIndex = 0;
        pointPosted_ = false;
        return nextPoint(p);
    }
    // A nonzero PointMoveRequest means the posted point has not been sent yet.
    if (st_.AutoRunState != 2 || st_.PointMoveRequest != 0)
        return Next::EndTick;
    if (st_.PfinFlag == 0) {
        KvrWrapper::CheckStatus(axis());
        // The point is not finished: events run, then a poll pass follows in this same tick and
        // comes back here, until PfinFlag is set or a check ends the tick.
        if (common::buslib::check_pfin(axis()) != kPfinSet) {
            if (!yieldAndCheck())
                return Next::EndTick;
            p = kPhasePoll;
            return Next::NextPass;
        }
    }
    if (!sequenceRunning())
        return Next::EndTick;
    st_.AutoRunState = 1;
    return nextPoint(p);
}

CommandSequencer::Next CommandSequencer::nextPoint(int16_t &p)
{
    const QString &text = st_.AutoSequenceText;
    int point = -1;
    while (point < 0) {
        // The index is 1-based, and 0 means before the first character. For "12R" the moves go 1,
        // 2, then 'R' resets to 0 and the sequence goes on with 1.
        ++st_.AutoSequenceIndex;
        if (st_.AutoSequenceIndex > text.size()) {
            st_.PointMoveRequest = 0;
            st_.AutoSequenceIndex = 0;
            stopSequence();
            return Next::EndTick;  // the sequence is complete
        }
        const QChar c = text[st_.AutoSequenceIndex - 1];
        const bool restart = c == u'R' || c == u'r';
        // A restart counts only after a point was posted, so "R" or "RR" gives the error instead
        // of looping.
        if (restart && pointPosted_) {
            st_.AutoSequenceIndex = 0;
            pointPosted_ = false;
            continue;
        }
        point = restart ? -1 : pointOf(c);
        if (point < 0) {
            // Not a point, or a restart that would loop without ever posting one.
            platform::msgBox(MM::text(MsgBadPositionNumber), platform::vbExclamation, MM::text(MsgSettingError));
            stopSequence();
            return Next::EndTick;
        }
    }
    st_.PointMoveNumber = int16_t(point);
    window_.markPointButton(point);
    st_.PointMoveRequest = -1;
    st_.AutoRunState = 2;
    pointPosted_ = true;
    if (!yieldAndCheck())
        return Next::EndTick;
    // The next pass runs the phase this pass carried out; a move phase there sends the point just
    // posted.
    p = n_;
    return Next::NextPass;
}

bool CommandSequencer::yieldAndCheck()
{
    window_.yield();
    // The tick ends if the events closed the connection or hid the monitor.
    return MM::ConnectionUsable() && window_.monitorShown();
}

// ---- Synchronised axes

bool CommandSequencer::isSyncAxis(int32_t a) const
{
    return SetupSwitches::IsSyncAxis(a);
}

QList<int32_t> CommandSequencer::syncAxes() const
{
    QList<int32_t> axes;
    for (const QString &entry : window_.axisEntries()) {
        bool ok = false;
        // Entries that are not hex are skipped; the current axis is included only if it is listed.
        const int32_t a = entry.toInt(&ok, 16);
        if (ok && isSyncAxis(a))
            axes.append(a);
    }
    return axes;
}

}  // namespace cmdtool

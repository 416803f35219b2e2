/*
 * Keeps the command tool's program-wide State, its text ranges, the bus opening and closing, the
 * failure report and the exit. BusyScope nests through busyDepth; while any scope is held,
 * RequestExit only marks the exit deferred, and the outermost scope's end queues the question.
 * ShowCommError and ConnectionUsable share failureReported, which ConnectionOpened clears. What
 * happens to windows is left to the reactions set by setWindowReactions.
 */
#include "cmdtool/MainModule.h"

#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/CmdToolStrings.h"
#include "cmdtool/CommandWindowLink.h"
#include "cmdtool/KvrWrapper.h"
#include "common/TraceTexts.h"
#include "common/buslib/BusOpening.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/core/MsgBox.h"
#include "platform/core/Numeric.h"

#include <QCoreApplication>
#include <QTimer>

namespace cmdtool::MainModule {

State &state()
{
    static State st;
    return st;
}

void reset()
{
    state() = State {};
}

namespace {

WindowReactions &windowReactions()
{
    static WindowReactions reactions;
    return reactions;
}

void react(const std::function<void()> &reaction)
{
    // A reaction never registered is an empty function and is skipped.
    if (reaction)
        reaction();
}

}  // namespace

void setWindowReactions(WindowReactions reactions)
{
    windowReactions() = std::move(reactions);
}

QString text(int n)
{
    const State &st = state();
    // Numbers below 351 read Messages, others read Captions; each range decides what lies outside
    // it.
    return n < StringId::FirstCaption ? st.Messages[n] : st.Captions[n];
}

void LoadCommandToolStrings(int32_t base)
{
    State &st = state();
    st.Messages.load(CmdToolStrings::table(), base);
    // The shared trace texts go into the same message range after the tool's own messages are
    // loaded.
    common::trace::loadSharedTexts(st.Messages, base);
    st.Captions.load(CmdToolStrings::table(), base);
}

BusyScope::BusyScope()
{
    State &st = state();
    ++st.busyDepth;
    st.TimerBusy = kTrue;
}

BusyScope::~BusyScope()
{
    State &st = state();
    // Only the outermost scope's end clears TimerBusy; setting depth to 0 keeps it from going
    // below zero.
    if (--st.busyDepth > 0)
        return;
    st.busyDepth = 0;
    st.TimerBusy = kFalse;
    if (st.ExitState != ExitDeferred)
        return;
    // Asked once the handler that ended the scope has returned, whether or not a timer
    // tick would come to ask it.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (state().ExitState == ExitDeferred)
            RequestExit();
    });
}

bool OpenBusAndScan(int16_t axis, const QString &port, const platform::ProgressSink &progress)
{
    const BusyScope busy;
    std::array<int32_t, common::buslib::kAxisFlagCount> flags {};
    // The reopen flag is true once a connection has been closed; the per-axis flags array is
    // scratch and is discarded.
    return common::buslib::openBusAndScan(axis, port, state().FirstOpen == kFalse, flags, progress);
}

void CloseBus()
{
    common::buslib::close_qlnk_brk();
    state().FirstOpen = kFalse;
}

void ConnectionOpened()
{
    state().failureReported = false;
}

bool ConnectionUsable()
{
    const State &st = state();
    return !st.failureReported && st.ExitState < ExitConfirmed;
}

void ShowCommError(const QString &code)
{
    State &st = state();
    if (st.failureReported || st.ExitState >= ExitConfirmed)
        return;
    st.failureReported = true;
    // The box is modal, so the frames are pushed out first rather than waiting for a hold to end.
    KvrWrapper::ShowHeldFrames();  // the failed call's frames stand behind the box
    stopCommandWindow();
    platform::msgBox(text(StringId::MsgCommunicationError) + u'(' + code + QStringLiteral(")\r\n") +
                         text(StringId::MsgCheckPortAndAxis),
                     platform::vbExclamation, text(StringId::MsgAbnormalComm));
    CloseBus();
    // The message box runs window events, so an exit confirmed while it was up must not reopen the
    // port dialog.
    if (st.ExitState >= ExitConfirmed)
        return;  // the program ended while the box was up
    react(windowReactions().showPortDialogAgain);
}

bool RequestExit()
{
    State &st = state();
    if (st.ExitState == ExitDone || st.ExitState == ExitConfirmed)
        return false;
    if (st.ExitState == ExitAsking)
        return true;  // the question is already up
    // Inside a busy scope the question is not asked; the end of the outermost scope asks it later.
    if (st.busyDepth > 0) {
        st.ExitState = ExitDeferred;
        return true;
    }
    st.ExitState = ExitAsking;
    const int answer = platform::msgBox(text(StringId::MsgExitQuestion), platform::vbOKCancel | platform::vbInformation,
                                        text(StringId::MsgProgramTitle));
    // Any answer but OK returns to ExitRunning, so a later request asks again.
    if (answer != platform::vbOK) {
        st.ExitState = ExitRunning;
        return true;
    }
    st.ExitState = ExitConfirmed;
    // The poll stops before the bus closes, so no tick calls the bus after it is closed.
    if (CommandWindowLink *window = loadedCommandWindow())
        window->stopTimer();
    CloseBus();
    react(windowReactions().unloadAllWindows);
    WriteBackDecimalSeparator();
    st.ExitState = ExitDone;
    return false;
}

QString ToHexDigits(int32_t value, int16_t n)
{
    if (n <= 0)
        return QString();
    const QString digits = platform::hexText(uint32_t(value));
    // The padding gives the sign extension for n above eight: (255, 10) gives "00000000" + "FF",
    // whose last 10 characters are "00000000FF".
    const QString padded = (value < 0 ? QStringLiteral("FFFFFFFF") : QStringLiteral("00000000")) + digits;
    return padded.right(n);
}

void WriteBackDecimalSeparator()
{
    common::ProgramTexts::writeBackDecimalSeparator(state());
}

}  // namespace cmdtool::MainModule

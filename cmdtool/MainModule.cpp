#include "cmdtool/MainModule.h"

#include "cmdtool/CmdOut.h"
#include "cmdtool/CmdToolStrings.h"
#include "cmdtool/FormComSel.h"
#include "cmdtool/KvrWrapper.h"
#include "cmdtool/Version0.h"
#include "cmdtool/frmSetupDlg.h"
#include "platform/Forms.h"
#include "platform/Locale.h"
#include "platform/MsgBox.h"

#include "common/Tables.h"

#include <QApplication>
#include <QTimer>

namespace cmdtool::MainModule {

State &state()
{
    static State st;
    return st;
}

void reset() { state() = State{}; }

QString text(int n)
{
    const State &st = state();
    if (n >= Msg::FirstMessage && n <= Msg::LastMessage)
        return st.Messages[size_t(n)];
    if (n >= Msg::FirstCaption && n <= Msg::LastCaption)
        return st.Captions[size_t(n - Msg::FirstCaption)];
    return QString();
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

void ConnectionOpened() { state().failureReported = false; }

void ShowCommError(const QString &code)
{
    State &st = state();
    if (st.failureReported || st.ExitState >= ExitConfirmed)
        return;
    st.failureReported = true;
    if (CmdOut *window = loadedCmdOut()) {
        window->Timer2->stop();
        window->StopAutoSequence();
    }
    platform::msgBox(text(Msg::CommunicationError) + u'(' + code + QStringLiteral(")\r\n")
                         + text(Msg::CheckPortAndAxis),
                     platform::vbExclamation, text(Msg::AbnormalComm));
    KvrWrapper::CloseBus();
    if (st.ExitState >= ExitConfirmed)
        return;  // the program ended while the box was up
    if (CmdOut *window = loadedCmdOut())
        window->hide();
    formComSel().unload();
    platform::showForm(formComSel().get());
}

namespace {

// Unloads the windows in this order; a window that was never loaded is left alone.
void unloadAllWindows()
{
    version0().unload();
    setupDialog().unload();
    cmdOut().unload();
    formComSel().unload();
}

}  // namespace

bool RequestExit()
{
    State &st = state();
    if (st.ExitState == ExitDone || st.ExitState == ExitConfirmed)
        return false;
    if (st.ExitState == ExitAsking)
        return true;  // the question is already up
    if (st.busyDepth > 0) {
        st.ExitState = ExitDeferred;
        return true;
    }
    st.ExitState = ExitAsking;
    const int answer = platform::msgBox(text(Msg::ExitQuestion), platform::vbOKCancel | platform::vbInformation,
                                        text(Msg::ProgramTitle));
    if (answer != platform::vbOK) {
        st.ExitState = ExitRunning;
        return true;
    }
    st.ExitState = ExitConfirmed;
    if (CmdOut *window = loadedCmdOut())
        window->Timer2->stop();
    KvrWrapper::CloseBus();
    unloadAllWindows();
    WriteBackDecimalSeparator();
    st.ExitState = ExitDone;
    return false;
}

QString ToHexDigits(int32_t value, int16_t n)
{
    if (n <= 0)
        return QString();
    const QString digits = QString::number(uint32_t(value), 16).toUpper();
    const QString padded = (value < 0 ? QStringLiteral("FFFFFFFF") : QStringLiteral("00000000")) + digits;
    return padded.right(n);
}

void CommandToolMain(const QStringList &arguments)
{
    State &st = state();
    platform::setApplicationTitle(QStringLiteral("ZELQO"));
    (void)arguments;
    st.CurrentAxis = -1;
    st.FirstOpen = kTrue;
    st.ExitState = ExitRunning;
    st.TimerBusy = kFalse;
    common::Tables::InitTypeTables();
    ShowVersion0();
    if (st.ExitState >= ExitConfirmed)
        return;
    platform::showForm(formComSel().get());
}

int run(QApplication &app)
{
    QApplication::setQuitOnLastWindowClosed(false);
    CommandToolMain(app.arguments().mid(1));
    const int result = platform::runEventLoop();
    WriteBackDecimalSeparator();
    return result;
}

void WriteBackDecimalSeparator()
{
    State &st = state();
    if (!st.decimalSepChanged)
        return;
    st.decimalSepChanged = false;
    platform::setDecimalSeparator(st.SavedDecimalSep);
}

}  // namespace cmdtool::MainModule

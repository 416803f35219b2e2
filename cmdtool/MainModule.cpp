#include "cmdtool/MainModule.h"

#include "cmdtool/CmdOut.h"
#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/CmdToolStrings.h"
#include "cmdtool/FormComSel.h"
#include "cmdtool/KvrWrapper.h"
#include "cmdtool/Trace1.h"
#include "cmdtool/Version0.h"
#include "cmdtool/frmSetupDlg.h"
#include "common/CIniFileAcc.h"
#include "common/Tables.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/MsgBox.h"

#include <QApplication>
#include <QTimer>

namespace cmdtool::MainModule {

namespace PT = common::ProgramTexts;

State &state()
{
    static State st;
    return st;
}

void reset() { state() = State{}; }

QString text(int n)
{
    const State &st = state();
    return n < StringId::FirstCaption ? st.Messages[n] : st.Captions[n];
}

void LoadCommandToolStrings(int32_t base)
{
    State &st = state();
    st.Messages.load(CmdToolStrings::table(), base);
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
    KvrWrapper::ShowHeldFrames();  // the failed call's frames stand behind the box
    if (CmdOut *window = loadedCmdOut()) {
        window->Timer2->stop();
        window->StopAutoSequence();
    }
    platform::msgBox(text(StringId::MsgCommunicationError) + u'(' + code + QStringLiteral(")\r\n")
                         + text(StringId::MsgCheckPortAndAxis),
                     platform::vbExclamation, text(StringId::MsgAbnormalComm));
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
    trace1().unload();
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
    const int answer = platform::msgBox(text(StringId::MsgExitQuestion), platform::vbOKCancel | platform::vbInformation,
                                        text(StringId::MsgProgramTitle));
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

    PT::readSystemLocale(st);
    common::CIniFileAcc settings;  // released when the routine returns
    st.CurrentAxis = -1;
    st.FirstOpen = kTrue;
    st.ExitState = ExitRunning;
    st.TimerBusy = kFalse;
    // Korean and Chinese (PRC) take their own font row and the English texts.
    const PT::LanguageRow row =
        PT::settleLanguage(st, settings.Item(QStringLiteral("Config"), QStringLiteral("LANG")), arguments);
    platform::useSystemAnsiCodePage();  // the system's, whatever the switches chose
    LoadCommandToolStrings(row.base);

    common::Tables::InitTypeTables();
    ShowVersion0();  // returns when the splash has ended
    if (st.ExitState != ExitRunning)
        return;
    platform::showForm(formComSel().get());
}

int run(QApplication &app)
{
    QApplication::setQuitOnLastWindowClosed(false);
    int result = 1;
    try {
        CommandToolMain(app.arguments().mid(1));
        result = platform::runEventLoop();
    } catch (const platform::RuntimeError &error) {
        // A start that failed part-way says so instead of ending without a word.
        platform::msgBox(QStringLiteral("System Error : ") + error.description(), platform::vbCritical);
    }
    WriteBackDecimalSeparator();
    return result;
}

void WriteBackDecimalSeparator() { PT::writeBackDecimalSeparator(state()); }

}  // namespace cmdtool::MainModule

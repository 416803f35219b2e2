#include "cmdtool/Startup.h"

#include "cmdtool/CmdOut.h"
#include "cmdtool/CommandWindowLink.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/dialogs/FormComSel.h"
#include "cmdtool/dialogs/Version0.h"
#include "cmdtool/dialogs/frmSetupDlg.h"
#include "cmdtool/trace/Trace1.h"
#include "common/ui/SettingsProblems.h"
#include "common/CIniFileAcc.h"
#include "common/Tables.h"
#include "common/Translations.h"
#include "platform/widgets/Forms.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"

#include <QApplication>

namespace cmdtool::Startup {

using namespace MainModule;
namespace PT = common::ProgramTexts;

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

// After a failed bus call: the command window hides and a fresh port dialog is shown.
void showPortDialogAgain()
{
    if (CmdOut *window = loadedCmdOut())
        window->hide();
    formComSel().unload();
    platform::showForm(formComSel().get());
}

}  // namespace

void ConnectWindows()
{
    setCommandWindowLookup([]() -> CommandWindowLink * { return loadedCmdOut(); });
    FormComSel::setHandOver(
        [](const QStringList &axes, FormComSel &dialog) { return cmdOut()->TakeOver(axes, dialog); });
    setWindowReactions({showPortDialogAgain, unloadAllWindows});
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
    common::Translations::install(row.base);
    common::ui::reportUnreadableSettings(settings);

    common::Tables::InitTypeTables();
    ShowVersion0();  // returns when the splash has ended
    if (st.ExitState != ExitRunning)
        return;
    platform::showForm(formComSel().get());
}

int run(QApplication &app)
{
    ConnectWindows();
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

}  // namespace cmdtool::Startup

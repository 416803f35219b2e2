/*
 * Starts the editor. EditorMain walks eleven numbered steps and reports each to
 * ModuleMain::stepDone: the system locale, the LANG setting, the command tokens, the splash
 * window, the switches, the decimal-comma mode, then fonts, texts and translations, the copy
 * buffers, the type tables and last the hidden windows. run wraps it. When the start leaves no
 * window loaded, run shuts down at once; otherwise it runs the event loop. The loop's end and any
 * thrown exception both write the decimal separator back, and a failed start shows a message and
 * returns 1.
 */
#include "editor/Startup.h"

#include "editor/EditorStringIds.h"
#include "editor/FormMain.h"
#include "editor/ModuleMain.h"
#include "editor/dialogs/FormComEdit.h"
#include "editor/dialogs/FormComSel.h"
#include "editor/dialogs/FormPosEdit.h"
#include "editor/dialogs/FormVKMLogo.h"
#include "editor/grids/ModuleGrid.h"
#include "editor/preview/FormPreview.h"
#include "editor/transfer/FormMsg.h"
#include "common/ui/SettingsProblems.h"
#include "common/CIniFileAcc.h"
#include "common/Tables.h"
#include "common/Translations.h"
#include "platform/widgets/Forms.h"
#include "platform/core/Locale.h"
#include "platform/core/MsgBox.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"

#include <exception>

namespace editor::Startup {

namespace {

namespace PT = common::ProgramTexts;

using ModuleMain::LoadEditorStrings;
using ModuleMain::State;
using ModuleMain::state;
using ModuleMain::stepDone;
using ModuleMain::WriteBackDecimalSeparator;

using platform::kTrue;

QString errorText(const std::exception &error)
{
    // A RuntimeError supplies its own description; any other exception falls back to what(), read
    // in the local 8-bit encoding.
    if (const auto *runtime = dynamic_cast<const platform::RuntimeError *>(&error))
        return runtime->description();
    return QString::fromLocal8Bit(error.what());
}

// A start that failed part-way: say so instead of ending without a word.
void reportFailedStart(const std::exception &error)
{
    QString prefix = state().Captions[StringId::CapSystemError];
    // A start that fails before step 8 has no captions loaded yet, so an empty caption falls back
    // to a fixed English prefix.
    if (prefix.isEmpty())
        prefix = QStringLiteral("System Error :");
    platform::msgBox(prefix + u' ' + errorText(error), platform::vbCritical);
}

}  // namespace

void EditorMain(const QStringList &arguments)
{
    State &st = state();
    platform::setApplicationTitle(QStringLiteral("VKM-4JR"));

    PT::readSystemLocale(st);
    stepDone(1);

    common::CIniFileAcc settings;  // released when the routine returns (step 12)
    PT::applyLangSetting(st, settings.Item(QStringLiteral("Config"), QStringLiteral("LANG")));
    stepDone(2);

    const QStringList tokens = PT::commandTokens(arguments);
    stepDone(3);

    st.EditorFirstOpen = kTrue;
    stepDone(4);

    // The splash window, not modal and without an owner; its timer opens the port dialog.
    FormVKMLogo::setShowPortDialog(ShowPortDialog);
    platform::showForm(formVKMLogo().get());
    stepDone(5);

    PT::applySwitches(st, tokens);
    stepDone(6);

    PT::enterDecimalCommaMode(st);
    stepDone(7);

    // One language row gives both the fonts and the text base, so the texts and the translations
    // load for the same language.
    const PT::LanguageRow row = PT::languageRow(st.LanguageCode);
    PT::setUpFonts(st, row);
    platform::useSystemAnsiCodePage();  // the system's, whatever the switches chose
    LoadEditorStrings(row.base);
    common::Translations::install(row.base);
    // The splash window may already be gone by now; the report on unreadable settings then has no
    // owner window.
    common::ui::reportUnreadableSettings(settings, formVKMLogo().isLoaded() ? formVKMLogo().get() : nullptr);
    stepDone(8);

    st.PointCopyBuffer.clear();
    st.ParamCopyBuffer.clear();
    stepDone(9);

    common::Tables::InitTypeTables();
    stepDone(10);

    // The windows, loaded hidden. The main window sets up both grids and reads
    // default.eep; when that ends the program, nothing after it runs.
    if (!FormMain::Load())
        return;
    formComSel().get();
    formMsg().get();
    formComEdit().get();
    formPosEdit().get();
    ModuleGrid::setPrintPreview(FormPreview::Open);
    stepDone(11);
}

int run(QApplication &app)
{
    // With quit-on-last-window off, closing windows alone does not end Qt's loop;
    // platform::runEventLoop decides when the run ends.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        EditorMain(app.arguments().mid(1));
        // FormMain::Load can end the program during the start and leave no window loaded; then
        // there is no loop to run.
        if (platform::loadedFormCount() == 0) {
            ShutdownApplication();
            return 0;
        }
        const int result = platform::runEventLoop();
        WriteBackDecimalSeparator();
        return result;
    } catch (const std::exception &error) {
        WriteBackDecimalSeparator();
        reportFailedStart(error);
        return 1;
    }
}

}  // namespace editor::Startup

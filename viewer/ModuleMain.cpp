/*
 * Builds the viewer's program-wide state and its two windows, and runs its start and end. Each
 * comes from a function-local static: state() holds the State that reset() replaces, and
 * formLogo() and frmTrace() hold window instances with makeLogo and makeTraceWindow as factories.
 * run calls ViewerMain, which shows the splash, settles the language, loads texts and
 * translations, and then creates the trace window. The splash's callback shows the trace window.
 * The trace window's unload removes the splash and writes back the decimal separator.
 */
#include "viewer/ModuleMain.h"

#include "common/ui/SettingsProblems.h"
#include "common/CIniFileAcc.h"
#include "common/TraceTexts.h"
#include "common/Translations.h"
#include "platform/core/MsgBox.h"
#include "platform/core/TextFile.h"

#include <QApplication>

// The viewer's resources are in its static library, registered by hand before the first
// use (Q_INIT_RESOURCE must be used at global scope).
static void registerViewerResources()
{
    // The lambda runs once, on the first call, when the local static is initialised.
    static const bool registered = [] {
        Q_INIT_RESOURCE(viewer);
        return true;
    }();
    (void)registered;
}

namespace viewer::ModuleMain {

namespace {

namespace PT = common::ProgramTexts;

// The resources are registered before this resource path is read.
const common::StringTable &stringTable()
{
    registerViewerResources();
    return common::StringTable::at(QStringLiteral(":/viewer/strings/editor_strings.txt"));
}

common::ui::FormLogo *makeLogo()
{
    registerViewerResources();
    const common::ui::LogoLook look {QStringLiteral(":/viewer/images/wavlens_splash.ppm"),
                                     QStringLiteral("WavlensLogo"), QString(), false};
    return new common::ui::FormLogo(look, [] { platform::showForm(frmTrace().get()); });
}

// The trace window's unload ends the viewer: the splash window goes too, and the decimal
// separator is written back.
common::ui::FrmTrace *makeTraceWindow()
{
    State &st = state();
    const common::ui::TraceWindowSetup setup {common::ui::TraceConfiguration::Viewer, &st.Trace, &st.Messages, &st,
                                              nullptr};
    auto *form = new common::ui::FrmTrace(setup);
    // Unloading the trace window also unloads the splash and restores the separator.
    QObject::connect(form, &common::ui::FrmTrace::unloaded, [] {
        formLogo().unload();
        PT::writeBackDecimalSeparator(state());
    });
    return form;
}

}  // namespace

State &state()
{
    static State st;
    return st;
}

void reset()
{
    // The fields are assigned in place, so references already taken from state() stay valid.
    state() = State {};
}

platform::FormInstance<common::ui::FormLogo> &formLogo()
{
    static platform::FormInstance<common::ui::FormLogo> instance(makeLogo);
    return instance;
}

platform::FormInstance<common::ui::FrmTrace> &frmTrace()
{
    static platform::FormInstance<common::ui::FrmTrace> instance(makeTraceWindow);
    return instance;
}

void LoadTraceMessages(int32_t base)
{
    // The viewer's own table is loaded first, then the shared texts into the same range with the
    // same base.
    state().Messages.load(stringTable(), base);
    common::trace::loadSharedTexts(state().Messages, base);
}

void ViewerMain(const QStringList &arguments)
{
    State &st = state();
    platform::setApplicationTitle(QStringLiteral("Wavlens"));
    PT::readSystemLocale(st);
    common::CIniFileAcc settings;
    platform::showForm(formLogo().get());
    const PT::LanguageRow row =
        PT::settleLanguage(st, settings.Item(QStringLiteral("Config"), QStringLiteral("LANG")), arguments);
    platform::useSystemAnsiCodePage();  // the system's, whatever the switches chose
    LoadTraceMessages(row.base);
    common::Translations::install(row.base);
    // The splash is passed only while it is loaded, otherwise nullptr.
    common::ui::reportUnreadableSettings(settings, formLogo().isLoaded() ? formLogo().get() : nullptr);
    // This comes last so the trace window is built after the texts and translations are installed.
    frmTrace().get();
}

int run(QApplication &app)
{
    // Hiding the splash with no other window shown does not quit the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    ViewerMain(app.arguments().mid(1));
    const int result = platform::runEventLoop();
    // This also runs after the loop, so the separator is restored however the run ends.
    PT::writeBackDecimalSeparator(state());
    return result;
}

}  // namespace viewer::ModuleMain

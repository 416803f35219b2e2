// Every text of every window of the editor is whole, in each language.
#include "tests/support/TextFit.h"

#include "tests/editor/MainWindowFixture.h"
#include "tests/editor/UnitsFixture.h"
#include "tests/support/TextFitLanguages.h"
#include "tests/support/UserInput.h"
#include "editor/dialogs/FormComEdit.h"
#include "editor/dialogs/FormPosEdit.h"
#include "editor/preview/FormPreview.h"
#include "editor/preview/frmHeadFoot.h"
#include "editor/trace/TraceWindow.h"
#include "common/ui/FrmTrace.h"
#include "platform/widgets/PrintDialogs.h"

#include <QLineEdit>
#include <QPrinter>

#include <memory>

using testsupport::WalkLanguage;

namespace {

namespace PT = common::ProgramTexts;

// Runs once per language in testsupport::WalkLanguages. Each run loads that language's editor
// strings and fonts, then `walk` checks every window shown and collects its cuts for the single
// test below.
class EditorTextFit : public ::testing::TestWithParam<WalkLanguage> {
protected:
    // The editor state is reset before the strings are loaded, so no texts or settings carry over
    // from the previous language. The printer is rebuilt and set to PDF output before any window
    // opens.
    void SetUp() override
    {
        editortest::resetEditorState();
        editor::ModuleMain::LoadEditorStrings(GetParam().base);
        auto &st = editor::ModuleMain::state();
        st.LanguageCode = GetParam().code;
        PT::setUpFonts(st, PT::languageRow(GetParam().code));
        platform::resetProgramPrinter();
        platform::programPrinter().setOutputFormat(QPrinter::PdfFormat);
    }
    // Windows are unloaded first and released in one step afterwards. The grid state and the
    // printer are reset only once no window is left that uses them.
    void TearDown() override
    {
        editor::frmTrace().unload();
        editortest::unloadEditorWindows();
        editor::formComEdit().unload();
        editor::formPosEdit().unload();
        testsupport::releaseUnloadedWindows();
        editor::ModuleGrid::reset();
        platform::resetProgramPrinter();
    }

    // One main window is checked twice: once with the point grid chosen from its menu and once
    // with the parameter grid. That makes two of the ten windows counted at the end.
    void walkMainWindow()
    {
        editor::FormMain *form = editor::FormMain::Load();
        ASSERT_NE(form, nullptr);
        platform::showForm(form);
        testsupport::chooseMenu(form->menuBar(), form->mnuPrgWin);
        walk.check(QStringLiteral("FormMain, point grid"), form);
        testsupport::chooseMenu(form->menuBar(), form->mnuPrmWin);
        walk.check(QStringLiteral("FormMain, parameter grid"), form);
    }

    // The parameter dialog of an Any Type axis: every unit reads "pulse".
    void walkAnyTypeParameters()
    {
        common::ParamBlock params = unitstest::paramsOfType(0);
        params.value[common::ParamWord::ORG] = 7;  // homing to a stopper: the whole homing profile
        editor::ModuleData::state().DataSet.params = params;
        editor::FormComEdit *dialog = editor::formComEdit().get();
        dialog->ReadComParam();
        platform::showForm(dialog);
        // Confirms the dialog really shows the Any Type layout before its texts are judged.
        ASSERT_EQ(dialog->Text7[1]->text(), "pulse");
        walk.check(QStringLiteral("FormComEdit, Any Type"), dialog);
        dialog->hide();
    }

    void walkPreview()
    {
        editor::ModuleGrid::State &h = editor::ModuleGrid::state();
        h.PrintSourceGrid = editor::FormMain::Load()->PrgGrid;
        const int cols = h.PrintSourceGrid->Cols();
        // Every column gets the same share of the page width. For example, 5 columns give 0.2
        // each, and the shares sum to 1.
        h.ColumnWidthRatios = std::vector<float>(size_t(cols), 1.0f / float(cols));
        h.PrintHeaderText = QStringLiteral("Position Data");
        h.PrintFooterText = QStringLiteral(" ");
        auto preview = std::make_unique<editor::FormPreview>();
        preview->show();
        walk.check(QStringLiteral("FormPreview"), preview.get());
        // Declared after `preview`, so it is destroyed first while its parent still exists.
        editor::frmHeadFoot headFoot(preview.get());
        headFoot.setItem(h.PrintHeaderText);
        headFoot.show();
        walk.check(QStringLiteral("frmHeadFoot"), &headFoot);
    }

    testsupport::TextFitWalk walk;
    mainwintest::ProgramFolder folder;
    testsupport::BoxRecorder boxes;
};

TEST_P(EditorTextFit, EveryWindowShowsItsTextsWhole)
{
    editor::FormVKMLogo *splash = editor::formVKMLogo().get();
    platform::showForm(splash);
    walk.check(QStringLiteral("FormVKMLogo"), splash);
    splash->hide();

    walkMainWindow();
    for (const auto &[name, window] :
         std::initializer_list<std::pair<const char *, QWidget *>> {{"FormComSel", editor::formComSel().get()},
                                                                    {"FormComEdit", editor::formComEdit().get()},
                                                                    {"FormPosEdit", editor::formPosEdit().get()}}) {
        platform::showForm(window);
        walk.check(QString::fromLatin1(name), window);
        window->hide();
    }
    walkAnyTypeParameters();
    walkPreview();
    {
        // The recorder cancels the file dialog that opening the trace window brings up. It lives
        // only inside this block.
        testsupport::DialogRecorder files;
        files.cancel();
        editor::ShowTraceWindow();
    }
    walk.check(QStringLiteral("FrmTrace"), editor::frmTrace().get());

    // 1 splash + 2 main-window views + 3 dialogs + 1 Any Type dialog + 2 preview windows + 1 trace
    // window = 10.
    EXPECT_EQ(walk.windows(), 10);
    // On failure, the message prints every cut text that was found.
    EXPECT_TRUE(walk.cuts().empty()) << ::testing::PrintToString(walk.cuts());
}

// Each instance is named after its language's `name`, so a failure shows which language cut a
// text.
INSTANTIATE_TEST_SUITE_P(Languages, EditorTextFit, ::testing::ValuesIn(testsupport::WalkLanguages),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace

// A user's way through the File menu on real files: the editor started offline, an EEP file
// opened from a sub folder, edited and saved, the point grid exported and imported again in
// another notation, bad files refused, a save on a full disk, and a second start that
// remembers the data folder.
#include "tests/editor/MainWindowFixture.h"
#include "tests/platform/FileFault.h"
#include "tests/support/UserInput.h"
#include "editor/dialogs/FormComSel.h"
#include "editor/files/ModuleRegs.h"
#include "editor/transfer/FormMsg.h"
#include "common/EepFile.h"
#include "common/WordVocabulary.h"
#include "platform/core/Registry.h"
#include "platform/core/TextFile.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace common;
using editor::FormMain;
using testsupport::chooseEntry;
using testsupport::chooseMenu;
using testsupport::click;
using testsupport::clickCell;
using testsupport::clickToolbarButton;
using testsupport::DialogRecorder;
using testsupport::pressKey;
using testsupport::typeKeys;

constexpr int kOpenButton = 2, kSaveButton = 3;

class FilesScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(platform::registryFile());
        editortest::resetEditorState();
        platform::setApplicationTitle("VKM-4JR");
    }
    void TearDown() override
    {
        editortest::unloadEditorWindows();
        platform::setDecimalSeparator(".");
        QFile::remove(platform::registryFile());
    }

    // The main window loaded and the port dialog answered with "Offline".
    FormMain *startOffline()
    {
        FormMain *form = FormMain::Load();
        EXPECT_NE(form, nullptr);
        editor::FormComSel *ports = editor::formComSel().get();
        platform::showForm(ports);
        chooseEntry(ports->CmbPort, 0);
        click(ports->cmdOKbtn);
        EXPECT_TRUE(form->isVisible());
        return form;
    }
    static editor::ModuleData::State &data() { return editor::ModuleData::state(); }
    static QString caption(int n) { return editor::ModuleMain::caption(n); }
    // The failure boxes since the last look: the caption-428 ones counted.
    int invalidFormatBoxes()
    {
        int n = 0;
        for (const platform::MsgBoxCall &call : boxes.calls())
            n += call.text.startsWith(caption(428)) ? 1 : 0;
        boxes.clear();
        return n;
    }

    mainwintest::ProgramFolder program;
    QTemporaryDir work;
    testsupport::BoxRecorder boxes;
    DialogRecorder dialogs;
};

TEST_F(FilesScenario, OpenEditSaveExportImportAndStartAgain)
{
    FormMain *form = startOffline();
    ASSERT_NE(form, nullptr);

    // Open a file in a sub folder from the File menu.
    const QString folder = work.filePath("Axis Data");
    QDir().mkpath(folder);
    const QString opened = QDir(folder).filePath("Axis1.EEP");
    ASSERT_TRUE(QFile::copy(testsupport::fixture("eep/axis_points.eep"), opened));
    const ActuatorDataSet fromFile = *readEepFile(opened).data;
    dialogs.choose(opened);
    chooseMenu(form->menuBar(), form->mnuOpen);
    EXPECT_EQ(data().DataSet, fromFile);
    EXPECT_EQ(form->PrgGrid->TextMatrix(4, 1), "3039");  // point 3
    EXPECT_EQ(form->PrmGrid->TextMatrix(1, 1), "3FFFFFFF");
    EXPECT_EQ(form->Panel(1)->text(), opened);
    EXPECT_EQ(editor::ModuleRegs::DataFolder(), folder + "/");

    // Decimal, one cell edited, Save As from the toolbar: the file holds exactly that.
    chooseEntry(form->ComboHex, DisplayDecimal);
    clickCell(form->PrgGrid, 2, 3);  // point 1, INP
    typeKeys(QStringLiteral("-125"));
    pressKey(Qt::Key_Return);
    const QString saved = QDir(folder).filePath("Axis1-edited.eep");
    dialogs.choose(saved);
    clickToolbarButton(form->Toolbar1, form->ToolbarButton(kSaveButton));
    ActuatorDataSet edited = fromFile;
    edited.points[1].value[PointWord::INP] = -125;
    EXPECT_EQ(*readEepFile(saved).data, edited);
    EXPECT_EQ(testsupport::fileBytes(saved).count("\r\n"), kEepLineCount);
    EXPECT_EQ(form->Panel(1)->text(), saved);
    EXPECT_EQ(editor::ModuleRegs::DataFolder(), folder);

    // Export the point grid, switch to user units and import it: decimal again, no word changed.
    const QString csv = QDir(folder).filePath("points.csv");
    dialogs.choose(csv);
    chooseMenu(form->menuBar(), form->mnuCSVExport);
    chooseEntry(form->ComboHex, DisplayUser);
    ASSERT_EQ(form->PrmGrid->TextMatrix(0, 2), "u");
    dialogs.choose(csv);
    chooseMenu(form->menuBar(), form->mnuCSVImport);
    EXPECT_EQ(data().DisplayMode, DisplayDecimal);
    EXPECT_EQ(form->ComboHex->currentIndex(), DisplayDecimal);
    EXPECT_EQ(form->PrgGrid->TextMatrix(0, 14), "d");
    EXPECT_EQ(form->PrmGrid->TextMatrix(0, 2), "d");
    EXPECT_EQ(form->PrmGrid->TextMatrix(1, 1), QString::number(0x3FFFFFFF));
    EXPECT_EQ(form->TextIn->text(), form->PrgGrid->Text());
    EXPECT_EQ(data().DataSet, edited);
    EXPECT_EQ(invalidFormatBoxes(), 0);
    EXPECT_TRUE(boxes.calls().empty());

    // A broken file and a short one: caption 428, nothing changed.
    chooseEntry(form->ComboHex, DisplayHex);
    const auto shownTexts = [&] {
        QStringList texts;
        for (platform::FlexGrid *grid : {form->PrgGrid, form->PrmGrid})
            for (int r = 0; r < grid->Rows(); ++r)
                for (int c = 0; c < grid->Cols(); ++c)
                    texts << grid->TextMatrix(r, c);
        return texts;
    };
    const QStringList before = shownTexts();
    QStringList lines = *platform::readTextLines(csv);
    const QString broken = QDir(folder).filePath("broken.csv");
    const QString shortFile = QDir(folder).filePath("short.csv");
    ASSERT_TRUE(platform::writeTextLines(broken, QStringList(lines).replaceInStrings("240", "2x0")));
    ASSERT_TRUE(platform::writeTextLines(shortFile, lines.mid(0, 10)));
    for (const QString &bad : {broken, shortFile}) {
        dialogs.choose(bad);
        chooseMenu(form->menuBar(), form->mnuCSVImport);
    }
    EXPECT_EQ(invalidFormatBoxes(), 2);
    EXPECT_EQ(shownTexts(), before);
    EXPECT_EQ(data().DisplayMode, DisplayHex);
    EXPECT_EQ(data().DataSet, edited);

    // Save As over the saved file while writes fail as on a full disk.
    const QByteArray savedBytes = testsupport::fileBytes(saved);
    dialogs.choose(saved);
    boxes.answer(platform::vbYes);  // replace it
    {
        const testsupport::FileSizeLimit full(1000);
        chooseMenu(form->menuBar(), form->mnuSave);
    }
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_TRUE(boxes.calls()[0].text.endsWith("already exists.\nDo you want to replace it?"));
    EXPECT_TRUE(boxes.calls()[1].text.startsWith(saved + " could not be written."))
        << boxes.calls()[1].text.toStdString();
    EXPECT_EQ(testsupport::fileBytes(saved), savedBytes);
    EXPECT_EQ(form->Panel(1)->text(), saved);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 5);  // nothing left beside it
    boxes.clear();

    // A second start on the same home offers the remembered folder.
    editor::UnloadFormMain();
    editor::formComSel().unload();
    testsupport::releaseUnloadedWindows();
    form = startOffline();
    ASSERT_NE(form, nullptr);
    dialogs.cancel();
    clickToolbarButton(form->Toolbar1, form->ToolbarButton(kOpenButton));
    ASSERT_EQ(dialogs.calls().size(), 8u);
    EXPECT_EQ(dialogs.calls().back().folder, folder);
    EXPECT_EQ(data().DocumentPath, QDir(program.path()).filePath("data/new.eep"));
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(boxes.calls().empty());
}

}  // namespace

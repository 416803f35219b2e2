// The File menu's commands on the loaded main window: the folders and names the dialogs
// offer and remember, and what a failed or cancelled command leaves.
#include "tests/editor/MainWindowFixture.h"
#include "tests/platform/FileFault.h"
#include "tests/support/UserInput.h"
#include "editor/files/GridCsvFile.h"
#include "editor/files/ModuleRegs.h"
#include "common/EepFile.h"
#include "common/ProgramTexts.h"
#include "common/Translations.h"
#include "common/WordVocabulary.h"
#include "platform/widgets/FileDialog.h"
#include "platform/core/Registry.h"
#include "platform/core/TextFile.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace common;
using editor::ModuleRegs::DataFolder;
using platform::FlexGrid;
using testsupport::chooseEntry;
using testsupport::chooseMenu;

class FileCommandsTest : public mainwintest::MainWindowTest {
protected:
    void SetUp() override
    {
        // Without a registry file no remembered folder exists at startup, so dialogs start in the
        // data folder.
        QFile::remove(platform::registryFile());
        MainWindowTest::SetUp();
        showAfterPortDialog();
        // Boxes raised while starting up are dropped, so each test counts only its own.
        boxes.clear();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        // Removed again so a folder stored by this test does not reach the next one.
        QFile::remove(platform::registryFile());
    }

    QString inDir(const QString &relative) const
    {
        // Parent folders are created so a dialog answer can name a file in a folder that did not
        // exist before.
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        return path;
    }
    QString fixtureIn(const QString &relative) const
    {
        const QString path = inDir(relative);
        // Every copied file holds the same fixture: one axis's point set.
        QFile::copy(testsupport::fixture("eep/axis_points.eep"), path);
        return path;
    }
    QString dataFolder() const { return QDir(folder.path()).filePath("data"); }
    static bool remembered()
    {
        // True once any command has stored a folder under the editor's key.
        return platform::regQueryValue(platform::HKEY_CURRENT_USER, editor::ModuleRegs::ZelqoKey, "VKM_1A").has_value();
    }
    // Status-bar panel 1, which shows the document path.
    QString panel1() const { return form->Panel(1)->text(); }

    // Answers file dialogs with queued choices and records how each dialog was opened.
    testsupport::DialogRecorder dialogs;
    QTemporaryDir dir;
};

TEST_F(FileCommandsTest, OpenAndSaveAsRememberTheirFolders)
{
    // The first Open starts in the program's data folder.
    const QString opened = fixtureIn("Sub.Dir/Axis1.EEP");
    // Queued answer for the next file dialog.
    dialogs.choose(opened);
    chooseMenu(form->menuBar(), form->mnuOpen);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const platform::FileDialogCall &open = dialogs.calls()[0];
    EXPECT_EQ(open.kind, platform::FileDialogKind::Open);
    // With no remembered folder, Open starts in the program's data folder.
    EXPECT_EQ(open.folder, dataFolder());
    EXPECT_EQ(open.filters, QStringList {"EEP files (*.eep)"});
    EXPECT_EQ(open.flags, platform::cdlOFNHideReadOnly);
    EXPECT_EQ(data().DataSet, *readEepFile(opened).data);
    EXPECT_EQ(data().DocumentPath, opened);
    EXPECT_EQ(panel1(), opened);
    // The entry box shows the current cell, point 0's first value.
    EXPECT_EQ(form->TextIn->text(), form->PrgGrid->TextMatrix(1, 1));
    // Open keeps the folder with its separator, case as it is.
    EXPECT_EQ(DataFolder(), dir.filePath("Sub.Dir/"));

    // Save As keeps it without; a name typed without extension is used as typed.
    const QString saved = inDir("Out/Axis1");
    dialogs.choose(saved);
    chooseMenu(form->menuBar(), form->mnuSave);
    const platform::FileDialogCall &save = dialogs.calls()[1];
    EXPECT_EQ(save.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(save.flags, platform::cdlOFNHideReadOnly | platform::cdlOFNOverwritePrompt);
    // Save As remembers its folder without a trailing separator, unlike Open.
    EXPECT_EQ(DataFolder(), dir.filePath("Out"));
    EXPECT_EQ(data().DocumentPath, saved);
    EXPECT_EQ(panel1(), saved);
    const EepReadResult written = readEepFile(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written.data, data().DataSet);
    // The title line uses the name as typed, with no extension added.
    EXPECT_EQ(platform::readTextLines(saved)->first(), ";*********  Axis1  *********");
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(FileCommandsTest, CsvDialogsStartWithTheCsvNameNeverTheRememberedFolder)
{
    // A folder is stored first, to show that the CSV dialogs ignore it.
    editor::ModuleRegs::StoreDataFolder(dir.path());
    const QString csv = inDir("exports/points.csv");
    dialogs.choose(csv);
    chooseMenu(form->menuBar(), form->mnuCSVExport);
    dialogs.choose(csv);
    chooseMenu(form->menuBar(), form->mnuCSVImport);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    const platform::FileDialogCall &exportCall = dialogs.calls()[0];
    EXPECT_EQ(exportCall.kind, platform::FileDialogKind::Save);
    // Export starts in the data folder with the CSV name made for the new document.
    EXPECT_EQ(exportCall.folder, dataFolder());
    EXPECT_EQ(exportCall.fileName, "new.csv");
    EXPECT_TRUE(exportCall.filters.isEmpty());
    EXPECT_EQ(exportCall.flags, platform::cdlOFNHideReadOnly | platform::cdlOFNOverwritePrompt);
    const platform::FileDialogCall &importCall = dialogs.calls()[1];
    EXPECT_EQ(importCall.kind, platform::FileDialogKind::Open);
    // Import starts where the export wrote and offers that file's name.
    EXPECT_EQ(importCall.folder, QFileInfo(csv).path());
    EXPECT_EQ(importCall.fileName, "points.csv");
    EXPECT_EQ(importCall.flags, platform::cdlOFNHideReadOnly);
    EXPECT_EQ(data().CsvPath, csv);
    // The CSV commands leave the remembered folder as it was.
    EXPECT_EQ(DataFolder(), dir.path());
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(FileCommandsTest, CancelChangesNothing)
{
    const editor::ModuleData::State before = data();
    // Each dialog is cancelled, and chooseMenu returns after each command.
    for (QAction *command : {form->mnuOpen, form->mnuSave, form->mnuCSVExport, form->mnuCSVImport}) {
        dialogs.cancel();
        chooseMenu(form->menuBar(), command);
    }
    EXPECT_EQ(dialogs.calls().size(), 4u);
    EXPECT_EQ(data().DataSet, before.DataSet);
    EXPECT_EQ(data().DocumentPath, before.DocumentPath);
    EXPECT_EQ(data().CsvPath, before.CsvPath);
    // No command stored a folder.
    EXPECT_FALSE(remembered());
    EXPECT_TRUE(boxes.calls().empty());
    // Nothing was exported into the data folder.
    EXPECT_TRUE(QDir(dataFolder()).isEmpty());
}

TEST_F(FileCommandsTest, AFileThatCannotBeOpenedChangesNothing)
{
    const QString bad = inDir("bad.eep");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Far too short to be an EEP file.
    file.write(";too short\r\n");
    file.close();
    const editor::ModuleData::State before = data();
    const QString shown = form->PrgGrid->TextMatrix(4, 1);
    for (const QString &path : {bad, dir.filePath("missing.eep")}) {
        dialogs.choose(path);
        chooseMenu(form->menuBar(), form->mnuOpen);
    }
    ASSERT_EQ(boxes.calls().size(), 2u);
    // Message 428 is followed by the file's path on its own line, and then by the reason.
    EXPECT_TRUE(boxes.calls()[0].text.startsWith(caption(428) + "\n\n" + bad + "\n"))
        << boxes.calls()[0].text.toStdString();
    EXPECT_TRUE(boxes.calls()[1].text.contains("missing.eep"));
    EXPECT_EQ(data().DataSet, before.DataSet);
    EXPECT_EQ(data().DocumentPath, before.DocumentPath);
    // The status bar still shows the previous path, in native separators.
    EXPECT_EQ(panel1(), QDir::toNativeSeparators(before.DocumentPath));
    EXPECT_EQ(form->PrgGrid->TextMatrix(4, 1), shown);
    // The point grid stays in front.
    EXPECT_TRUE(platform::shownFlag(form->PrgGrid));
    EXPECT_FALSE(remembered());
}

TEST_F(FileCommandsTest, SaveAsAndExportStopAtACellThatCannotBeRead)
{
    form->PrmGrid->setTextMatrix(3, 1, "xyz");  // hidden behind the point grid
    const QString eep = inDir("never.eep");
    dialogs.choose(eep);
    chooseMenu(form->menuBar(), form->mnuSave);
    // Save As reads both grids before writing, and the unreadable cell stops it.
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, "Setting error");
    EXPECT_TRUE(boxes.calls()[0].text.contains("\"xyz\""));
    EXPECT_TRUE(platform::shownFlag(form->PrmGrid));  // the cell is shown
    // The cursor moves to the row of the bad cell.
    EXPECT_EQ(form->PrmGrid->Row(), 3);
    EXPECT_FALSE(QFile::exists(eep));
    // `loaded` is the data set the fixture loaded; nothing replaced it.
    EXPECT_EQ(data().DataSet, loaded);

    const QString csv = inDir("never.csv");
    dialogs.choose(csv);
    chooseMenu(form->menuBar(), form->mnuCSVExport);
    // Export stops at the same cell and raises a second box.
    EXPECT_EQ(boxes.calls().size(), 2u);
    EXPECT_FALSE(QFile::exists(csv));
    EXPECT_FALSE(remembered());
}

TEST_F(FileCommandsTest, ImportTakesTheFileNotationAndKeepsTheOtherGridsEdits)
{
    const QString csv = inDir("points.csv");
    dialogs.choose(csv);
    chooseMenu(form->menuBar(), form->mnuCSVExport);  // hexadecimal
    chooseEntry(form->ComboHex, DisplayDecimal);
    // 1234 typed in decimal.
    form->PrmGrid->setTextMatrix(1, 1, "1234");  // an edit not yet read back
    dialogs.choose(csv);
    chooseMenu(form->menuBar(), form->mnuCSVImport);
    EXPECT_EQ(data().DisplayMode, DisplayHex);
    EXPECT_EQ(form->ComboHex->currentIndex(), DisplayHex);
    // 1234 is 0x4D2: the import switched both grids back to hexadecimal, and the edit had been
    // read beforehand.
    EXPECT_EQ(form->PrmGrid->TextMatrix(1, 1), "4D2");
    EXPECT_EQ(form->PrmGrid->TextMatrix(0, 2), "h");
    ActuatorDataSet expected = loaded;
    // The parameter edit survives the import, which replaced only the point grid's values.
    expected.params.value[0] = 1234;
    EXPECT_EQ(data().DataSet, expected);
    // Both grids are enabled again once the import is over.
    EXPECT_TRUE(form->PrgGrid->isEnabled() && form->PrmGrid->isEnabled());
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(FileCommandsTest, AnImportThatCannotBeReadChangesNothing)
{
    const QString csv = inDir("points.csv");
    chooseEntry(form->ComboHex, DisplayDecimal);
    // Saved in decimal, so point 1's PCMD appears in the file as "8000".
    ASSERT_TRUE(editor::GridCsvFile::SaveGridToCsv(csv, *form->PrgGrid));
    QStringList lines = *platform::readTextLines(csv);
    lines[2].replace(QStringLiteral("1,8000,"), QStringLiteral("1,zz,"));  // point 1, PCMD
    ASSERT_TRUE(platform::writeTextLines(csv, lines));
    // Back to hexadecimal before importing, so a refused import must leave hexadecimal texts
    // behind.
    chooseEntry(form->ComboHex, DisplayHex);
    const auto texts = editor::GridCsvFile::gridTexts(*form->PrgGrid);

    dialogs.choose(csv);
    chooseMenu(form->menuBar(), form->mnuCSVImport);
    ASSERT_EQ(boxes.calls().size(), 1u);
    // The refused field is named by its 1-based line and field.
    EXPECT_EQ(boxes.calls()[0].text, caption(428) + "\n\n" + csv + "\nLine 3, field 2: \"zz\" (Type mismatch)");

    // A cell of the other grid that cannot be read is named as the grids name it.
    lines[2].replace(QStringLiteral("1,zz,"), QStringLiteral("1,8000,"));
    ASSERT_TRUE(platform::writeTextLines(csv, lines));
    form->PrmGrid->setTextMatrix(2, 1, "-");
    dialogs.choose(csv);
    chooseMenu(form->menuBar(), form->mnuCSVImport);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].title, "Setting error");
    EXPECT_TRUE(platform::shownFlag(form->PrmGrid));

    // Neither refusal changed the notation, the data or the point grid's texts.
    EXPECT_EQ(data().DisplayMode, DisplayHex);
    EXPECT_EQ(form->ComboHex->currentIndex(), DisplayHex);
    EXPECT_EQ(data().DataSet, loaded);
    EXPECT_EQ(editor::GridCsvFile::gridTexts(*form->PrgGrid), texts);
    EXPECT_TRUE(form->PrgGrid->isEnabled() && form->PrmGrid->isEnabled());
}

// A value written with the other decimal separator than the one in force is refused as the
// grids refuse it, naming the separator in force, whether "." or the comma (-I); a
// hexadecimal file has no separator to name. A file with the separator in force imports.
TEST_F(FileCommandsTest, AnImportedValueWithTheOtherSeparatorIsRefusedNamingTheOneInForce)
{
    const struct {
        const char *inForce;
        DisplayMode notation;
        const char *refused, *reason, *taken;
    } cases[] = {
        {".", DisplayUser, "7,25", "Type mismatch, the decimal separator is \".\"", "7.25"},
        {",", DisplayUser, "7.25", "Type mismatch, the decimal separator is \",\"", "3,5"},
        {",", DisplayDecimal, "7.25", "Type mismatch, the decimal separator is \",\"", "9,75"},
        {".", DisplayHex, "7,25", "Type mismatch", "1F"},
    };
    const QString csv = inDir("points.csv");
    for (const auto &c : cases) {
        // Each case's failures are labelled with its separator and notation.
        SCOPED_TRACE(testing::Message() << c.inForce << " " << c.notation);
        chooseEntry(form->ComboHex, DisplayHex);  // the grids' texts made anew with the separator
        // The program language is chosen to match the separator in force.
        editor::ModuleMain::state().LanguageCode =
            c.inForce == QStringLiteral(",") ? ProgramTexts::LangDecimalComma : ProgramTexts::LangEnglish;
        ASSERT_TRUE(platform::setDecimalSeparator(QString::fromLatin1(c.inForce)));
        chooseEntry(form->ComboHex, c.notation);
        const ActuatorDataSet before = data().DataSet;
        editor::GridCsvFile::Rows rows = editor::GridCsvFile::gridTexts(*form->PrgGrid);
        rows[2][1] = QString::fromLatin1(c.refused);  // point 1, PCMD
        ASSERT_TRUE(platform::writeTextLines(csv, editor::CsvFormat::csvLines(rows)));

        boxes.clear();
        dialogs.choose(csv);
        chooseMenu(form->menuBar(), form->mnuCSVImport);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text,
                  caption(428) + "\n\n" + csv + "\nLine 3, field 2: \"" + c.refused + "\" (" + c.reason + ")");
        EXPECT_EQ(data().DataSet, before);

        // A value written with the separator in force imports and is shown as written.
        rows[2][1] = QString::fromLatin1(c.taken);
        ASSERT_TRUE(platform::writeTextLines(csv, editor::CsvFormat::csvLines(rows)));
        boxes.clear();
        dialogs.choose(csv);
        chooseMenu(form->menuBar(), form->mnuCSVImport);
        EXPECT_TRUE(boxes.calls().empty());
        EXPECT_EQ(form->PrgGrid->TextMatrix(2, 1), QString::fromLatin1(c.taken));
        // The accepted value really changes point 1's PCMD.
        EXPECT_NE(data().DataSet.points[1].value[PointWord::PCMD], before.points[1].value[PointWord::PCMD]);
    }
}

// The line that says why a file does not fit the grid is in the program's language.
TEST_F(FileCommandsTest, AnImportOfTheWrongShapeSaysWhyInTheProgramsLanguage)
{
    // A heading row plus 16 points by 15 columns; the message states both numbers.
    ASSERT_EQ(form->PrgGrid->Rows(), 17);
    ASSERT_EQ(form->PrgGrid->Cols(), 15);
    const QString csv = inDir("two_lines.csv");
    ASSERT_TRUE(platform::writeTextLines(csv, {"a,b", "c,d"}));
    const std::pair<int32_t, QString> cases[] = {
        {ProgramTexts::EnglishBase, "17 lines of 15 fields expected, the file has 2 lines"},
        {ProgramTexts::JapaneseBase, "15 項目の行が 17 行必要ですが、ファイルは 2 行です"},
        {ProgramTexts::ChineseBase, "应为 17 行、每行 15 个字段，文件有 2 行"},
    };
    for (const auto &[base, why] : cases) {
        // Both the editor strings and the translations are switched for each language.
        editor::ModuleMain::LoadEditorStrings(base);
        Translations::install(base);
        boxes.clear();
        dialogs.choose(csv);
        chooseMenu(form->menuBar(), form->mnuCSVImport);
        ASSERT_EQ(boxes.calls().size(), 1u) << base;
        EXPECT_EQ(boxes.calls()[0].text, caption(428) + "\n\n" + csv + "\n" + why) << base;
    }
    // English is restored so later tests see English messages.
    Translations::install(ProgramTexts::EnglishBase);
    editor::ModuleMain::LoadEditorStrings(ProgramTexts::EnglishBase);
    EXPECT_EQ(data().DataSet, loaded);
}

TEST_F(FileCommandsTest, OpenAndImportOfAFifoAnswerAtOnceAndTheWindowGoesOn)
{
    // A fifo that nobody writes to, chosen from the menu: the command refuses it at once,
    // names it, changes nothing, and the window takes the next command.
    const auto texts = editor::GridCsvFile::gridTexts(*form->PrgGrid);
    struct Command {
        QAction *item;
        QString fifo;
        QString ending;  // how the message ends: the failure and its reason as one text
    };
    // The reason's first letter sits in each ending, because one message starts it in upper case
    // and the other in lower case.
    const QString fifoReason = "t is a fifo (named pipe), not a regular file.";
    const Command commands[] = {
        {form->mnuOpen, inDir("pipe.eep"), " cannot be opened. I" + fifoReason},
        {form->mnuCSVImport, inDir("pipe.csv"), " could not be read.\n\nPath/File access error: i" + fifoReason},
    };
    for (const Command &command : commands) {
        const std::string name = command.item->text().toStdString();
        ASSERT_TRUE(testsupport::makeNotAFile(testsupport::NotAFile::Fifo, command.fifo));
        boxes.clear();
        dialogs.choose(command.fifo);
        // waitedOnFifo is true if the command blocked reading the fifo; it must answer at once
        // instead.
        EXPECT_FALSE(testsupport::waitedOnFifo(command.fifo, [&] { chooseMenu(form->menuBar(), command.item); }))
            << name << ": waited on the fifo";
        ASSERT_EQ(boxes.calls().size(), 1u) << name;
        EXPECT_TRUE(boxes.calls()[0].text.contains(command.fifo)) << boxes.calls()[0].text.toStdString();
        EXPECT_TRUE(boxes.calls()[0].text.endsWith(command.ending)) << boxes.calls()[0].text.toStdString();
        EXPECT_EQ(data().DataSet, loaded);
        EXPECT_EQ(editor::GridCsvFile::gridTexts(*form->PrgGrid), texts);
        EXPECT_TRUE(form->PrgGrid->isEnabled() && form->PrmGrid->isEnabled());
    }
    const QString good = fixtureIn("good.eep");
    dialogs.choose(good);
    chooseMenu(form->menuBar(), form->mnuOpen);
    // Every queued dialog answer was used, and the Open of a good file after the fifos works.
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(data().DocumentPath, good);
    EXPECT_EQ(data().DataSet, *readEepFile(good).data);
}

TEST_F(FileCommandsTest, OpenReportsDataItCannotInterpretOnce)
{
    ActuatorDataSet unleaded = loaded;
    unleaded.params.value[kActuatorTypeWord] = 7;  // a linear type ...
    unleaded.extParam = 0;                         // ... without its lead
    const QString path = inDir("unleaded.eep");
    ASSERT_TRUE(writeEepFile(path, unleaded, editorEepStyle("unleaded")));
    dialogs.choose(path);
    chooseMenu(form->menuBar(), form->mnuOpen);
    // Exactly one box, message 160, for data that cannot be interpreted.
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, editor::ModuleMain::state().Messages[160]);
    // The data is still loaded as written, and its path is shown.
    EXPECT_EQ(data().DataSet, unleaded);
    EXPECT_EQ(panel1(), path);
}

// A byte word beyond its byte (from a file or an actuator) is kept as long as its cell is
// not edited, but its text does not import; the export says so and writes nothing.
TEST_F(FileCommandsTest, ExportWritesOnlyFilesThatImportAgain)
{
    ActuatorDataSet wide = loaded;
    // An FLGP value wider than its one byte.
    wide.points[0].value[PointWord::FLGP] = static_cast<int32_t>(0xFEFE4110);
    const QString eep = inDir("wide.eep");
    ASSERT_TRUE(writeEepFile(eep, wide, editorEepStyle("wide")));
    dialogs.choose(eep);
    chooseMenu(form->menuBar(), form->mnuOpen);
    ASSERT_TRUE(boxes.calls().empty());
    constexpr int FlgpCol = 2;
    // The grid shows the whole value in hexadecimal.
    ASSERT_EQ(form->PrgGrid->TextMatrix(1, FlgpCol), "FEFE4110");

    const QString csv = inDir("points.csv");
    dialogs.choose(csv);
    chooseMenu(form->menuBar(), form->mnuCSVExport);
    ASSERT_EQ(boxes.calls().size(), 1u);
    // Export refuses that text with Overflow and quotes it.
    EXPECT_TRUE(boxes.calls()[0].text.endsWith(": \"FEFE4110\" (Overflow)")) << boxes.calls()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(csv));
    // The cursor moves to the cell that cannot be written.
    EXPECT_EQ(form->PrgGrid->Row(), 1);
    EXPECT_EQ(form->PrgGrid->Col(), FlgpCol);
    EXPECT_EQ(data().DataSet, wide);

    // Once the user has typed a byte into the cell, the export writes and the import takes
    // the file back.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form, testsupport::kStateWaitMs));
    testsupport::typeKeys(QStringLiteral("10"));
    testsupport::pressKey(Qt::Key_Return);
    ASSERT_EQ(form->PrgGrid->TextMatrix(1, FlgpCol), "10");
    dialogs.choose(csv);
    chooseMenu(form->menuBar(), form->mnuCSVExport);
    ASSERT_TRUE(QFile::exists(csv));
    dialogs.choose(csv);
    chooseMenu(form->menuBar(), form->mnuCSVImport);
    // No new box: both the export and the import succeeded.
    EXPECT_EQ(boxes.calls().size(), 1u);
    // "10" is read as the hexadecimal byte 0x10.
    EXPECT_EQ(data().DataSet.points[0].value[PointWord::FLGP], 0x10);
}

TEST_F(FileCommandsTest, AnOpenWithAHugeRegistryStartsInTheDataFolder)
{
    // A sparse file is huge in size but takes almost no disk.
    ASSERT_TRUE(testsupport::makeSparseFile(QFile::encodeName(platform::registryFile()).constData(),
                                            testsupport::kHugeFileBytes));
    // The memory growth while Open looks up its folder must stay below a bound, which fails if the
    // whole registry file is loaded.
    const long grown = testsupport::peakMemoryGrowthMiB([&] {
        dialogs.cancel();
        chooseMenu(form->menuBar(), form->mnuOpen);
    });
    ASSERT_EQ(dialogs.calls().size(), 1u);
    // The oversized registry gives no folder, so Open starts in the data folder.
    EXPECT_EQ(dialogs.calls()[0].folder, dataFolder());
    EXPECT_LT(grown, testsupport::kBoundedReadMiB);
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(FileCommandsTest, ASaveAsThatIsRefusedNamesTheSystemsReason)
{
    const QString saved = fixtureIn("ReadOnly/Axis1.eep");
    const QByteArray before = testsupport::fileBytes(saved);
    const QString folder = QFileInfo(saved).path();
    // Read-only by its permissions, even for the superuser.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    dialogs.choose(saved);
    // Yes answers the overwrite prompt, the first box.
    boxes.answer(platform::vbYes);  // replace it
    chooseMenu(form->menuBar(), form->mnuSave);
    // Permissions are restored before any check, so a failing assertion cannot leave a folder the
    // temporary dir cannot remove.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].text,
              saved + " could not be written.\n\n" + QString::fromLocal8Bit(std::strerror(EACCES)));
    // The refused save left the file's bytes untouched.
    EXPECT_EQ(testsupport::fileBytes(saved), before);
    EXPECT_FALSE(remembered());
}

TEST_F(FileCommandsTest, FileContentInAMessageShowsItsControlCharacters)
{
    const QString csv = inDir("points.csv");
    ASSERT_TRUE(editor::GridCsvFile::SaveGridToCsv(csv, *form->PrgGrid));
    QByteArray bytes = testsupport::fileBytes(csv);
    // Adding 4 skips "\r\n1," to reach the first value on point 1's line.
    const qsizetype cell = bytes.indexOf("\r\n1,") + 4;  // point 1, first value
    // The length 6 is given so the embedded NUL is kept rather than ending the string.
    bytes.replace(cell, bytes.indexOf(',', cell) - cell, QByteArray("08:\0\x01z", 6));
    ASSERT_TRUE(testsupport::writeFileBytes(csv, bytes));

    dialogs.choose(csv);
    chooseMenu(form->menuBar(), form->mnuCSVImport);
    ASSERT_EQ(boxes.calls().size(), 1u);
    // The NUL and the 0x01 byte appear escaped as \0 and \x01 in the message.
    EXPECT_TRUE(boxes.calls()[0].text.endsWith("Line 3, field 2: \"08:\\0\\x01z\" (Type mismatch)"))
        << boxes.calls()[0].text.toStdString();
}

}  // namespace

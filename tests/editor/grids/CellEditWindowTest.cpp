// The main window's in-place editing, copy and paste, driven with mouse and keys as a user
// drives them, against the simulated library: COM1 with axis 0, uploaded at the port
// dialog's OK.
#include "tests/editor/ScenarioStart.h"
#include "tests/editor/TransferFixture.h"
#include "tests/support/UserInput.h"
#include "editor/FormMain.h"
#include "editor/dialogs/FormComEdit.h"
#include "editor/dialogs/FormComSel.h"
#include "editor/dialogs/FormPosEdit.h"
#include "editor/dialogs/FormVKMLogo.h"
#include "editor/grids/ModuleGrid.h"
#include "editor/transfer/FormMsg.h"
#include "common/Tables.h"
#include "common/WordVocabulary.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/Forms.h"
#include "platform/core/Locale.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace transfertest;
using editor::FormMain;
using platform::FlexGrid;
using testsupport::chooseEntry;
using testsupport::chooseMenu;
using testsupport::choosePopupEntry;
using testsupport::clickAt;
using testsupport::clickCell;
using testsupport::doubleClickCell;
using testsupport::moveOnGrid;
using testsupport::pressKey;
using testsupport::typeKeys;

namespace {

constexpr int Pcmd = 1, Vcmd = 4, Acmd = 5, Flgp = 2, Stim = 11;  // point grid columns
constexpr int PointB = 12;                                        // point grid row
constexpr const char *kAxis0Bus = "baud 0\nport COM1\naxis 0 type 7\n";

int pointWord(int col)
{
    return common::pointGridWords()[size_t(col - 1)].word;
}

QPoint centre(const FlexGrid *grid, int row, int col)
{
    return grid->cellRect(row, col).center();
}

// 7.25 typed into a position, a speed and a time cell of point B, the "." on the main
// keyboard or the keypad, and the word it stands for on axis 0 (2 mm, 800 pulses a turn).
struct TypedDecimal {
    int col;
    bool keypadPoint;
    int32_t word;
};
constexpr TypedDecimal kTypedDecimals[] = {{Pcmd, false, 2900}, {Vcmd, true, 1088}, {Stim, false, 725}};

class CellEditTest : public editortest::ScenarioTest {
protected:
    CellEditTest() : ScenarioTest(kAxis0Bus) { }
    void SetUp() override
    {
        ScenarioTest::SetUp();
        ASSERT_TRUE(testsupport::activateWindowOf(main));
        ASSERT_EQ(QApplication::activeWindow(), main);
        points = main->PrgGrid;
        params = main->PrmGrid;
        uploaded = editor::ModuleData::state().DataSet;
    }
    void TearDown() override
    {
        ScenarioTest::TearDown();
        platform::setDecimalSeparator(QStringLiteral("."));
    }

    bool editorShown() const { return platform::shownFlag(main->TextIn); }
    // The editor lies over the cell, as wide as it.
    void expectEditorOver(FlexGrid *grid, int row, int col) const
    {
        const QRect cell = grid->cellRect(row, col).translated(grid->geometry().topLeft());
        EXPECT_EQ(main->TextIn->geometry().topLeft(), cell.topLeft());
        EXPECT_EQ(main->TextIn->width(), cell.width());
    }
    bool gridHasFocus(FlexGrid *grid) const { return grid->isAncestorOf(QApplication::focusWidget()); }
    QStringList headings() const
    {
        QStringList texts;
        for (int c = 0; c < points->Cols(); ++c)
            texts << points->TextMatrix(0, c);
        return texts;
    }
    common::ActuatorDataSet gridWords() const
    {
        common::ActuatorDataSet words = editor::ModuleData::state().DataSet;
        EXPECT_FALSE(editor::ModuleGrid::ReadGrids(*points, *params, words));
        return words;
    }
    // A second click on the cell shows the editor; the keys replace its text; Enter stores it.
    void typeIntoCell(int row, int col, const QString &keys, bool keypadPoint = false)
    {
        clickCell(points, row, col);
        clickCell(points, row, col);
        ASSERT_TRUE(editorShown());
        typeKeys(keys, keypadPoint);
        pressKey(Qt::Key_Return);
    }
    void download(testsupport::BoxRecorder &boxes)
    {
        boxes.clear();
        chooseMenu(main->menuBar(), main->mnuDownload);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, "Download was completed.");
    }

    FlexGrid *points = nullptr;
    FlexGrid *params = nullptr;
    common::ActuatorDataSet uploaded;
};

TEST_F(CellEditTest, EditCopyPasteAndDownloadTheWordsTheGridsShow)
{
    testsupport::BoxRecorder boxes;

    // A second click on point 2's VCMD shows the editor over it; typing replaces the text;
    // Enter stores it, moves down and hides the editor.
    clickCell(points, 3, Vcmd);
    EXPECT_FALSE(editorShown());
    clickCell(points, 3, Vcmd);
    ASSERT_TRUE(editorShown());
    expectEditorOver(points, 3, Vcmd);
    EXPECT_EQ(main->TextIn->text(), points->TextMatrix(3, Vcmd));
    EXPECT_TRUE(gridHasFocus(points));
    typeKeys(QStringLiteral("7d0"));
    EXPECT_EQ(main->TextIn->text(), QStringLiteral("7D0"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(points->TextMatrix(3, Vcmd), QStringLiteral("7D0"));
    EXPECT_EQ(points->Row(), 4);
    EXPECT_FALSE(editorShown());
    EXPECT_TRUE(gridHasFocus(points));

    // Esc drops a typed text.
    const QString point3 = points->TextMatrix(4, Vcmd);
    typeKeys(QStringLiteral("55"));
    EXPECT_TRUE(editorShown());
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(points->TextMatrix(4, Vcmd), point3);
    EXPECT_EQ(main->TextIn->text(), point3);
    EXPECT_FALSE(editorShown());

    // On the parameter grid Enter moves the shown editor down with the cursor.
    chooseMenu(main->menuBar(), main->mnuPrmWin);
    clickCell(params, 3, 1);
    clickCell(params, 3, 1);
    ASSERT_TRUE(editorShown());
    pressKey(Qt::Key_Return);
    EXPECT_EQ(params->Row(), 4);
    EXPECT_TRUE(editorShown());
    expectEditorOver(params, 4, 1);
    EXPECT_EQ(main->TextIn->text(), params->TextMatrix(4, 1));
    EXPECT_TRUE(gridHasFocus(params));
    pressKey(Qt::Key_Escape);
    chooseMenu(main->menuBar(), main->mnuPrgWin);

    // A 2 x 2 block (VCMD and ACMD of points 0 and 1) pasted on point 5.
    clickCell(points, 1, Vcmd);
    clickAt(points, centre(points, 2, Acmd), Qt::LeftButton, Qt::ShiftModifier);
    chooseMenu(main->menuBar(), main->mnuCopy);
    const QStringList block = {points->TextMatrix(1, Vcmd), points->TextMatrix(1, Acmd), points->TextMatrix(2, Vcmd),
                               points->TextMatrix(2, Acmd)};
    EXPECT_EQ(editor::ModuleMain::state().PointCopyBuffer, "0,1, 4,2, 2," + block.join(u',') + u',');
    clickCell(points, 6, Vcmd);
    chooseMenu(main->menuBar(), main->mnuPaste);
    EXPECT_EQ(QStringList({points->TextMatrix(6, Vcmd), points->TextMatrix(6, Acmd), points->TextMatrix(7, Vcmd),
                           points->TextMatrix(7, Acmd)}),
              block);
    EXPECT_EQ(main->TextIn->text(), block[0]);

    // Into another column: message 436, nothing written.
    clickCell(points, 6, Acmd);
    const QString acmd5 = points->TextMatrix(6, Acmd), vcmd5 = points->TextMatrix(6, Vcmd);
    boxes.clear();
    chooseMenu(main->menuBar(), main->mnuPaste);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "It can't paste, because data type is mismatch");
    EXPECT_EQ(boxes.calls()[0].style, platform::vbExclamation);
    EXPECT_EQ(boxes.calls()[0].title, "VKM-4JR");
    EXPECT_EQ(points->TextMatrix(6, Acmd), acmd5);
    EXPECT_EQ(points->TextMatrix(6, Vcmd), vcmd5);

    // A right click on a heading, and one right of the last heading, open the popup without
    // making a heading current: Paste and a typed digit go to the current data cell.
    const QStringList before = headings();
    clickCell(points, 10, Vcmd);
    const QPoint rightOfLast(points->cellRect(0, 13).right() + 4, centre(points, 0, 13).y());
    ASSERT_LT(rightOfLast.x(), points->width() - 4);
    int row = 10;
    for (QPoint at : {centre(points, 0, Vcmd), rightOfLast}) {
        clickAt(points, at, Qt::RightButton);
        ASSERT_TRUE(main->mnuPopUp->isVisible());
        EXPECT_EQ(points->MouseRow(), 0);
        EXPECT_EQ(points->Row(), row);
        EXPECT_EQ(points->Col(), Vcmd);
        choosePopupEntry(main->mnuPopUp, main->mnuPopPaste);
        typeKeys(QString::number(row));
        pressKey(Qt::Key_Return);
        EXPECT_EQ(points->TextMatrix(row, Vcmd), QString::number(row));
        ++row;
    }
    EXPECT_EQ(points->MouseCol(), editor::ModuleGrid::PointMarkerCol);
    EXPECT_EQ(headings(), before);
    EXPECT_EQ(points->TextMatrix(0, editor::ModuleGrid::PointMarkerCol), QStringLiteral("h"));

    // A notation switch under the shown editor: it takes the new text, and a click inside it
    // stores that text, so the word stays. The copied block is of the old notation.
    clickCell(points, 8, Vcmd);
    clickCell(points, 8, Vcmd);
    typeKeys(QStringLiteral("64"));
    pressKey(Qt::Key_Return);
    clickCell(points, 8, Vcmd);  // the cell of the previous click: shown at once
    ASSERT_TRUE(editorShown());
    chooseEntry(main->ComboHex, common::DisplayDecimal);
    EXPECT_EQ(points->TextMatrix(8, Vcmd), QStringLiteral("100"));
    EXPECT_EQ(main->TextIn->text(), QStringLiteral("100"));
    testsupport::click(main->TextIn);
    EXPECT_EQ(points->TextMatrix(8, Vcmd), QStringLiteral("100"));
    EXPECT_TRUE(gridHasFocus(points));
    EXPECT_TRUE(editorShown());
    boxes.clear();
    clickCell(points, 6, Vcmd);
    chooseMenu(main->menuBar(), main->mnuPaste);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "It can't paste, because data type is mismatch");

    // The actuator takes exactly the words the grids show; point 5 those of point 0.
    const common::ActuatorDataSet shown = gridWords();
    EXPECT_EQ(shown.points[7].value[size_t(pointWord(Vcmd))], 100);
    download(boxes);
    const SimAxisState axis = axisState("COM1", 0);
    for (size_t p = 0; p < 16; ++p)
        for (size_t w = 0; w < 32; ++w)
            EXPECT_EQ(axis.points[p][w], shown.points[p].value[w]) << p << "/" << w;
    for (size_t w = 0; w < 32; ++w)
        EXPECT_EQ(axis.params[w], shown.params.value[w]) << w;
    for (int col : {Vcmd, Acmd}) {
        const auto w = size_t(pointWord(col));
        EXPECT_EQ(axis.points[5][w], uploaded.points[0].value[w]);
        EXPECT_EQ(axis.points[6][w], uploaded.points[1].value[w]);
    }
    EXPECT_EQ(axis.points[2][size_t(pointWord(Vcmd))], 0x7D0);
}

// With "." in force, a "." typed in a user-unit cell is the decimal point.
TEST_F(CellEditTest, ADotTypedInUserUnitsIsTheDecimalPoint)
{
    chooseEntry(main->ComboHex, common::DisplayUser);
    for (const TypedDecimal &c : kTypedDecimals) {
        typeIntoCell(PointB, c.col, QStringLiteral("7.25"), c.keypadPoint);
        EXPECT_EQ(points->TextMatrix(PointB, c.col), QStringLiteral("7.25")) << c.col;
    }
    testsupport::BoxRecorder boxes;
    download(boxes);
    for (const TypedDecimal &c : kTypedDecimals)
        EXPECT_EQ(axisState("COM1", 0).points[11][size_t(pointWord(c.col))], c.word) << c.col;
}

// With the comma in force (the editor started with -I), a "." typed on the main keyboard
// in a user-unit cell lands in it as typed, never dropped to make the value 100 times
// larger. Reading the cell refuses it: the download names the cell and the separator in
// force and sends nothing. The value typed with the comma goes down as 7.25 does with "."
// in force.
TEST_F(CellEditTest, ADotTypedInUserUnitsWithTheCommaInForceIsRefusedNamingTheComma)
{
    editor::ModuleMain::state().LanguageCode = editor::ModuleMain::LangDecimalComma;
    platform::setDecimalSeparator(QStringLiteral(","));
    chooseEntry(main->ComboHex, common::DisplayUser);
    testsupport::BoxRecorder boxes;
    for (const TypedDecimal &c : kTypedDecimals) {
        SCOPED_TRACE(c.col);
        typeIntoCell(PointB, c.col, QStringLiteral("7.25"));
        EXPECT_EQ(points->TextMatrix(PointB, c.col), QStringLiteral("7.25"));
        boxes.clear();
        sim_clear_call_log();
        chooseMenu(main->menuBar(), main->mnuDownload);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text,
                  editor::ModuleMain::message(160).trimmed() + "\n\nPosition Data - Point B, " +
                      points->TextMatrix(0, c.col) + ": \"7.25\" (Type mismatch, the decimal separator is \",\")");
        EXPECT_EQ(boxes.calls()[0].title, editor::ModuleMain::message(159));
        EXPECT_EQ(QList<int>({points->Row(), points->Col()}), QList<int>({PointB, c.col})) << "the cell is shown";
        EXPECT_EQ(callLog().filter(QStringLiteral("write_")), QStringList()) << "nothing sent";
        typeIntoCell(PointB, c.col, QStringLiteral("7,25"));
        EXPECT_EQ(points->TextMatrix(PointB, c.col), QStringLiteral("7,25"));
    }
    download(boxes);
    for (const TypedDecimal &c : kTypedDecimals)
        EXPECT_EQ(axisState("COM1", 0).points[11][size_t(pointWord(c.col))], c.word) << c.col;
}

// --- a fraction typed as a user types it --------------------------------------------------

constexpr int ParamInp = 14;  // parameter grid row: the in-position width, a distance

// Keys as a user presses them, one character a key: digits, "." and "," on the main
// keyboard; "p" the keypad's decimal key of a keyboard whose keypad types "." (Qt's period
// on the keypad), "c" that of a keyboard whose keypad types "," (Qt's comma on the keypad).
void pressKeys(const char *keys)
{
    for (const char *k = keys; *k; ++k) {
        if (*k == 'p')
            pressKey(Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
        else if (*k == 'c')
            pressKey(Qt::Key_Comma, QStringLiteral(","), Qt::KeypadModifier);
        else
            typeKeys(QString(QLatin1Char(*k)));
    }
}

// On a selected cell (one click, the editor hidden) the keys are pressed, then Enter; the
// cell then holds `cell`, and the download sends `word` (0.5 mm is 200 pulses on axis 0) or,
// for -1, refuses the cell naming the separator in force.
struct FractionCase {
    const char *separator;  // in force: "," when the editor started with -I
    common::DisplayMode notation;
    bool paramGrid;  // the in-position width of the parameter grid, else point B's position
    const char *keys;
    const char *cell;
    int32_t word;
};

void PrintTo(const FractionCase &c, std::ostream *os)
{
    const char *notations[] = {"hexadecimal", "decimal", "user units"};
    *os << "\"" << c.separator << "\" in force, " << notations[c.notation] << (c.paramGrid ? ", parameter" : ", point")
        << " grid, keys " << c.keys;
}

using common::DisplayDecimal;
using common::DisplayHex;
using common::DisplayUser;

const FractionCase kFractionCases[] = {
    // "." in force: the separator that begins the text starts the edit with itself, from
    // the main keyboard or the keypad (whatever character the keypad's key carries).
    {".", DisplayUser, false, ".5", ".5", 200},
    {".", DisplayUser, true, ".5", ".5", 200},
    {".", DisplayUser, false, "p5", ".5", 200},
    {".", DisplayUser, true, "c5", ".5", 200},
    {".", DisplayUser, false, "7p25", "7.25", 2900},
    {".", DisplayUser, true, "7c25", "7.25", 2900},
    // "," lands as typed and is refused, never dropped to make the number larger.
    {".", DisplayUser, false, ",5", ",5", -1},
    {".", DisplayUser, true, "7,25", "7,25", -1},
    // The comma in force (-I): the keypad types the comma; a typed "." is refused.
    {",", DisplayUser, false, ",25", ",25", 100},
    {",", DisplayUser, true, ",25", ",25", 100},
    {",", DisplayUser, false, "p5", ",5", 200},
    {",", DisplayUser, true, "c5", ",5", 200},
    {",", DisplayUser, false, "7p25", "7,25", 2900},
    {",", DisplayUser, false, ".5", ".5", -1},
    {",", DisplayUser, true, "7.25", "7.25", -1},
    // Hexadecimal and decimal take no separator: it starts no edit, the digit does.
    {".", DisplayDecimal, false, ".5", "5", 5},
    {".", DisplayDecimal, true, "p5", "5", 5},
    {",", DisplayDecimal, false, ",5", "5", 5},
    {",", DisplayDecimal, true, "c5", "5", 5},
    {".", DisplayHex, false, ".5", "5", 5},
    {".", DisplayHex, false, "c5", "5", 5},
};

class FractionTest : public CellEditTest, public testing::WithParamInterface<FractionCase> { };

TEST_P(FractionTest, TypedOnASelectedCellAndReadBackAtTheDownload)
{
    const FractionCase &c = GetParam();
    if (c.separator == QStringLiteral(",")) {
        editor::ModuleMain::state().LanguageCode = editor::ModuleMain::LangDecimalComma;
        platform::setDecimalSeparator(QStringLiteral(","));
    }
    chooseEntry(main->ComboHex, c.notation);
    FlexGrid *grid = c.paramGrid ? params : points;
    const int row = c.paramGrid ? ParamInp : PointB, col = c.paramGrid ? 1 : Pcmd;
    if (c.paramGrid)
        chooseMenu(main->menuBar(), main->mnuPrmWin);
    testsupport::BoxRecorder boxes;
    clickCell(grid, row, col);
    ASSERT_FALSE(editorShown());
    pressKeys(c.keys);
    EXPECT_EQ(main->TextIn->text(), QString::fromLatin1(c.cell));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(row, col), QString::fromLatin1(c.cell));
    EXPECT_TRUE(boxes.calls().empty());

    sim_clear_call_log();
    chooseMenu(main->menuBar(), main->mnuDownload);
    ASSERT_EQ(boxes.calls().size(), 1u);
    if (c.word >= 0) {
        EXPECT_EQ(boxes.calls()[0].text, "Download was completed.");
        const SimAxisState axis = axisState("COM1", 0);
        EXPECT_EQ(c.paramGrid ? axis.params[size_t(common::paramGridWords()[size_t(row - 1)].word)]
                              : axis.points[size_t(row - 1)][size_t(pointWord(col))],
                  c.word);
        return;
    }
    const QString why = QStringLiteral(": \"%1\" (Type mismatch, the decimal separator is \"%2\")");
    EXPECT_TRUE(boxes.calls()[0].text.endsWith(why.arg(QLatin1String(c.cell), QLatin1String(c.separator))))
        << boxes.calls()[0].text.toStdString();
    EXPECT_EQ(boxes.calls()[0].title, editor::ModuleMain::message(159));
    EXPECT_EQ(QList<int>({grid->Row(), grid->Col()}), QList<int>({row, col})) << "the cell is shown";
    EXPECT_EQ(callLog().filter(QStringLiteral("write_")), QStringList()) << "nothing sent";
}

INSTANTIATE_TEST_SUITE_P(SeparatorsAndKeys, FractionTest, testing::ValuesIn(kFractionCases));

TEST_F(CellEditTest, DoubleClicksOpenTheDialogOnTheirPointOrShowTheEditor)
{
    // On a point number: the point dialog on that point; afterwards the cursor is on the
    // point's first column, the editor still hidden, holding that cell's text.
    int dialogPoint = -1;
    QTimer::singleShot(0, main, [&] {
        editor::FormPosEdit *dialog = editor::formPosEdit().get();
        if (dialog->isVisible()) {
            dialogPoint = editor::FormPosEdit::PointNum();
            testsupport::click(dialog->CommandCancel);
        }
    });
    doubleClickCell(points, 6, 0);
    EXPECT_EQ(dialogPoint, 5);
    EXPECT_EQ(points->Row(), 6);
    EXPECT_EQ(points->Col(), 1);
    EXPECT_FALSE(editorShown());
    EXPECT_EQ(main->TextIn->text(), points->TextMatrix(6, 1));

    // On a heading of the point grid nothing opens; on a data cell the editor shows.
    doubleClickCell(points, 0, Vcmd);
    EXPECT_FALSE(testsupport::shown(editor::formPosEdit()));
    EXPECT_FALSE(editorShown());
    doubleClickCell(points, 9, Acmd);
    EXPECT_TRUE(editorShown());
    expectEditorOver(points, 9, Acmd);

    // On the parameter grid's name column: the parameter dialog.
    chooseMenu(main->menuBar(), main->mnuPrmWin);
    bool parameterDialog = false;
    QTimer::singleShot(0, main, [&] {
        parameterDialog = editor::formComEdit()->isVisible();
        testsupport::click(editor::formComEdit()->CmdCancel);
    });
    doubleClickCell(params, 4, 0);
    EXPECT_TRUE(parameterDialog);
}

// Keys in the editor: Enter on the grid, the length limit, letters, the minus key, the last row.
TEST_F(CellEditTest, KeysInTheEditor)
{
    // Enter on the grid shows the editor with its whole text selected; typing replaces it.
    clickCell(points, 3, Flgp);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(editorShown());
    EXPECT_TRUE(main->TextIn->hasFocus());
    EXPECT_EQ(main->TextIn->selectedText(), points->TextMatrix(3, Flgp));
    EXPECT_EQ(main->TextInMaxLength, 2);
    typeKeys(QStringLiteral("a7g3"));  // FLGP takes two hexadecimal characters
    EXPECT_EQ(main->TextIn->text(), QStringLiteral("A7"));
    pressKey(Qt::Key_Backspace);
    typeKeys(QStringLiteral("-f"));
    EXPECT_EQ(main->TextIn->text(), QStringLiteral("AF"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(points->TextMatrix(3, Flgp), QStringLiteral("AF"));
    EXPECT_EQ(points->Row(), 4);

    // In decimal the minus key at the start makes the text "-"; elsewhere it does nothing.
    chooseEntry(main->ComboHex, common::DisplayDecimal);
    clickCell(points, 16, Vcmd);
    typeKeys(QStringLiteral("12-"));
    EXPECT_EQ(main->TextIn->text(), QStringLiteral("12"));
    pressKey(Qt::Key_Home);
    typeKeys(QStringLiteral("-3.4"));
    EXPECT_EQ(main->TextIn->text(), QStringLiteral("-34"));
    EXPECT_EQ(main->TextInMaxLength, 5);
    pressKey(Qt::Key_Return);  // the last row: stored, the cursor stays
    EXPECT_EQ(points->TextMatrix(16, Vcmd), QStringLiteral("-34"));
    EXPECT_EQ(points->Row(), 16);
    EXPECT_FALSE(editorShown());

    // Keys with Ctrl start no edit; Ctrl+V in the editor pastes nothing from the system.
    pressKey(Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
    EXPECT_FALSE(editorShown());
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(main->TextIn->hasFocus());
    QApplication::clipboard()->setText(QStringLiteral("999"));
    pressKey(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(main->TextIn->text(), QStringLiteral("-34"));
}

// The notation marker columns are 1 twip wide: the editor over one is as narrow as it.
TEST_F(CellEditTest, TheEditorOverAMarkerColumnIsAsNarrowAsIt)
{
    const struct {
        FlexGrid *grid;
        int marker;
    } grids[] = {{points, editor::ModuleGrid::PointMarkerCol}, {params, editor::ModuleGrid::ParamMarkerCol}};
    for (const auto &[grid, marker] : grids) {
        SCOPED_TRACE(marker);
        if (grid == params)
            chooseMenu(main->menuBar(), main->mnuPrmWin);
        clickCell(grid, 3, marker - 1);
        pressKey(Qt::Key_Right);
        ASSERT_EQ(grid->Col(), marker);
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(editorShown());
        expectEditorOver(grid, 3, marker);
        pressKey(Qt::Key_Escape);
    }
}

// Status bar, hints, the right button on both grids, and scrolling under a shown editor.
TEST_F(CellEditTest, StatusHintsRightButtonAndScrolling)
{
    clickCell(points, 3, Acmd);
    EXPECT_EQ(main->Panel(2)->text(), QStringLiteral("5353"));

    moveOnGrid(points, centre(points, 0, Vcmd));
    EXPECT_EQ(points->ToolTipText(), editor::ModuleGrid::PointColumnHint(Vcmd));
    EXPECT_FALSE(points->ToolTipText().isEmpty());
    moveOnGrid(points, centre(points, 5, Vcmd));
    EXPECT_EQ(points->ToolTipText(), QString());

    // Inside a block the block stays; outside it the cell under the mouse becomes current.
    clickAt(points, centre(points, 4, Vcmd), Qt::LeftButton, Qt::ShiftModifier);
    clickAt(points, centre(points, 4, Acmd), Qt::RightButton);
    EXPECT_EQ(QList<int>({points->Row(), points->Col(), points->RowSel(), points->ColSel()}),
              QList<int>({3, Acmd, 4, Vcmd}));
    const QList<QAction *> items = {main->mnuPopCopy, main->mnuPopPaste, main->mnuSep4, main->mnuPopZELQO};
    EXPECT_EQ(main->mnuPopUp->actions(), items);
    QTest::keyClick(main->mnuPopUp, Qt::Key_Escape);
    clickAt(points, centre(points, 9, Stim), Qt::RightButton);
    EXPECT_EQ(QList<int>({points->Row(), points->Col(), points->RowSel(), points->ColSel()}),
              QList<int>({9, Stim, 9, Stim}));
    EXPECT_TRUE(main->mnuPopUp->isVisible());
    QTest::keyClick(main->mnuPopUp, Qt::Key_Escape);

    chooseMenu(main->menuBar(), main->mnuPrmWin);
    clickCell(params, 2, 1);
    clickAt(params, centre(params, 6, 1), Qt::RightButton);
    EXPECT_EQ(params->Row(), 2);
    EXPECT_TRUE(main->mnuPopUp->isVisible());
    QTest::keyClick(main->mnuPopUp, Qt::Key_Escape);

    // A shown editor follows its cell out of view and back.
    clickCell(params, 2, 1);
    ASSERT_TRUE(editorShown());
    main->resize(main->width(), 260);
    QApplication::processEvents();
    params->setTopRow(20);
    EXPECT_FALSE(editorShown());
    params->setTopRow(1);
    EXPECT_TRUE(editorShown());
    expectEditorOver(params, 2, 1);
}

}  // namespace

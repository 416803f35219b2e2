// The grids' layout and headings, and the data set's way into the grids and back.
#include "tests/editor/MainWindowFixture.h"
#include "editor/grids/ValueNotation.h"
#include "common/WordVocabulary.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/core/Events.h"
#include "platform/core/MsgBox.h"

#include <QApplication>
#include <QFontMetrics>

#include <numeric>
#include <string>

namespace {

using namespace common;
using platform::FlexGrid;
namespace grid = editor::ModuleGrid;

// A data set whose every word differs, with words the grids do not show, an actuator type,
// and shown byte words beyond a byte (as a file may hold them).
ActuatorDataSet distinctDataSet()
{
    // Each of the kWordsPerBlock words gets item k, a parameter value of 100 + k and, for point p,
    // the value -(1000 * p + 7 * k + 1); point 2, word 3 for example holds -(2000 + 21 + 1) =
    // -2022.
    ActuatorDataSet d;
    for (int k = 0; k < kWordsPerBlock; ++k) {
        d.params.item[size_t(k)] = k;
        d.params.value[size_t(k)] = 100 + k;
        for (int p = 0; p < kPointCount; ++p) {
            d.points[size_t(p)].item[size_t(k)] = k;
            d.points[size_t(p)].value[size_t(k)] = -(1000 * p + 7 * k + 1);
        }
    }
    // The words set below overwrite the generated values so that the tests can check these cases
    // by name.
    d.params.value[kActuatorTypeWord] = 0x11;
    // The literal is above INT32_MAX, so it is cast from unsigned to give a word with the sign bit
    // set; the decimal notation shows it as -2147482648.
    d.params.value[ParamWord::ZRCT] = static_cast<int32_t>(0x800003E8u);
    d.params.value[0x18] = 0x12345678;  // not shown
    // The unchanged-cell test reads this word back after a user-units refill and expects 0x1234 to
    // survive.
    d.points[3].value[PointWord::FLGP] = 0x1234;
    // With UnitsPerPulse = 10 / 800 = 0.0125 mm and two decimals, the cell shows "0.01", which
    // would read back as 0 pulses.
    d.points[15].value[PointWord::PCMD] = 1;  // one pulse: 0.0125 mm, not shown exactly
    d.points[15].value[31] = INT32_MIN;       // not shown
    // A nonzero extParam, so comparing whole data sets also shows that a grid read leaves it as it
    // was.
    d.extParam = 0x01000000;
    return d;
}

// Builds a point grid and a parameter grid over the editor's shared state, with a millimetre axis
// and a data set that has a distinct value in every word.
class GridTest : public ::testing::Test {
protected:
    // The shared state is reset first, then the axis and units are set before the grids are built,
    // and only then is the data set replaced; the grids stay empty until a test calls fill().
    void SetUp() override
    {
        mainwintest::resetEditorState();
        editor::Tables::State &t = editor::Tables::state();
        t.AxisScale.UnitText = t.Units.UnitText = QStringLiteral("mm");
        // Pitch 10 over Resolution 800 gives the 0.0125 mm per pulse stored in UnitsPerPulse;
        // DisplayResolution 2 shows positions to two decimals.
        t.AxisScale.Pitch = 10;
        t.AxisScale.Resolution = 800;
        t.AxisScale.UnitsPerPulse = 10.0 / 800;
        t.Units.DisplayResolution = 2;
        // User-units headings print this text for accelerations, as in "ACMD [G]" and "00B: OACC
        // [G]".
        t.Units.HomeAccelUnit = QStringLiteral("G");
        grid::InitPointGrid(points);
        grid::InitParamGrid(params);
        data() = distinctDataSet();
    }

    // The data set lives in the editor's shared state rather than in the fixture, so the grid
    // functions and the tests see the same record.
    static ActuatorDataSet &data() { return editor::ModuleData::state().DataSet; }
    static void setMode(DisplayMode mode) { editor::ModuleData::state().DisplayMode = mode; }
    void fill() { grid::DataToGrids(points, params, data()); }
    // The grids read back into the data set; false (and the data set as it was) on a bad cell.
    bool readPoints() { return store(data().points, grid::GridToPoints(points, data().points)); }
    bool readParams() { return store(data().params, grid::GridToParams(params, data().params)); }
    // GridsToData reads both grids and yields a whole data set only when every cell of both is
    // good.
    bool readBoth() { return store(data(), grid::GridsToData(points, params, data())); }
    // Copies the read record only when there is one, so a failed read leaves stored untouched, and
    // returns whether it copied.
    template <typename Record> static bool store(Record &stored, const std::optional<Record> &read)
    {
        if (read)
            stored = *read;
        return read.has_value();
    }

    // Collects the message boxes raised during a test, so tests can count them through calls() and
    // check their title, style and text.
    testsupport::BoxRecorder boxes;
    FlexGrid points, params;
};

// 17 rows are the heading and points 0 to F; 15 columns are the point number, 13 word columns and
// a one-wide marker column.
TEST_F(GridTest, PointGridLayout)
{
    EXPECT_EQ(points.Rows(), 17);
    EXPECT_EQ(points.Cols(), 15);
    // Widths are in the same units as RowHeight, which the heading test converts from twips; they
    // add up to 12901, the total the print test divides by.
    const int widths[] = {800, 1360, 680, 1300, 1000, 1360, 680, 680, 680, 680, 680, 1000, 1000, 1000, 1};
    int total = 0;
    for (int c = 0; c < 15; ++c) {
        EXPECT_EQ(points.ColWidth(c), widths[c]) << "column " << c;
        total += points.ColWidth(c);
    }
    EXPECT_EQ(total, 12901);
    EXPECT_GE(points.RowHeight(0), 440);  // exactly 440 where the font's two lines fit (below)
    EXPECT_EQ(points.font(), editor::ModuleMain::state().FontSmall);
    EXPECT_EQ(points.TextMatrix(0, 0), QStringLiteral("Point"));
    EXPECT_EQ(points.TextMatrix(1, 0), QStringLiteral("0"));
    // Point numbers are written in hex, so row 16 holds point 15 as "F".
    EXPECT_EQ(points.TextMatrix(16, 0), QStringLiteral("F"));
    EXPECT_EQ(points.CellAlignmentAt(0, 0), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(points.CellAlignmentAt(5, 0), FlexGrid::AlignRightCenter);
    EXPECT_EQ(points.CellAlignmentAt(0, 13), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(points.CellAlignmentAt(16, 14), FlexGrid::AlignCenterCenter);
    // The marker column carries text only in its heading cell.
    EXPECT_EQ(points.TextMatrix(5, 14), QString());
}

// The heading row is 440 high unless the font needs more, in which case it grows to two line
// spacings plus a pixel above and below.
TEST_F(GridTest, TheHeadingRowHoldsTwoLinesOfTheGridsFont)
{
    // The start's fonts, and the faces a Japanese or Chinese desktop gives them.
    struct Case {
        QString family;
        int points;
        bool fitsIn440;
    } cases[] = {
        {QApplication::font().family(), 6, true},
        {QApplication::font().family(), 9, false},
        {QStringLiteral("Noto Sans CJK JP"), 9, false},
        {QStringLiteral("Noto Serif CJK SC"), 9, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family.toStdString() + ' ' + std::to_string(c.points));
        // FontSmall is set before InitPointGrid because the grid takes its font from it when it is
        // built.
        editor::ModuleMain::state().FontSmall = QFont(c.family, c.points);
        FlexGrid grid;
        grid::InitPointGrid(grid);
        const int lines = QFontMetrics(grid.font()).lineSpacing();
        // The height is converted from twips to pixels so that it can be compared with the font's
        // metrics.
        const int heading = platform::twipsToPixels(grid.RowHeight(0));
        EXPECT_GE(heading, 2 * lines + 2);  // 1 pixel above and below the text
        // When the font does not fit, the bounds below allow the grown heading at most one pixel
        // above its minimum.
        if (c.fitsIn440)
            EXPECT_EQ(grid.RowHeight(0), 440);
        else
            EXPECT_LT(heading, 2 * lines + 4);  // grown just enough
    }
}

// 26 rows hold the heading and one parameter per row; column 0 holds the hex word number, name and
// unit, column 1 the value, and column 2 the one-wide marker.
TEST_F(GridTest, ParameterGridLayout)
{
    EXPECT_EQ(params.Rows(), 26);
    EXPECT_EQ(params.Cols(), 3);
    EXPECT_EQ(params.ColWidth(0), 2600);
    EXPECT_EQ(params.ColWidth(1), 1500);
    EXPECT_EQ(params.ColWidth(2), 1);
    // The heading row is blank over the name and value columns; only the marker cell in column 2
    // shows text.
    EXPECT_EQ(params.TextMatrix(0, 0), QString());
    EXPECT_EQ(params.TextMatrix(0, 1), QString());
    EXPECT_EQ(params.TextMatrix(25, 0), QStringLiteral("01C: PVCM [0.2r/min]"));
    EXPECT_EQ(params.CellAlignmentAt(3, 0), FlexGrid::AlignLeftCenter);
    EXPECT_EQ(params.CellAlignmentAt(3, 1), FlexGrid::AlignCenterCenter);
}

// One expected cell text for a given notation and grid.
struct HeadingCase {
    DisplayMode mode;
    bool pointGrid;
    int row, col;
    const char *text;
};

// Hex and decimal headings give the raw units, for example [count] and [0.2r/min], while user
// headings use the axis units from Tables; some names carry no unit in user mode, and the marker
// cell shows h, d or u.
TEST_F(GridTest, HeadingsAndMarkerFollowTheNotation)
{
    const HeadingCase cases[] = {
        {DisplayHex, true, 0, 1, "PCMD [count]"},
        {DisplayHex, true, 0, 14, "h"},
        {DisplayHex, false, 11, 0, "00A: OVCM [0.2r/min]"},
        {DisplayHex, false, 0, 2, "h"},
        {DisplayDecimal, true, 0, 5, "ACMD [0.1r/min/ms]"},
        {DisplayDecimal, true, 0, 14, "d"},
        {DisplayDecimal, false, 0, 2, "d"},
        {DisplayUser, true, 0, 1, "PCMD [mm]"},
        {DisplayUser, true, 0, 2, "FLGP"},
        {DisplayUser, true, 0, 3, "INP [mm]"},
        {DisplayUser, true, 0, 4, "VCMD [mm/sec]"},
        {DisplayUser, true, 0, 5, "ACMD [G]"},
        {DisplayUser, true, 0, 11, "STIM [sec]"},
        {DisplayUser, true, 0, 12, "PSTW [sec]"},
        {DisplayUser, true, 0, 13, "PVLM [mm/sec]"},
        {DisplayUser, true, 0, 14, "u"},
        {DisplayUser, false, 1, 0, "000: CNTM [mm]"},
        {DisplayUser, false, 6, 0, "005: ZONL [mm]"},
        {DisplayUser, false, 7, 0, "006: ORG"},
        {DisplayUser, false, 11, 0, "00A: OVCM [mm/sec]"},
        {DisplayUser, false, 12, 0, "00B: OACC [G]"},
        {DisplayUser, false, 14, 0, "00D: INP [mm]"},
        {DisplayUser, false, 23, 0, "01A: OTIM [msec]"},
        {DisplayUser, false, 25, 0, "01C: PVCM [mm/sec]"},
        {DisplayUser, false, 0, 2, "u"},
    };
    for (const HeadingCase &c : cases) {
        setMode(c.mode);
        // Both headers are rewritten for every case because each case may set another mode.
        grid::SetPointGridHeaders(points);
        grid::SetParamGridHeaders(params);
        const FlexGrid &g = c.pointGrid ? points : params;
        EXPECT_EQ(g.TextMatrix(c.row, c.col), QString::fromLatin1(c.text))
            << "mode " << c.mode << ", cell " << c.row << "," << c.col;
    }
}

// "u", "h" and "d" map to 2, 0 and 1, and anything else, including "" and "U", falls back to 1;
// each call also stores the mode in the shared state.
TEST_F(GridTest, MarkerGivesTheNotationBack)
{
    const std::pair<const char *, int16_t> cases[] = {{"u", 2}, {"h", 0}, {"d", 1}, {"x", 1}, {"", 1}, {"U", 1}};
    for (const auto &[marker, mode] : cases) {
        // The mode is reset to user before each case, so the check on the stored mode shows what
        // ModeFromMarker wrote.
        setMode(DisplayUser);
        EXPECT_EQ(grid::ModeFromMarker(QString::fromLatin1(marker)), mode) << marker;
        EXPECT_EQ(editor::ModuleData::state().DisplayMode, mode) << marker;
    }
}

TEST_F(GridTest, ColumnHintsAndFirstCell)
{
    EXPECT_EQ(grid::PointColumnHint(1),
              QStringLiteral("PCMD: Target position in absolute position coordinate or increment"));
    EXPECT_EQ(grid::PointColumnHint(4), QStringLiteral("VCMD: Speed order,  Unit: 0.2r/min"));
    EXPECT_EQ(grid::PointColumnHint(13).left(5), QStringLiteral("PVLM:"));
    // The point-number column and the marker column have no hint.
    EXPECT_EQ(grid::PointColumnHint(0), QString());
    EXPECT_EQ(grid::PointColumnHint(14), QString());

    fill();
    // Starting from another cell shows that SelectFirstCell moves the current cell to row 1,
    // column 1 and returns that cell's text.
    points.setRow(7);
    points.setCol(9);
    EXPECT_EQ(grid::SelectFirstCell(points), points.TextMatrix(1, 1));
    EXPECT_EQ(points.Row(), 1);
    EXPECT_EQ(points.Col(), 1);
}

TEST_F(GridTest, CellsShowTheirWordsInTheNotation)
{
    for (DisplayMode mode : {DisplayHex, DisplayDecimal, DisplayUser}) {
        setMode(mode);
        fill();
        // pointGridWords() gives the column order, so entry i is shown in column i + 1 and
        // formatted with that entry's writeType.
        const auto &pointWords = pointGridWords();
        for (int p : {0, 9}) {
            for (size_t i = 0; i < pointWords.size(); ++i) {
                const int32_t word = data().points[size_t(p)].value[size_t(pointWords[i].word)];
                EXPECT_EQ(points.TextMatrix(p + 1, int(i) + 1), editor::FormatValue(pointWords[i].writeType, word));
            }
        }
        // The parameter grid's row 24 holds ZRCT, formatted as a long word.
        EXPECT_EQ(params.TextMatrix(24, 1), editor::FormatValue(LongWord, data().params.value[ParamWord::ZRCT]));
    }
}

// A refill followed by a read must give back every word in every notation, including words the
// grids do not show, the pulse that the user text rounds, and the byte word beyond a byte; the
// two-grid read and the separate reads are both checked.
TEST_F(GridTest, RoundTripKeepsEveryWordInEveryNotation)
{
    const ActuatorDataSet original = data();
    for (DisplayMode mode : {DisplayHex, DisplayDecimal, DisplayUser}) {
        setMode(mode);
        fill();
        ASSERT_TRUE(readBoth()) << "mode " << mode;
        EXPECT_EQ(data(), original) << "mode " << mode;
        ASSERT_TRUE(readPoints());
        ASSERT_TRUE(readParams());
        EXPECT_EQ(data(), original) << "mode " << mode;
    }
    // No box means that no cell was rejected in any notation.
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(GridTest, EditedCellsAreReadFromTheirText)
{
    struct Edit {
        DisplayMode mode;
        int row, col;  // point grid
        const char *text;
        int word;
        int32_t expected;
    };
    // Hex "10" is 16 and decimal "10" is 10; in user units 0.0125 mm / 0.0125 is 1 pulse and 12.5
    // mm is 1000 pulses, and STIM 1.5 sec is 150.
    const Edit edits[] = {
        {DisplayHex, 2, 4, "10", PointWord::VCMD, 16},      {DisplayDecimal, 2, 4, "10", PointWord::VCMD, 10},
        {DisplayUser, 16, 1, "0.0125", PointWord::PCMD, 1}, {DisplayUser, 16, 1, "12.5", PointWord::PCMD, 1000},
        {DisplayUser, 4, 11, "1.5", PointWord::STIM, 150},
    };
    for (const Edit &e : edits) {
        // The data set is rebuilt for each edit because the previous edit's read stored its word.
        data() = distinctDataSet();
        ActuatorDataSet expected = data();
        // Grid row r shows point r - 1.
        expected.points[size_t(e.row - 1)].value[size_t(e.word)] = e.expected;
        setMode(e.mode);
        fill();
        points.setTextMatrix(e.row, e.col, QString::fromLatin1(e.text));
        ASSERT_TRUE(readPoints()) << e.text;
        EXPECT_EQ(data(), expected) << "mode " << e.mode << ", text " << e.text;
    }
}

// The cell text "0" on its own would give 0 pulses, yet the read keeps the word 1, so a cell that
// still holds the text written for its word keeps that word.
TEST_F(GridTest, UnchangedUserUnitCellsKeepWordsTheirTextCannotShow)
{
    setMode(DisplayUser);
    fill();
    ASSERT_EQ(points.TextMatrix(16, 1), QStringLiteral("0.01"));  // PCMD 1 pulse, 0.0125 mm
    editor::Tables::state().Units.DisplayResolution = 0;          // whole millimetres
    // Only the point grid is refilled, and at the new resolution.
    grid::PointsToGrid(points, data().points);
    ASSERT_EQ(points.TextMatrix(16, 1), QStringLiteral("0"));
    ASSERT_EQ(editor::ParseValue(PositionWord, QStringLiteral("0")), 0);
    ASSERT_TRUE(readPoints());
    EXPECT_EQ(data().points[15].value[PointWord::PCMD], 1);
    EXPECT_EQ(data().points[3].value[PointWord::FLGP], 0x1234);  // a byte word beyond a byte
}

TEST_F(GridTest, ANotationChangedWithoutRefillReadsTheTexts)
{
    // With all words zero, every cell reads "0" in hex and in decimal, so only VCMD differs
    // between the two notations.
    data() = ActuatorDataSet {};  // zero words: "0" in either notation
    data().points[0].value[PointWord::VCMD] = 16;
    setMode(DisplayHex);
    fill();
    ASSERT_EQ(points.TextMatrix(1, 4), QStringLiteral("10"));
    // The mode changes but the grids are not refilled, so the hex text "10" is now read as decimal
    // 10 rather than kept as 16.
    grid::ModeFromMarker(QStringLiteral("d"));  // as a CSV import of a decimal grid does
    ASSERT_TRUE(readPoints());
    EXPECT_EQ(data().points[0].value[PointWord::VCMD], 10);
}

// One bad cell fails the whole read: the earlier good edit is not stored, the bad cell becomes the
// current cell with its text intact, and one exclamation box names the grid, the point, the
// heading, the text and the error.
TEST_F(GridTest, ABadCellChangesNothingAndIsNamed)
{
    setMode(DisplayHex);
    fill();
    const ActuatorDataSet original = data();
    points.setTextMatrix(1, 1, QStringLiteral("5"));  // a good edit before the bad cell
    points.setTextMatrix(4, 5, QStringLiteral("1X"));

    EXPECT_FALSE(readPoints());
    EXPECT_EQ(data(), original);
    EXPECT_EQ(points.Row(), 4);
    EXPECT_EQ(points.Col(), 5);
    EXPECT_EQ(points.TextMatrix(4, 5), QStringLiteral("1X"));
    ASSERT_EQ(boxes.calls().size(), 1u);
    const platform::MsgBoxCall &box = boxes.calls()[0];
    EXPECT_EQ(box.title, QStringLiteral("Setting error"));
    EXPECT_EQ(box.style, platform::vbExclamation);
    EXPECT_TRUE(
        box.text.contains(QStringLiteral("Position Data - Point 3, ACMD [0.1r/min/ms]: \"1X\" (Type mismatch)")))
        << qPrintable(box.text);

    boxes.clear();
    // An empty cell is a type mismatch, just as ParseValue rejects "".
    params.setTextMatrix(11, 1, QString());
    // The point grid's cell raises the single new box, so the parameter cell is not reported in
    // this read.
    EXPECT_FALSE(readBoth());  // the point grid's bad cell comes first
    points.setTextMatrix(4, 5, QStringLiteral("1"));
    // The point grid now reads, but the parameter cell fails and GridsToData yields nothing, so
    // the point grid's good edit at row 1 is not stored either.
    EXPECT_FALSE(readBoth());
    EXPECT_EQ(data(), original);  // the good point cells were read but not stored
    EXPECT_EQ(params.Row(), 11);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_TRUE(boxes.calls()[1].text.contains(
        QStringLiteral("System Parameters - 00A: OVCM [0.2r/min]: \"\" (Type mismatch)")))
        << qPrintable(boxes.calls()[1].text);
}

// PrintGrid fills the print state, calls the preview callback with the caption, and then clears
// the source grid and the width ratios, while texts changed by the preview stay.
TEST_F(GridTest, PrintHandOffLivesWhileThePreviewIsOpen)
{
    int shown = 0;
    grid::setPrintPreview([&](const QString &caption) {
        ++shown;
        const grid::State &s = grid::state();
        EXPECT_EQ(caption, QStringLiteral("VKM-4JR Print"));
        EXPECT_EQ(s.PrintSourceGrid, &points);
        // A landscape request is stored as -1, and the second PrintGrid call below stores 0 for
        // false.
        EXPECT_EQ(s.PrintLandscape, -1);
        EXPECT_EQ(s.PrintHeaderText, QStringLiteral("Header"));
        EXPECT_EQ(s.PrintFooterText, QStringLiteral(" "));
        ASSERT_EQ(s.ColumnWidthRatios.size(), 15u);
        EXPECT_FLOAT_EQ(std::accumulate(s.ColumnWidthRatios.begin(), s.ColumnWidthRatios.end(), 0.0f), 1.0f);
        // Each ratio is the column width over the 12901 total, so the one-wide marker column gets
        // 1/12901.
        EXPECT_EQ(s.ColumnWidthRatios[0], static_cast<float>(800.0 / 12901));
        EXPECT_EQ(s.ColumnWidthRatios[14], static_cast<float>(1.0 / 12901));
        grid::state().PrintHeaderText = QStringLiteral("changed in the preview");
    });
    grid::PrintGrid(points, true, QStringLiteral("VKM-4JR Print"), QStringLiteral("Header"));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(grid::state().PrintSourceGrid.isNull());
    EXPECT_TRUE(grid::state().ColumnWidthRatios.empty());
    EXPECT_EQ(grid::state().PrintHeaderText, QStringLiteral("changed in the preview"));

    // With no preview installed, PrintGrid still records the orientation.
    grid::setPrintPreview(nullptr);
    grid::PrintGrid(params, false, QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(grid::state().PrintLandscape, 0);
}

}  // namespace

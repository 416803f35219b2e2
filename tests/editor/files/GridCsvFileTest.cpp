// The grid CSV file: its quoting, both grids written and read back in every notation, and
// files that do not fit a grid.
#include "editor/files/GridCsvFile.h"

#include "tests/editor/MainWindowFixture.h"
#include "tests/support/UserInput.h"
#include "platform/widgets/FlexGrid.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace common;
using namespace editor::CsvFormat;
using namespace editor::GridCsvFile;
using platform::FlexGrid;

TEST(GridCsvFormat, FieldsWithCommasQuotesOrLineBreaksAreQuoted)
{
    const std::pair<QStringList, QString> cases[] = {
        {{"Point", "PCMD [mm]", "9C40", "", "d"}, "Point,PCMD [mm],9C40,,d"},
        {{" 1 ", "-2"}, " 1 ,-2"},
        {{"12,50", "x"}, "\"12,50\",x"},
        {{"say \"hi\"", "a\nb", "c\rd"}, "\"say \"\"hi\"\"\",\"a\nb\",\"c\rd\""},
        {{""}, ""},
    };
    for (const auto &[fields, line] : cases) {
        EXPECT_EQ(csvLine(fields), line);
        const auto rows = parseCsv(line + "\r\n");
        ASSERT_TRUE(rows) << line.toStdString();
        EXPECT_EQ(*rows, Rows {fields}) << line.toStdString();
    }
}

TEST(GridCsvFormat, ReadsLinesAndFieldsOfAnyLineEnd)
{
    const std::pair<const char *, Rows> cases[] = {
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
        {"a,\r\n\r\n,b,", {{"a", ""}, {""}, {"", "b", ""}}},
        {"\"x,\"\"y\"\"\r\nz\",w\r\n", {{"x,\"y\"\r\nz", "w"}}},
        {"un\"quoted\",x", {{"un\"quoted\"", "x"}}},  // a quote inside a plain field stands for itself
        {"", {}},
    };
    for (const auto &[text, rows] : cases) {
        const auto read = parseCsv(QString::fromLatin1(text));
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, rows) << text;
    }
    QString error;
    EXPECT_FALSE(parseCsv("a,\"open\r\nb\r\n", &error));
    EXPECT_EQ(error, "line 1: a quote that is not closed");
    EXPECT_FALSE(parseCsv("a\r\n\"q\"x,b\r\n", &error));
    EXPECT_EQ(error, "line 2: text after a closing quote");
}

// The fixture shows the main window after the port dialog. Each test then works on the window's
// own points and parameter grids.
class GridCsvFileTest : public mainwintest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        showAfterPortDialog();
        // Positions that user units show with decimals.
        for (int p = 0; p < kPointCount; ++p)
            data().DataSet.points[size_t(p)].value[0] = 12345 * (p - 3);
        // Writes the changed positions into the points grid, so that grid texts come from values
        // such as 12345 * (0 - 3) = -37035 for point 0 and 0 for point 3.
        editor::ModuleGrid::PointsToGrid(*form->PrgGrid, data().DataSet.points);
    }
    QString file(const QString &name) const { return dir.filePath(name); }

    // A grid of the same size with other texts.
    static std::unique_ptr<FlexGrid> blankLike(const FlexGrid &grid)
    {
        // Every cell holds "old", so any cell that a load leaves unwritten still shows "old"
        // afterwards.
        auto blank = std::make_unique<FlexGrid>();
        blank->setRows(grid.Rows());
        blank->setCols(grid.Cols());
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                blank->setTextMatrix(r, c, QStringLiteral("old"));
        return blank;
    }

    QTemporaryDir dir;
};

// Each separator, each notation and each grid is saved, checked byte for byte where possible, and
// then loaded into a blank grid of the same size.
TEST_F(GridCsvFileTest, BothGridsComeBackCellForCellInEveryNotation)
{
    for (const char *separator : {".", ","}) {
        platform::setDecimalSeparator(QString::fromLatin1(separator));
        for (DisplayMode mode : {DisplayHex, DisplayDecimal, DisplayUser}) {
            testsupport::chooseEntry(form->ComboHex, mode);
            ASSERT_EQ(data().DisplayMode, mode);
            for (FlexGrid *grid : {form->PrgGrid, form->PrmGrid}) {
                SCOPED_TRACE(testing::Message() << "separator " << separator << ", mode " << mode << ", "
                                                << (grid == form->PrgGrid ? "points" : "parameters"));
                const QString path = file("grid.csv");
                ASSERT_TRUE(SaveGridToCsv(path, *grid));
                const Rows texts = gridTexts(*grid);
                const QByteArray bytes = testsupport::fileBytes(path);
                // There is one CRLF per grid row, including one after the last row, so the file
                // has no unterminated line.
                EXPECT_EQ(bytes.count("\r\n"), grid->Rows());
                EXPECT_TRUE(bytes.endsWith("\r\n"));
                // Only user units with a decimal comma give texts that contain commas. Those texts
                // must be quoted, so only the other combinations can be compared with a plain
                // join.
                const bool commaTexts = mode == DisplayUser && QString::fromLatin1(separator) == u",";
                if (!commaTexts) {
                    // The layout of a file without commas in its texts: the texts joined, byte for byte.
                    QStringList lines;
                    for (const QStringList &fields : texts)
                        lines << fields.join(u',');
                    EXPECT_EQ(bytes, (lines.join("\r\n") + "\r\n").toLatin1());
                } else {
                    // The quoted user-unit texts expected in each grid: a position in the points
                    // grid and a parameter value in the parameter grid.
                    EXPECT_TRUE(bytes.contains(grid == form->PrgGrid ? ",\"0,100\"," : ",\"-13421772,800\","))
                        << bytes.constData();
                }
                auto copy = blankLike(*grid);
                // The load must restore every cell, including the notation marker in the last
                // column of the heading row.
                ASSERT_TRUE(LoadCsvToGrid(path, *copy));
                EXPECT_EQ(gridTexts(*copy), texts);
                EXPECT_EQ(copy->TextMatrix(0, grid->Cols() - 1), editor::ModuleGrid::NotationMarker(mode));
            }
        }
        testsupport::chooseEntry(form->ComboHex, DisplayHex);
    }
    // No save or load in the whole loop may show a message box.
    EXPECT_TRUE(boxes.calls().empty());
}

// Each faulty file must fail with a reason and leave all cells of the target grid at "old". A
// missing file fails as a file error rather than a format error.
TEST_F(GridCsvFileTest, AFileThatDoesNotFitTheGridChangesNothing)
{
    platform::setDecimalSeparator(",");
    // With a decimal comma in user units, the saved points file contains quoted fields holding
    // commas.
    testsupport::chooseEntry(form->ComboHex, DisplayUser);
    const QString points = file("points.csv");
    const QString params = file("params.csv");
    ASSERT_TRUE(SaveGridToCsv(points, *form->PrgGrid));
    ASSERT_TRUE(SaveGridToCsv(params, *form->PrmGrid));
    const QByteArray good = testsupport::fileBytes(points);
    QByteArray unquoted = good;  // as written without quotes: a decimal comma makes two fields
    unquoted.replace('"', "");
    // The search starts before the final CRLF, so it finds the CRLF that ends the next-to-last
    // line. lastLine is therefore the last line with its CRLF. Appending it gives 18 lines, and
    // cutting it off gives 16.
    const QByteArray lastLine = good.mid(good.lastIndexOf("\r\n", good.size() - 3) + 2);
    const qsizetype firstMarker = good.indexOf(",\r\n");  // the empty last field of line 2
    const QByteArray shortLine = good.left(firstMarker) + good.mid(firstMarker + 1);

    struct Case {
        const char *what;
        QByteArray bytes;
        LoadResult::Status status;
    };
    // Only an exact fit loads. Trailing lines that are empty or hold only spaces are ignored, and
    // a leading UTF-8 byte-order mark is skipped. A file longer than MaxFileBytes is refused even
    // though it holds only commas.
    const Case cases[] = {
        {"18 lines", good + lastLine, LoadResult::FormatError},
        {"16 lines", good.left(good.size() - lastLine.size()), LoadResult::FormatError},
        {"a short line", shortLine, LoadResult::FormatError},
        {"an unquoted decimal comma", unquoted, LoadResult::FormatError},
        {"the other grid's file", testsupport::fileBytes(params), LoadResult::FormatError},
        {"an unclosed quote", good + "\"", LoadResult::FormatError},
        {"too large", QByteArray(MaxFileBytes + 1, ','), LoadResult::FormatError},
        {"blank lines at its end", good + "\r\n\r\n  \r\n", LoadResult::Loaded},
        {"a byte-order mark", "\xEF\xBB\xBF" + good, LoadResult::Loaded},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file("case.csv");
        ASSERT_TRUE(testsupport::writeFileBytes(path, c.bytes));
        auto grid = blankLike(*form->PrgGrid);
        const LoadResult result = LoadCsvToGrid(path, *grid);
        EXPECT_EQ(result.status, c.status);
        if (c.status == LoadResult::Loaded) {
            EXPECT_EQ(gridTexts(*grid), gridTexts(*form->PrgGrid));
        } else {
            EXPECT_FALSE(result.reason.isEmpty());
            EXPECT_EQ(gridTexts(*grid), gridTexts(*blankLike(*form->PrgGrid)));
        }
    }
    // A missing file gives FileError with the reason "File not found".
    auto grid = blankLike(*form->PrgGrid);
    const LoadResult missing = LoadCsvToGrid(file("missing.csv"), *grid);
    EXPECT_EQ(missing.status, LoadResult::FileError);
    EXPECT_EQ(missing.reason, "File not found");
}

// A grid of 5 rows by 2 columns counts as a successful save, yet no file is created.
TEST_F(GridCsvFileTest, AGridTooSmallWritesNoFile)
{
    FlexGrid small;
    small.setRows(5);
    small.setCols(2);
    EXPECT_TRUE(SaveGridToCsv(file("small.csv"), small));
    EXPECT_FALSE(QFile::exists(file("small.csv")));
}

}  // namespace

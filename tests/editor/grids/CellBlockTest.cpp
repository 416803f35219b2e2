// Copy and paste of cell blocks without a window: the buffer text, the paste results and
// the test that keeps a selection under the right button.
#include "editor/grids/CellBlock.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace {

using namespace editor::CellBlock;
using common::DisplayDecimal;
using common::DisplayHex;

// A text matrix with the grid control's members that copy and paste use.
struct TextGrid {
    // The cells are stored row by row at index r * cols + c, so (2,3) is cells[33]. The vector is
    // sized once from the default rows and cols.
    int rows = 17, cols = 15;
    // row and col are the corner where the selection started, and rowSel and colSel are the
    // opposite corner. By default the selection is the single cell (1,1).
    int row = 1, col = 1, rowSel = 1, colSel = 1;
    int mouseRow = 0, mouseCol = 0;
    std::vector<QString> cells = std::vector<QString>(size_t(rows * cols));

    int Rows() const { return rows; }
    int Cols() const { return cols; }
    int Row() const { return row; }
    int Col() const { return col; }
    int RowSel() const { return rowSel; }
    int ColSel() const { return colSel; }
    int MouseRow() const { return mouseRow; }
    int MouseCol() const { return mouseCol; }
    QString TextMatrix(int r, int c) const { return cells[size_t(r * cols + c)]; }
    void setTextMatrix(int r, int c, const QString &text) { cells[size_t(r * cols + c)] = text; }

    // Sets both corners in the order Row, Col, RowSel, ColSel, as the grid members are read.
    void select(int r, int c, int rs, int cs) { row = r, col = c, rowSel = rs, colSel = cs; }
    // Every data cell numbered "r.c", so that a wrong write shows.
    static TextGrid numbered()
    {
        // Every cell, the heading row and column included, gets its own "r.c" text.
        TextGrid grid;
        for (int r = 0; r < grid.rows; ++r)
            for (int c = 0; c < grid.cols; ++c)
                grid.setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
        return grid;
    }
};

// Rows 1 and 2, columns 4 and 5, form a 2-by-2 block of "1F4" and "64" among the numbered cells.
TextGrid pointsWithVelocities()
{
    TextGrid grid = TextGrid::numbered();
    for (int r : {1, 2}) {
        grid.setTextMatrix(r, 4, QStringLiteral("1F4"));
        grid.setTextMatrix(r, 5, QStringLiteral("64"));
    }
    return grid;
}

// The buffer opens with CopySelection's first argument, then the top row, left column, row count
// and column count, then each cell row by row followed by a comma. Selecting (1,4) to (2,5) gives
// "0,1, 4,2, 2," and then the four texts.
TEST(CopyBuffer, TextOfABlockWhicheverCornerTheSelectionStartedFrom)
{
    TextGrid grid = pointsWithVelocities();
    grid.select(1, 4, 2, 5);
    EXPECT_EQ(CopySelection(0, grid), QStringLiteral("0,1, 4,2, 2,1F4,64,1F4,64,"));
    // Starting from the lower right gives the same text, because the block is taken from its top
    // left corner.
    grid.select(2, 5, 1, 4);  // from the lower right
    EXPECT_EQ(CopySelection(0, grid), QStringLiteral("0,1, 4,2, 2,1F4,64,1F4,64,"));
    grid.select(3, 1, 3, 1);
    EXPECT_EQ(CopySelection(1, grid), QStringLiteral("1,3, 1,1, 1,3.1,"));
}

TEST(CopyBuffer, TextsWithACommaOrAQuoteAreQuotedAndPasteWhole)
{
    TextGrid source = TextGrid::numbered();
    source.setTextMatrix(2, 11, QStringLiteral("1,50"));  // a time with the decimal comma
    source.setTextMatrix(2, 12, QStringLiteral("a\"b"));
    source.setTextMatrix(3, 11, QString());
    source.select(2, 11, 3, 13);
    const QString buffer = CopySelection(0, source);
    // "1,50" is quoted, the quote inside a"b is doubled, and the cleared cell (3,11) becomes an
    // empty field between commas.
    EXPECT_EQ(buffer, QStringLiteral("0,2, 11,2, 3,\"1,50\",\"a\"\"b\",2.13,,3.12,3.13,"));

    TextGrid target = TextGrid::numbered();
    target.select(8, 11, 8, 11);
    // A paste anchored at (8,11) writes the 2-by-3 block into rows 8 and 9, columns 11 to 13.
    ASSERT_EQ(PasteSelection(buffer, DisplayHex, DisplayHex, 0, target), Pasted);
    const QStringList expected = {"1,50", "a\"b", "2.13", "", "3.12", "3.13"};
    QStringList pasted;
    for (int r = 8; r <= 9; ++r)
        for (int c = 11; c <= 13; ++c)
            pasted << target.TextMatrix(r, c);
    EXPECT_EQ(pasted, expected);
    // The row below the block keeps its numbered text.
    EXPECT_EQ(target.TextMatrix(10, 11), QStringLiteral("10.11"));
}

// The paste starts at the current cell. It needs the copied left column, the copied notation, and
// a row other than the heading row. Rows past the grid's end are dropped: from row 16 of 17, only
// one row is written.
TEST(PasteBlock, ResultsAndWhatIsWritten)
{
    const QString block = QStringLiteral("0,1, 4,2, 2,1F4,64,1F4,64,");
    struct Case {
        const char *name;
        QString buffer;
        common::DisplayMode copiedIn;
        int row, col;
        PasteResult result;
        std::vector<std::pair<int, int>> written;  // cells that take "1F4" or "64"
    } cases[] = {
        {"pasted on point 5", block, DisplayHex, 6, 4, Pasted, {{6, 4}, {6, 5}, {7, 4}, {7, 5}}},
        {"cut at the last row", block, DisplayHex, 16, 4, Pasted, {{16, 4}, {16, 5}}},
        {"nothing copied", QString(), DisplayHex, 6, 4, NothingCopied, {}},
        {"another column", block, DisplayHex, 6, 5, Mismatch, {}},
        {"copied in another notation", block, DisplayDecimal, 6, 4, Mismatch, {}},
        {"on the heading row", block, DisplayHex, 0, 4, Mismatch, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TextGrid before = TextGrid::numbered();
        // Every cell is compared, so a write outside the expected cells fails the case.
        TextGrid grid = before;
        grid.select(c.row, c.col, c.row, c.col);
        EXPECT_EQ(PasteSelection(c.buffer, c.copiedIn, DisplayHex, 0, grid), c.result);
        TextGrid expected = before;
        for (auto [r, col] : c.written)
            expected.setTextMatrix(r, col, col == 4 ? QStringLiteral("1F4") : QStringLiteral("64"));
        EXPECT_EQ(grid.cells, expected.cells);
    }
}

TEST(PasteBlock, AFieldWithoutItsSeparatorFillsEveryFurtherCell)
{
    TextGrid grid = TextGrid::numbered();
    grid.select(5, 4, 5, 4);
    // The header announces 3 rows by 1 column, but only "A,B" follows, without a closing comma.
    // The last field then fills rows 6 and 7.
    ASSERT_EQ(PasteSelection(QStringLiteral("0,1, 4,3, 1,A,B"), DisplayHex, DisplayHex, 0, grid), Pasted);
    EXPECT_EQ(grid.TextMatrix(5, 4), QStringLiteral("A"));
    EXPECT_EQ(grid.TextMatrix(6, 4), QStringLiteral("B"));
    EXPECT_EQ(grid.TextMatrix(7, 4), QStringLiteral("B"));
}

TEST(PasteBlock, AnUnreadableHeaderPastesNothing)
{
    // These are plain text, a header with zero columns, and a header cut off after the column.
    // Each gives NothingCopied and leaves every cell as numbered.
    for (const char *buffer : {"garbage", "0,1, 4,0, 1,x,", "0,1, 4,"}) {
        SCOPED_TRACE(buffer);
        TextGrid grid = TextGrid::numbered();
        EXPECT_EQ(PasteSelection(QString::fromLatin1(buffer), DisplayHex, DisplayHex, 0, grid), NothingCopied);
        EXPECT_EQ(grid.cells, TextGrid::numbered().cells);
    }
}

// IsInsideSelection is true only when the mouse cell lies within the selected rectangle, in either
// corner order, and the selection covers more than one cell.
TEST(RightButton, InsideASelectionOfMoreThanOneCell)
{
    struct Case {
        Selection selection;
        int mouseRow, mouseCol;
        bool inside;
    } cases[] = {
        {{2, 4, 3, 5}, 3, 5, true},  {{3, 5, 2, 4}, 2, 4, true},  // either corner first
        {{2, 4, 3, 5}, 4, 5, false}, {{2, 4, 3, 5}, 3, 6, false},
        {{2, 4, 2, 4}, 2, 4, false},  // a single cell is no block
        {{2, 4, 2, 6}, 2, 5, true},  {{2, 4, 2, 6}, 0, 5, false},
    };
    for (const Case &c : cases) {
        TextGrid grid;
        grid.select(c.selection.row, c.selection.col, c.selection.rowSel, c.selection.colSel);
        grid.mouseRow = c.mouseRow;
        grid.mouseCol = c.mouseCol;
        EXPECT_EQ(IsInsideSelection(grid), c.inside) << c.mouseRow << "," << c.mouseCol;
    }
}

}  // namespace

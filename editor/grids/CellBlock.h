#pragma once
// Copy and paste of a block of cells within one grid, through the program's own buffers,
// without a window. The grid is any type with the grid control's members Rows, Cols, Row,
// Col, RowSel, ColSel, MouseRow, MouseCol, TextMatrix and setTextMatrix.
//
// Buffer text: the grid kind, top row, left column, number of rows and of columns, then the
// cell texts row by row, every field followed by "," ("0,1, 4,2, 2,1F4,64,1F4,64,"). A cell
// text holding "," or a double quote is written in double quotes, its quotes doubled, so
// that it stays one cell; every other text is written as it stands.
//
// A copy is made in one notation: it is pasted only in that notation, since its texts stand
// for other words in another.
#include "common/ActuatorData.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace editor::CellBlock {

// Results of PasteSelection.
enum PasteResult : int { Pasted = 0, NothingCopied = 1, Mismatch = 2 };

struct Selection {
    int row = 0, col = 0, rowSel = 0, colSel = 0;
    int top() const { return std::min(row, rowSel); }
    int left() const { return std::min(col, colSel); }
    int rows() const { return std::abs(rowSel - row) + 1; }
    int cols() const { return std::abs(colSel - col) + 1; }
};

// The kind of data in a column of a grid: every column is a kind of its own.
int ColumnKind(int gridKind, int column);

// The buffer text of a block whose cells are given row by row.
QString BlockText(int gridKind, int top, int left, int rows, int cols, const QStringList &cells);

// A buffer read back: its header and a reader of its cell fields.
struct Block {
    int kind = 0, top = 0, left = 0, rows = 0, cols = 0;
    QString text;
    qsizetype pos = 0;  // start of the next cell field
    // The next cell field. An unquoted field ends at the next ","; without one it is the rest
    // of the text, and every further field is that rest again.
    QString nextCell();
};
// The header of a buffer; nothing for an empty or unreadable buffer.
std::optional<Block> ReadBlock(const QString &buffer);

// Where a block goes when the current cell is (row, col): the rows and columns that fit
// (cut at the grid's last row and column), or Mismatch when the block's columns are not the
// target's columns. Fixed cells (row 0, column 0) never take a block.
struct PastePlan {
    PasteResult result = Mismatch;
    int rows = 0, cols = 0;
};
PastePlan PlanPaste(const Block &block, int gridKind, int row, int col, int gridRows, int gridCols);

// True when the mouse cell lies in the selection and the selection is more than one cell.
bool InsideSelection(const Selection &selection, int mouseRow, int mouseCol);

template <typename Grid> Selection SelectionOf(const Grid &grid)
{
    return {grid.Row(), grid.Col(), grid.RowSel(), grid.ColSel()};
}

// The buffer text of the grid's current selection.
template <typename Grid> QString CopySelection(int gridKind, const Grid &grid)
{
    const Selection s = SelectionOf(grid);
    QStringList cells;
    for (int r = s.top(); r < s.top() + s.rows(); ++r)
        for (int c = s.left(); c < s.left() + s.cols(); ++c)
            cells << grid.TextMatrix(r, c);
    return BlockText(gridKind, s.top(), s.left(), s.rows(), s.cols(), cells);
}

// Writes the buffer's block into the grid from its current cell. `copiedIn` is the notation
// the copy was made in, `shownIn` the grid's notation now: a copy made in another notation
// is a Mismatch. Nothing is written unless the result is Pasted.
template <typename Grid>
PasteResult PasteSelection(const QString &buffer, common::DisplayMode copiedIn, common::DisplayMode shownIn,
                           int gridKind, Grid &grid)
{
    std::optional<Block> block = ReadBlock(buffer);
    if (!block)
        return NothingCopied;
    if (copiedIn != shownIn)
        return Mismatch;
    const PastePlan plan = PlanPaste(*block, gridKind, grid.Row(), grid.Col(), grid.Rows(), grid.Cols());
    if (plan.result != Pasted)
        return plan.result;
    const int row = grid.Row(), col = grid.Col();
    for (int r = row; r < row + plan.rows; ++r)
        for (int c = col; c < col + plan.cols; ++c)
            grid.setTextMatrix(r, c, block->nextCell());
    return Pasted;
}

template <typename Grid> bool IsInsideSelection(const Grid &grid)
{
    return InsideSelection(SelectionOf(grid), grid.MouseRow(), grid.MouseCol());
}

}  // namespace editor::CellBlock

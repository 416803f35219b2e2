/*
 * Builds and reads the buffer text used to copy and paste blocks of grid cells. BlockText writes
 * five header numbers and then each cell as a field, quoted by cellField when needed. ReadBlock
 * reads the header back, and Block::nextCell then hands out the cell fields one at a time from
 * pos. PlanPaste decides from the header and the current cell how much of a block goes into the
 * grid.
 */
#include "editor/grids/CellBlock.h"

namespace editor::CellBlock {

namespace {

constexpr QChar Separator = u',';
constexpr QChar Quote = u'"';

QString cellField(const QString &text)
{
    // A text such as a"b becomes "a""b", quoted with its quote doubled.
    if (!text.contains(Separator) && !text.contains(Quote))
        return text;
    QString doubled = text;
    doubled.replace(Quote, QStringLiteral("\"\""));
    return Quote + doubled + Quote;
}

// A header number: the text up to the next ",", blanks around it ignored.
std::optional<int> headerField(const QString &text, qsizetype &pos)
{
    const qsizetype end = text.indexOf(Separator, pos);
    if (end < 0)
        return std::nullopt;
    bool ok = false;
    // trimmed removes the blanks after the header's commas, as in "0,1, 4,2, 2,".
    const int value = text.mid(pos, end - pos).trimmed().toInt(&ok);
    pos = end + 1;
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

int ColumnKind(int /*gridKind*/, int column)
{
    return column;
}

QString BlockText(int gridKind, int top, int left, int rows, int cols, const QStringList &cells)
{
    QString text = QStringLiteral("%1,%2, %3,%4, %5,").arg(gridKind).arg(top).arg(left).arg(rows).arg(cols);
    for (const QString &cell : cells)
        text += cellField(cell) + Separator;
    return text;
}

QString Block::nextCell()
{
    if (pos < text.size() && text[pos] == Quote) {
        QString cell;
        qsizetype at = pos + 1;
        while (at < text.size()) {
            if (text[at] == Quote) {
                if (at + 1 < text.size() && text[at + 1] == Quote) {
                    cell += Quote;
                    at += 2;
                    continue;
                }
                break;
            }
            cell += text[at++];
        }
        // Anything between the closing quote and the next comma is skipped. An unclosed quote
        // takes the rest of the text and leaves pos at its end.
        const qsizetype end = text.indexOf(Separator, at);
        pos = end < 0 ? text.size() : end + 1;
        return cell;
    }
    const qsizetype end = text.indexOf(Separator, pos);
    if (end < 0)
        return text.mid(pos);  // the position stays: every further cell is this rest again
    const QString cell = text.mid(pos, end - pos);
    pos = end + 1;
    return cell;
}

std::optional<Block> ReadBlock(const QString &buffer)
{
    if (buffer.isEmpty())
        return std::nullopt;
    Block block;
    block.text = buffer;
    for (int *field : {&block.kind, &block.top, &block.left, &block.rows, &block.cols}) {
        const std::optional<int> value = headerField(buffer, block.pos);
        if (!value)
            return std::nullopt;
        *field = *value;
    }
    if (block.rows < 1 || block.cols < 1)
        return std::nullopt;
    return block;
}

PastePlan PlanPaste(const Block &block, int gridKind, int row, int col, int gridRows, int gridCols)
{
    for (int i = 0; i < block.cols; ++i)
        if (ColumnKind(block.kind, block.left + i) != ColumnKind(gridKind, col + i))
            return {Mismatch, 0, 0};
    if (row < 1 || col < 1)
        return {Mismatch, 0, 0};  // headings and titles are not data
    // The block is cut at the grid's edge: a 4-row block at row 8 of a 10-row grid pastes 2 rows,
    // 8 and 9.
    return {Pasted, std::min(block.rows, gridRows - row), std::min(block.cols, gridCols - col)};
}

bool InsideSelection(const Selection &s, int mouseRow, int mouseCol)
{
    const int bottom = s.top() + s.rows() - 1, right = s.left() + s.cols() - 1;
    const bool inside = mouseRow >= s.top() && mouseRow <= bottom && mouseCol >= s.left() && mouseCol <= right;
    // A single selected cell never counts as a selection to be inside.
    return inside && (s.rows() > 1 || s.cols() > 1);
}

}  // namespace editor::CellBlock

/*
 * Moves an editor grid's texts to and from a CSV file. Saving takes every cell with gridTexts and
 * writes the lines that CsvFormat makes from them. Loading runs through ReadCsvRows, which caps
 * the read at MaxFileBytes, then ParseCsvRows, which decodes and parses the text with
 * ParseCsvBytes and checks its shape with FitGrid. Rows reach the caller only after both checks
 * pass, and setGridTexts writes them last, so a failure at any step leaves the grid and the
 * caller's rows as they were.
 */
#include "editor/files/GridCsvFile.h"

#include "platform/widgets/FlexGrid.h"
#include "platform/core/MessageText.h"
#include "platform/core/ReadFile.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"

namespace editor::GridCsvFile {

namespace {

// An empty or all-blank line parses to a single field of blanks, which is how such a line is
// recognised.
bool isBlank(const QStringList &fields)
{
    return fields.size() == 1 && fields.first().trimmed().isEmpty();
}

// Which line of the file does not fit the grid, or an empty text.
QString shapeMismatch(const Rows &rows, int gridRows, int gridCols)
{
    // The line count is checked before any field count. For example, a grid of 3 rows and 5
    // columns with a 4-line file gives "3 lines of 5 fields expected, the file has 4 lines".
    if (rows.size() != size_t(gridRows))
        return platform::messageText("%1 lines of %2 fields expected, the file has %3 lines")
            .arg(gridRows)
            .arg(gridCols)
            .arg(rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() != gridCols)
            return platform::messageText("%1 lines of %2 fields expected, line %3 has %4")
                .arg(gridRows)
                .arg(gridCols)
                .arg(r + 1)
                .arg(rows[r].size());
    return QString();
}

}  // namespace

Rows gridTexts(const platform::FlexGrid &grid)
{
    Rows rows;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList fields;
        for (int c = 0; c < grid.Cols(); ++c)
            fields << grid.TextMatrix(r, c);
        rows.push_back(fields);
    }
    return rows;
}

void setGridTexts(platform::FlexGrid &grid, const Rows &rows)
{
    // Precondition: rows has at least the grid's rows, each with at least the grid's columns. The
    // callers here pass only rows that FitGrid accepted.
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setTextMatrix(r, c, rows[size_t(r)][c]);
}

bool SaveGridToCsv(const QString &fileName, const platform::FlexGrid &grid, QString *error)
{
    if (grid.Cols() < 3 || grid.Rows() < 2)
        return true;
    return platform::writeTextLines(fileName, CsvFormat::csvLines(gridTexts(grid)), true, error);
}

std::optional<Rows> ParseCsvBytes(QByteArrayView bytes, QString *error)
{
    const QString text = platform::fromAnsi(platform::withoutByteOrderMark(bytes).toByteArray());
    std::optional<Rows> rows = CsvFormat::parseCsv(text, error);
    // Blank lines are dropped only from the end, so a blank line between data lines still counts
    // as a one-field row and fails the shape check.
    while (rows && !rows->empty() && isBlank(rows->back()))
        rows->pop_back();
    return rows;
}

LoadResult FitGrid(const Rows &rows, int gridRows, int gridCols)
{
    const QString why = shapeMismatch(rows, gridRows, gridCols);
    return why.isEmpty() ? LoadResult {} : LoadResult {LoadResult::FormatError, why};
}

LoadResult ParseCsvRows(QByteArrayView bytes, int gridRows, int gridCols, Rows &rows)
{
    QString why;
    std::optional<Rows> parsed = ParseCsvBytes(bytes, &why);
    if (!parsed)
        return {LoadResult::FormatError, why};
    LoadResult fit = FitGrid(*parsed, gridRows, gridCols);
    // Rows are moved out only when they fit, so the caller's rows stay as they were otherwise.
    if (fit)
        rows = std::move(*parsed);
    return fit;
}

LoadResult ReadCsvRows(const QString &fileName, int gridRows, int gridCols, Rows &rows)
{
    platform::FileReadError error;
    const std::optional<platform::FileHead> head = platform::readFileHead(fileName, MaxFileBytes, error);
    if (!head) {
        // A file that is there but cannot be read says why (no regular file, no permission).
        const bool there = error.number != platform::ErrFileNotFound && error.number != platform::ErrPathNotFound;
        const QString failure = platform::RuntimeError(error.number).description();
        return {LoadResult::FileError, there ? platform::withReason(failure, error.reason) : failure};
    }
    // A file longer than MaxFileBytes is refused whole rather than parsed from its first
    // MaxFileBytes.
    if (!head->whole)
        return {LoadResult::FormatError, platform::messageText("the file is larger than a grid's file can be")};
    return ParseCsvRows(head->bytes, gridRows, gridCols, rows);
}

LoadResult LoadCsvToGrid(const QString &fileName, platform::FlexGrid &grid)
{
    Rows rows;
    const LoadResult result = ReadCsvRows(fileName, grid.Rows(), grid.Cols(), rows);
    if (!result)
        return result;
    setGridTexts(grid, rows);
    return result;
}

}  // namespace editor::GridCsvFile

#pragma once
// The grid CSV file: the texts of one editor grid in the CSV text of CsvFormat.h, one line
// per row (heading row first), in the ANSI code page with CR LF line ends. The last field of
// the heading row is the notation marker ("h", "d" or "u").
#include "editor/files/CsvFormat.h"

#include <QByteArrayView>
#include <QString>

namespace platform {
class FlexGrid;
}

namespace editor::GridCsvFile {

using CsvFormat::Rows;

// The grid's texts, rows 0..last and columns 0..last.
Rows gridTexts(const platform::FlexGrid &grid);
// Every cell's text from rows of the grid's size.
void setGridTexts(platform::FlexGrid &grid, const Rows &rows);

// Writes the grid as shown. A grid of fewer than 3 columns or 2 rows writes nothing and
// succeeds. The old file is replaced only by a complete new one; false with the reason in
// error when the file cannot be written.
bool SaveGridToCsv(const QString &fileName, const platform::FlexGrid &grid, QString *error = nullptr);

// Reads the whole file into the grid: it must have exactly the grid's rows, each with
// exactly the grid's columns (blank lines at its end do not count). Only then are the
// grid's texts replaced, every cell's; otherwise the grid is as it was.
struct LoadResult {
    enum Status { Loaded, FileError, FormatError } status = Loaded;
    QString reason;  // what could not be read, or which line does not fit
    explicit operator bool() const { return status == Loaded; }
};
LoadResult LoadCsvToGrid(const QString &fileName, platform::FlexGrid &grid);

// The same without a grid: the file's rows of fields when it has exactly gridRows lines of
// gridCols fields (blank lines at its end do not count), taken from the file or from its
// bytes; rows is left as it was otherwise.
LoadResult ReadCsvRows(const QString &fileName, int gridRows, int gridCols, Rows &rows);
LoadResult ParseCsvRows(QByteArrayView bytes, int gridRows, int gridCols, Rows &rows);
// Its two steps: the rows of a file's bytes without the blank lines at its end (nothing,
// with the reason in error, when the text is no CSV text), and whether they fit a grid.
std::optional<Rows> ParseCsvBytes(QByteArrayView bytes, QString *error = nullptr);
LoadResult FitGrid(const Rows &rows, int gridRows, int gridCols);

// The largest file taken for a grid (a grid's file is a few kilobytes).
inline constexpr qint64 MaxFileBytes = 1 << 20;

}  // namespace editor::GridCsvFile

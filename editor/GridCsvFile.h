#pragma once
// The grid CSV file: the texts of one editor grid, one line per row (heading row first),
// fields in column order separated by ",", in the ANSI code page with CR LF line ends. A
// field that holds ",", a double quote, CR or LF is written between double quotes with each
// double quote doubled; every other field stands as it is, so a file without such texts is
// exactly the grid's texts joined by commas. The last field of the heading row is the
// notation marker ("h", "d" or "u").
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {
class FlexGrid;
}

namespace editor::GridCsvFile {

using Rows = std::vector<QStringList>;

// The lines of the file (without line ends) for rows of fields.
QString csvLine(const QStringList &fields);
QStringList csvLines(const Rows &rows);

// The rows of fields of a file's text. Lines end with CR LF, LF or CR; a quoted field may
// hold commas, quotes ("") and line breaks; a quote inside an unquoted field is a plain
// character. An empty line is a row of one empty field; a line end after the last line
// makes no further row. No value, with the reason in error, for a quoted field that is
// not closed or is followed by anything but "," or the line end.
std::optional<Rows> parseCsv(const QString &text, QString *error = nullptr);

// The grid's texts, rows 0..last and columns 0..last.
Rows gridTexts(const platform::FlexGrid &grid);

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

// The largest file taken for a grid (a grid's file is a few kilobytes).
inline constexpr qint64 MaxFileBytes = 1 << 20;

}  // namespace editor::GridCsvFile

#pragma once
// The CSV text of an editor grid, as plain lines of fields: one line per grid row, fields in
// column order separated by ",". A field that holds ",", a double quote, CR or LF is written
// between double quotes with each double quote doubled; every other field stands as it is,
// so a text without such fields is exactly the fields joined by commas.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace editor::CsvFormat {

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

}  // namespace editor::CsvFormat

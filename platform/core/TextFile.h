#pragma once
// Text files in the program's "ANSI code page" with CR LF line ends.
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The code page follows the program's language code: 1041 Shift_JIS (the desktop's
// variant, CP932), 1028 GBK, anything else Windows-1252. A character the code page lacks
// is written as "?"; a byte sequence that is no character reads as U+FFFD (in
// Windows-1252 an undefined byte reads as the character of the same number).
void setAnsiCodePageForLanguage(int languageCode);
QString ansiCodePageName();
QByteArray toAnsi(const QString &text);
QString fromAnsi(const QByteArray &bytes);

// The whole text of a file, its line ends as they stand. No value when the file cannot be
// read; errorNumber as for readTextLines.
std::optional<QString> readTextFile(const QString &path, int *errorNumber = nullptr);

// Reads every line of a file; accepts CR LF, LF or CR; a last line without a line end
// counts. No value when the file cannot be read; errorNumber is then the run-time's
// number (53 file not found, 76 path not found, 75 access, 57 read error), else 0.
std::optional<QStringList> readTextLines(const QString &path, int *errorNumber = nullptr);

// Writes the lines with CR LF; the last one without a line end when lastLineBreak is
// false. The old file is replaced only by a complete new one. False on failure.
bool writeTextLines(const QString &path, const QStringList &lines, bool lastLineBreak = true,
                    QString *error = nullptr);

}  // namespace platform

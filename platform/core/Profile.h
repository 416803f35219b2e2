#pragma once
// Profile (INI) files with the behaviour of the desktop's profile functions.
#include <QString>

namespace platform {

// Larger than any settings file: a file that holds more is neither read nor written.
constexpr qsizetype kProfileFileLimit = 64 * 1024;

// Value of key in section, or def when the file, section or key is missing (or the file is
// larger than kProfileFileLimit). Section and key names are found whatever their case;
// the value keeps its case, loses surrounding blanks and one pair of surrounding quotes,
// and is cut to size - 1 characters. Only a regular file is read, without waiting for
// another process; problem (when given) names the file and says why one that exists could
// not be read, and is empty otherwise.
QString getPrivateProfileString(const QString &section, const QString &key, const QString &def, int size,
                                const QString &file, QString *problem = nullptr);

// Creates or replaces the key, creating the section and the file when needed; every other
// line stays as it was. A failed write leaves the file as it was and returns false; so do
// a file larger than kProfileFileLimit and names and values that would not read back as
// written (a line break in any of them, an empty section or key, "]" in the section, "="
// in the key or a key starting with ";").
// A file or folder without write permission is not replaced, whoever runs the program.
// error (when given) says why a write failed.
// The file is in the ANSI code page (TextFile.h); a byte-order mark at its start is kept.
bool writePrivateProfileString(const QString &section, const QString &key, const QString &value, const QString &file,
                               QString *error = nullptr);

}  // namespace platform

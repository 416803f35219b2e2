#pragma once
// Text files in the program's "ANSI code page" with CR LF line ends.
#include "platform/core/FileReplace.h"
#include "platform/core/ReadFile.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The system's code page, one for every program whatever its language switch: taken from
// the system locale (systemDefaultLangId) at first use and again by useSystemAnsiCodePage.
// Japanese Shift_JIS (the desktop's variant, CP932), Chinese of China and Singapore GBK,
// of Taiwan, Hong Kong and Macao CP950, Korean CP949, anything else Windows-1252. A
// character the code page lacks is written as "?"; a byte sequence that is no character
// reads as U+FFFD (in Windows-1252 an undefined byte reads as the character of the same
// number). setAnsiCodePageForLanguage sets the code page of a system language identifier.
void useSystemAnsiCodePage();
void setAnsiCodePageForLanguage(int langId);
QString ansiCodePageName();
QByteArray toAnsi(const QString &text);
QString fromAnsi(const QByteArray &bytes);

// The first bytes of a file: at most maxBytes of them, read in memory bounded by maxBytes
// whatever the file is. Only a regular file is read, and the read never waits for another
// process (ReadFile.h); a file built into the program (":/...") is read too. No value when
// the file cannot be read; error (or errorNumber) then says why (53 file not found, 76 path
// not found, 75 access or no regular file, 57 read error), else it is cleared.
struct FileHead {
    QByteArray bytes;
    bool whole = true;  // false: the file holds more than bytes
};
std::optional<FileHead> readFileHead(const QString &path, qsizetype maxBytes, FileReadError &error);
std::optional<FileHead> readFileHead(const QString &path, qsizetype maxBytes, int *errorNumber = nullptr);

// The bytes without the UTF-8 byte-order mark that some editors put at the start of a file.
QByteArrayView withoutByteOrderMark(QByteArrayView bytes);

// Reads the lines of a file; accepts CR LF, LF or CR; a last line without a line end
// counts; a byte-order mark at the start is skipped. No more than maxBytes bytes are read:
// of a longer file only the lines that end within them are given, and whole (when given)
// is set to false. No value when the file cannot be read (errorNumber as above).
constexpr qsizetype kTextReadLimit = qsizetype(1) << 20;
std::optional<QStringList> readTextLines(const QString &path, int *errorNumber = nullptr,
                                         qsizetype maxBytes = kTextReadLimit, bool *whole = nullptr);
std::optional<QStringList> readTextLines(const QString &path, FileReadError &error, qsizetype maxBytes = kTextReadLimit,
                                         bool *whole = nullptr);

// The lines of a file's bytes, read as readTextLines reads them.
QStringList textLines(QByteArrayView bytes);

// Writes the lines with CR LF; the last one without a line end when lastLineBreak is
// false. The old file is replaced only by a complete new one (replaceFile). False on
// failure, with the reason in error when given.
bool writeTextLines(const QString &path, const QStringList &lines, bool lastLineBreak = true,
                    FileWriteError *error = nullptr);
bool writeTextLines(const QString &path, const QStringList &lines, bool lastLineBreak, QString *error);

}  // namespace platform

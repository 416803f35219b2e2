#pragma once
// The EEP file: one actuator's parameter block, 16 points and extra device word as text.
//
// Layout (156 lines, CR LF):
//   ;*********  <title>  *********
//   ; Date = mm-dd-yyyy , Time = hh:mm:ss
//   ;------------ COMMON DATA ------------
//   8 item lines of the parameter block: "00:" V0 "," V1 "," V2 "," V3 ... "1C:" ...
//   for p = 00..0F: ";------------ POINT " p " DATA ----------" and 8 item lines
//   "00:" and the eight digits of the extra device word
// Every value is eight upper-case hexadecimal digits, two's complement when negative.
// The editor ends the last line with CR LF, the command tool does not; both read either.
#include "common/ActuatorData.h"
#include "platform/core/FileReplace.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace common {

constexpr int kEepLineCount = 156;

// The value of an item: its last eight characters (the whole item when shorter) read as a
// hexadecimal number, either case; eight digits give the 32-bit two's complement value,
// fewer are taken as they stand. Whatever precedes those characters is ignored.
std::optional<int32_t> eepItemValue(const QString &item);

struct EepReadResult {
    std::optional<ActuatorDataSet> data;  // only when the whole file was read
    bool hasExtParamLine = false;         // false: the file ended after point 0F (blank lines aside)
    QString extParamText;                 // that item as it stands in the file
    int errorNumber = 0;                  // 13 not a hexadecimal item (or no data set within the read
                                          // limit), 62 the file ends too early, or the file error of
                                          // opening it (53, 76, ...)
    QString error;                        // what failed and where
    explicit operator bool() const { return data.has_value(); }
};

// Reads a data set from the lines of a file: three lines skipped, 32 items of parameters,
// for each point one line skipped and 32 items, then an optional extra word line. The
// header, section lines and item prefixes are not checked. Every item number is set to
// its word number. The extra word is one item (up to a comma or the line end); blank lines
// after the points are the end of the file. Nothing after the extra word item is read.
EepReadResult readEepLines(const QStringList &lines);
// Reads no more of the file than an EEP file can need (kEepReadLimit bytes); a file whose
// data does not end within them fails with 13.
constexpr qsizetype kEepReadLimit = 256 * 1024;
EepReadResult readEepFile(const QString &path);

// Reads the file into target, which is replaced only when the whole file was read; on
// failure it stays as it was and result (when given) says why.
bool readEepFileInto(const QString &path, ActuatorDataSet &target, EepReadResult *result = nullptr);

// The writers differ in their title and in the end of the last line.
struct EepWriteStyle {
    QString title;  // the text between the stars of the title line
    bool lastLineBreak = true;
};
// The editor: the file's name with its extension, and a line end after the last line.
inline EepWriteStyle editorEepStyle(const QString &fileName)
{
    return {fileName, true};
}
// The command tool: the typed name followed by ".EEP", no line end after the last line.
inline EepWriteStyle commandToolEepStyle(const QString &name)
{
    return {name + QStringLiteral(".EEP"), false};
}

// The 156 lines of a data set; stamp gives the date line. A line break in the title becomes
// a blank, so that the file keeps its layout.
QStringList eepLines(const ActuatorDataSet &data, const QString &title, const QDateTime &stamp);

// Writes the file in full or not at all: the old file is replaced only by a complete new
// one. False with the reason in error on failure.
bool writeEepFile(const QString &path, const ActuatorDataSet &data, const EepWriteStyle &style,
                  QString *error = nullptr, const QDateTime &stamp = QDateTime::currentDateTime());
// The same, with the system's reason and the run-time's error number of a failure.
bool writeEepFile(const QString &path, const ActuatorDataSet &data, const EepWriteStyle &style,
                  platform::FileWriteError &error, const QDateTime &stamp = QDateTime::currentDateTime());

}  // namespace common

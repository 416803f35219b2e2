/*
 * Holds the fixed tables that the parameter and point grids are built from. There is one row per
 * word with its block, number, name, unit text, user-unit kind and two word kinds, plus lists of
 * flag bits and codes, each with a number and an English text. Lookups search the word tables by
 * number and return a pointer into them or null. heading builds a column heading from a row's own
 * unit text, and userUnitsHeading builds one from the user's units. Every table is a static
 * constant, so the pointers and spans returned stay valid for the program's life.
 */
#include "common/WordVocabulary.h"

#include "platform/core/Numeric.h"

#include <algorithm>

namespace common {

namespace {

// Short names used only in the table rows below.
constexpr auto P = WordBlock::Parameter;
constexpr auto Q = WordBlock::Point;
constexpr auto Fixed = UserUnit::Fixed;
constexpr auto Len = UserUnit::Length;
constexpr auto LenPerSec = UserUnit::LengthPerSec;
constexpr auto Acc = UserUnit::Accel;
constexpr auto Sec = UserUnit::Seconds;

// Parameter words 0x14, 0x15, 0x17 and 0x18 have no row, so findParamWord gives null for them; the
// two kind columns are equal on every row here, and the last column is 0.
const std::array<WordInfo, 25> kParamGrid = {{
    {P, 0x00, "CNTM", "count", Len, PositionWord, PositionWord, 0},
    {P, 0x01, "CNTL", "count", Len, PositionWord, PositionWord, 0},
    {P, 0x02, "LIMM", "count", Len, PositionWord, PositionWord, 0},
    {P, 0x03, "LIML", "count", Len, PositionWord, PositionWord, 0},
    {P, 0x04, "ZONM", "count", Len, PositionWord, PositionWord, 0},
    {P, 0x05, "ZONL", "count", Len, PositionWord, PositionWord, 0},
    {P, 0x06, "ORG", "", Fixed, ByteWord, ByteWord, 0},
    {P, 0x07, "PHSP", "", Fixed, ByteWord, ByteWord, 0},
    {P, 0x08, "FPIO", "", Fixed, ByteWord, ByteWord, 0},
    {P, 0x09, "BRSL", "", Fixed, ByteWord, ByteWord, 0},
    {P, 0x0A, "OVCM", "0.2r/min", LenPerSec, VelocityWord, VelocityWord, 0},
    {P, 0x0B, "OACC", "0.1r/min/ms", Acc, AccelWord, AccelWord, 0},
    {P, 0x0C, "RTIM", "msec", Fixed, ByteWord, ByteWord, 0},
    {P, 0x0D, "INP", "count", Len, PositionWord, PositionWord, 0},
    {P, 0x0E, "VCMD", "0.2r/min", LenPerSec, VelocityWord, VelocityWord, 0},
    {P, 0x0F, "ACMD", "0.1r/min/ms", Acc, AccelWord, AccelWord, 0},
    {P, 0x10, "SPOW", "", Fixed, ByteWord, ByteWord, 0},
    {P, 0x11, "DPOW", "", Fixed, ByteWord, ByteWord, 0},
    {P, 0x12, "PLG0", "", Fixed, ByteWord, ByteWord, 0},
    {P, 0x13, "MXAC", "", Fixed, ByteWord, ByteWord, 0},
    {P, 0x16, "MPIO", "", Fixed, ByteWord, ByteWord, 0},
    {P, 0x19, "ODPW", "", Fixed, ByteWord, ByteWord, 0},
    {P, 0x1A, "OTIM", "msec", Fixed, ShortWord, ShortWord, 0},
    {P, 0x1B, "ZRCT", "", Fixed, LongWord, LongWord, 0},
    {P, 0x1C, "PVCM", "0.2r/min", LenPerSec, VelocityWord, VelocityWord, 0},
}};

// The byte-sized point words are written as plain numbers and read back as bytes.
const std::array<WordInfo, 13> kPointGrid = {{
    {Q, 0, "PCMD", "count", Len, PositionWord, PositionWord, 413},
    {Q, 1, "FLGP", "", Fixed, PlainWord, ByteWord, 414},
    {Q, 3, "INP", "count", Len, PositionWord, PositionWord, 415},
    {Q, 4, "VCMD", "0.2r/min", LenPerSec, VelocityWord, VelocityWord, 416},
    {Q, 5, "ACMD", "0.1r/min/ms", Acc, AccelWord, AccelWord, 417},
    {Q, 6, "SPOW", "", Fixed, PlainWord, ByteWord, 418},
    {Q, 7, "DPOW", "", Fixed, PlainWord, ByteWord, 419},
    {Q, 8, "PLG0", "", Fixed, PlainWord, ByteWord, 420},
    {Q, 9, "MXAC", "", Fixed, PlainWord, ByteWord, 421},
    {Q, 10, "SMOD", "", Fixed, PlainWord, ByteWord, 422},
    {Q, 11, "STIM", "0.01sec", Sec, TimeWord, TimeWord, 423},
    {Q, 12, "PSTW", "0.01sec", Sec, TimeWord, TimeWord, 424},
    {Q, 13, "PVLM", "3.2r/min", LenPerSec, PushSpeedWord, PushSpeedWord, 425},
}};

// "CW" and "CCW" read the same in every language; the text id is that of "Endless Rotation".
const BitMeaning kMxac[] = {
    {Mxac::MaxAccel, 66, "Max. Accelaration"},
    {Mxac::Pusher, 68, "Pusher valid"},
    {Mxac::PushReverse, 72, "Reverse side", 71, "Forward side"},
    {Mxac::Relative, 67, "Relative"},
    {Mxac::EndlessCcw, 64, "Endless Rotation CCW"},
    {Mxac::EndlessCw, 64, "Endless Rotation CW"},
    {Mxac::ForcedHoming, 344, "Enable forced homing in advance"},
};

// Only these two bits have a row; any other SMOD bit has no text here.
const BitMeaning kSmod[] = {
    {Smod::ProgressNext, 76, "Progress Next"},
    {Smod::Jogging, 78, "Jogging mode"},
};

// Like PushReverse in the MXAC list, the ProgrammedDecel row carries a second number and text, and
// so does the MPIO list's Absolute row.
const BitMeaning kFpio[] = {
    {Fpio::ProgrammedDecel, 334, "Programmed Deceleration", 333, "Ultimate Deceleration"},
    {Fpio::IlkCancels, 224, "*ILK performs the cancellation of positioning"},
};

const BitMeaning kMpio[] = {
    {Mpio::BackupAlarm, 346, "Detect Incomplete Backup Alarm"},
    {Mpio::AlarmClearFromPio, 347, "Allow Clearing Alarm from PIO"},
    {Mpio::BackupPm, 345, "Backup PM1,PM2,PM4,PM8"},
    {Mpio::Absolute, 341, "Absolute", 340, "Incremental"},
};

// Codes 1 to 4 have no row; only codes 0 and 5 to 8 are listed.
const CodeMeaning kHoming[] = {
    {0, 320, " Current position immediately "},
    {5, 321, " OFF to ON edge of *INH+"},
    {6, 322, " OFF to ON edge of *INH-"},
    {7, 323, " Stopper for +"},
    {8, 324, " Stopper for -"},
};

const CodeMeaning kPioModes[] = {
    {0, 336, "Standard"},
    {1, 337, "Air Mode1"},
    {2, 338, "Air Mode2"},
};

template <size_t N> const WordInfo *findWord(const std::array<WordInfo, N> &table, int word)
{
    // A linear search giving the first row with that number; a number with no row, such as point
    // word 2, gives null, and a found row is returned by its address in the static table.
    auto it = std::find_if(table.begin(), table.end(), [word](const WordInfo &w) { return w.word == word; });
    return it == table.end() ? nullptr : &*it;
}

// "000: " before a parameter's name, nothing before a point word's.
QString namePart(const WordInfo &info)
{
    const QString name = QString::fromLatin1(info.name);
    if (info.block == WordBlock::Point)
        return name;
    // Parameter 0x0E reads "00E: VCMD", in three hex digits, while the point word of the same name
    // is just "VCMD".
    return platform::hexText(uint32_t(info.word), 3) + QStringLiteral(": ") + name;
}

QString withUnit(const WordInfo &info, const QString &unit)
{
    // An empty unit leaves off the brackets: "006: ORG" rather than "006: ORG []".
    if (unit.isEmpty())
        return namePart(info);
    return namePart(info) + QStringLiteral(" [") + unit + QLatin1Char(']');
}

}  // namespace

const std::array<WordInfo, 25> &paramGridWords()
{
    return kParamGrid;
}
const std::array<WordInfo, 13> &pointGridWords()
{
    return kPointGrid;
}

const WordInfo *findParamWord(int word)
{
    return findWord(kParamGrid, word);
}
const WordInfo *findPointWord(int word)
{
    return findWord(kPointGrid, word);
}

QString heading(const WordInfo &info)
{
    // Builds the heading from the row's own unit text, for example "00A: OVCM [0.2r/min]".
    return withUnit(info, QString::fromLatin1(info.unit));
}

QString userUnitsHeading(const WordInfo &info, const QString &unit, const QString &accelUnit)
{
    // With unit "mm", a Length row gives "000: CNTM [mm]" and a LengthPerSec row gives "[mm/sec]";
    // an empty unit still gives "[/sec]" for LengthPerSec but no brackets for Length.
    switch (info.userUnit) {
    case UserUnit::Length: return withUnit(info, unit);
    case UserUnit::LengthPerSec: return withUnit(info, unit + QStringLiteral("/sec"));
    case UserUnit::Accel: return withUnit(info, accelUnit);
    case UserUnit::Seconds: return withUnit(info, QStringLiteral("sec"));
    case UserUnit::Fixed: break;
    }
    // Fixed rows keep the row's own unit text, as heading gives it.
    return heading(info);
}

std::span<const BitMeaning> mxacBits()
{
    // Each span covers its whole array: 7 MXAC bits, 2 SMOD, 2 FPIO and 4 MPIO; homingMethods has
    // 5 codes and pioModes 3.
    return kMxac;
}
std::span<const BitMeaning> smodBits()
{
    return kSmod;
}
std::span<const BitMeaning> fpioBits()
{
    return kFpio;
}
std::span<const BitMeaning> mpioBits()
{
    return kMpio;
}
std::span<const CodeMeaning> homingMethods()
{
    return kHoming;
}
std::span<const CodeMeaning> pioModes()
{
    return kPioModes;
}

}  // namespace common

#pragma once
// The words of the data set that the editor shows: where they stand in the grids, their
// names and units, how they are written and read, and what their bits mean. Grids,
// dialogs and transfers read them from here.
#include "common/ActuatorData.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace common {

enum class WordBlock { Parameter, Point };

// How the bracketed unit of a heading reads when the grids show user units.
enum class UserUnit {
    Fixed,         // the heading does not change
    Length,        // "[" U "]"
    LengthPerSec,  // "[" U "/sec]"
    Accel,         // "[" A "]"
    Seconds,       // "[sec]"
};

struct WordInfo {
    WordBlock block {};
    int word = 0;                // number of the word in its block
    const char *name = nullptr;  // "CNTM"
    const char *unit = nullptr;  // the bracketed unit in hexadecimal and decimal notation; "" for none
    UserUnit userUnit {};
    ValueType writeType {};  // how a cell is written
    ValueType readType {};   // how a cell is read back
    int hintCaption = 0;     // caption id of the point grid's column hint; 0 for none
};

// Rows 1..25 of the parameter grid and columns 1..13 of the point grid, in order.
// Words not listed have no name in the editor and are kept as they are.
const std::array<WordInfo, 25> &paramGridWords();
const std::array<WordInfo, 13> &pointGridWords();

// The entry of a word of its block, or nullptr when the grids do not show it.
const WordInfo *findParamWord(int word);
const WordInfo *findPointWord(int word);

// Headings in hexadecimal and decimal notation: "000: CNTM [count]", "PCMD [count]".
QString heading(const WordInfo &info);
// Headings in user units, U the unit text ("mm", "deg", "pulse") and A the acceleration
// unit ("r/min/ms" or "G"): "000: CNTM [mm]", "VCMD [mm/sec]", "STIM [sec]".
QString userUnitsHeading(const WordInfo &info, const QString &unit, const QString &accelUnit);

// One bit (or a bit field value) and its text: the message id and the English text.
// clearTextId/clearText name the meaning of the cleared bit where it has one of its own.
struct BitMeaning {
    int32_t mask = 0;
    int textId = 0;
    const char *text = nullptr;
    int clearTextId = 0;
    const char *clearText = "";
};

// A code of a word that holds a choice (homing method, PIO mode).
struct CodeMeaning {
    int32_t code = 0;
    int textId = 0;
    const char *text = nullptr;
};

// Parameter word numbers.
namespace ParamWord {
constexpr int CNTM = 0x00, CNTL = 0x01, LIMM = 0x02, LIML = 0x03, ZONM = 0x04, ZONL = 0x05;
constexpr int ORG = 0x06, PHSP = 0x07, FPIO = 0x08, BRSL = 0x09, OVCM = 0x0A, OACC = 0x0B;
constexpr int RTIM = 0x0C, INP = 0x0D, VCMD = 0x0E, ACMD = 0x0F, SPOW = 0x10, DPOW = 0x11;
constexpr int PLG0 = 0x12, MXAC = 0x13, MPIO = 0x16, ActuatorType = kActuatorTypeWord;
constexpr int ODPW = 0x19, OTIM = 0x1A, ZRCT = 0x1B, PVCM = 0x1C;
}  // namespace ParamWord

// Point word numbers.
namespace PointWord {
constexpr int PCMD = 0, FLGP = 1, INP = 3, VCMD = 4, ACMD = 5, SPOW = 6, DPOW = 7, PLG0 = 8;
constexpr int MXAC = 9, SMOD = 10, STIM = 11, PSTW = 12, PVLM = 13;
}  // namespace PointWord

// Bits of a point's MXAC.
namespace Mxac {
constexpr int32_t MaxAccel = 0x01, Pusher = 0x02, PushReverse = 0x04, Relative = 0x08;
constexpr int32_t EndlessCcw = 0x10, EndlessCw = 0x20, ForcedHoming = 0x80;
}  // namespace Mxac

// Bits of a point's SMOD.
namespace Smod {
constexpr int32_t ProgressNext = 0x01, Jogging = 0x02;
}  // namespace Smod

// Bits of FPIO and MPIO.
namespace Fpio {
constexpr int32_t ProgrammedDecel = 0x04, IlkCancels = 0x08;
}  // namespace Fpio
namespace Mpio {
constexpr int32_t PioModeMask = 0x0F, BackupAlarm = 0x10, AlarmClearFromPio = 0x20;
constexpr int32_t BackupPm = 0x40, Absolute = 0x80;
}  // namespace Mpio

// Scales and special encodings.
constexpr int32_t kOdpwFullScale = 224;      // ODPW 224 is 100 %
constexpr int32_t kSpowFullScale = 180;      // a point's SPOW 180 is 100 %
constexpr uint32_t kZrctFlag = 0x80000000u;  // ZRCT holds the turnover distance with bit 31 set
constexpr int32_t kPvcmDefault = 375;        // PVCM 0 stands for this velocity

std::span<const BitMeaning> mxacBits();
std::span<const BitMeaning> smodBits();
std::span<const BitMeaning> fpioBits();
std::span<const BitMeaning> mpioBits();        // the flag bits 4..7; the mode is in pioModes()
std::span<const CodeMeaning> homingMethods();  // ORG
std::span<const CodeMeaning> pioModes();       // MPIO bits 0..3

}  // namespace common

/*
 * Derives five actuator-type values from the two hexadecimal digits of a type code and stores them
 * in arrays indexed by the code. The high digit is code / 16 and the low digit is code % 16. Codes
 * with low digit A..F take their stroke from the high digit and their lead from the low digit.
 * Codes with low digit 0..9 have a stroke of 1000 and take their lead from a grid of high digit by
 * low digit. All five readers go through entryOf, which refuses a code until InitTypeTables has
 * run. The tables live in one static instance, and reset() empties it.
 */
#include "common/Tables.h"

#include "platform/core/RuntimeError.h"

#include <array>

namespace common::Tables {

namespace {

// The arrays are indexed by the type code itself; filled tells entryOf whether InitTypeTables has
// run.
struct TypeTables {
    bool filled = false;
    std::array<int16_t, kTypeCodes> MaxPushTable {};
    std::array<QString, kTypeCodes> StrokeTable;
    std::array<QString, kTypeCodes> LeadTable;
    std::array<int16_t, kTypeCodes> MaxSpeedTable {};
    std::array<int16_t, kTypeCodes> MaxAccelTable {};
};

TypeTables &tables()
{
    static TypeTables t;
    return t;
}

// Stroke of the codes with low digit A..F, by the high digit.
constexpr const char *kStrokeByHigh[16] = {"50",  "100", "150", "200", "250",  "300",  "400",  "500",
                                           "600", "700", "800", "900", "1000", "1250", "1500", "1750"};

// Lead of the codes with low digit A..F, by the low digit.
constexpr const char *kLeadByLowAF[6] = {"2", "3", "6", "6", "8", "8"};

// Lead of the codes with low digit 0..9: row = high digit 0..8, the rows 9..F alike.
constexpr const char *kLeadByDigits[10][10] = {
    {"0", "360", "360", "1", "1", "1", "1", "2", "3", "5"},
    {"8", "10", "0.4", "0.6", "1", "1.6", "2", "0.2", "0.3", "0.5"},
    {"0.8", "1", "2.032", "5.08", "9.525", "12.7", "22.225", "31.75", "0.4064", "1.016"},
    {"1.905", "2.54", "4.445", "6.35", "0.2032", "0.508", "0.9525", "1.27", "2.2225", "3.175"},
    {"1.5708", "2.5133", "3.1416", "4.7124", "6.2832", "9.4248", "0.3142", "0.5027", "0.6283", "0.9425"},
    {"1.2566", "1.8850", "0.1571", "0.2513", "0.3146", "0.4712", "0.6283", "0.9425", "360", "360"},
    {"1", "1", "1", "1", "0.2", "0.2", "0.2", "0.2", "2", "3"},
    {"5", "8", "10", "2.032", "5.08", "9.525", "12.7", "22.225", "31.75", "1.5708"},
    {"2.5133", "3.1416", "4.7124", "6.2832", "9.4248", "8", "10", "12", "16", "20"},
    {"2.5", "3", "4", "5", "6", "8", "10", "12", "16", "20"},
};

int lowDigit(int code)
{
    return code % 16;
}
int highDigit(int code)
{
    return code / 16;
}

int16_t maxPushOf(int code)
{
    // Only low digit C gets 65, for example 0x1C and 0xFC; every other code gets 100.
    return lowDigit(code) == 0xC ? 65 : 100;
}

QString strokeOf(int code)
{
    // For example, 0x3A has low digit A and high digit 3, so its stroke is "200"; 0x35 has low
    // digit 5, so it is "1000".
    return lowDigit(code) <= 9 ? QStringLiteral("1000") : QString::fromLatin1(kStrokeByHigh[highDigit(code)]);
}

QString leadOf(int code)
{
    const int low = lowDigit(code);
    // For example, 0x2D has low digit D, index 3, so its lead is "6".
    if (low >= 0xA)
        return QString::fromLatin1(kLeadByLowAF[low - 0xA]);
    // High digits 9..F all use row 9: 0xF3 gives "5". Below that, 0x12 reads row 1, column 2, and
    // gives "0.4".
    const int row = highDigit(code) < 9 ? highDigit(code) : 9;
    return QString::fromLatin1(kLeadByDigits[row][low]);
}

int16_t maxSpeedOf(int code)
{
    const int low = lowDigit(code);
    // Low digits B, E and F give 2500 r/min, for example 0x4B; all other codes give 4500.
    return (low == 0xB || low == 0xE || low == 0xF) ? 2500 : 4500;
}

int16_t maxAccelOf(int code)
{
    const int low = lowDigit(code);
    return (low == 0xE || low == 0xF) ? 750 : 1000;
}

// The index of a code, or RuntimeError 9 when the tables hold no entry for it.
size_t entryOf(const int16_t &code)
{
    // HasEntry also refuses negative codes. Checking filled keeps the readers from handing out
    // zeroes and empty texts before start-up.
    if (!tables().filled || !HasEntry(code))
        throw platform::RuntimeError(platform::ErrSubscript);
    return static_cast<size_t>(code);
}

}  // namespace

void InitTypeTables()
{
    TypeTables &t = tables();
    for (int c = 0; c < kTypeCodes; ++c)
        t.MaxPushTable[c] = maxPushOf(c);
    for (int c = 0; c < kTypeCodes; ++c)
        t.StrokeTable[c] = strokeOf(c);
    for (int c = 0; c < kTypeCodes; ++c)
        t.LeadTable[c] = leadOf(c);
    for (int c = 0; c < kTypeCodes; ++c)
        t.MaxSpeedTable[c] = maxSpeedOf(c);
    for (int c = 0; c < kTypeCodes; ++c)
        t.MaxAccelTable[c] = maxAccelOf(c);
    // The flag is set only after all five arrays are filled.
    t.filled = true;
}

int16_t GetMaxPush(const int16_t &code)
{
    return tables().MaxPushTable[entryOf(code)];
}
QString GetStroke(const int16_t &code)
{
    return tables().StrokeTable[entryOf(code)];
}
QString GetLead(const int16_t &code)
{
    return tables().LeadTable[entryOf(code)];
}
int16_t GetMaxSpeed(const int16_t &code)
{
    return tables().MaxSpeedTable[entryOf(code)];
}
int16_t GetMaxAccel(const int16_t &code)
{
    return tables().MaxAccelTable[entryOf(code)];
}

void reset()
{
    // Assigning a fresh instance clears filled, so the readers throw again until InitTypeTables
    // runs.
    tables() = TypeTables {};
}

}  // namespace common::Tables

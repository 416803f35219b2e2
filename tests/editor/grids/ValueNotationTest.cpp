// Cell texts of words and words of cell texts, per notation and value type.
#include "editor/grids/ValueNotation.h"

#include "tests/editor/MainWindowFixture.h"
#include "platform/core/RuntimeError.h"

#include <climits>
#include <optional>

namespace {

using namespace common;
using editor::FormatValue;
using editor::ParseValue;

// Error numbers that parseError returns for a good parse, a type mismatch and an overflow.
constexpr int kOk = 0;
constexpr int kMismatch = platform::ErrTypeMismatch;
constexpr int kOverflow = platform::ErrOverflow;

// An axis of 10 mm per revolution at 800 pulses, positions shown to 0.01 mm.
void useMillimetreAxis()
{
    // UnitsPerPulse is 10 / 800 = 0.0125 mm, so 800 pulses show as 10.00 mm.
    editor::Tables::State &t = editor::Tables::state();
    t.AxisScale.UnitText = QStringLiteral("mm");
    t.AxisScale.Pitch = 10;
    t.AxisScale.Resolution = 800;
    t.AxisScale.UnitsPerPulse = 10.0 / 800;
    t.Units.UnitText = QStringLiteral("mm");
    t.Units.DisplayResolution = 2;
}

class ValueNotationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainwintest::resetEditorState();
        useMillimetreAxis();
    }
    // The decimal separator is shared state, so it is put back to "." after every test.
    void TearDown() override { platform::setDecimalSeparator(QStringLiteral(".")); }

    static void setMode(DisplayMode mode) { editor::ModuleData::state().DisplayMode = mode; }

    // The run-time error number of a parse, kOk when it gave a word.
    static int parseError(int type, const QString &text, int32_t *word = nullptr)
    {
        try {
            const int32_t w = ParseValue(type, text);
            if (word)
                *word = w;
            return kOk;
        } catch (const platform::RuntimeError &error) {
            return error.number();
        }
    }
};

struct FormatCase {
    DisplayMode mode;
    ValueType type;
    int32_t word;
    const char *text;
};

// Hex is upper case without leading zeros and shows negatives as 32-bit words; in user units, time
// is word / 100, velocity word / 30 (3000 to 100.00), a push speed the velocity of 16 times its
// word (10 to 160 / 30 = 5.33), and a position word times 0.0125 mm (-1 to -0.0125, shown as
// "-0.01").
TEST_F(ValueNotationTest, FormatsEachTypeInEachNotation)
{
    const FormatCase cases[] = {
        {DisplayHex, PositionWord, 0, "0"},
        {DisplayHex, ByteWord, 255, "FF"},
        {DisplayHex, PositionWord, 40000, "9C40"},
        {DisplayHex, VelocityWord, -1, "FFFFFFFF"},
        {DisplayHex, TimeWord, 150, "96"},
        {DisplayDecimal, PositionWord, 40000, "40000"},
        {DisplayDecimal, PositionWord, -1, "-1"},
        {DisplayDecimal, TimeWord, 150, "150"},
        {DisplayDecimal, LongWord, static_cast<int32_t>(0x800003E8u), "-2147482648"},
        {DisplayUser, TimeWord, 150, "1.50"},
        {DisplayUser, TimeWord, 5, "0.05"},
        {DisplayUser, VelocityWord, 0, "0.00"},
        {DisplayUser, VelocityWord, 3000, "100.00"},
        {DisplayUser, PushSpeedWord, 10, "5.33"},  // the velocity of 160
        {DisplayUser, AccelWord, 1000, "1.701"},
        {DisplayUser, PositionWord, 800, "10.00"},
        {DisplayUser, PositionWord, -1, "-0.01"},
        {DisplayUser, ByteWord, 200, "200"},
        {DisplayUser, PlainWord, -5, "-5"},
        {DisplayUser, ShortWord, 300, "300"},
        // Words beyond what their user-units form was made for still show what they stand for.
        {DisplayUser, VelocityWord, 40000, "1333.33"},
        {DisplayUser, PushSpeedWord, 3000, "1600.00"},
    };
    for (const FormatCase &c : cases) {
        setMode(c.mode);
        EXPECT_EQ(FormatValue(c.type, c.word), QString::fromLatin1(c.text))
            << "mode " << c.mode << ", type " << c.type << ", word " << c.word;
    }
}

struct ParseCase {
    DisplayMode mode;
    ValueType type;
    const char *text;
    int error;
    int32_t word;
};

// Surrounding spaces are trimmed; decimal and user texts round half to even, so "2.5" gives 2,
// "0.125" (12.5 hundredths) gives 12 and "0.375" gives 38; for a 16-bit word, hex "FFFFFFFF" is
// accepted as -1 while "10000" overflows; in user units, "1200" mm/sec is 36000, past 32767, and
// "327.68" sec is 32768, one past the largest time word.
TEST_F(ValueNotationTest, ParsesEachTypeInEachNotation)
{
    const ParseCase cases[] = {
        // Hexadecimal: 32-bit words take eight digits, 16-bit words four (or eight that fit).
        {DisplayHex, PositionWord, "FFFFFFFF", kOk, -1},
        {DisplayHex, PositionWord, "9C40", kOk, 40000},
        {DisplayHex, LongWord, "80000000", kOk, INT_MIN},
        {DisplayHex, PositionWord, " 1f ", kOk, 31},
        {DisplayHex, VelocityWord, "FFFF", kOk, -1},
        {DisplayHex, VelocityWord, "7FFF", kOk, 32767},
        {DisplayHex, VelocityWord, "FFFFFFFF", kOk, -1},
        {DisplayHex, TimeWord, "96", kOk, 150},
        {DisplayHex, VelocityWord, "10000", kOverflow, 0},
        {DisplayHex, ByteWord, "ff", kOk, 255},
        {DisplayHex, ByteWord, "100", kOverflow, 0},
        {DisplayHex, PositionWord, "100000000", kOverflow, 0},
        {DisplayHex, PositionWord, "", kMismatch, 0},
        {DisplayHex, PositionWord, "G1", kMismatch, 0},
        {DisplayHex, PositionWord, "-1", kMismatch, 0},
        // Decimal: fractions round half to even; the type's width is checked.
        {DisplayDecimal, PositionWord, "40000", kOk, 40000},
        {DisplayDecimal, PositionWord, " -7 ", kOk, -7},
        {DisplayDecimal, PositionWord, "+5", kOk, 5},
        {DisplayDecimal, PositionWord, "2.5", kOk, 2},
        {DisplayDecimal, PositionWord, "3.5", kOk, 4},
        {DisplayDecimal, ShortWord, "-32768", kOk, -32768},
        {DisplayDecimal, ShortWord, "32768", kOverflow, 0},
        {DisplayDecimal, ByteWord, "256", kOverflow, 0},
        {DisplayDecimal, ByteWord, "-1", kOverflow, 0},
        {DisplayDecimal, PlainWord, "3000000000", kOverflow, 0},
        {DisplayDecimal, PositionWord, "", kMismatch, 0},
        {DisplayDecimal, PositionWord, "-", kMismatch, 0},
        {DisplayDecimal, PositionWord, ".", kMismatch, 0},
        {DisplayDecimal, PositionWord, "1e3", kMismatch, 0},
        {DisplayDecimal, PositionWord, "&H10", kMismatch, 0},
        {DisplayDecimal, PositionWord, "1 000", kMismatch, 0},
        // User units.
        {DisplayUser, TimeWord, "1.5", kOk, 150},
        {DisplayUser, TimeWord, "327.67", kOk, 32767},
        {DisplayUser, TimeWord, "0.125", kOk, 12},
        {DisplayUser, TimeWord, "0.375", kOk, 38},
        {DisplayUser, TimeWord, "327.68", kOverflow, 0},
        {DisplayUser, PositionWord, "10", kOk, 800},
        {DisplayUser, PositionWord, "-0.375", kOk, -30},
        {DisplayUser, VelocityWord, "100", kOk, 3000},
        {DisplayUser, AccelWord, "1.701", kOk, 1000},
        {DisplayUser, PushSpeedWord, "5.33", kOk, 10},
        // Velocities, accelerations and push speeds are 16-bit words in user units too.
        {DisplayUser, VelocityWord, "1200", kOverflow, 0},
        {DisplayUser, AccelWord, "60", kOverflow, 0},
        {DisplayUser, PushSpeedWord, "20000", kOverflow, 0},
        {DisplayUser, ByteWord, "256", kOverflow, 0},
        {DisplayUser, PositionWord, "", kMismatch, 0},
        {DisplayUser, PositionWord, "abc", kMismatch, 0},
        {DisplayUser, PositionWord, "1e2", kMismatch, 0},
        {DisplayUser, VelocityWord, "-", kMismatch, 0},
    };
    for (const ParseCase &c : cases) {
        setMode(c.mode);
        int32_t word = 0;
        const int error = parseError(c.type, QString::fromLatin1(c.text), &word);
        EXPECT_EQ(error, c.error) << "mode " << c.mode << ", type " << c.type << ", text " << c.text;
        // The word is compared only when the parse was meant to succeed and did; a wrong error is
        // already reported above.
        if (error == kOk && c.error == kOk) {
            EXPECT_EQ(word, c.word) << "mode " << c.mode << ", type " << c.type << ", text " << c.text;
        }
    }
}

// Under a comma separator, user and decimal texts both write and read ",", reject "." and accept
// no grouping; decimal "2,5" still rounds half to even, to 2.
TEST_F(ValueNotationTest, DecimalCommaModeWritesAndReadsItsSeparatorOnly)
{
    platform::setDecimalSeparator(QStringLiteral(","));
    setMode(DisplayUser);
    EXPECT_EQ(FormatValue(TimeWord, 150), QStringLiteral("1,50"));
    EXPECT_EQ(FormatValue(PositionWord, 800), QStringLiteral("10,00"));
    int32_t word = 0;
    EXPECT_EQ(parseError(TimeWord, QStringLiteral("1,5"), &word), kOk);
    EXPECT_EQ(word, 150);
    EXPECT_EQ(parseError(PositionWord, QStringLiteral("10,00"), &word), kOk);
    EXPECT_EQ(word, 800);
    EXPECT_EQ(parseError(VelocityWord, QStringLiteral("100,00"), &word), kOk);
    EXPECT_EQ(word, 3000);
    EXPECT_EQ(parseError(TimeWord, QStringLiteral("1.5")), kMismatch);
    EXPECT_EQ(parseError(PositionWord, QStringLiteral("1.000,5")), kMismatch);

    setMode(DisplayDecimal);
    EXPECT_EQ(parseError(PositionWord, QStringLiteral("2,5"), &word), kOk);
    EXPECT_EQ(word, 2);
    EXPECT_EQ(parseError(PositionWord, QStringLiteral("2.5")), kMismatch);
}

}  // namespace

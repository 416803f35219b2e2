// Number conversions with the run-time's rules.
#include "platform/core/Numeric.h"

#include "platform/core/Locale.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace platform;

namespace {

// The error number a call raises, 0 when it raises none.
int errorOf(const std::function<void()> &call)
{
    // Only RuntimeError is caught, so any other exception still escapes into the test. A call that
    // returns normally gives 0.
    try {
        call();
    } catch (const RuntimeError &e) {
        return e.number();
    }
    return 0;
}

// Sets the system decimal separator for one test and puts "." back afterwards.
class WithSeparator : public ::testing::Test {
protected:
    // The separator is kept in a shared per-user file, so "." is put back or later tests would run
    // under the last separator set. The ASSERT in use only leaves use itself, not the calling
    // test.
    void TearDown() override { ASSERT_TRUE(setDecimalSeparator(QStringLiteral("."))); }
    static void use(const char *sep) { ASSERT_TRUE(setDecimalSeparator(QString::fromLatin1(sep))); }
};

TEST(WholeNumbers, RoundHalvesToEven)
{
    struct Case {
        double x;
        int expected;
    };
    // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values just off the half
    // round normally, and -32768.5 rounds to the even -32768, which still fits an Integer.
    const Case cases[] = {
        {0.5, 0},   {1.5, 2},         {2.5, 2},         {3.5, 4},           {-0.5, 0},
        {-1.5, -2}, {-2.5, -2},       {2.4999999, 2},   {2.5000001, 3},     {-2.5000001, -3},
        {0.0, 0},   {32767.4, 32767}, {32766.5, 32766}, {-32768.5, -32768}, {-32767.5, -32768},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cInt(c.x), c.expected) << c.x;
        EXPECT_EQ(cLng(c.x), c.expected) << c.x;
    }
    // The same rule holds at Long's edges: -2147483648.5 rounds to the even -2147483648 and stays
    // in range.
    EXPECT_EQ(cLng(2147483646.5), 2147483646);
    EXPECT_EQ(cLng(-2147483648.5), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(cLng(100000.5), 100000);
}

TEST(WholeNumbers, OutsideTheTypeOverflows)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Overflow is judged after rounding. 32767.5 would become 32768, beyond Integer, and
    // overflows, while 32767.4 does not. NaN and infinity overflow as well.
    for (double x : {32767.5, 32768.0, -32768.6, -40000.0, nan, inf})
        EXPECT_EQ(errorOf([x] { cInt(x); }), ErrOverflow) << x;
    for (double x : {2147483647.5, -2147483648.6, 1e10, nan, -inf})
        EXPECT_EQ(errorOf([x] { cLng(x); }), ErrOverflow) << x;
}

TEST(WholeNumbers, IntFloorsAndFixTruncates)
{
    struct Case {
        double x, intResult, fixResult;
    };
    // vbInt rounds towards minus infinity and vbFix towards zero, so the two differ only for
    // negative non-integers: -2.7 gives -3 and -2.
    const Case cases[] = {{2.7, 2, 2}, {-2.7, -3, -2}, {-2.5, -3, -2}, {-0.1, -1, 0}, {-3.0, -3, -3}};
    for (const Case &c : cases) {
        EXPECT_EQ(vbInt(c.x), c.intResult) << c.x;
        EXPECT_EQ(vbFix(c.x), c.fixResult) << c.x;
    }
}

TEST_F(WithSeparator, TextToNumberFollowsTheSeparatorInForce)
{
    struct Case {
        const char *sep;
        const char *text;
        double expected;
    };
    // &H literals of up to four digits are read as 16-bit, so &HFFFF is -1 and &H8000 is -32768.
    // Longer ones are read as 32-bit, so &H10000 is 65536 and &HFFFFFFFF is -1. An underflow such
    // as 1e-400 gives 0, and surrounding blanks are allowed.
    const Case cases[] = {
        {".", "1.5", 1.5},        {".", " 12 ", 12},       {".", "-0.25", -0.25}, {".", "+3", 3},
        {".", ".5", 0.5},         {".", "5.", 5},          {".", "1E3", 1000},    {".", "2.5e-2", 0.025},
        {".", "&H10", 16},        {".", "&hff", 255},      {".", "&HFFFF", -1},   {".", "&H8000", -32768},
        {".", "&H10000", 65536},  {".", "&HFFFFFFFF", -1}, {".", "1e-400", 0},    {",", "1,5", 1.5},
        {",", " -2,25\t", -2.25}, {",", "1,5E2", 150},
    };
    for (const Case &c : cases) {
        use(c.sep);
        EXPECT_EQ(cDbl(QString::fromLatin1(c.text)), c.expected) << c.text << " with " << c.sep;
    }
}

TEST_F(WithSeparator, TextThatIsNoNumberIsATypeMismatch)
{
    struct Case {
        const char *sep;
        const char *text;
        int error;
    };
    // Only the separator in force is accepted, so "1,5" fails under "." and "1.5" fails under ",".
    // A number beyond double range, or a hex literal longer than eight digits, raises ErrOverflow
    // instead.
    const Case cases[] = {
        {".", "", ErrTypeMismatch},      {".", "   ", ErrTypeMismatch},     {".", "abc", ErrTypeMismatch},
        {".", "1,5", ErrTypeMismatch},   {",", "1.5", ErrTypeMismatch},     {".", "1.2.3", ErrTypeMismatch},
        {".", "-", ErrTypeMismatch},     {".", ".", ErrTypeMismatch},       {".", "1E", ErrTypeMismatch},
        {".", "12abc", ErrTypeMismatch}, {".", "1 2", ErrTypeMismatch},     {".", "inf", ErrTypeMismatch},
        {".", "nan", ErrTypeMismatch},   {".", "&H", ErrTypeMismatch},      {".", "&HXY", ErrTypeMismatch},
        {".", "1e400", ErrOverflow},     {".", "&H123456789", ErrOverflow},
    };
    for (const Case &c : cases) {
        use(c.sep);
        EXPECT_EQ(errorOf([&] { cDbl(QString::fromLatin1(c.text)); }), c.error) << "'" << c.text << "'";
    }
    // Constants of the program always use ".".
    use(",");
    // cDblInvariant ignores the setting: "2.5" parses even under ",", while "2,5" is a type
    // mismatch.
    EXPECT_EQ(cDblInvariant(QStringLiteral("2.5")), 2.5);
    EXPECT_EQ(errorOf([] { cDblInvariant(QStringLiteral("2,5")); }), ErrTypeMismatch);
}

TEST_F(WithSeparator, NumberToTextHasFifteenSignificantDigits)
{
    struct Case {
        double x;
        const char *expected;
    };
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints as 0.3 and 2/3 ends in
    // 667. Exponent form starts at 1E+15 and below 0.0001, with two exponent digits, and -0 prints
    // as 0.
    const Case cases[] = {
        {0.1 + 0.2, "0.3"},
        {6000.0 / 180, "33.3333333333333"},
        {-2.5, "-2.5"},
        {42, "42"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {-1.5e20, "-1.5E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-0.0, "0"},
        {2.0 / 3, "0.666666666666667"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cStr(c.x), c.expected) << c.x;
    // cStr writes the separator in force, so its text parses back through cDbl under the same
    // setting.
    use(",");
    EXPECT_EQ(cStr(-1.25), "-1,25");
    EXPECT_EQ(cDbl(cStr(33.25)), 33.25);
}

TEST_F(WithSeparator, FixedPatternsRoundHalvesAwayOnTheDecimalValue)
{
    struct Case {
        double x;
        const char *pattern;
        const char *expected;
    };
    // Rounding works on the decimal value, not on the binary one. 2.675 is stored slightly below
    // it yet still gives 2.68. Halves go away from zero, so -0.005 gives -0.01, a result that
    // rounds to zero loses its sign, and a leading "#" prints nothing for a zero integer part.
    const Case cases[] = {
        {2.675, "#0.00", "2.68"},  // the double is a little below 2.675
        {0.285, "#0.00", "0.29"},
        {1.005, "#0.00", "1.01"},
        {0.125, "#0.00", "0.13"},
        {-0.125, "#0.00", "-0.13"},
        {-0.004, "#0.00", "0.00"},  // never "-0.00"
        {-0.0, "#0.000", "0.000"},
        {-0.005, "#0.00", "-0.01"},
        {1234.5, "#0.00", "1234.50"},
        {9.995, "#0.00", "10.00"},
        {0.4, "##0.00", "0.40"},
        {0.0005, "#0.000", "0.001"},
        {-12.3456, "#0.000", "-12.346"},
        {123456789.05, "#########0.0", "123456789.1"},
        {-0.05, "#########0.0", "-0.1"},
        {1.0 / 3, "########0.00", "0.33"},
        {-2.0 / 3, "#######0.000", "-0.667"},
        {1e20, "#0.00", "100000000000000000000.00"},
        {0.5, "#.00", ".50"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatFixed(c.x, QString::fromLatin1(c.pattern)), c.expected) << c.x << " " << c.pattern;
    use(",");
    EXPECT_EQ(formatFixed(2.675, QStringLiteral("#0.00")), "2,68");
    // Text in the pattern beyond the digit places and the separator raises ErrInvalidCall.
    EXPECT_EQ(errorOf([] { formatFixed(1, QStringLiteral("0.00 mm")); }), ErrInvalidCall);
}

}  // namespace

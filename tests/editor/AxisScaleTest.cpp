// The conversions between stored words and user units, their rounding and errors, the
// clamp and the completion of the position range.
#include "tests/editor/UnitsFixture.h"
#include "platform/core/RuntimeError.h"

#include <functional>

namespace {

using namespace editor::Tables;
using unitstest::UnitsTest;

using testsupport::runtimeErrorOf;

TEST_F(UnitsTest, PositionTextFollowsDisplayResolution)
{
    setScale(256, 1024);  // 0.25 per pulse
    struct Case {
        int resolution;
        double pulses;
        const char *text;
    };
    // At 0.25 per pulse, 6 pulses is 1.5 and shows "2", and 10 pulses is 2.5 and also shows "2".
    // With one decimal, 1 pulse is 0.25 and shows "0.3", and 3 pulses is 0.75 and shows "0.8". A
    // resolution of -1 shows three decimals, as 3 does.
    const Case cases[] = {
        {0, 2, "0"},    {0, 6, "2"},     {0, 10, "2"},     {0, -6, "-2"},    // ties to even
        {0, 14, "4"},   {1, 1, "0.3"},   {1, 3, "0.8"},    {1, -1, "-0.3"},  // halves away from 0
        {2, 1, "0.25"}, {3, 1, "0.250"}, {-1, 1, "0.250"}, {3, -4000, "-1000.000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.resolution << ", " << c.pulses << " pulses");
        // DisplayResolution is the number of decimals in the position text; each case sets its
        // own.
        tables().Units.DisplayResolution = c.resolution;
        EXPECT_EQ(EditorScalePosition(c.pulses), QString::fromLatin1(c.text));
    }
}

TEST_F(UnitsTest, PositionFromTextRoundsToEvenAndReportsErrors)
{
    setScale(256, 1024);
    // "0.125" is half a pulse and rounds to the even 0, and "0.375" is 1.5 pulses and rounds to 2.
    // Spaces around the number are accepted.
    EXPECT_EQ(EditorUnScalePosition("0.125"), 0);
    EXPECT_EQ(EditorUnScalePosition("0.375"), 2);
    EXPECT_EQ(EditorUnScalePosition(" -1.5 "), -6);
    // Empty text and text with a unit suffix are both type mismatches. 600000000 units is 2.4e9
    // pulses, which is past int32, so the result is an overflow.
    EXPECT_EQ(runtimeErrorOf([] { EditorUnScalePosition(""); }), platform::ErrTypeMismatch);
    EXPECT_EQ(runtimeErrorOf([] { EditorUnScalePosition("12mm"); }), platform::ErrTypeMismatch);
    EXPECT_EQ(runtimeErrorOf([] { EditorUnScalePosition("600000000"); }), platform::ErrOverflow);
    tables().Units.DisplayResolution = 0;
    setScale(8000, 800);  // ten units per pulse: a whole-number display beyond 32 bits
    // 1073741823 pulses times ten is 10737418230; the text is not cut to 32 bits.
    EXPECT_EQ(EditorScalePosition(1073741823), "10737418230");
    EXPECT_EQ(EditorScalePosition(-1073741824), "-10737418240");
    setScale(4000, 800);  // five units per pulse; 0.5 pulse more is a tie, to even
    // 429496729.5 pulses times five is 2147483647.5, a tie that goes to the even 2147483648. The
    // next two expected results, 2147483648 and 2147483650, are also the even neighbours.
    EXPECT_EQ(EditorScalePosition(429496729.5), "2147483648");
    EXPECT_EQ(EditorScalePosition(429496729.7), "2147483648");
    EXPECT_EQ(EditorScalePosition(429496730.1), "2147483650");
    // An empty AxisScale leaves no scale, so turning text into pulses divides by zero and raises
    // ErrDivisionByZero.
    tables().AxisScale = {};
    EXPECT_EQ(runtimeErrorOf([] { EditorUnScalePosition("1"); }), platform::ErrDivisionByZero);
}

TEST_F(UnitsTest, VelocityTextHasTwoDecimals)
{
    // At this scale, 3000 speed units shows as 100.00, so one unit is 30 speed units, and "100"
    // reads back as 3000.
    setScale(10, 800);
    EXPECT_EQ(EditorScaleVelocity(3000), "100.00");
    EXPECT_EQ(EditorUnScaleVelocity("100"), 3000);
    setScale(3, 800);                             // 0.01 per speed unit
    EXPECT_EQ(EditorScaleVelocity(0.5), "0.01");  // 0.005: halves away from zero
    EXPECT_EQ(EditorScaleVelocity(-0.5), "-0.01");
    setScale(60, 800);                           // 5 speed units per unit
    EXPECT_EQ(EditorUnScaleVelocity("0.5"), 2);  // 2.5: ties to even
    // 1.5 units is 7.5 speed units, which rounds to the even 8.
    EXPECT_EQ(EditorUnScaleVelocity("1.5"), 8);
    EXPECT_EQ(runtimeErrorOf([] { EditorUnScaleVelocity("x"); }), platform::ErrTypeMismatch);
    tables().AxisScale = {};
    EXPECT_EQ(runtimeErrorOf([] { EditorUnScaleVelocity("1"); }), platform::ErrDivisionByZero);
}

TEST_F(UnitsTest, AccelerationInGForMillimetresOnly)
{
    // For "mm", acceleration is shown in G. Setting the scale also writes "G" into both
    // acceleration unit labels.
    setScale(10, 800, "mm");
    EXPECT_EQ(EditorScaleAccell(1000), "1.701");
    EXPECT_EQ(tables().Units.HomeAccelUnit, "G");
    EXPECT_EQ(tables().PointDialog.AcclUnit, "G");
    EXPECT_EQ(EditorUnScaleAccell("1.701"), 1000);

    // Any unit text other than exactly "mm" (the "MM" case shows the check is case-sensitive)
    // shows a tenth of the stored value, in r/min/ms: 26 is 2.6 and shows "3".
    for (const char *unit : {"DEG", "MM", "pulse"}) {
        SCOPED_TRACE(unit);
        setScale(10, 800, unit);
        EXPECT_EQ(EditorScaleAccell(1000), "100");
        EXPECT_EQ(EditorScaleAccell(26), "3");
        EXPECT_EQ(EditorScaleAccell(25), "2");  // 2.5: ties to even
        EXPECT_EQ(EditorScaleAccell(35), "4");
        EXPECT_EQ(tables().Units.HomeAccelUnit, "r/min/ms");
        EXPECT_EQ(tables().PointDialog.AcclUnit, "r/min/ms");
        EXPECT_EQ(EditorUnScaleAccell("2.5"), 25);
        // "0.25" is 2.5 stored units and rounds to the even 2.
        EXPECT_EQ(EditorUnScaleAccell("0.25"), 2);
    }
    // Reading a text writes no label; only "mm" needs the pitch.
    tables().Units.HomeAccelUnit = "before";
    tables().AxisScale = {};
    tables().AxisScale.UnitText = "deg";
    EXPECT_EQ(EditorUnScaleAccell("3"), 30);
    EXPECT_EQ(tables().Units.HomeAccelUnit, "before");
    tables().AxisScale.UnitText = "mm";
    EXPECT_EQ(runtimeErrorOf([] { EditorUnScaleAccell("3"); }), platform::ErrDivisionByZero);
    // A large text also reports division by zero, not overflow, when the scale is empty.
    EXPECT_EQ(runtimeErrorOf([] { EditorUnScaleAccell("99999"); }), platform::ErrDivisionByZero);
}

TEST_F(UnitsTest, DecimalCommaInTextsBothWays)
{
    // The separator is set for the whole program, so both showing and reading positions use the
    // comma: "0,375" reads as 1.5 pulses and rounds to 2.
    ASSERT_TRUE(platform::setDecimalSeparator(","));
    setScale(256, 1024);
    tables().Units.DisplayResolution = 3;
    EXPECT_EQ(EditorScalePosition(1), "0,250");
    EXPECT_EQ(EditorUnScalePosition("0,375"), 2);
    EXPECT_EQ(EditorScaleVelocity(1), "0,85");
}

TEST_F(UnitsTest, ClampRangeTakesBoundsInEitherOrder)
{
    struct Case {
        double v, a, b, expected;
    };
    // Each value is checked with the bounds given both ways round; a value lying on a bound stays
    // unchanged.
    const Case cases[] = {
        {12, 10, 0, 10}, {-3, 0, 10, 0},  {5, 0, 10, 5},   {5, 10, 0, 5},
        {-1, 10, 0, 0},  {11, 0, 10, 10}, {10, 0, 10, 10}, {0, 10, 0, 0},
    };
    for (const Case &c : cases) {
        double v = c.v;
        // ClampRange writes the result back into v.
        ClampRange(v, c.a, c.b);
        EXPECT_EQ(v, c.expected) << c.v << " in " << c.a << ".." << c.b;
    }
}

TEST_F(UnitsTest, SetupPositionScaleClampsAndCompletesTheRange)
{
    setScale(1, 1);
    tables().Units.DisplayResolution = 0;
    AxisScaleFields &axis = tables().AxisScale;

    // With equal bounds, PosMax is raised to one above PosMin, giving a range of 1. The offset
    // follows PosMin, and the limit and range texts show the new values.
    axis.PosMin = axis.PosMax = 100;
    form().SetupPositionScale();
    EXPECT_EQ(axis.PosMax, 101);
    EXPECT_EQ(axis.PosRange, 1);
    EXPECT_EQ(axis.PosOffset, 100);
    EXPECT_EQ(axis.InposSpan, 1);
    EXPECT_EQ(form().TextFwdLimit.text, "100");
    EXPECT_EQ(form().TextRvsLimit.text, "101");
    EXPECT_EQ(form().Text5.text, "1");

    // The full int32 bounds are clamped to -1073741824..1073741823. Their difference, 2147483647,
    // appears as the range, the text and the word.
    axis.PosMin = INT32_MIN;
    axis.PosMax = INT32_MAX;
    form().SetupPositionScale();
    EXPECT_EQ(axis.PosMin, -1073741824);
    EXPECT_EQ(axis.PosMax, 1073741823);
    EXPECT_EQ(axis.PosRange, 2147483647.0);
    EXPECT_EQ(form().Text5.text, "2147483647");
    EXPECT_EQ(form().Text5.word, 2147483647);

    // Not repaired here: a reversed range stays reversed.
    axis.PosMin = 50;
    axis.PosMax = 10;
    form().SetupPositionScale();
    // 10 - 50 gives -40: the range is taken from the bounds as they stand.
    EXPECT_EQ(axis.PosRange, -40);
}

TEST_F(UnitsTest, SetupPositionScalePicksThePusherHomingEnd)
{
    setScale(1, 1);
    // OrgCode 0 and PusherFamily -1 are set before SetHomeSel so that the pusher homing choice is
    // in force.
    form().OrgCode = 0;
    AxisScaleFields &axis = tables().AxisScale;
    axis.PusherFamily = -1;
    form().SetHomeSel();
    struct Case {
        int32_t min, max;
        int index;
    };
    // The end farther from zero decides the index. 1008 on the positive side gives index 0; 1008
    // on the negative side, or an even split of -50..50, gives 1.
    const Case cases[] = {{-8, 1008, 0}, {-1008, 8, 1}, {-50, 50, 1}};
    for (const Case &c : cases) {
        axis.PosMin = c.min;
        axis.PosMax = c.max;
        form().SetupPositionScale();
        EXPECT_EQ(form().CmbHomeSel.index, c.index) << c.min << ".." << c.max;
    }
}

}  // namespace

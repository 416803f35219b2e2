// The point clamps, the sliders and the turn split, without a window.
#include "common/PointRanges.h"

#include <gtest/gtest.h>

namespace {

namespace PR = common::PointRanges;

// Stroke 1000..11000 on a slider covering it.
const PR::Stroke kStroke {1000, 11000, 10000, 1000};

TEST(PointRanges, PositionsAreClampedIntoTheirRow)
{
    struct Case {
        double p;
        bool relative;
        int margin;
        int16_t slider;
        double value;
    };
    const Case cases[] = {
        {20000, false, 0, 32767, 11000},  // beyond the end: the end
        {500, false, 0, 0, 1000},        {6000, false, 0, 16384, 6000},   {2.5, true, 0, 16388, 2},  // half to even
        {15000, true, 0, 32767, 10000},                                    // relative rows run to the span
        {-15000, true, 0, 0, -10000},    {10997, false, 7, 32767, 10993},  // 3 inside the upper end with margin 7
        {11001, false, 7, 32767, 11000},                                   // beyond the end: the end itself
        {1003, false, 15, 0, 1015},      {999, false, 15, 0, 1000},       {6000, false, 15, 16384, 6000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << (c.relative ? " relative" : "") << " margin " << c.margin);
        const PR::Placed placed = PR::placePosition(kStroke, c.p, c.relative, c.margin);
        EXPECT_EQ(placed.slider, c.slider);
        EXPECT_EQ(placed.value, c.value);
    }
}

TEST(PointRanges, WidthsAndSliders)
{
    EXPECT_EQ(PR::placeInpos(-5, 10000, 32767).value, 0);
    const PR::Placed top = PR::placeInpos(20000, 10000, 32767);
    EXPECT_EQ(top.slider, 32767);
    EXPECT_DOUBLE_EQ(top.value, 32767 * 10000 / 32768.0);  // not a whole number
    EXPECT_EQ(PR::placeInpos(0.1, 10000, 32767).slider, 0);
    EXPECT_EQ(PR::placeInpos(5000, 10000, 32767).slider, 16384);
    EXPECT_EQ(PR::sliderToPosition(kStroke, 16384, false), 6000);
    EXPECT_EQ(PR::sliderToPosition(kStroke, 0, true), -10000);
    EXPECT_EQ(PR::sliderToInpos(10000, 0), 1);
    EXPECT_EQ(PR::ClampScroll(-3), 0);
    EXPECT_EQ(PR::ClampScroll(40000), 32767);
}

TEST(PointRanges, TurnSplitNeverOverflows)
{
    const PR::Turns t = PR::splitTurns(350000, 99999);
    EXPECT_EQ(t.turns, 3);
    EXPECT_EQ(t.rest, 50000);
    EXPECT_EQ(PR::joinTurns(t.rest, t.turns, 99999), 350000);
    // A span above 2^30 - 1 has no turns; turns beyond 999 stop at the bound.
    EXPECT_EQ(PR::splitTurns(2000000000, 1200000000).turns, 0);
    EXPECT_EQ(PR::splitTurns(2147483647, 99).turns, 999);
    EXPECT_EQ(PR::splitTurns(-2147483647 - 1, 99).turns, -999);
    // A target beyond 32 bits after the turns cannot be stored.
    EXPECT_FALSE(PR::joinTurns(1000, 999, 1073741823).has_value());
    EXPECT_EQ(PR::pusherWidthToEnd(30000, {0, 99999, 99999, 0}, false), 69999);
    EXPECT_EQ(PR::pusherWidthToEnd(30000, {-100, 99899, 99999, -100}, true), 30100);
    EXPECT_EQ(PR::spowOfPercent(56), 101);
    EXPECT_EQ(PR::percentOfSpow(100), 56);
    EXPECT_EQ(PR::percentOfSpow(1), 1);
}

}  // namespace

// What the jog buttons, the thumb and the track post.
#include "cmdtool/drive/DriveModel.h"

#include <gtest/gtest.h>

namespace {

namespace DP = cmdtool::DriveModel;
constexpr int kTravel = 4410;  // 4935 - 525 at design

// A stroke with fixed jog inputs. The small step is JogMultiplier 100, the large step is
// CmdPulsesPerUnit 320, and MoveTarget starts at 5000.
cmdtool::CmdOutState stroke(int32_t min, int32_t max)
{
    cmdtool::CmdOutState s;
    s.StrokeMin = min;
    s.StrokeMax = max;
    s.MoveTarget = 5000;
    s.JogMultiplier = 100;
    s.CmdPulsesPerUnit = 320;
    return s;
}

// Index 1 moves toward StrokeMax, so on a reversed stroke it lowers the target. A small press also
// sets a repeat of 5 in the step's direction. A large press sets none.
TEST(DriveModel, JogButtonsStepTowardTheirSideAlsoOnAReversedStroke)
{
    struct Case {
        int32_t min, max;
        int index;
        bool large;
        double target;
        int16_t repeat;
    };
    const Case cases[] = {
        {0, 80000, 1, false, 5100, 5}, {0, 80000, 0, false, 4900, -5}, {80000, 0, 1, false, 4900, -5},
        {80000, 0, 0, false, 5100, 5}, {0, 80000, 1, true, 5320, 0},   {0, 80000, 0, true, 4680, 0},
        {80000, 0, 1, true, 4680, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " index " << c.index << " large " << c.large);
        cmdtool::CmdOutState s = stroke(c.min, c.max);
        if (c.large)
            DP::largeJogPress(s, c.index);
        else
            DP::smallJogPress(s, c.index);
        EXPECT_EQ(s.MoveTarget, c.target);
        EXPECT_EQ(s.JogSmallRepeat, c.repeat);
        EXPECT_EQ(s.MoveAbsRequest, -1);
    }
}

// The thumb's left edge stays within 0 to kTravel, whether limit is true or false. The target maps
// the edge across the stroke: 0 + 2205 of 4410 gives 1600 + 16000 × 0.5 = 9600.
TEST(DriveModel, DraggedThumbStopsAtBothEnds)
{
    struct Case {
        int32_t min, max;
        int from;
        double dx;
        bool limit;
        int left;
        double target;
    };
    const Case cases[] = {
        {1600, 17600, 2000, 9000, true, kTravel, 17600}, {1600, 17600, 2000, -9000, true, 0, 1600},
        {1600, 17600, 0, 2205, true, 2205, 9600},        {1600, 17600, 2000, 9000, false, kTravel, 17600},
        {17600, 1600, 0, 9000, true, kTravel, 1600},     {17600, 1600, 100, -9000, true, 0, 17600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " + " << c.dx);
        cmdtool::CmdOutState s = stroke(c.min, c.max);
        s.ThumbMouseX = 200;
        EXPECT_EQ(DP::dragThumb(s, c.from, 200 + c.dx, kTravel, c.limit), c.left);
        EXPECT_EQ(s.MoveTarget, c.target);
        EXPECT_EQ(s.MoveAbsRequest, -1);
    }
}

// A click right of the thumb moves its edge +320, and a click left moves it -320, clamped to the
// travel. From 2000 that gives 2320, and a target of 1600 + 16000 × 2320 / 4410 ≈ 10017.2. From
// 4300 it gives 4620, clamped to 4410.
TEST(DriveModel, TrackClickStepsOneUnitAndStaysWithinTheTravel)
{
    struct Case {
        int from;
        float mouseX;
        int left;
        double target;
    };
    const Case cases[] = {
        {2000, 3000, 2320, 1600 + 16000.0 * 2320 / kTravel},
        {2000, 100, 1680, 1600 + 16000.0 * 1680 / kTravel},
        {4300, 4800, kTravel, 17600},  // not the track's 4935, which lies past StrokeMax
        {100, 0, 0, 1600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        cmdtool::CmdOutState s = stroke(1600, 17600);
        s.ThumbMouseX = c.mouseX;
        EXPECT_EQ(DP::trackClick(s, c.from, kTravel), c.left);
        EXPECT_NEAR(s.MoveTarget, c.target, 0.5);
        EXPECT_EQ(s.MoveAbsRequest, -1);
    }
}

}  // namespace

// Trace recording: armed by the mode word, started by the next accepted motion, read
// back from the sample words.
#include "SimFixture.h"

#include <cmath>

using namespace simtest;

namespace {

void setWord(int axis, int32_t address, int32_t value)
{
    ASSERT_EQ(write_svmem(axis, address, &value), 1) << std::hex << address;
}

void arm(int axis, int32_t address, int32_t divider, int32_t mode)
{
    setWord(axis, 0x6C02, address);
    setWord(axis, 0x6C03, divider);
    setWord(axis, 0x6C05, mode);
}

int32_t sample(int axis, int i)
{
    return word(axis, 0x10000000 + i);
}

}  // namespace

TEST_F(SimTest, APositionTraceRecordsTheNextMotion)
{
    openCom1();
    readyAxis(0, 0);
    arm(0, 0x7400, 1, 4);  // a sample each 1 ms, 300 samples
    EXPECT_EQ(word(0, 0x6C04), 1);
    sim_set_clock(5000);
    EXPECT_EQ(word(0, 0x6C04), 1);  // waits for a motion
    ASSERT_EQ(move_point(0, 1), 1);
    sim_set_clock(5000 + 298);
    EXPECT_EQ(word(0, 0x6C04), 1);
    sim_set_clock(5000 + 299);
    EXPECT_LT(word(0, 0x6C04), 0);

    // The trapezoid: 0.4 pulses/ms² for 16.7 ms, then 6.667 pulses/ms.
    EXPECT_EQ(sample(0, 0), 0);
    EXPECT_EQ(sample(0, 10), 20);
    EXPECT_NEAR(sample(0, 100), 55.56 + 6.6667 * (100 - 16.667), 1);
    EXPECT_NEAR(sample(0, 299), 55.56 + 6.6667 * (299 - 16.667), 1);
    EXPECT_EQ(sample(0, 300), 0);
}

TEST_F(SimTest, VelocityAndCurrentTracesRecordSixHundredSamples)
{
    openCom1();
    readyAxis(0, 0);
    arm(0, 0x7401, 0, 2);  // a sample each 0.5 ms
    ASSERT_EQ(move_abs(0, 20000), 1);
    sim_set_clock(299);
    EXPECT_EQ(word(0, 0x6C04), 1);
    sim_set_clock(300);
    EXPECT_LT(word(0, 0x6C04), 0);
    EXPECT_EQ(sample(0, 0), 0);
    EXPECT_EQ(sample(0, 20), 1500);  // 10 ms into the ramp
    EXPECT_EQ(sample(0, 599), 2500);
    EXPECT_EQ(sample(0, 600), 0);

    arm(0, 0xFFDF6, 0, 2);
    EXPECT_EQ(sample(0, 599), 0);  // arming clears the samples
    ASSERT_EQ(move_abs(0, 0), 1);
    sim_set_clock(1000);
    EXPECT_EQ(sample(0, 2), -2400);  // accelerating downwards
}

TEST_F(SimTest, ModeZeroSwitchesTheRecorderOff)
{
    openCom1();
    readyAxis(0, 0);
    arm(0, 0x7400, 0, 4);
    arm(0, 0x7400, 0, 0);
    EXPECT_EQ(word(0, 0x6C04), -1);
    ASSERT_EQ(move_abs(0, 1000), 1);
    sim_set_clock(10000);
    EXPECT_EQ(word(0, 0x6C04), -1);
    EXPECT_EQ(sample(0, 100), 0);
}

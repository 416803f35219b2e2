// Servo, homing, moves and alarms over time, with the hand-set clock. Default bus: axis 0
// linear (type 7, stroke 0..80000), axis 1 rotary (counter 0..28799), axis 2 pusher; 800
// pulses per revolution. A fresh actuator stands two seconds of homing from its origin.
#include "SimFixture.h"

#include <cmath>

using namespace simtest;

namespace {

constexpr int32_t kFreshPosition = 2667;  // 2 s at 500 x 0.2 r/min, 800 pulses per turn

// Time of a trapezoidal move over d pulses at v (0.2 r/min) and a (0.1 r/min/ms).
double moveMs(double d, double v, double a)
{
    // Each rate becomes pulses per ms (or per ms squared) as r/min x 800 / 60000; for v = 2500 and
    // a = 300 that is 6.667 pulses/ms and 0.4 pulses/ms².
    double vp = v * 0.2 * 800 / 60000, ap = a * 0.1 * 800 / 60000;
    // The time of one ramp to full speed, 6.667 / 0.4 = 16.67 ms in the example above.
    double ta = vp / ap;
    // ap x ta² is the distance of a ramp up plus a ramp down; a move no longer than that never
    // reaches full speed and takes 2 x sqrt(d / ap), otherwise the cruise d / vp plus one ramp
    // time, e.g. 5000 / 6.667 + 16.67 = 766.7 ms.
    return ap * ta * ta >= d ? 2 * std::sqrt(d / ap) : d / vp + ta;
}

// The three checks compared as one value; the tests expect -1 for raised and 0 for dropped.
struct Flags {
    int32_t run, org, pfin;
    bool operator==(const Flags &) const = default;
};

Flags flags(int axis)
{
    return {check_run(axis), check_org(axis), check_pfin(axis)};
}

// Prints a Flags value, so a failed EXPECT_EQ on flags shows all three checks.
std::ostream &operator<<(std::ostream &os, const Flags &f)
{
    return os << "run " << f.run << " org " << f.org << " pfin " << f.pfin;
}

// The status bytes say what the three checks say.
void expectStatusAgrees(int axis)
{
    // The checks answer -1 or 0 and the bits are masks, so both sides are compared as bools; PFIN
    // is looked for only in byte 0.
    std::array<uint8_t, 4> s {};
    get_status(axis, s.data());
    EXPECT_EQ(bool(s[3] & 0x04), check_run(axis) != 0);
    EXPECT_EQ(bool(s[3] & 0x08), check_org(axis) != 0);
    EXPECT_EQ(bool(s[0] & 0x20), check_org(axis) != 0);
    EXPECT_EQ(bool(s[0] & 0x10), check_pfin(axis) != 0);
}

}  // namespace

TEST_F(SimTest, ServoFollowsMainPowerAndTheServoCommands)
{
    openCom1();
    EXPECT_EQ(status(0)[3] & 0x07, 0x01);  // main power on, servo off
    EXPECT_EQ(check_run(0), 0);
    ASSERT_EQ(set_son(0), 1);
    EXPECT_EQ(status(0)[3] & 0x07, 0x07);
    EXPECT_EQ(check_run(0), -1);
    ASSERT_EQ(set_soff(0), 1);
    EXPECT_EQ(check_run(0), 0);

    // Without main power the servo command is refused: set_son answers 0 and bit 0x80 of byte 3 is
    // set, and the next accepted command clears it again.
    ASSERT_EQ(sim_set_power(0, 0), 1);
    EXPECT_EQ(status(0)[3] & 0x01, 0);
    EXPECT_EQ(set_son(0), 0);
    EXPECT_EQ(status(0)[3] & 0x80, 0x80);  // rejection of command
    EXPECT_EQ(check_run(0), 0);
    ASSERT_EQ(sim_set_power(0, 1), 1);
    EXPECT_EQ(set_son(0), 1);
    EXPECT_EQ(status(0)[3] & 0x80, 0);
    expectStatusAgrees(0);
}

TEST_F(SimTest, HomingDropsZfinAndPfinAtOnceAndRaisesThemWhenItEnds)
{
    openCom1();
    readyAxis(0, 0);  // homed where it stood, which became position 0
    ASSERT_EQ(move_abs(0, 40000), 1);
    sim_set_clock(100000);
    EXPECT_EQ(flags(0), (Flags {-1, -1, -1}));
    ASSERT_EQ(move_org(0, 8), 1);
    EXPECT_EQ(flags(0), (Flags {-1, 0, 0}));
    // From 40000 back to 0 at 500 and 100: 1.333 pulses/ms, 0.1333 pulses/ms², 10 ms ramps, so
    // 30000 + 10 ms of travel, plus 200 ms of search, ends at 130210 ms.
    const double t = 100000 + moveMs(40000, 500, 100) + 200;  // run to the origin, then search
    sim_set_clock(int32_t(t) - 1);
    EXPECT_EQ(flags(0), (Flags {-1, 0, 0}));
    // One ms before the end the position already reads 0, yet org and pfin stay down until the
    // search time has passed.
    EXPECT_EQ(word(0, 0x7400), 0);
    sim_set_clock(int32_t(std::ceil(t)));
    EXPECT_EQ(flags(0), (Flags {-1, -1, -1}));
    EXPECT_EQ(word(0, 0x7C00), 0);
    expectStatusAgrees(0);

    // Codes other than 8 are refused, and a refused homing leaves the flags of the finished one
    // standing.
    for (int32_t code : {1, 4, 9, -1})
        EXPECT_EQ(move_org(0, code), 0) << code;
    EXPECT_EQ(flags(0), (Flags {-1, -1, -1}));
}

// A user's first Homing on the default bus: each fresh axis stands a short way from its
// origin and is homed a few seconds after Servo ON and Homing, with the homing its data
// names.
TEST_F(SimTest, AFreshAxisOfTheDefaultBusHomesWithinSeconds)
{
    openCom1();
    // liveParams[2] is used as the upper bound of the stroke and liveParams[6] as the homing code
    // passed to move_org.
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        sim_set_clock(0);
        const SimAxisState fresh = state(axis);
        EXPECT_GT(fresh.position, 0) << "not at the origin yet";
        EXPECT_LE(fresh.position, fresh.liveParams[2]) << "within the stroke";
        ASSERT_EQ(set_son(axis), 1);
        ASSERT_EQ(move_org(axis, fresh.liveParams[6]), 1);
        sim_set_clock(1000);
        EXPECT_EQ(check_org(axis), 0) << "a homing that shows its run";
        sim_set_clock(8000);
        EXPECT_EQ(flags(axis), (Flags {-1, -1, -1}));
        EXPECT_EQ(state(axis).position, 0);
    }
}

TEST_F(SimTest, APointMoveRunsATrapezoidAndRaisesPfinAtItsEnd)
{
    openCom1();
    readyAxis(0, 0);
    ASSERT_EQ(move_point(0, 1), 1);  // 0 -> 5000 at 2500 x 0.2 r/min, 300 x 0.1 r/min/ms
    EXPECT_EQ(check_pfin(0), 0);
    EXPECT_EQ(word(0, 0x7C00), 5000);
    const double t = moveMs(5000, 2500, 300);
    // 17 ms is just past the 16.67 ms ramp: 0.5 x 0.4 x 16.667² for the ramp plus 6.667 x 0.333 at
    // full speed, about 57.8 pulses.
    sim_set_clock(17);  // the ramp takes 16.7 ms
    EXPECT_NEAR(word(0, 0x7400), 0.5 * 0.4 * 16.667 * 16.667 + 6.667 * 0.333, 2);
    EXPECT_EQ(word(0, 0x7401), 2500);  // at full speed
    sim_set_clock(int32_t(t / 2));
    // The trapezoid is symmetric, so at half its time the axis is at half of 5000.
    EXPECT_NEAR(word(0, 0x7400), 2500, 2);
    sim_set_clock(int32_t(t) - 1);
    EXPECT_EQ(check_pfin(0), 0);
    EXPECT_EQ(state(0).moving, -1);
    sim_set_clock(int32_t(std::ceil(t)));
    EXPECT_EQ(check_pfin(0), -1);
    EXPECT_EQ(word(0, 0x7400), 5000);
    EXPECT_EQ(word(0, 0x7401), 0);
    EXPECT_EQ(status(0)[0] & 0x1F, 0x11);  // PFIN and point 1 on PM1..PM8
    expectStatusAgrees(0);
}

TEST_F(SimTest, AShortMoveIsTriangular)
{
    openCom1();
    readyAxis(0, 0);
    ASSERT_EQ(move_abs(0, 40), 1);
    const double t = moveMs(40, 2500, 300);  // 2 x sqrt(40 / 0.4) = 20 ms
    EXPECT_NEAR(t, 20, 0.01);
    sim_set_clock(10);
    // At half of a triangular move the axis has covered half the distance, at its peak speed,
    // still below the 2500 asked for.
    EXPECT_EQ(word(0, 0x7400), 20);
    EXPECT_LT(word(0, 0x7401), 2500);
    sim_set_clock(20);
    EXPECT_EQ(check_pfin(0), -1);
}

TEST_F(SimTest, MovesBeforeHomingAreRefusedUnlessThePointForcesHoming)
{
    openCom1();
    ASSERT_EQ(set_son(0), 1);
    // Before homing both kinds of move are refused with bit 0x80 set, and the axis stays where it
    // stood.
    EXPECT_EQ(move_point(0, 1), 0);
    EXPECT_EQ(move_abs(0, 100), 0);
    EXPECT_EQ(status(0)[3] & 0x80, 0x80);
    EXPECT_EQ(word(0, 0x7400), kFreshPosition);

    std::array<int32_t, 64> p = block();
    ASSERT_EQ(read_point(0, 1, p.data()), 1);
    p[32 + 9] = 0x80;  // forced homing in advance
    ASSERT_EQ(write_point(0, 1, p.data()), 1);
    ASSERT_EQ(move_point(0, 1), 1);
    EXPECT_EQ(status(0)[3] & 0x80, 0);
    // From 2667 back to 0: 2000 ms at 1.333 pulses/ms, one 10 ms ramp and 200 ms of search make
    // 2210 ms, after which the point move begins.
    const double homed = moveMs(kFreshPosition, 500, 100) + 200;
    sim_set_clock(int32_t(homed) - 1);
    EXPECT_EQ(check_org(0), 0);
    sim_set_clock(int32_t(std::ceil(homed)));
    EXPECT_EQ(check_org(0), -1);
    EXPECT_EQ(check_pfin(0), 0);
    sim_set_clock(int32_t(std::ceil(homed + moveMs(5000, 2500, 300))));
    EXPECT_EQ(check_pfin(0), -1);
    EXPECT_EQ(word(0, 0x7400), 5000);
}

TEST_F(SimTest, ForcedHomingWithCodeZeroTakesThePresentPositionAsTheOrigin)
{
    openCom1();
    ASSERT_EQ(set_son(0), 1);
    int32_t code = 0;
    ASSERT_EQ(write_svmem(0, 6, &code), 1);  // ORG in use
    std::array<int32_t, 64> p = block();
    ASSERT_EQ(read_point(0, 1, p.data()), 1);
    p[32 + 9] = 0x80;
    ASSERT_EQ(write_point(0, 1, p.data()), 1);
    ASSERT_EQ(move_point(0, 1), 1);
    // With code 0 the origin is raised at once with no search, so the move of 5000 from the
    // present position, now 0, ends after moveMs(5000, ...) alone.
    EXPECT_EQ(check_org(0), -1);
    sim_set_clock(int32_t(std::ceil(moveMs(5000, 2500, 300))));
    EXPECT_EQ(flags(0), (Flags {-1, -1, -1}));
    EXPECT_EQ(word(0, 0x7400), 5000);
}

TEST_F(SimTest, MovesNeedTheServoAndStopWhenItGoesOff)
{
    openCom1();
    readyAxis(0, 0);
    ASSERT_EQ(move_abs(0, 30000), 1);
    sim_set_clock(1000);
    // Servo off mid-move halts the axis where it is; later clocks leave the position there, PFIN
    // down, and further moves refused.
    ASSERT_EQ(set_soff(0), 1);
    const int32_t stopped = word(0, 0x7400);
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 30000);
    sim_set_clock(60000);
    EXPECT_EQ(word(0, 0x7400), stopped);
    EXPECT_EQ(check_pfin(0), 0);
    EXPECT_EQ(move_point(0, 2), 0);

    ASSERT_EQ(follow_position(0), 1);  // the command takes the position reached
    EXPECT_EQ(word(0, 0x7C00), stopped);
}

TEST_F(SimTest, TargetsBeyondTheSoftLimitsStopAtTheLimit)
{
    openCom1();
    readyAxis(0, 0);
    struct Case {
        int32_t target, end;
        uint8_t limitBits;
    };
    // Targets above 80000 end at 80000 with bit 0x20 of byte 3, those below 0 end at 0 with 0x40,
    // the int32 extremes included; the command position is clamped as well.
    const Case cases[] = {
        {100000, 80000, 0x20}, {-5, 0, 0x40}, {INT32_MIN, 0, 0x40}, {INT32_MAX, 80000, 0x20}, {30000, 30000, 0x00}};
    int32_t clock = 0;
    for (const Case &c : cases) {
        ASSERT_EQ(move_abs(0, c.target), 1) << c.target;
        EXPECT_EQ(status(0)[3] & 0x60, c.limitBits) << c.target;
        // A million ms between cases lets each move end; the longest, 80000 pulses at 2500, takes
        // about 12 s.
        clock += 1000000;
        sim_set_clock(clock);
        EXPECT_EQ(word(0, 0x7400), c.end) << c.target;
        EXPECT_EQ(word(0, 0x7C00), c.end) << c.target;
    }
}

TEST_F(SimTest, RelativePointsAndWrapAroundCounting)
{
    openCom1();
    readyAxis(1, 0);  // rotary: counts round within 0..28799
    // 28900 wraps to 28800 + 100 - 28800 = 100 on the rotary counter.
    ASSERT_EQ(move_abs(1, 28800 + 100), 1);
    sim_set_clock(100000);
    EXPECT_EQ(word(1, 0x7400), 100);

    ASSERT_EQ(move_point(1, 15), 1);  // relative +7200 from the command position
    EXPECT_EQ(word(1, 0x7C00), 7300);
    sim_set_clock(200000);
    EXPECT_EQ(word(1, 0x7400), 7300);

    ASSERT_EQ(move_point(1, 14), 1);  // endless rotation clockwise to 0: up through 28799
    sim_set_clock(200000 + 1000);
    // A second after the start the count has risen, so the endless rotation runs up through 28799
    // rather than down to 0.
    EXPECT_GT(word(1, 0x7400), 7300);
    sim_set_clock(400000);
    EXPECT_EQ(word(1, 0x7400), 0);
    EXPECT_EQ(check_pfin(1), -1);
}

TEST_F(SimTest, APusherPointPushesOnByItsDistanceWithThePushCurrent)
{
    openCom1();
    readyAxis(2, 0);
    ASSERT_EQ(move_point(2, 8), 1);  // to 4000, then 3000 forward at 375 x 0.2 r/min
    // The approach to 4000 runs at 2000 and 200; the push of 3000 at 375 follows it, and one ms
    // past both the point ends at 7000.
    const double approach = moveMs(4000, 2000, 200);
    sim_set_clock(int32_t(approach) + 1000);
    EXPECT_EQ(check_pfin(2), 0);
    EXPECT_GT(word(2, 0x7400), 4000);
    EXPECT_EQ(word(2, 0xFFDF6), 90 * 4000 / 180);
    sim_set_clock(int32_t(approach + moveMs(3000, 375, 200)) + 1);
    EXPECT_EQ(check_pfin(2), -1);
    EXPECT_EQ(word(2, 0x7400), 7000);
}

TEST_F(SimTest, StagedMovesStartTogetherOnAllAxes)
{
    openCom1();
    readyAxis(0, 0);
    readyAxis(1, 0);
    EXPECT_EQ(start_preload_command(0), 0);  // nothing staged
    ASSERT_EQ(hmove_point(0, 2), 1);
    ASSERT_EQ(hmove_point(1, 2), 1);
    EXPECT_EQ(status(0)[3] & 0x10, 0x10);  // command buffered
    // Staged moves wait: half a second on, axis 0 has not started and axis 1 still shows PFIN from
    // its readying.
    sim_set_clock(500);
    EXPECT_EQ(state(0).moving, 0);
    EXPECT_EQ(check_pfin(1), -1);
    ASSERT_EQ(start_preload_command(0), 1);
    EXPECT_EQ(status(0)[3] & 0x10, 0);
    EXPECT_EQ(check_pfin(0), 0);
    EXPECT_EQ(check_pfin(1), 0);
    // Both start at 500 ms: 3600 pulses end at about 1056.7 ms and 10000 pulses at about 2016.7
    // ms.
    const double t0 = 500 + moveMs(10000, 2500, 300), t1 = 500 + moveMs(3600, 2500, 300);
    sim_set_clock(int32_t(t1) - 1);
    EXPECT_EQ(check_pfin(1), 0);
    sim_set_clock(int32_t(std::ceil(t1)));
    EXPECT_EQ(check_pfin(1), -1);
    sim_set_clock(int32_t(t0) - 1);
    EXPECT_EQ(check_pfin(0), 0);
    sim_set_clock(int32_t(std::ceil(t0)));
    EXPECT_EQ(check_pfin(0), -1);

    ASSERT_EQ(hmove_org(0, 8), 1);
    ASSERT_EQ(hmove_org(1, 5), 1);
    // Staging axis 1 again with code 3 is refused; the start with axis 1 as its argument still
    // starts the homing staged on axis 0.
    EXPECT_EQ(hmove_org(1, 3), 0);
    ASSERT_EQ(start_preload_command(1), 1);
    EXPECT_EQ(check_org(0), 0);
    EXPECT_EQ(check_org(1), 0);
}

TEST_F(SimTest, AStagedMoveThatIsRefusedDoesNotHoldTheOthersBack)
{
    openCom1();
    readyAxis(0, 0);
    readyAxis(1, 0);
    // With axis 1's servo off its staged homing is refused at the start, while axis 0's starts;
    // bits 0x90 show the rejection set and nothing left buffered.
    ASSERT_EQ(set_soff(1), 1);
    ASSERT_EQ(hmove_org(0, 8), 1);
    ASSERT_EQ(hmove_org(1, 5), 1);
    EXPECT_EQ(start_preload_command(0), 1);
    EXPECT_EQ(state(0).moving, -1);
    EXPECT_EQ(check_org(0), 0);
    EXPECT_EQ(state(1).moving, 0);
    EXPECT_EQ(status(1)[3] & 0x90, 0x80);  // rejected, nothing left staged

    ASSERT_EQ(hmove_point(1, 2), 1);
    EXPECT_EQ(start_preload_command(0), 0);  // the only staged move is refused
}

TEST_F(SimTest, AnAlarmStopsTheAxisUntilItIsReset)
{
    openCom1();
    readyAxis(0, 0);
    ASSERT_EQ(move_abs(0, 30000), 1);
    sim_set_clock(1000);
    // The alarm code shows in byte 2 of the status and its detail word in word 0x7009; the axis
    // halts and the servo cannot be turned on.
    ASSERT_EQ(sim_set_alarm(0, 0xB1, 0x12345678), 1);
    const int32_t stopped = word(0, 0x7400);
    std::array<uint8_t, 4> s = status(0);
    EXPECT_EQ(s[2], 0xB1);
    EXPECT_EQ(s[0] & 0x80, 0);  // *ALM active
    EXPECT_EQ(check_run(0), 0);
    EXPECT_EQ(word(0, 0x7009), 0x12345678);
    EXPECT_EQ(set_son(0), 0);
    sim_set_clock(50000);
    EXPECT_EQ(word(0, 0x7400), stopped);

    // Reset clears the code and raises *ALM again, the servo comes back, and a second reset with
    // no alarm pending still answers 1.
    ASSERT_EQ(reset_alarm(0), 1);
    s = status(0);
    EXPECT_EQ(s[2], 0);
    EXPECT_EQ(s[0] & 0x80, 0x80);
    EXPECT_EQ(set_son(0), 1);
    EXPECT_EQ(check_org(0), -1);  // homing survives the alarm
    EXPECT_EQ(reset_alarm(0), 1);
}

// Servo, homing, point and absolute moves, staged moves and alarms of an actuator.
#include "Actuator.h"

#include "Counter.h"
#include "HotPath.h"

#include <cmath>

namespace qlnk {

namespace {

// After the run to the origin, appendHoming adds a pause of this length there, and the end of that
// pause marks the end of homing.
constexpr double kHomingSearchMs = 200;  // the search for the edge or stopper at the end
constexpr int32_t kMaxAccel = 2047;      // "maximum acceleration" of a point, 0.1 r/min/ms
// Pusher speed pushLeg uses when the parameter P_PVCM is zero.
constexpr int32_t kDefaultPushSpeed = 375;

// Only code 0 or codes 5 to 8 are accepted, by home, by stage and by the forced homing of a point.
bool validHomingCode(int code)
{
    return code == 0 || (code >= 5 && code <= 8);
}

}  // namespace

QLNK_HOT Kinematics Actuator::stateAt(double ms) const
{
    // At rest the state is the rest position with zero velocity and acceleration; while a motion
    // exists its profile gives the state at that moment.
    return motion_ ? motion_->at(ms) : Kinematics {pos_, 0, 0};
}

QLNK_HOT int32_t Actuator::reported(double pos) const
{
    Counter c(live_);
    // On a counter that wraps, the position is rounded to a whole pulse before wrapping, so a
    // fractional position in mid-motion reports the nearest count.
    return Counter::toWord(c.wraps ? c.wrap(std::nearbyint(pos)) : pos);
}

QLNK_HOT int32_t Actuator::position(double now) const
{
    return reported(stateAt(now).pos);
}

int32_t Actuator::velocity(double now) const
{
    return Counter::toWord(pulsesPerMsToVelocity(stateAt(now).vel, config_.ppr));
}

int32_t Actuator::current(double now) const
{
    // Current follows the phase of motion: a pushing leg scales the point's SPOW word against
    // kFullCurrent over 180 (SPOW 90 gives half of kFullCurrent), and the fixed values for
    // accelerating, cruising and holding take the sign of the acceleration or velocity.
    if (!servo_)
        return 0;
    const Leg *leg = motion_ ? motion_->legAt(now) : nullptr;
    if (leg && leg->pushing)
        return Counter::toWord(double(livePoint_[W_SPOW]) * kFullCurrent / 180);
    Kinematics k = stateAt(now);
    if (k.acc != 0)
        return k.acc > 0 ? 2400 : -2400;
    if (k.vel != 0)
        return k.vel > 0 ? 600 : -600;
    return 200;  // holding
}

QLNK_HOT void Actuator::advance(double now)
{
    // The trace is sampled first, while the motion still exists, so samples that fall inside a
    // just-ended motion read its profile and not the rest position; a negative homedAtMs means the
    // motion holds no homing.
    recordTrace(now);
    if (!motion_)
        return;
    double homedAt = motion_->homedAtMs();
    if (homedAt >= 0 && now >= homedAt)
        homed_ = true;
    if (now >= motion_->endMs())
        finishMotion();
}

void Actuator::finishMotion()
{
    Counter c(live_);
    // The end of the motion becomes the rest position, the position-complete bit is set and the
    // point reached is kept, or -1 after homing or an absolute move.
    pos_ = c.wraps ? c.wrap(std::nearbyint(motion_->finalPos())) : motion_->finalPos();
    motion_.reset();
    pfin_ = true;
    lastPoint_ = motionPoint_;
}

void Actuator::stopMotion(double now)
{
    if (!motion_)
        return;
    // An interrupted motion leaves the axis where its profile stood at now; pfin_ stays false and
    // lastPoint_ keeps its value.
    pos_ = stateAt(now).pos;
    motion_.reset();
}

bool Actuator::refuse()
{
    // Each refused request latches the rejected status bit until servoOn or the start of a motion
    // clears it.
    rejected_ = true;
    return false;
}

// Motion needs main power, the servo on and no alarm.
bool Actuator::acceptDrive()
{
    return run();
}

bool Actuator::servoOn()
{
    if (!power_ || alarmCode_ != 0)
        return refuse();
    servo_ = true;
    rejected_ = false;
    return true;
}

void Actuator::servoOff(double now)
{
    stopMotion(now);
    servo_ = false;
}

void Actuator::raiseAlarm(int code, int32_t address, double now)
{
    // An alarm always drops the servo and halts the motion first; only the low byte of the code is
    // kept.
    servoOff(now);
    alarmCode_ = code & 0xFF;
    alarmAddress_ = address;
}

void Actuator::setPower(bool on, double now)
{
    if (!on)
        servoOff(now);
    power_ = on;
}

void Actuator::followPosition(double now)
{
    stopMotion(now);
    // The command position becomes the position where the axis stopped, so a later relative point
    // move counts from there.
    livePoint_[W_PCMD] = reported(pos_);
}

bool Actuator::homingPossible(int code) const
{
    // Codes 5 to 8 drive to the origin at the homing speed and acceleration, so both must be
    // positive.
    return validHomingCode(code) && (code == 0 || (live_[P_OVCM] > 0 && live_[P_OACC] > 0));
}

// Homing runs to the origin at the homing speed, searches, and resets the counter there;
// code 0 takes the current position as the origin at once.
void Actuator::appendHoming(double from, int code, std::vector<Leg> &legs)
{
    if (code == 0) {
        // Code 0 zeroes the rest position at once; the zero-length pause only carries the
        // end-of-homing mark.
        pos_ = 0;
        legs.push_back(Leg::pause(0, 0));
    } else {
        double v = velocityToPulsesPerMs(live_[P_OVCM], config_.ppr);
        double a = accelToPulsesPerMs2(live_[P_OACC], config_.ppr);
        legs.push_back(Leg::move(from, 0, v, a));
        legs.push_back(Leg::pause(0, kHomingSearchMs));
    }
    legs.back().endsHoming = true;
}

// Stops what runs and returns the position reached, counted round on a wrap-around axis.
double Actuator::haltAt(double now)
{
    stopMotion(now);
    Counter c(live_);
    if (c.wraps)
        pos_ = c.wrap(std::nearbyint(pos_));
    return pos_;
}

// Where a move to `target` ends, from `from`: wrapped and in the chosen rotation on a
// wrap-around axis, held inside the soft limits on any other axis.
double Actuator::planTarget(double from, double target, int32_t options)
{
    Counter c(live_);
    // Both stroke bits are worked out afresh for every planned move, and a wrap-around axis never
    // sets them.
    strokePlus_ = strokeMinus_ = false;
    if (!c.wraps) {
        strokePlus_ = target > c.hi;
        strokeMinus_ = target < c.lo;
        // With limits 0..10000, a target of 12000 ends at 10000 and sets strokePlus_.
        return std::clamp(target, c.lo, c.hi);
    }
    double to = c.wrap(target);
    // The rotation is counted from the start: with a span of 3600, from 3500 to a wrapped target
    // of 100, clockwise gives 3500 + fmod(200, 3600) = 3700 and counter-clockwise gives 3500 -
    // fmod(7000, 3600) = 100.
    if (options & MX_ENDLESS_CCW)
        return from - std::fmod(from - to + c.span(), c.span());
    if (options & MX_ENDLESS_CW)
        return from + std::fmod(to - from + c.span(), c.span());
    return to;
}

void Actuator::startMotion(Motion motion, const Words &livePoint, int point, bool homing, double now)
{
    rejected_ = false;
    pfin_ = false;
    if (homing)
        homed_ = false;
    livePoint_ = livePoint;
    motionPoint_ = point;
    staged_.reset();
    // A trace armed through the mode word starts recording when the next accepted motion starts.
    if (trace_.armed) {
        trace_.armed = false;
        trace_.recording = true;
        trace_.startMs = now;
    }
    motion.startMs = now;
    motion_ = std::move(motion);
    // advance runs at once, so the first trace sample is taken and a motion whose end is already
    // reached finishes before this returns.
    advance(now);
}

Words Actuator::paramPointRecord(int32_t target) const
{
    Words w {};
    w[W_PCMD] = target;
    // The words from W_INP to W_MXAC are copied in order from the parameter words that start at
    // P_INP.
    for (int k = W_INP; k <= W_MXAC; ++k)
        w[size_t(k)] = live_[size_t(P_INP + k - W_INP)];
    return w;
}

bool Actuator::home(int code, double now)
{
    if (!homingPossible(code) || !acceptDrive())
        return refuse();
    Motion m;
    strokePlus_ = strokeMinus_ = false;
    appendHoming(haltAt(now), code, m.legs);
    startMotion(std::move(m), paramPointRecord(0), -1, true, now);
    return true;
}

bool Actuator::moveAbs(int32_t target, double now)
{
    double v = velocityToPulsesPerMs(live_[P_VCMD], config_.ppr);
    double a = accelToPulsesPerMs2(live_[P_ACMD], config_.ppr);
    // The absolute target gets no rotation option, so on a wrap-around axis the move ends at the
    // wrapped target itself.
    if (!acceptDrive() || !homed_ || v <= 0 || a <= 0)
        return refuse();
    double from = haltAt(now);
    double to = planTarget(from, target, 0);
    Motion m;
    m.legs.push_back(Leg::move(from, to, v, a));
    startMotion(std::move(m), paramPointRecord(reported(to)), -1, false, now);
    return true;
}

// The push leg of a pusher point: on from the target by the push distance (INP) at the
// pusher speed, in the chosen direction.
Leg Actuator::pushLeg(const Words &pt, double to, double acc) const
{
    double speed = live_[P_PVCM] != 0 ? std::fabs(double(live_[P_PVCM])) : kDefaultPushSpeed;
    double dir = pt[W_MXAC] & MX_PUSH_REVERSE ? -1 : 1;
    Counter c(live_);
    // With INP 500, a target of 9800 and an upper limit of 10000, the push is cut off at 10000.
    double end = to + dir * pt[W_INP];
    if (!c.wraps)
        end = std::clamp(end, c.lo, c.hi);
    Leg push = Leg::move(to, end, velocityToPulsesPerMs(speed, config_.ppr), acc);
    push.pushing = true;
    return push;
}

bool Actuator::movePoint(int point, double now)
{
    if (point < 0 || point >= kPoints || !acceptDrive())
        return refuse();
    const Words &pt = stored_.points[size_t(point)];
    bool fromPoint = pt[W_FLGP] & FL_SPEED;
    double v = velocityToPulsesPerMs(fromPoint ? pt[W_VCMD] : live_[P_VCMD], config_.ppr);
    // MX_MAXACC replaces the acceleration with kMaxAccel whether the speed comes from the point
    // (FL_SPEED) or from the parameters.
    double a = accelToPulsesPerMs2(pt[W_MXAC] & MX_MAXACC ? kMaxAccel
                                       : fromPoint        ? pt[W_ACMD]
                                                          : live_[P_ACMD],
                                   config_.ppr);
    bool homeFirst = !homed_ && (pt[W_MXAC] & MX_FORCED_HOMING);
    // An axis that is not homed may move only to a point that forces homing, and only if the
    // homing code in the parameters is usable.
    if (v <= 0 || a <= 0 || (!homed_ && !homeFirst) || (homeFirst && !homingPossible(live_[P_ORG])))
        return refuse();
    Motion m;
    double from = haltAt(now);
    if (homeFirst) {
        appendHoming(from, live_[P_ORG], m.legs);
        from = 0;
    }
    // A relative point adds to the last command position, or to 0 when homing runs first: with
    // base 1000 and a point word of 250 the target is 1250.
    double base = homeFirst ? 0 : livePoint_[W_PCMD];
    double target = double(pt[W_PCMD]) + (pt[W_MXAC] & MX_RELATIVE ? base : 0);
    double to = planTarget(from, target, pt[W_MXAC]);
    m.legs.push_back(Leg::move(from, to, v, a));
    if (pt[W_MXAC] & MX_PUSH)
        m.legs.push_back(pushLeg(pt, to, a));
    Words live = pt;
    live[W_PCMD] = reported(to);
    startMotion(std::move(m), live, point, homeFirst, now);
    return true;
}

bool Actuator::stage(StagedMove move)
{
    // Staging only checks the argument; the drive conditions are checked when the staged move
    // starts.
    bool valid = move.kind == StagedMove::Point ? move.arg >= 0 && move.arg < kPoints : validHomingCode(move.arg);
    if (!valid)
        return refuse();
    staged_ = move;
    return true;
}

bool Actuator::startStaged(double now)
{
    if (!staged_)
        return false;
    StagedMove move = *staged_;
    // The stage is cleared before the start, so a refused start leaves nothing pending.
    staged_.reset();
    return move.kind == StagedMove::Point ? movePoint(move.arg, now) : home(move.arg, now);
}

}  // namespace qlnk

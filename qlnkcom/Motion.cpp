/*
 * Motion is computed in closed form from elapsed time: a leg's duration and its position, speed
 * and acceleration at any moment follow from a symmetric trapezoid profile. A motion walks its
 * legs from startMs, summing their durations to find the leg running at a given ms.
 */
#include "Motion.h"

#include <cmath>

namespace qlnk {

namespace {

// Times of a trapezoid over distance d: acceleration time, cruise time, peak speed.
struct Profile {
    double ta = 0, tc = 0, vpeak = 0;
};

Profile profileOf(double d, double vmax, double acc)
{
    Profile p;
    p.ta = vmax / acc;
    double da = 0.5 * acc * p.ta * p.ta;
    // Example: d = 100, vmax = 2, acc = 0.1 gives ta = 20, da = 20 and tc = 30, so 70 ms in all;
    // with d = 10 the ramps alone would cover 40, so ta = sqrt(100) = 10 and the peak speed is 1.
    if (2 * da >= d) {  // triangular: never reaches vmax
        p.ta = std::sqrt(d / acc);
        p.vpeak = acc * p.ta;
    } else {
        p.tc = (d - 2 * da) / vmax;
        p.vpeak = vmax;
    }
    return p;
}

}  // namespace

Leg Leg::move(double from, double to, double vmax, double acc)
{
    Leg l;
    l.from = from;
    l.to = to;
    l.vmax = vmax;
    l.acc = acc;
    return l;
}

Leg Leg::pause(double at, double ms)
{
    Leg l;
    l.from = l.to = at;
    l.pauseMs = ms;
    return l;
}

double Leg::duration() const
{
    // A pause lasts its pauseMs whatever from and to hold; a move of zero distance lasts 0 ms.
    if (pauseMs > 0)
        return pauseMs;
    double d = std::fabs(to - from);
    if (d == 0)
        return 0;
    Profile p = profileOf(d, vmax, acc);
    return 2 * p.ta + p.tc;
}

Kinematics Leg::at(double t) const
{
    double d = std::fabs(to - from);
    if (pauseMs > 0 || d == 0)
        return {from, 0, 0};
    double sign = to > from ? 1 : -1;
    Profile p = profileOf(d, vmax, acc);
    double total = 2 * p.ta + p.tc;
    double x, v, a;
    if (t <= 0) {
        x = 0, v = 0, a = 0;
    } else if (t < p.ta) {
        x = 0.5 * acc * t * t, v = acc * t, a = acc;
    } else if (t < p.ta + p.tc) {
        x = 0.5 * acc * p.ta * p.ta + p.vpeak * (t - p.ta), v = p.vpeak, a = 0;
    } else if (t < total) {
        // Deceleration mirrors the ramp up, measured from the time remaining, so the leg ends
        // exactly on d.
        double rest = total - t;
        x = d - 0.5 * acc * rest * rest, v = acc * rest, a = -acc;
    } else {
        x = d, v = 0, a = 0;
    }
    return {from + sign * x, sign * v, sign * a};
}

double Motion::endMs() const
{
    double t = startMs;
    for (const Leg &l : legs)
        t += l.duration();
    return t;
}

const Leg *Motion::legAt(double ms) const
{
    double t = startMs;
    for (const Leg &l : legs) {
        double end = t + l.duration();
        // The comparison is strict: a moment on a leg's boundary belongs to the next leg.
        if (ms < end)
            return &l;
        t = end;
    }
    return nullptr;
}

Kinematics Motion::at(double ms) const
{
    double t = startMs;
    for (const Leg &l : legs) {
        double end = t + l.duration();
        if (ms < end)
            return l.at(ms - t);
        t = end;
    }
    // Past the last leg, or with no legs, the axis rests at the final position (0 when empty).
    return {finalPos(), 0, 0};
}

double Motion::homedAtMs() const
{
    double t = startMs;
    for (const Leg &l : legs) {
        t += l.duration();
        if (l.endsHoming)
            return t;
    }
    return -1;
}

double Motion::finalPos() const
{
    return legs.empty() ? 0 : legs.back().to;
}

}  // namespace qlnk

#pragma once
// The motion model: a motion is a chain of legs started at one moment; each leg is a
// trapezoidal move (triangular when it is too short to reach its speed) or a pause.
// Positions are in pulses, time in ms, so a motion's state at any moment is exact and
// the clock may jump.
#include <vector>

namespace qlnk {

struct Kinematics {
    double pos = 0;  // pulses
    double vel = 0;  // pulses per ms
    double acc = 0;  // pulses per ms²
};

struct Leg {
    double from = 0, to = 0;
    double vmax = 0, acc = 0;  // of a move; > 0
    double pauseMs = 0;        // > 0 makes the leg a pause at `from`
    bool pushing = false;      // pressing against the load (current from the push force)
    bool endsHoming = false;   // the axis is homed when this leg ends

    static Leg move(double from, double to, double vmax, double acc);
    static Leg pause(double at, double ms);
    double duration() const;
    Kinematics at(double t) const;  // t from the leg's start, clamped to the leg
};

struct Motion {
    double startMs = 0;
    std::vector<Leg> legs;

    double endMs() const;
    Kinematics at(double ms) const;
    const Leg *legAt(double ms) const;  // the leg running at that moment, or null after the end
    double homedAtMs() const;           // when the homing leg ends; -1 when it homes not
    double finalPos() const;
};

}  // namespace qlnk

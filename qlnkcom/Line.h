#pragma once
// The bus line's time. A call's frames take their wire time on the line from the moment
// the call starts, and the library's own work for the call (the actuators, their files)
// runs within that time, as an actuator's work does while the frames pass. A wait that
// ends late (the system's timer wakes a thread after its slack and the scheduler's delay)
// lets the next call start where it would have after an exact wait: only the program's
// own time between its calls adds to the time of the frames.
#include "Clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace qlnk {

class Line {
public:
    using Steady = std::chrono::steady_clock;

    // A call starts at the moment given (a reading of steadyNow()).
    void callStarts(Steady::time_point now) { start_ = now - late_; }
    // Waits until the call's frames, wire long, have passed the line.
    void waitFrames(std::chrono::microseconds wire)
    {
        const Steady::time_point end = start_ + wire;
        const bool waits = steadyNow() < end;
        std::this_thread::sleep_until(end);
        late_ = waits ? std::max(steadyNow() - end, Steady::duration::zero()) : Steady::duration::zero();
    }
    // A call that takes no time on the line (hand-set clock, no wire speed).
    void noWait() { late_ = Steady::duration::zero(); }

private:
    Steady::time_point start_ = steadyNow();
    Steady::duration late_ = Steady::duration::zero();
};

}  // namespace qlnk

#pragma once
// The library's clock: real time since the library was loaded, or a time set by hand
// (tests), in milliseconds.
#include <chrono>
#include <ctime>

namespace qlnk {

// The steady clock read straight from the system: the same clock as
// std::chrono::steady_clock (CLOCK_MONOTONIC), without the call through the C++ runtime,
// whose code and data the first call after the program's 10 ms asleep would bring back
// first (about 4 us on a virtual machine).
inline std::chrono::steady_clock::time_point steadyNow()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::chrono::steady_clock::time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
}

class Clock {
public:
    // The time at the moment given (a reading of steadyNow()), or the time set by hand.
    double nowMs(std::chrono::steady_clock::time_point at) const
    {
        if (manual_)
            return manualMs_;
        return std::chrono::duration<double, std::milli>(at - origin_).count();
    }
    void setManual(double ms)
    {
        manual_ = true;
        manualMs_ = ms;
    }
    void setReal() { manual_ = false; }
    bool isManual() const { return manual_; }

private:
    bool manual_ = false;
    double manualMs_ = 0;
    std::chrono::steady_clock::time_point origin_ = steadyNow();
};

}  // namespace qlnk

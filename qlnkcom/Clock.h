#pragma once
// The library's clock: real time since the library was loaded, or a time set by hand
// (tests), in milliseconds.
#include <chrono>

namespace qlnk {

class Clock {
public:
    double nowMs() const
    {
        if (manual_)
            return manualMs_;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - origin_).count();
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
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

}  // namespace qlnk

#include "common/ModuleMathLib.h"

#include "platform/core/RuntimeError.h"

#include <cmath>

namespace common::ModuleMathLib {

namespace {
double checked(double value)
{
    if (!std::isfinite(value))
        throw platform::RuntimeError(platform::ErrOverflow);
    return value;
}
}  // namespace

double DecimalRound(double x, int16_t n)
{
    const double scale = checked(std::pow(10.0, n));
    const double scaled = checked(x * scale);
    const double whole = x > 0 ? std::floor(scaled + 0.5) : std::trunc(scaled - 0.5);
    // A scale that underflowed to 0 makes 0 / 0, which the run-time reports as overflow.
    const double result = checked(whole / scale);
    return result == 0 ? 0.0 : result;  // never -0, which would show as "-0"
}

}  // namespace common::ModuleMathLib

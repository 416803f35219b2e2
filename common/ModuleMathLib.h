#pragma once
// Rounding helper of the editor and the command tool.
#include <cstdint>

namespace common::ModuleMathLib {

// x rounded to n decimal places, halves away from zero (2.5 -> 3, -2.5 -> -3).
// A result that overflows a Double raises platform::RuntimeError 6.
double DecimalRound(double x, int16_t n);

}  // namespace common::ModuleMathLib

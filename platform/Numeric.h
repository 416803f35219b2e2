#pragma once
// Number conversions with the original run-time's rules, in one place.
#include <QString>
#include <cstdint>

namespace platform {

// Whole numbers: ties to even; a result outside the type raises RuntimeError 6.
int16_t cInt(double x);
int32_t cLng(double x);
// Int rounds down to the next lower whole number, Fix drops the fraction.
double vbInt(double x);
double vbFix(double x);

// Text to number with the decimal separator in force (platform::decimalSeparator()).
// Blanks around the number are allowed; an empty text or anything that is not a number
// raises RuntimeError 13.
double cDbl(const QString &text);
// Text to number with "." as separator whatever the setting (constants of the program).
double cDblInvariant(const QString &text);

// Number to text: up to 15 significant digits, the decimal separator in force,
// no trailing zeros, "0" never printed as "-0".
QString cStr(double x);

// Fixed patterns such as "#0.00", "##0.00", "#0.000", "#########0.0": at least one
// integer digit, the pattern's decimals, halves away from zero decided on the decimal
// value, never "-0.00", the decimal separator in force.
QString formatFixed(double x, const QString &pattern);

}  // namespace platform

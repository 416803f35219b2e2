#pragma once
// Number conversions with the original run-time's rules, in one place.
#include <QString>

#include <cstdint>

namespace platform {

// A Boolean kept as a number (stored, sent or compared): True is -1, False 0.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

// Whole numbers: ties to even; a result outside the type raises RuntimeError 6.
int16_t cInt(double x);
int32_t cLng(double x);
// Int rounds down to the next lower whole number, Fix drops the fraction.
double vbInt(double x);
double vbFix(double x);

// Text to number with the decimal separator in force (platform::decimalSeparator()):
// an optional sign, digits with the separator, an optional exponent ("1E3"), or "&H" and
// up to 8 hexadecimal digits (up to 4 digits are a 16-bit value: "&HFFFF" is -1). Blanks
// around the number are allowed; an empty text or anything that is not a number raises
// RuntimeError 13, a number beyond the double's range RuntimeError 6.
double cDbl(const QString &text);
// Text to number with "." as separator whatever the setting (constants of the program).
double cDblInvariant(const QString &text);

// Number to text: up to 15 significant digits, the decimal separator in force,
// no trailing zeros, "0" never printed as "-0"; from 1E+15 up and below 0.0001 with an
// exponent ("1E+15", "1.5E-05").
QString cStr(double x);

// Hex: the hexadecimal digits of a 32-bit word, upper case, without leading zeros (-1 is
// "FFFFFFFF"); with a width, "0"s in front up to that many digits (never cut).
QString hexText(uint32_t word);
QString hexText(uint32_t word, int width);
// One or more hexadecimal digits, either case, as the 32-bit word they write: an empty
// text or any other character raises RuntimeError 13, a value beyond 32 bits
// RuntimeError 6.
uint32_t hexWord(QStringView digits);

// Fixed patterns such as "#0.00", "##0.00", "#0.000", "#########0.0": at least one
// integer digit, the pattern's decimals, halves away from zero decided on the decimal
// value (the number's 15 significant digits, so 2.675 gives "2.68"), never "-0.00", the
// decimal separator in force. A pattern of other characters than "#", "0" and one "."
// raises RuntimeError 5.
QString formatFixed(double x, const QString &pattern);

}  // namespace platform

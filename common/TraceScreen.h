#pragma once
// The arithmetic of the trace drawing, without a window: the hex conversions every sample
// passes through, the time per division, the kinds of trace with their scales, the axis
// labels and where a sample lands.
#include "common/StringTable.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

namespace common::trace {

// 0..255 from the first and the last character of text, each an upper-case hexadecimal
// digit; any other character (lower case and "-" included) counts as 0.
double HexPairToByte(const QString &text);
// 0..4294967295 from 8 characters, pair by pair as HexPairToByte.
double Hex8ToValue(const QString &text);

enum class TraceKind { Position, Velocity, Current };
// "00007400" position, "00007401" velocity, any other address current.
TraceKind kindOf(const QString &address);

// Milliseconds per time division for divider n: (n + 1) * 25 / 2 for a position trace,
// (n + 1) * 25 otherwise; 25 for n outside 0..255.
float DivisionTime(double n, const QString &shownAddress);

// The sample counter of a drawing: 300 for a position trace (299 samples), else 600.
int16_t sampleCounter(TraceKind kind);

// Whole-number full scales for the labels: halves to even; 0 gives 1000 (position) or
// 5000 (velocity).
int32_t posScaleOf(double posFullScale);
int32_t velScaleOf(double velFullScale);
constexpr int32_t CurrentScale = 800;
// The value in sample units drawn at the top grid line.
double fullScaleRaw(TraceKind kind, int32_t posScale, int32_t velScale);

// A sample text as the signed value it draws: 32-bit two's complement, and a velocity
// sample as a 16-bit one.
double sampleValue(const QString &text, TraceKind kind);
// The 8 upper-case hexadecimal digits of a signed 32-bit value; a value outside 32 bits
// raises platform::RuntimeError 6.
QString hex8(double value);

// How a number is printed on the drawing: a blank before a value that is not negative,
// the shortest decimal form, a blank after it.
QString printedNumber(double value);

// A text drawn with its top left corner at (x, y), in grid units u and v.
struct Label {
    double x = 0, y = 0;
    QString text;
    bool operator==(const Label &) const = default;
};
// The time labels, the title and the value labels of a kind. messages holds the trace
// window's texts (240..313).
std::vector<Label> axisLabels(TraceKind kind, float period, int32_t posScale, int32_t velScale,
                              const TextRange &messages);

// Grid units of a client area: u = Int(width / 17), v = Int(height / 17).
struct GridUnits {
    float u = 0, v = 0;
};
GridUnits gridUnits(int width, int height);
// The grid's lines as the one-pixel-wide rectangles they cover (so many pixels as a
// cosmetic pen draws): 13 time lines from 3 u to 15 u, 11 value lines from 1.5 v to
// 11.5 v, and the zero line one pixel below the middle.
std::vector<QRect> gridLines(const GridUnits &g);

// Where a sample lands: x from its time, y from its value against the full scale (beyond
// the grid when beyond the full scale).
double sampleX(float sampleTime, float period, const GridUnits &g);
double sampleY(double value, double fullScaleRaw, const GridUnits &g);

// The date and time line of a print: a century goes in front when the short date format
// begins with a two-digit year and the text's third character is "/": "19" for a text
// beginning with "9", "20" otherwise.
QString printDateText(const QString &text, const QString &shortDateFormat);

}  // namespace common::trace

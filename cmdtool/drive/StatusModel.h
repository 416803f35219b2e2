#pragma once
// What the monitors of the Point Drive view show, worked out without a window: the 32
// status lamps from the status text, the bit names, the place of the slider thumb at the
// command position and of the marker at the actual position, the alarm address text.
#include <QString>

#include <array>
#include <cstdint>

namespace cmdtool::StatusModel {

constexpr int kLampCount = 32;
constexpr int kStatusByteCount = 4;

// The status bytes as eight upper-case hexadecimal digits, byte 3 (state bits) first.
QString statusText(const std::array<uint8_t, kStatusByteCount> &bytes);

// A lamp after the status text: set (bright), clear (dark) or left as it was.
enum class Lamp : int8_t { Unchanged, Clear, Set };
using Lamps = std::array<Lamp, kLampCount>;

// Lamp n shows bit (n mod 8) of byte 3 - (n div 8). A character that is not an upper-case
// hexadecimal digit leaves its four lamps unchanged.
Lamps statusLamps(const QString &statusText);
// The four lamps first..first+3 after one digit (bits 0..3 of its value).
void setNibble(Lamps &lamps, int first, QChar digit);

// The name of the bit that lamp n (0..31) shows.
QString bitName(int lamp);

// The thumb's left edge (0..travel) for the command position v over the stroke, and
// whether v lies inside it ("<>", black numbers) or not ("?", red numbers).
struct ThumbPlace {
    int left = 0;
    bool inStroke = true;
};
ThumbPlace thumbPlace(double v, int32_t strokeMin, int32_t strokeMax, int travel);

// The marker's left edge in twips for the actual position p (stroke not empty), with its
// caption "<>" inside the stroke or "?" beyond either end.
struct MarkerPlace {
    int left = 0;
    QString caption;
};
MarkerPlace markerPlace(int32_t p, int32_t strokeMin, int32_t strokeMax, double markerLeftMin, double markerLeftMax,
                        int markerWidth);
// The marker's left edge for its position x (twips, MarkerLeftMin..MarkerLeftMax).
int markerLeft(double x, int markerWidth);

// The alarm address text for the word at 0x7009: addressLabel followed by characters 6 to
// 13 of the value's hexadecimal digits (no leading zeros) with 16 blanks after them.
QString alarmAddressText(const QString &addressLabel, int32_t value);

}  // namespace cmdtool::StatusModel

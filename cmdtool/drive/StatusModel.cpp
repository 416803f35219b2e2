/*
 * Converts status bytes to a hex text and that text to 32 lamp states, names the lamps, and maps
 * positions onto the slider thumb and position marker. statusText writes the bytes from the
 * highest index down, two digits each. statusLamps reads the digits in the same order, and
 * kFirstLampOfDigit sends each digit to its four lamps, so lamps 0..7 show byte 3. The sequencer
 * reads the alarm code from digits 2 and 3 of the same text.
 */
#include "cmdtool/drive/StatusModel.h"

#include "platform/core/Numeric.h"

#include <cmath>

namespace cmdtool::StatusModel {

namespace {

// Byte 3 (state), 2 (alarm code), 1 (PIO inputs), 0 (PIO outputs), bit 0 first.
constexpr std::array<const char *, kLampCount> kBitNames = {
    "Main Power on",
    "Servo on",
    "RUN",
    "ZFIN",
    "Command buffered",
    "Stroke limit(+)",
    "Stroke limit(-)",
    "Rejection of command",
    "ALRM bit0",
    "ALRM bit1",
    "ALRM bit2",
    "ALRM bit3",
    "ALRM bit4",
    "ALRM bit5",
    "ALRM bit6",
    "ALRM bit7",
    "PC1",
    "PC2",
    "PC4",
    "P8",
    "CSTR",
    "*INH+",
    "*INH-",
    "*ILK",
    "PM1",
    "PM2",
    "PM4",
    "PM8",
    "PFIN/INP",
    "ZFIN",
    "ZONE",
    "*ALM",
};

// First lamp of each digit of the status text: the high nibble of a byte is its bits 4..7.
constexpr std::array<int, 8> kFirstLampOfDigit = {4, 0, 12, 8, 20, 16, 28, 24};

int hexValue(QChar c)
{
    // Only 0-9 and uppercase A-F count. Any other character gives -1, and setNibble then leaves
    // those four lamps as they were.
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

}  // namespace

QString statusText(const std::array<uint8_t, kStatusByteCount> &bytes)
{
    QString text;
    for (int b = kStatusByteCount - 1; b >= 0; --b)
        text += platform::hexText(bytes[size_t(b)], 2);
    return text;
}

void setNibble(Lamps &lamps, int first, QChar digit)
{
    const int value = hexValue(digit);
    if (value < 0)
        return;
    for (int k = 0; k < 4; ++k)
        lamps[size_t(first + k)] = (value >> k) & 1 ? Lamp::Set : Lamp::Clear;
}

Lamps statusLamps(const QString &text)
{
    Lamps lamps;
    // Lamps whose digit is missing from a short text stay Unchanged.
    lamps.fill(Lamp::Unchanged);
    for (int i = 0; i < int(kFirstLampOfDigit.size()) && i < text.size(); ++i)
        setNibble(lamps, kFirstLampOfDigit[size_t(i)], text[i]);
    return lamps;
}

QString bitName(int lamp)
{
    return lamp >= 0 && lamp < kLampCount ? QString::fromLatin1(kBitNames[size_t(lamp)]) : QString();
}

ThumbPlace thumbPlace(double v, int32_t strokeMin, int32_t strokeMax, int travel)
{
    // Equal stroke ends skip the division, so any v above strokeMin pins the thumb at travel. With
    // travel 2000 and stroke 0..1000, v 250 gives 500; v -10 gives 0 with inStroke false.
    double b = double(travel) * (v - double(strokeMin));
    if (strokeMax != strokeMin)
        b /= double(strokeMax) - double(strokeMin);
    ThumbPlace place;
    if (b < 0) {
        b = 0;
        place.inStroke = false;
    } else if (b > travel) {
        b = travel;
        place.inStroke = false;
    }
    // The thumb position is rounded half up.
    place.left = int(std::floor(b + 0.5));
    return place;
}

int markerLeft(double x, int markerWidth)
{
    return int(std::floor(markerWidth / 15.0 + x + 0.5));
}

MarkerPlace markerPlace(int32_t p, int32_t strokeMin, int32_t strokeMax, double markerLeftMin, double markerLeftMax,
                        int markerWidth)
{
    // r is the fraction of the stroke. pollActualPosition widens equal stroke ends before calling,
    // so the divisor is not zero.
    const double r = (double(p) - strokeMin) / (double(strokeMax) - strokeMin);
    MarkerPlace place;
    double x = 0;
    // Outside the stroke the marker is pinned to the nearer end and captioned "?".
    if (r < 0) {
        x = markerLeftMin;
        place.caption = QStringLiteral("?");
    } else if (r > 1) {
        x = markerLeftMax;
        place.caption = QStringLiteral("?");
    } else {
        x = markerLeftMin + r * (markerLeftMax - markerLeftMin);
        place.caption = QStringLiteral("<>");
    }
    place.left = markerLeft(x, markerWidth);
    return place;
}

QString alarmAddressText(const QString &addressLabel, int32_t value)
{
    const QString digits = platform::hexText(uint32_t(value));
    // The hex digits are padded with 16 spaces, so mid(5, 8) always gives eight characters: the
    // digits from the sixth on, then spaces.
    return addressLabel + (digits + QString(16, u' ')).mid(5, 8);
}

}  // namespace cmdtool::StatusModel

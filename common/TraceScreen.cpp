/*
 * Turns trace samples and settings into what the trace window draws, with no window of its own. A
 * sample's eight hex digits pass through Hex8ToValue and sampleValue to a signed value, which
 * sampleY places against the fullScaleRaw of its kind, while sampleX places its time against the
 * DivisionTime period. gridUnits turns the client size into the u and v units that gridLines,
 * sampleX, sampleY and the label positions all share, so all of them must come from the same
 * client size.
 */
#include "common/TraceScreen.h"

#include "common/TraceData.h"
#include "common/TraceTextIds.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

#include <cmath>

namespace common::trace {

namespace {

int digitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return 0;
}

constexpr double TwoTo32 = 4294967296.0;

}  // namespace

double HexPairToByte(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // Only the first and last characters count: "7F" gives 16 × 7 + 15 = 127, and a one-character
    // text uses that character twice, so "A" gives 170.
    return 16 * digitValue(text.front()) + digitValue(text.back());
}

// Each of the first eight characters a digit of its own (a missing one counts as 0).
double Hex8ToValue(const QString &text)
{
    uint32_t value = 0;
    // A text shorter than eight characters is padded on the right, so "12" reads as 0x12000000 =
    // 301989888, not 18.
    for (qsizetype k = 0; k < 8; ++k)
        value = value * 16 + uint32_t(k < text.size() ? digitValue(text[k]) : 0);
    return value;
}

TraceKind kindOf(const QString &address)
{
    if (address == positionAddress())
        return TraceKind::Position;
    if (address == velocityAddress())
        return TraceKind::Velocity;
    return TraceKind::Current;
}

float DivisionTime(double n, const QString &shownAddress)
{
    // n = 3 gives 50 ms for the position address and 100 ms for any other; n = -1 or 256 gives 25
    // whatever the address.
    if (n < 0 || n > 255)
        return 25;
    if (shownAddress == positionAddress())
        return float((n + 1) * 25 / 2);
    return float((n + 1) * 25);
}

int16_t sampleCounter(TraceKind kind)
{
    return kind == TraceKind::Position ? 300 : 600;
}

int32_t posScaleOf(double posFullScale)
{
    return posFullScale == 0 ? 1000 : platform::cLng(posFullScale);
}

int32_t velScaleOf(double velFullScale)
{
    return velFullScale == 0 ? 5000 : platform::cLng(velFullScale);
}

double fullScaleRaw(TraceKind kind, int32_t posScale, int32_t velScale)
{
    switch (kind) {
    case TraceKind::Position: return posScale;
    case TraceKind::Velocity: return 5.0 * velScale;
    case TraceKind::Current: break;
    }
    return 5.0 * CurrentScale;
}

double sampleValue(const QString &text, TraceKind kind)
{
    double value = Hex8ToValue(text);
    // First read as unsigned, then folded to 32-bit two's complement: "FFFFFFFF" gives 4294967295
    // - 4294967296 = -1. A velocity value is folded again at 16 bits, so "0000FFFF" gives -1,
    // while "FFFF8000" has already become -32768 and is kept.
    if (value > 2147483647.0)
        value -= TwoTo32;
    if (kind == TraceKind::Velocity && value > 32767)
        value -= 65536;
    return value;
}

QString hex8(double value)
{
    // The negated test also rejects NaN, which fails both comparisons; rounding and the cast to
    // unsigned then give -1 as "FFFFFFFF".
    if (!(value >= -2147483648.0 && value <= 2147483647.0))
        throw platform::RuntimeError(platform::ErrOverflow);
    const auto word = uint32_t(int32_t(std::llround(value)));
    return platform::hexText(word, 8);
}

QString printedNumber(double value)
{
    const QString digits = platform::cStr(value);
    // 5 prints as " 5 " and -5 as "-5 ", so the digits line up whatever the sign.
    return (value < 0 ? QString() : QStringLiteral(" ")) + digits + u' ';
}

std::vector<Label> axisLabels(TraceKind kind, float period, int32_t posScale, int32_t velScale,
                              const TextRange &messages)
{
    std::vector<Label> labels;
    for (int k = 1; k <= 12; ++k)
        labels.push_back({k + 2.5, 0.8, printedNumber(double(period) * k) + QString(k == 1 ? 6 : 5, u' ')});

    const double factors[] = {0.8, 0.6, 0.4, 0.2};
    const double upperRows[] = {2.2, 3.2, 4.2, 5.2};
    const double lowerRows[] = {7.2, 8.2, 9.2, 10.2};
    const double lowerFactors[] = {0.2, 0.4, 0.6, 0.8};
    constexpr double X = 1.7;
    auto add = [&labels](double x, double y, const QString &text) { labels.push_back({x, y, text}); };

    if (kind == TraceKind::Current) {
        // A current trace uses a top of 800 / 8 = 100 and positive labels on both halves: 100, 80,
        // 60, 40, 20 above the zero line and 20 up to 100 below it.
        const double top = CurrentScale / 8.0;
        add(3.5, 0.2, messages[TextId::CurrentTitle]);
        add(X, 1.2, printedNumber(top));
        add(X, 11.2, printedNumber(top));
        for (int r = 0; r < 4; ++r) {
            add(X, upperRows[r], printedNumber(top * factors[r]));
            add(X, lowerRows[r], printedNumber(top * lowerFactors[r]));
        }
        add(X, 3.7, QStringLiteral(" "));
        add(X, 8.7, QStringLiteral(" "));
        add(1.5, 4.7, messages[TextId::CurrentUnit]);
    } else {
        const bool position = kind == TraceKind::Position;
        const double scale = position ? posScale : velScale;
        // Position labels below the zero line are negative; velocity labels below it keep the
        // upper labels' sign.
        const double lowerSign = position ? -1.0 : 1.0;
        add(3.5, 0.2, messages[position ? TextId::PositionTitle : TextId::VelocityTitle]);
        add(X, 1.2, printedNumber(scale));
        add(X, 11.2, printedNumber(lowerSign * scale));
        for (int r = 0; r < 4; ++r) {
            add(X, upperRows[r], printedNumber(scale * factors[r]));
            add(X, lowerRows[r], printedNumber(lowerSign * scale * lowerFactors[r]));
        }
        add(X, 3.7, messages[TextId::Plus]);
        add(X, 8.7, messages[TextId::Minus]);
        add(1.5, 4.7, messages[position ? TextId::PulseUnit : TextId::VelocityUnit]);
    }
    add(X, 6.2, QStringLiteral("  0 "));
    return labels;
}

GridUnits gridUnits(int width, int height)
{
    return {float(std::floor(width / 17.0)), float(std::floor(height / 17.0))};
}

std::vector<QRect> gridLines(const GridUnits &g)
{
    const auto whole = [](double x) { return int(std::floor(x)); };
    const int left = whole(3.0 * g.u), right = whole(15.0 * g.u);
    const int top = whole(1.5 * g.v), bottom = whole(11.5 * g.v);
    std::vector<QRect> lines;
    for (int i = 0; i <= 12; ++i)
        lines.emplace_back(whole((i + 3) * double(g.u)), top, 1, bottom - top + 1);
    for (int i = 0; i <= 10; ++i)
        lines.emplace_back(left, whole((i + 1.5) * g.v), right - left + 1, 1);
    // The zero line sits at floor(6.5 v + 1): 196 for v = 30, one pixel under the middle value
    // line at 195.
    lines.emplace_back(left, whole(6.5 * g.v + 1), right - left + 1, 1);
    return lines;
}

// Both in single precision, as the units are.
double sampleX(float sampleTime, float period, const GridUnits &g)
{
    // With period 50, u = 50 and a sample at time 100: 100 / 50 × 50 + 150 = 250, and the extra 2
    // gives 252.
    return std::floor(double(sampleTime / period * g.u + 3.0f * g.u)) + 2;
}

double sampleY(double value, double fullScaleRaw, const GridUnits &g)
{
    // A value equal to the full scale gives ratio 1 and lands on the top line at 1.5 v; its
    // negative lands at 11.5 v and 0 lands at 6.5 v (45, 345 and 195 for v = 30).
    const auto ratio = float(value / fullScaleRaw);
    return std::floor(double(6.5f * g.v - 5.0f * g.v * ratio));
}

QString printDateText(const QString &text, const QString &shortDateFormat)
{
    // A format starting "yy" but not "yyy" counts as a two-digit year: with "yy/MM/dd", "98/12/31"
    // becomes "1998/12/31" and "05/01/02" becomes "2005/01/02"; a "yyyy" format leaves the text
    // alone.
    const bool twoDigitYear =
        shortDateFormat.startsWith(QStringLiteral("yy")) && !shortDateFormat.startsWith(QStringLiteral("yyy"));
    if (!twoDigitYear || text.size() < 3 || text[2] != u'/')
        return text;
    return (text.startsWith(u'9') ? QStringLiteral("19") : QStringLiteral("20")) + text;
}

}  // namespace common::trace

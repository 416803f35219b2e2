/*
 * Converts positions and in-position widths to the sliders' 0..32767 scale and back, clamping each
 * value into its range. Each place function returns the clamped value together with its slider
 * value, and sliderToPosition and sliderToInpos apply the inverse scale. Relative rows use a
 * slider over -span..+span, absolute rows one starting at sliderOffset. Whole numbers come from
 * nearbyint, half to even under the default rounding mode.
 */
#include "common/PointRanges.h"

#include "common/ModuleMathLib.h"
#include "platform/core/Numeric.h"

#include <algorithm>
#include <cmath>

namespace common::PointRanges {

namespace {

// Half to even, as every conversion to a whole number here.
double roundEven(double x)
{
    return std::nearbyint(x);
}

Placed atTop(double value)
{
    return {kSliderMax, value};
}
Placed atBottom(double value)
{
    return {0, value};
}

Placed placeRelative(const Stroke &s, double p)
{
    const double r = double(s.span());
    if (p > r)
        return atTop(r);
    if (p < -r)
        return atBottom(-r);
    // The slider covers 2 x sliderSpan: span 1000 and sliderSpan 1000 put p = 0 at 1000 x 32768 /
    // 2000 = 16384.
    return {sliderOf((r + p) * 32768 / (2 * s.sliderSpan)), roundEven(p)};
}

Placed placeAbsolute(const Stroke &s, double p)
{
    if (p > s.max)
        return atTop(s.max);
    if (p < s.min)
        return atBottom(s.min);
    return {sliderOf((p - s.sliderOffset) * 32768 / s.sliderSpan), roundEven(p)};
}

}  // namespace

double ClampScroll(double x)
{
    return std::clamp(x, 0.0, double(kSliderMax));
}

int16_t sliderOf(double x)
{
    return int16_t(roundEven(ClampScroll(x)));
}

Placed placePosition(const Stroke &s, double p, bool relative, int margin)
{
    if (relative)
        return placeRelative(s, p);
    if (margin <= 0 || p > s.max || p < s.min)
        return placeAbsolute(s, p);
    // With max 10000 and margin 15, a target of 9990 becomes 9985 with the slider at its top.
    if (p > double(s.max) - margin)
        return atTop(double(s.max) - margin);
    if (p < double(s.min) + margin)
        return atBottom(double(s.min) + margin);
    return placeAbsolute(s, p);
}

Placed placeInpos(double w, double span, int16_t sliderMax)
{
    // This is the width at the highest slider value: span 1000 and sliderMax 32767 give about
    // 999.97.
    const double top = sliderMax * span / 32768;
    if (w > top)
        return {sliderMax, top};
    if (w < 0)
        return atBottom(0);
    const double v = ClampScroll(w * 32768 / span);
    if (roundEven(span * w / 32768) == 0 || v < 1)
        return atBottom(w);
    return {int16_t(roundEven(v)), w};
}

int32_t sliderToPosition(const Stroke &s, int16_t v, bool relative)
{
    const double p =
        relative ? v * s.sliderSpan * 2 / 32768 - double(s.span()) : v * s.sliderSpan / 32768 + s.sliderOffset;
    return int32_t(std::clamp(roundEven(p), double(INT32_MIN), double(INT32_MAX)));
}

int32_t sliderToInpos(double span, int16_t v)
{
    return int32_t(std::clamp(roundEven(v * span / 32768), 1.0, double(INT32_MAX)));
}

Turns splitTurns(double p, int64_t span)
{
    if (span > kMaxTurnSpan)
        return {0, p};
    // With span 999 a turn is 1000 pulses: p = 2500 gives 2 turns and rest 500, and trunc gives
    // -2500 the same split with minus signs.
    const double turn = double(span + 1);
    const double whole = std::clamp(std::trunc(p / turn), double(-kMaxTurns), double(kMaxTurns));
    return {int16_t(whole), p - turn * whole};
}

std::optional<int32_t> joinTurns(double p, int turns, int64_t span)
{
    double total = p;
    if (span <= kMaxTurnSpan)
        total += double(turns) * double(span + 1);
    total = roundEven(total);
    // The negated test also turns a NaN total into nothing.
    if (!(total >= INT32_MIN && total <= INT32_MAX))
        return std::nullopt;
    return int32_t(total);
}

int64_t pusherWidthToEnd(int32_t target, const Stroke &s, bool reverse)
{
    return reverse ? int64_t(target) - s.min : int64_t(s.max) - target;
}

int32_t spowOfPercent(int32_t percent)
{
    return platform::cLng(double(percent) * 180 / 100);
}

double percentOfSpow(int32_t spow)
{
    // Spow 1 is 0.555... %, which rounds half away from zero to 1.
    return ModuleMathLib::DecimalRound(double(spow) * 100 / 180, 0);
}

}  // namespace common::PointRanges

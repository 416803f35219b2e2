#pragma once
// Where a target position or an in-position width sits on a point editor's sliders
// (0..32767), the clamps that keep it in the axis's stroke, and the split of a wrap-around
// target into whole counter turns. Plain numbers in, plain numbers out.
#include <cstdint>
#include <optional>

namespace common::PointRanges {

constexpr int16_t kSliderMax = 32767;
constexpr int kMaxTurns = 999;
constexpr int64_t kMaxTurnSpan = 1073741823;  // above it a wrap-around axis shows no turns

// The stroke in pulses and the position slider's scale.
struct Stroke {
    int32_t min = 0;
    int32_t max = 0;
    double sliderSpan = 1;    // pulses covered by the slider
    double sliderOffset = 0;  // pulses at its left end
    int64_t span() const { return int64_t(max) > int64_t(min) ? int64_t(max) - min : int64_t(min) - max; }
};

// A clamped value and the slider value that shows it.
struct Placed {
    int16_t slider = 0;
    double value = 0;
};

double ClampScroll(double x);  // x limited to 0..32767
int16_t sliderOf(double x);    // ClampScroll, then to the nearest whole number

// A target: relative rows run from -span to +span, absolute rows through the stroke. A
// pusher margin m > 0 keeps an absolute target inside the ends by m (a target beyond an
// end goes to the end itself).
Placed placePosition(const Stroke &s, double p, bool relative, int margin = 0);
// An in-position width from 0 to sliderMax x span / 32768.
Placed placeInpos(double w, double span, int16_t sliderMax);

int32_t sliderToPosition(const Stroke &s, int16_t v, bool relative);
int32_t sliderToInpos(double span, int16_t v);  // at least 1

// A wrap-around target split into whole turns of span + 1 pulses and the rest; turns stay in
// -999..999 (the rest then carries what the bound leaves), no turns when span is above
// 2^30 - 1.
struct Turns {
    int16_t turns = 0;
    double rest = 0;
};
Turns splitTurns(double p, int64_t span);
// p plus turns whole turns, rounded half to even; nothing when it leaves 32 bits.
std::optional<int32_t> joinTurns(double p, int turns, int64_t span);

// The in-position width of a pusher point on a wrap-around axis with an absolute target:
// the distance from the target to the end it pushes toward.
int64_t pusherWidthToEnd(int32_t target, const Stroke &s, bool reverse);

// Stop current or push force: 180 is 100 %; a word beyond 32 bits raises RuntimeError 6.
int32_t spowOfPercent(int32_t percent);
double percentOfSpow(int32_t spow);  // to the nearest whole percent

}  // namespace common::PointRanges

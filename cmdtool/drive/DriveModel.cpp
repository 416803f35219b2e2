/*
 * Every call changes MoveTarget and sets MoveAbsRequest to -1, and the sequencer's move phase then
 * sends the target. smallJogPress also sets JogSmallRepeat to plus or minus 5, which the
 * sequencer's jogStep counts toward plus or minus 1 before it adds further steps.
 */
#include "cmdtool/drive/DriveModel.h"

#include "platform/core/Numeric.h"

#include <algorithm>
#include <cmath>

namespace cmdtool::DriveModel {

namespace {

// -1 marks a posted request for the sequencer to carry out.
constexpr int16_t kRequested = -1;
constexpr int16_t kSmallRepeat = 5;

// The target for a thumb at left edge left of travel.
double targetAt(const CmdOutState &s, double left, int travel)
{
    // Linear between the stroke ends: StrokeMin 0, StrokeMax 1000, travel 2000 and left 500 give
    // 250.
    return double(s.StrokeMin) + (double(s.StrokeMax) - s.StrokeMin) * left / travel;
}

}  // namespace

int direction(const CmdOutState &s, int index)
{
    // StrokeMax below StrokeMin reverses the stroke, so index 0 gives 1 and index 1 gives 0.
    const bool reversed = double(s.StrokeMax) - s.StrokeMin < 0;
    return reversed ? 1 - index : index;
}

void smallJogPress(CmdOutState &s, int index)
{
    if (direction(s, index) != 0) {
        s.JogSmallRepeat = kSmallRepeat;
        s.MoveTarget += s.JogMultiplier;
    } else {
        s.JogSmallRepeat = -kSmallRepeat;
        s.MoveTarget -= s.JogMultiplier;
    }
    s.MoveAbsRequest = kRequested;
}

void largeJogPress(CmdOutState &s, int index)
{
    if (direction(s, index) == 0)
        s.MoveTarget -= s.CmdPulsesPerUnit;
    else
        s.MoveTarget += s.CmdPulsesPerUnit;
    s.MoveAbsRequest = kRequested;
}

int dragThumb(CmdOutState &s, int thumbLeft, double mouseX, int travel, bool limitTarget)
{
    // The thumb follows the mouse's offset from ThumbMouseX and is then held within the track.
    const double wanted = double(thumbLeft) + mouseX - s.ThumbMouseX;
    const int left = int(std::clamp(wanted, 0.0, double(travel)));
    double target = platform::cLng(targetAt(s, left, travel));
    if (limitTarget) {
        const double low = std::min(s.StrokeMin, s.StrokeMax);
        const double high = std::max(s.StrokeMin, s.StrokeMax);
        target = std::clamp(target, low, high);
    }
    s.MoveTarget = target;
    s.MoveAbsRequest = kRequested;
    return left;
}

int trackClick(CmdOutState &s, int thumbLeft, int travel)
{
    // The step goes toward the click: thumbLeft 1000, CmdPulsesPerUnit 100 and a click to the
    // right give left 1100.
    const double step = s.ThumbMouseX >= thumbLeft ? s.CmdPulsesPerUnit : -s.CmdPulsesPerUnit;
    // Held to the thumb's travel: the track's width would put the target past StrokeMax.
    const int left = int(std::clamp(std::trunc(thumbLeft + step), 0.0, double(travel)));
    s.MoveTarget = platform::cLng(targetAt(s, left, travel));
    s.MoveAbsRequest = kRequested;
    return left;
}

}  // namespace cmdtool::DriveModel

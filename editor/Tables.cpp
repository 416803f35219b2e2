/*
 * Keeps the loaded axis' scale and the unit settings in one static State and converts between
 * stored words and user units through common::UnitScale. SetupPositionScale must run after PosMin
 * or PosMax change, because it derives the slider spans from them. Conversions into words go
 * through pitchDivisor, which raises error 11 while the pitch is still 0. Showing a velocity or an
 * acceleration passes the pitch as it is, and EditorScaleAccell also rewrites both acceleration
 * unit labels.
 */
#include "editor/Tables.h"

#include "common/UnitScale.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

#include <cmath>

namespace editor::Tables {

namespace {

// The pitch as a divisor; a conversion before the first interpretation has none.
double pitchDivisor()
{
    const double pitch = state().AxisScale.Pitch;
    if (pitch == 0)
        throw platform::RuntimeError(platform::ErrDivisionByZero);
    return pitch;
}

void clampPosition(int32_t &pulses)
{
    if (pulses < kLowestPosition)
        pulses = kLowestPosition;
    if (pulses > kHighestPosition)
        pulses = kHighestPosition;
}

// A whole number of user units: beyond 32 bits too, since it is only shown.
QString wholeNumberText(double x)
{
    // Values within 32 bits go through cLng. Beyond that, floor and the fraction round half to
    // even by hand: 4294967296.5 has an even floor and stays 4294967296, while 4294967297.5
    // becomes 4294967298.
    if (std::fabs(x) < 2147483647.0)
        return QString::number(platform::cLng(x));
    double down = std::floor(x);
    const double fraction = x - down;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0))
        down += 1;  // nearest, ties to even
    return QString::number(down, 'f', 0);
}

}  // namespace

State &state()
{
    static State s;
    return s;
}

void reset()
{
    state() = State {};
}

void SetupPositionScale()
{
    AxisScaleFields &axis = state().AxisScale;
    clampPosition(axis.PosMin);
    clampPosition(axis.PosMax);
    // Equal limits would give a zero range and a zero-width slider, so PosMax moves one pulse up.
    // Because the clamp runs first, PosMin + 1 cannot overflow.
    if (axis.PosMax == axis.PosMin)
        axis.PosMax = axis.PosMin + 1;
    axis.PosRange = static_cast<double>(axis.PosMax) - axis.PosMin;
    axis.PosOffset = axis.PosMin;
    axis.InposSpan = axis.PosRange;
}

QString EditorScalePosition(const double &pulses)
{
    const double upp = state().AxisScale.UnitsPerPulse;
    const int resolution = state().Units.DisplayResolution;
    // A whole-number display beyond 32 bits is still only a display: no overflow.
    if (resolution == 0)
        return wholeNumberText(pulses * upp);
    return common::UnitScale::scalePosition(pulses, upp, resolution);
}

int32_t UnScalePositionValue(double units)
{
    return common::UnitScale::unScalePosition(units, pitchDivisor(), state().AxisScale.Resolution);
}

int32_t EditorUnScalePosition(const QString &text)
{
    return UnScalePositionValue(platform::cDbl(text));
}

QString EditorScaleVelocity(const double &speed)
{
    return common::UnitScale::scaleVelocity(speed, state().AxisScale.Pitch);
}

int32_t EditorUnScaleVelocity(const QString &text)
{
    const double units = platform::cDbl(text);
    return common::UnitScale::unScaleVelocity(units, pitchDivisor());
}

void SetAccelUnitLabels()
{
    const QString unit = common::UnitScale::accelUnitCaption(state().AxisScale.UnitText);
    state().PointDialog.AcclUnit = unit;
    state().Units.HomeAccelUnit = unit;
}

QString EditorScaleAccell(const double &accel)
{
    const QString text = common::UnitScale::scaleAccel(accel, state().AxisScale.Pitch, state().AxisScale.UnitText);
    SetAccelUnitLabels();
    return text;
}

int32_t EditorUnScaleAccell(const QString &text)
{
    const double units = platform::cDbl(text);
    const QString &unit = state().AxisScale.UnitText;
    // Only a unit shown in G divides by the pitch. For any other unit the divisor is 1, so a zero
    // pitch is refused only in the G case.
    return common::UnitScale::unScaleAccel(units, common::UnitScale::accelInG(unit) ? pitchDivisor() : 1, unit);
}

void ClampRange(double &value, const double &a, const double &b)
{
    // When a >= b, a is the upper bound: with a 10 and b 2, a value of 12 becomes 10 and a value
    // of 1 becomes 2.
    if (a >= b) {
        if (value > a)
            value = a;
        else if (value < b)
            value = b;
    } else {
        if (value > b)
            value = b;
        else if (value < a)
            value = a;
    }
}

}  // namespace editor::Tables

/*
 * Converts between pulses and shown units for positions, velocities and accelerations, using the
 * pitch, resolution, units per pulse and unit text kept in the one shared state(). Each scale to
 * text has an unscale from typed text. Every unscale that divides by the pitch throws a
 * division-by-zero error while the pitch is 0. SetupPositionScale derives the range, offset and
 * in-position span from PosMin and PosMax.
 */
#include "editor/AxisScale.h"

#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

namespace editor::Tables {

namespace {

bool isMillimetre() { return state().AxisScale.UnitText == QStringLiteral("mm"); }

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

}  // namespace

State &state()
{
    // A function-local static, so there is one state for the program, made on first use; reset
    // replaces it with a default-built one.
    static State s;
    return s;
}

void reset() { state() = State{}; }

void SetupPositionScale()
{
    AxisScaleFields &axis = state().AxisScale;
    clampPosition(axis.PosMin);
    clampPosition(axis.PosMax);
    // Equal bounds would give a zero range. For example, 100 and 100 become 100 and 101, so the
    // range is 1.
    if (axis.PosMax == axis.PosMin)
        axis.PosMax = axis.PosMin + 1;
    // The subtraction is done in double so that the difference of two int32 values cannot
    // overflow.
    axis.PosRange = static_cast<double>(axis.PosMax) - axis.PosMin;
    axis.PosOffset = axis.PosMin;
    axis.InposSpan = axis.PosRange;
}

QString EditorScalePosition(const double &pulses)
{
    const double x = pulses * state().AxisScale.UnitsPerPulse;
    switch (state().Units.DisplayResolution) {
    // Resolution 0 rounds to a whole number. Resolutions 1 and 2 give that many decimals, and any
    // other value gives three.
    case 0: return QString::number(platform::cLng(x));
    case 1: return platform::formatFixed(x, QStringLiteral("#########0.0"));
    case 2: return platform::formatFixed(x, QStringLiteral("########0.00"));
    default: return platform::formatFixed(x, QStringLiteral("#######0.000"));
    }
}

int32_t UnScalePositionValue(double units)
{
    return platform::cLng(units / pitchDivisor() * state().AxisScale.Resolution);
}

int32_t EditorUnScalePosition(const QString &text) { return UnScalePositionValue(platform::cDbl(text)); }

QString EditorScaleVelocity(const double &speed)
{
    // Example: pitch 10 and speed 3000 give 10·3000·0.2/60 = "100.00".
    return platform::formatFixed(state().AxisScale.Pitch * speed * 0.2 / 60, QStringLiteral("#0.00"));
}

int32_t EditorUnScaleVelocity(const QString &text)
{
    const double units = platform::cDbl(text);
    // This inverts EditorScaleVelocity: "100" with pitch 10 gives 6000/2 = 3000.
    return platform::cLng((units * 60) / (pitchDivisor() * 0.2));
}

void SetAccelUnitLabels()
{
    const QString unit = isMillimetre() ? QStringLiteral("G") : QStringLiteral("r/min/ms");
    state().PointDialog.AcclUnit = unit;
    state().Units.HomeAccelUnit = unit;
}

QString EditorScaleAccell(const double &accel)
{
    // 588 is 60·9.8, as in EditorUnScaleAccell. Example: pitch 10 and accel 588 give "1.000", and
    // unscaling "1" gives 588 again.
    const QString text = isMillimetre()
        ? platform::formatFixed(state().AxisScale.Pitch * accel * 0.1 / 588, QStringLiteral("#0.000"))
        : QString::number(platform::cLng(accel * 0.1));
    SetAccelUnitLabels();
    return text;
}

int32_t EditorUnScaleAccell(const QString &text)
{
    const double units = platform::cDbl(text);
    if (isMillimetre())
        return platform::cLng((units * 60 * 9.8) / (pitchDivisor() * 0.1));
    return platform::cLng(units * 10);
}

void ClampRange(double &value, const double &a, const double &b)
{
    // The bounds may come in either order, and the value is clamped between them. Example: value 5
    // with bounds 3 and 1 becomes 3.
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

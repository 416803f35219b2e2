/*
 * Converts between pulses and display units for the command window by passing the state record's
 * pitch, resolution and units per pulse to common::UnitScale. LeedStroke derives that scale, the
 * stroke ends and the slider spans from a lead and two end positions. Within this file only
 * LeedStroke sets CmdUnitsPerPulse, which ScalePosition reads. The UnScale functions parse their
 * text through textValue, which writes "0" back into an empty text, so the caller's string
 * changes.
 */
#include "cmdtool/CmdOutScale.h"

#include "common/UnitScale.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

namespace cmdtool::CmdOutScale {

namespace {

double textValue(QString &text)
{
    // An empty text becomes "0" in the caller's string before it is parsed, so the field then
    // shows 0.
    if (text.isEmpty())
        text = QStringLiteral("0");
    return platform::cDbl(text);
}

// Long arithmetic: a difference outside 32 bits is an overflow.
int32_t longDifference(int32_t a, int32_t b)
{
    // Subtracting in 64 bits can't overflow. For example, 2,000,000,000 − (−1,000,000,000) is
    // 3,000,000,000, which is above INT32_MAX and raises ErrOverflow.
    const int64_t d = int64_t(a) - int64_t(b);
    if (d < INT32_MIN || d > INT32_MAX)
        throw platform::RuntimeError(platform::ErrOverflow);
    return int32_t(d);
}

}  // namespace

QString ScalePosition(const CmdOutState &s, double pulses, int resolutionIndex)
{
    return common::UnitScale::scalePosition(pulses, s.CmdUnitsPerPulse, resolutionIndex);
}

int32_t UnScalePosition(const CmdOutState &s, QString &text)
{
    return common::UnitScale::unScalePosition(textValue(text), s.CmdPitch, s.CmdResolution);
}

QString ScaleVelocity(const CmdOutState &s, double speed)
{
    return common::UnitScale::scaleVelocity(speed, s.CmdPitch);
}

int32_t UnScaleVelocity(const CmdOutState &s, QString &text)
{
    return common::UnitScale::unScaleVelocity(textValue(text), s.CmdPitch);
}

QString ScaleAccell(const CmdOutState &s, double accel, const QString &unitText)
{
    return common::UnitScale::scaleAccel(accel, s.CmdPitch, unitText);
}

int32_t UnScaleAccell(const CmdOutState &s, QString &text, const QString &unitText)
{
    return common::UnitScale::unScaleAccel(textValue(text), s.CmdPitch, unitText);
}

void LeedStroke(CmdOutState &s, double lead, double lowerEnd, double upperEnd)
{
    s.JogStepPulses = 4;
    s.CmdUnitsPerPulse = lead / s.CmdResolution;
    // A lead of 0 gives 0 here, and the check raises before 1 / 0 is taken.
    if (s.CmdUnitsPerPulse == 0)
        throw platform::RuntimeError(platform::ErrDivisionByZero);
    s.CmdPulsesPerUnit = 1 / s.CmdUnitsPerPulse;
    // With lead 2.5, resolution 800 and ends 5 and 55, the values before adding 0.5 and calling
    // cLng are 5 / 2.5 * 800 = 1600 and 17600, and the span is 16000.
    s.StrokeMin = platform::cLng(lowerEnd / lead * s.CmdResolution + 0.5);
    s.StrokeMax = platform::cLng(upperEnd / lead * s.CmdResolution + 0.5);
    s.PositionSliderOffset = s.StrokeMin;
    s.PositionSliderSpan = longDifference(s.StrokeMax, s.StrokeMin);
    s.InposSliderSpan = longDifference(s.StrokeMax, s.StrokeMin);
    s.MoveTarget = s.StrokeMin;
}

}  // namespace cmdtool::CmdOutScale

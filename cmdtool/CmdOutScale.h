#pragma once
// The command window's conversions between pulses and display units over the scale
// members of its state record, and LeedStroke, which derives the scale and the stroke
// from a lead and two end positions. The window passes what its controls hold: the
// display resolution index (ComboReso) and the unit text (Text7(1)).
// Failures are platform::RuntimeError raised to the caller: 13 for text that is not a
// number, 6 for a result outside 32 bits, 11 for a lead of 0 in LeedStroke.
#include "cmdtool/CmdOutState.h"

#include <QString>

#include <cstdint>

namespace cmdtool::CmdOutScale {

QString ScalePosition(const CmdOutState &s, double pulses, int resolutionIndex);
// The UnScale operations read an empty text as 0 and leave "0" in it.
int32_t UnScalePosition(const CmdOutState &s, QString &text);
QString ScaleVelocity(const CmdOutState &s, double speed);  // 0.2 r/min -> units per second
int32_t UnScaleVelocity(const CmdOutState &s, QString &text);
// Acceleration in 0.1 r/min/ms; the unit labels LblAcclUnit and LblHAccUnit take
// common::UnitScale::accelUnitCaption(unitText).
QString ScaleAccell(const CmdOutState &s, double accel, const QString &unitText);
int32_t UnScaleAccell(const CmdOutState &s, QString &text, const QString &unitText);

// Sets JogStepPulses, the units per pulse, the stroke, the slider spans and MoveTarget.
// CmdPitch is not changed. Members assigned before a failure keep their new values.
void LeedStroke(CmdOutState &s, double lead, double lowerEnd, double upperEnd);

}  // namespace cmdtool::CmdOutScale

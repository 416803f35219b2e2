#pragma once
// The editor's axis unit scaling: the scale of the loaded axis, the unit settings that the
// parameter dialog shows and the rest of the editor reads, and the conversions between the
// stored words and user units. With the actuator-type tables this is the module Tables.
#include "common/Tables.h"

#include <QString>

#include <cstdint>

namespace editor::Tables {

using common::Tables::GetLead;
using common::Tables::GetMaxAccel;
using common::Tables::GetMaxPush;
using common::Tables::GetMaxSpeed;
using common::Tables::GetStroke;
using common::Tables::HasEntry;
using common::Tables::InitTypeTables;

// The position range the editor works in: -2^30 .. 2^30-1 pulses.
constexpr int32_t kLowestPosition = -1073741824;
constexpr int32_t kHighestPosition = 1073741823;

// The derived display state of the loaded axis.
struct AxisScaleFields {
    QString UnitText;          // only the exact text "mm" shows accelerations in G
    double Pitch = 0;          // user units per motor revolution
    double Resolution = 0;     // pulses per motor revolution
    double UnitsPerPulse = 0;  // Pitch / Resolution
    int32_t PosMin = 0;        // position range in pulses
    int32_t PosMax = 0;
    double PosRange = 0;       // pulses spanned by the point dialog's position slider
    double PosOffset = 0;      // pulse value at the position slider's left end
    double InposSpan = 0;      // pulses spanned by the in-position slider
    int16_t PusherFamily = 0;  // True = -1
};

// The unit settings. The parameter dialog shows them in its unit controls; the conversions,
// the grid headings and the point dialog read them here. They keep what the last parameter
// interpretation (or the dialog's Save) made of them for the whole run.
struct UnitSettings {
    QString UnitText = QStringLiteral("deg");              // unit box, Text7(1)
    QString PitchText = QStringLiteral("360");             // pitch box, Text7(0)
    QString MotorResolution = QStringLiteral("800");       // Text8, pulses per revolution
    int DisplayResolution = -1;                            // ComboReso: 0 "1", 1 "0.1", 2 "0.01", 3 "0.001", -1 none
    int CoordinateType = -1;                               // ComboType: 0 linear, 1 rotary, 2 any type, -1 none
    QString HomeAccelUnit = QStringLiteral("r/min/msec");  // LblHAccUnit, the grids' A
    bool operator==(const UnitSettings &) const = default;
};

// What the parameter interpretation hands the point dialog: its acceleration unit label,
// the unit of its position, width and speed labels, the captions of its push row and
// pushing-direction options (message numbers) and the maxima of its speed, acceleration
// and push sliders.
struct PointDialogScale {
    QString AcclUnit;     // LblAcclUnit, rewritten by every acceleration shown
    QString UnitCaption;  // LblUnit9, LblUnit10, LblUnit11, LblStpSpdUnit
    int PushRowCaption = 0;
    int StopFwdCaption = 0;
    int StopRvsCaption = 0;
    int16_t SpeedMax = 0;  // 0.2 r/min
    int16_t AccelMax = 0;  // 0.1 r/min/ms
    int16_t PushMax = 0;   // percent
};

struct State {
    AxisScaleFields AxisScale;
    UnitSettings Units;
    PointDialogScale PointDialog;
    int16_t PusherMargin = 0;  // pulses kept from the ends by pusher points
};

State &state();
void reset();  // for tests: the state of a program that has just started

// Brings AxisScale.PosMin and PosMax into -2^30 .. 2^30-1 with PosMax > PosMin when they were
// equal and derives the slider spans. The parameter dialog shows the range itself
// (ComParamModel::SetupPositionScale).
void SetupPositionScale();

// Conversions. Text is read and written with the decimal separator in force. Failures are
// platform::RuntimeError: 13 for text that is not a number, 6 for a result outside 32 bits,
// 11 while the pitch is 0.
QString EditorScalePosition(const double &pulses);
int32_t EditorUnScalePosition(const QString &text);
QString EditorScaleVelocity(const double &speed);  // speed in 0.2 r/min
int32_t EditorUnScaleVelocity(const QString &text);
QString EditorScaleAccell(const double &accel);  // 0.1 r/min/ms; sets both unit labels
int32_t EditorUnScaleAccell(const QString &text);

// Pulses of a number of user units already read (the constants of the type tables).
int32_t UnScalePositionValue(double units);
// Sets both acceleration unit labels for the present unit text, as EditorScaleAccell does.
void SetAccelUnitLabels();

// Moves value into the closed range between a and b, given in either order.
void ClampRange(double &value, const double &a, const double &b);

}  // namespace editor::Tables

// The parameter interpretation: ReadComParam and what it derives from the type code.
#include "editor/dialogs/ComParamModel.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleData.h"
#include "common/ExtParamWord.h"
#include "common/ModuleMathLib.h"
#include "common/ParamInterpretation.h"
#include "common/WordVocabulary.h"
#include "platform/core/Numeric.h"

#include <algorithm>
#include <cmath>

namespace editor {

using namespace common::ParamWord;
using namespace StringId;
namespace ParamInterpretation = common::ParamInterpretation;
using ParamInterpretation::Family;

namespace {

// The lowest high zone boundary readZones accepts: a ZONM word below it is raised to it before the
// two boundaries are put in order.
constexpr int32_t kLowestZone = -2136483648;

// The point dialog's push row caption and pushing-direction captions (message numbers).
void setPointCaptions(int pushRow, int stopFwd, int stopRvs)
{
    // Only the three caption numbers change here. The point dialog's slider maxima are set
    // separately, by setSliderMaxima or by readAnyType.
    Tables::PointDialogScale &point = Tables::state().PointDialog;
    point.PushRowCaption = pushRow;
    point.StopFwdCaption = stopFwd;
    point.StopRvsCaption = stopRvs;
}

}  // namespace

// Reads the words of the editor's one loaded data set into the one dialog state, so every caller
// derives the units from the same parameters.
void ReadComParam()
{
    const common::ActuatorDataSet &data = ModuleData::state().DataSet;
    comParamModel().ReadComParam(data.params, data.extParam);
}

void ComParamModel::ReadComParam(const common::ParamBlock &params, common::ExtParam extParam)
{
    const auto &w = params.value;
    // Reset on every interpretation. readAnyType copies it into the pitch text, so it must be set
    // before the family branch below.
    Tables::state().Units.MotorResolution = QStringLiteral("800");
    OrgCode = w[ORG];
    // 1 when the counter range lies inside the limit range. For example, LIML -100, LIMM 5000,
    // CNTL 0 and CNTM 4000 give 1, and readPositionRange then takes 0..4000 from the counter
    // words.
    UseCounterRange = (w[LIMM] >= w[CNTM] && w[LIML] <= w[CNTL]) ? 1 : 0;

    const int32_t type = common::actuatorType(params);
    std::optional<Family> family = ParamInterpretation::familyOf(type);
    std::optional<QString> pitch;
    // The any-type family needs no pitch, so the lead bytes are looked up only for the other
    // families.
    if (family && *family != Family::AnyType)
        pitch = ParamInterpretation::pitchTextOf(type, common::ExtParamWord::leadBytesOf(type, extParam));
    if (!family || (*family != Family::AnyType && !pitch)) {
        // Nothing to compute units with: say so once and show the axis in pulses.
        reportSettingError();
        // Falling back to AnyType also means the switch below never dereferences an empty pitch.
        family = Family::AnyType;
    }

    // Each branch sets the unit texts, the coordinate lists and the row visibility, and calls
    // ApplyCoordinate, all before the position, zone, option and homing words are read.
    switch (*family) {
    case Family::AnyType: readAnyType(); break;
    case Family::Rotary: readRotary(type, *pitch); break;
    case Family::Linear: readLinear(type, *pitch, false); break;
    case Family::Pusher: readLinear(type, *pitch, true); break;
    }
    if (*family != Family::AnyType) {
        // The stroke table's text is read with the invariant decimal point and scaled back into
        // pulses. An any-type axis leaves MaxStroke as it was.
        const QString stroke = Tables::GetStroke(static_cast<int16_t>(type));
        MaxStroke = Tables::UnScalePositionValue(platform::cDblInvariant(stroke));
    }
    CheckILK.shown = true;
    readPositionRange(params);
    readZones(params);
    readOptions(params);
    readHoming(params);
    // What was just interpreted becomes the baseline. Close restores the units to these values,
    // and Save compares the controls against wordsAsShown_ so that it writes only the MPIO bits
    // and the ORG code the user changed.
    appliedUnits_ = Tables::state().Units;
    appliedUnitText_ = Tables::state().AxisScale.UnitText;
    wordsAsShown_ = wordControls();
}

void ComParamModel::readAnyType()
{
    Tables::State &tables = Tables::state();
    CmbHomeSel.enabled = true;
    tables.Units.PitchText = tables.Units.MotorResolution;
    tables.Units.UnitText = QStringLiteral("pulse");
    tables.AxisScale.UnitText = QStringLiteral("pulse");
    // Index 2 is the any-type entry of ComboType. ComboType_Click is called explicitly so its
    // handler runs even when the index did not change.
    setComboType(2);
    setComboReso(0);
    ComboType_Click();
    TypeEditable = ResoEditable = PitchEditable = true;
    StrokeRowShown = false;
    LimitRowsShown = true;
    TextFwdLimit.editable = TextRvsLimit.editable = true;
    tables.AxisScale.PusherFamily = 0;
    setPointCaptions(MsgStopCurrent, MsgForwardSide, MsgReverseSide);
    // The any-type slider maxima are fixed numbers, while the other families look theirs up by
    // type code.
    tables.PointDialog.SpeedMax = 22500;
    tables.PointDialog.AccelMax = 2047;
    tables.PointDialog.PushMax = 100;
    SetHomeSel();
    ApplyCoordinate();
}

// Rotary and linear types: the type fixes the coordinate settings, shown to three decimals.
void ComParamModel::lockCoordinate(int coordinateType)
{
    CmbHomeSel.enabled = true;
    setComboType(coordinateType);
    ComboType_Click();
    TypeEditable = false;
    // Index 3 of ComboReso is "0.001", matching the three decimals noted above.
    setComboReso(3);
    ResoEditable = PitchEditable = false;
}

void ComParamModel::readRotary(int32_t type, const QString &pitch)
{
    Tables::State &tables = Tables::state();
    tables.Units.PitchText = pitch;
    // Index 1 is the rotary entry. Rotary shows the stroke row read-only and hides both limit
    // rows.
    lockCoordinate(1);
    StrokeRowShown = true;
    Text5.editable = false;
    LimitRowsShown = false;
    tables.AxisScale.PusherFamily = 0;
    setPointCaptions(MsgPusherForceCommand, MsgForwardSide, MsgReverseSide);
    SetHomeSel();
    ApplyCoordinate();
    setSliderMaxima(type);
}

void ComParamModel::readLinear(int32_t type, const QString &pitch, bool pusher)
{
    Tables::State &tables = Tables::state();
    // Pusher types get -1, which homingCode treats as true when choosing between codes 7 and 8.
    tables.AxisScale.PusherFamily = pusher ? -1 : 0;
    tables.Units.PitchText = pitch;
    tables.Units.UnitText = QStringLiteral("mm");
    if (pusher)
        tables.PusherMargin = ParamInterpretation::pusherMarginOf(type);
    setPointCaptions(MsgPusherForceCommand, pusher ? MsgPusherForwardSide : MsgForwardSide,
                     pusher ? MsgPusherReverseSide : MsgReverseSide);
    tables.AxisScale.UnitText = tables.Units.UnitText;
    lockCoordinate(0);
    // A pusher shows an editable total stroke in place of the limit rows. A plain linear type
    // shows the limits read-only.
    StrokeRowShown = pusher;
    Text5.editable = pusher;
    LimitRowsShown = !pusher;
    TextFwdLimit.editable = TextRvsLimit.editable = false;
    SetHomeSel();
    ApplyCoordinate();
    setSliderMaxima(type);
}

void ComParamModel::setSliderMaxima(int32_t type)
{
    const int16_t code = static_cast<int16_t>(type);
    Tables::PointDialogScale &point = Tables::state().PointDialog;
    // The table speed divided by 0.2 and rounded: a table speed of 450 gives a slider maximum of
    // 2250.
    point.SpeedMax = platform::cInt(Tables::GetMaxSpeed(code) / 0.2);
    point.AccelMax = Tables::GetMaxAccel(code);
    point.PushMax = Tables::GetMaxPush(code);
}

void ComParamModel::readPositionRange(const common::ParamBlock &params)
{
    const auto &w = params.value;
    double lo = UseCounterRange == 1 ? w[CNTL] : w[LIML];
    double hi = UseCounterRange == 1 ? w[CNTM] : w[LIMM];
    // The words are clamped as doubles, so any word outside the position bounds is pulled in
    // before narrowing to 32 bits.
    Tables::ClampRange(lo, Tables::kLowestPosition, Tables::kHighestPosition);
    Tables::ClampRange(hi, Tables::kLowestPosition, Tables::kHighestPosition);
    // An empty or inverted range is widened to one pulse: lo 500 and hi 200 become 500..501.
    if (lo >= hi)
        hi = lo + 1;
    Tables::state().AxisScale.PosMin = static_cast<int32_t>(lo);
    Tables::state().AxisScale.PosMax = static_cast<int32_t>(hi);
    SetupPositionScale();
}

void ComParamModel::readZones(const common::ParamBlock &params)
{
    const auto &w = params.value;
    ZoneLow = w[ZONL];
    // Taken in 64 bits so that ZoneLow + 1 below cannot overflow. For example, ZONL 1000 and ZONM
    // 400 give ZoneHigh 1001.
    int64_t high = std::max(w[ZONM], kLowestZone);
    if (ZoneLow >= high)
        high = std::min<int64_t>(int64_t {ZoneLow} + 1, INT32_MAX);  // no room above 2^31-1
    ZoneHigh = static_cast<int32_t>(high);
    // The boxes show the boundaries in order but stand for the words as they are.
    FwdZoneTxt.fill(Tables::EditorScalePosition(ZoneLow), w[ZONL]);
    RvsZoneTxt.fill(Tables::EditorScalePosition(ZoneHigh), w[ZONM]);
}

void ComParamModel::readOptions(const common::ParamBlock &params)
{
    FpioBits = params.value[FPIO];
    CheckILK.on = wordBit(FpioBits, 3);
    ProgrammedDecel = wordBit(FpioBits, 2);

    MpioBits = params.value[MPIO];
    // Bit 0 takes precedence over bit 1: a word with both set shows mode 1, and a word with
    // neither shows mode 0.
    PioMode = wordBit(MpioBits, 0) ? 1 : wordBit(MpioBits, 1) ? 2 : 0;
    setFdbkSel(wordBit(MpioBits, 7) ? 1 : 0);
    CmbFdbkSel_Click();  // the backup checks from these bits, whether or not the index changed
    ChkAlmClr.shown = true;
    ChkAlmClr.on = wordBit(MpioBits, 5);
    CmbFdbkSel.enabled = true;
}

void ComParamModel::readHoming(const common::ParamBlock &params)
{
    const auto &w = params.value;
    // Bit 31 is masked off for the shown distance, which turnoverWord sets again on Save. The box
    // keeps the raw word.
    TxtTurnover.fill(Tables::EditorScalePosition(w[ZRCT] & INT32_MAX), w[ZRCT]);
    // A zero PVCM is shown as 375, but the box's word stays 0, so an unedited box saves 0 back.
    TxtStopVel.fill(Tables::EditorScaleVelocity(w[PVCM] == 0 ? 375 : w[PVCM]), w[PVCM]);
    TurnoverRowsShown = true;
    TxtHomeVel.fill(Tables::EditorScaleVelocity(w[OVCM]), w[OVCM]);
    TxtHomeAcc.fill(Tables::EditorScaleAccell(w[OACC]), w[OACC]);
    // The product is taken in 64 bits, so that no word makes the percentage fail.
    const double percent = common::ModuleMathLib::DecimalRound(int64_t {w[ODPW]} * 100 / 224.0, 0);
    Text3.fill(platform::cStr(percent), w[ODPW]);
}

}  // namespace editor

// The point dialog's routines: reading a point, the range checks, the option handlers,
// the slider mirror and the commits of the boxes.
#include "editor/dialogs/PosEditModel.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleMain.h"
#include "editor/dialogs/ComParamModel.h"
#include "editor/dialogs/Refusal.h"
#include "common/ModuleMathLib.h"
#include "common/ParamInterpretation.h"
#include "common/PointRanges.h"
#include "common/StoredWords.h"
#include "common/WordVocabulary.h"
#include "platform/core/MsgBox.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace editor {

using namespace common::PointWord;
namespace Mxac = common::Mxac;
using common::anyBit;

namespace {

using namespace StringId;

using ModuleMain::message;

void warn(int text, int title)
{
    platform::msgBox(message(text), platform::vbExclamation, message(title));
}

QString whole(int64_t n)
{
    return QString::number(n);
}

// The slider step of a value computed in reals: limited to 0..32767, then the nearest.
int16_t sliderStep(double x)
{
    return platform::cInt(PosEditModel::ClampScroll(x));
}

}  // namespace

PosEditModel &posEditModel()
{
    static PosEditModel form;
    return form;
}

void resetPosEditModel()
{
    posEditModel() = PosEditModel {};
}

bool rotaryAxis()
{
    return Tables::state().Units.CoordinateType == 1;
}

// The distance of the position range, |PosMax - PosMin|, in 64 bits.
int64_t positionSpan()
{
    const Tables::AxisScaleFields &axis = Tables::state().AxisScale;
    return std::llabs(int64_t {axis.PosMax} - axis.PosMin);
}

// The stop current word of a percentage: 180 is 100 %.
int32_t spowOfPercent(int32_t percent)
{
    return common::PointRanges::spowOfPercent(percent);
}

void PosEditModel::Form_Load()
{
    const int16_t pointNum = pointNum_;
    const std::function<void(PosBox)> focus = requestFocus;
    *this = PosEditModel {};
    pointNum_ = pointNum;
    requestFocus = focus;
    HScroll2[1].min = 1;
    HScroll2[2].min = HScroll2[3].min = 1;
    HScroll2[6].max = 15;
    Text6.text = QStringLiteral("0");
}

ValueBox &PosEditModel::box(PosBox b)
{
    return posBoxMember<ValueBox &>(*this, b);
}

const ValueBox &PosEditModel::box(PosBox b) const
{
    return posBoxMember<const ValueBox &>(*this, b);
}

// --- reading a point -------------------------------------------------------------------------

void PosEditModel::ReadPointData(const common::ActuatorDataSet &data, int16_t n)
{
    pointNum_ = n;
    comParamModel().ReadComParam(data.params, data.extParam);
    applyType(data.params);
    CmbPoint = n;  // choosing it here reads nothing more
    readPoint_ = data.points[static_cast<size_t>(n)];
    const auto &w = readPoint_.value;
    // What is shown belongs to this point alone: the width preset for a cleared
    // "Pusher valid" is the user's, not the previous point's.
    StopperWasValid = 0;
    lastGood_.fill(std::nullopt);
    const double p = readTurns(w[MXAC], w[PCMD]);
    ShowPosition(p, anyBit(w[MXAC], Mxac::Relative) ? 1 : 0);
    showRaw(0);
    ShowInpos(w[INP]);
    showRaw(1);
    readSliderRows(readPoint_);
    readOptions(w[MXAC], w[SMOD]);
    readTimes(readPoint_);
    ChkFrcHome.shown = true;
}

// Every typed actuator is checked with its own end margin; the slider maxima, the row-4
// caption and the captions of the push directions come from the interpretation.
void PosEditModel::applyType(const common::ParamBlock &params)
{
    using namespace common::ParamWord;
    Tables::State &tables = Tables::state();
    const int32_t type = common::actuatorType(params);
    const bool typed = type != 0;
    tables.AxisScale.PusherFamily = typed ? -1 : 0;
    const auto family = common::ParamInterpretation::familyOf(type);
    margin_ =
        family == common::ParamInterpretation::Family::Pusher ? common::ParamInterpretation::pusherMarginOf(type) : 0;
    const Tables::PointDialogScale &scale = tables.PointDialog;
    ForceCaption = typed ? MsgPusherForceCommand : MsgStopCurrent;
    HScroll2[2].max = scale.SpeedMax;
    HScroll2[3].max = scale.AccelMax;
    HScroll2[4].max = scale.PushMax;
    const auto &w = params.value;
    CheckRotate.shown = !typed || (w[LIMM] >= w[CNTM] && w[LIML] <= w[CNTL]);
}

// A relative point on a rotary axis: whole turns of R + 1 pulses into Text6, the rest
// (with the sign of the position) is returned.
double PosEditModel::readTurns(int32_t mxac, double pulses)
{
    if (!anyBit(mxac, Mxac::Relative) || !rotaryAxis()) {
        Text6.fill(QStringLiteral("0"), 0);
        Text6.shown = false;
        return pulses;
    }
    Text6.shown = true;
    const int64_t turn = positionSpan() + 1;
    const int64_t p = static_cast<int64_t>(pulses);
    const int64_t turns = p / turn;
    Text6.fill(whole(turns), static_cast<int32_t>(turns));
    return static_cast<double>(p - turns * turn);
}

void PosEditModel::readSliderRows(const common::PointBlock &point)
{
    const auto &w = point.value;
    const auto clamped = [this](int row, double value) {
        Tables::ClampRange(value, HScroll2[size_t(row)].max, HScroll2[size_t(row)].min);
        return static_cast<int16_t>(value);
    };
    // The slider first: the box then keeps the word it is filled from.
    const int16_t v = clamped(2, w[VCMD]);
    setSlider(2, v);
    Text2[2].fill(Tables::EditorScaleVelocity(v), v);
    const int16_t a = clamped(3, w[ACMD]);
    setSlider(3, a);
    Text2[3].fill(Tables::EditorScaleAccell(a), a);
    const double percent = common::ModuleMathLib::DecimalRound(w[SPOW] * 100.0 / 180, 0);
    const int16_t f = clamped(4, percent);
    setSlider(4, f);
    // A percentage moved into the slider's range is stored as moved.
    Text2[4].fill(whole(f), f == percent ? w[SPOW] : spowOfPercent(f));
    const int16_t g = clamped(6, w[PLG0]);
    setSlider(6, g);
    Text2[6].fill(whole(g), g);
}

void PosEditModel::readOptions(int32_t mxac, int32_t smod)
{
    if (anyBit(mxac, Mxac::EndlessCcw | Mxac::EndlessCw)) {
        OptionStopRvs.on = true;
        OptionStopFwd.on = false;
        CheckStopper.on = false;
        CheckStopper_Click();
        CheckRotate.on = true;
        OptCCWRot.on = anyBit(mxac, Mxac::EndlessCcw);
        OptCWRot.on = !OptCCWRot.on;
        CheckIncre.on = false;
        if (anyBit(mxac, Mxac::Relative))
            CheckIncre_Click();  // the position was placed on the relative scale
        CheckRotate_Click();
    } else {
        const bool pusher = anyBit(mxac, Mxac::Pusher);
        OptionStopRvs.on = !pusher || anyBit(mxac, Mxac::PushReverse);
        OptionStopFwd.on = !OptionStopRvs.on;
        CheckStopper.on = pusher;
        CheckStopper_Click();
        CheckIncre.on = anyBit(mxac, Mxac::Relative);
        CheckRotate.on = false;
        OptCWRot.on = false;
        OptCCWRot.on = true;
        CheckRotate_Click();
    }
    CheckAccel.on = anyBit(mxac, Mxac::MaxAccel);
    ChkFrcHome.on = anyBit(mxac, Mxac::ForcedHoming);
    CheckSelfControl.on = anyBit(smod, common::Smod::ProgressNext);
    CheckSelfControl_Click();
    CheckLevel.on = anyBit(smod, common::Smod::Jogging);
}

void PosEditModel::readTimes(const common::PointBlock &point)
{
    const auto &w = point.value;
    const QString pattern = QStringLiteral("##0.00");
    TextTime.fill(platform::formatFixed(w[STIM] / 100.0, pattern), w[STIM]);
    TxtStpTime.fill(platform::formatFixed(w[PSTW] / 100.0, pattern), w[PSTW]);
    TxtStpSpeed.fill(Tables::EditorScaleVelocity(w[PVLM] * 16.0), w[PVLM]);
}

// --- range checks ----------------------------------------------------------------------------

double PosEditModel::ClampScroll(double x)
{
    return common::PointRanges::ClampScroll(x);
}

void PosEditModel::ShowPosition(double pulses, int relative)
{
    placePosition(pulses, relative == 1, 0, true);
}

void PosEditModel::ShowPusherPosition(double pulses, int relative)
{
    const bool typed = Tables::state().AxisScale.PusherFamily != 0;
    placePosition(pulses, relative == 1, typed ? margin_ : 0, false);
}

// The position against the range of its mode. In absolute mode the ends lie margin pulses
// inside; a position beyond an end is warned about and goes to that end less the margin.
// Where the margins overlap (a range narrower than twice the margin), no position keeps
// both: every position goes to the middle of the range, as far from both ends as it can be.
void PosEditModel::placePosition(double p, bool relative, int margin, bool turns)
{
    if (relative) {
        placeDistance(p, turns);
        return;
    }
    const Tables::AxisScaleFields &axis = Tables::state().AxisScale;
    Slider &slider = HScroll2[0];
    if (turns) {
        Text6.shown = false;
        Text6.fill(QStringLiteral("0"), 0);
    }
    const int64_t top = int64_t {axis.PosMax} - margin;
    const int64_t bottom = int64_t {axis.PosMin} + margin;
    if (p > axis.PosMax)
        warn(MsgPositionAboveRange, MsgPositionAboveTitle);
    else if (p < axis.PosMin)
        warn(MsgPositionBelowRange, MsgPositionBelowTitle);
    if (margin > 0 && bottom > top) {
        p = static_cast<double>(std::midpoint(int64_t {axis.PosMin}, int64_t {axis.PosMax}));
    } else if (p > static_cast<double>(top)) {
        setSlider(0, slider.max);
        setText2(0, whole(top));
        return;
    } else if (p < static_cast<double>(bottom)) {
        setSlider(0, slider.min);
        setText2(0, whole(bottom));
        return;
    }
    setSlider(0, sliderStep((p - axis.PosOffset) * 32768 / axis.PosRange));
    setText2(0, whole(platform::cLng(p)));
}

// A relative position against -R .. +R.
void PosEditModel::placeDistance(double p, bool turns)
{
    const Tables::AxisScaleFields &axis = Tables::state().AxisScale;
    Slider &slider = HScroll2[0];
    if (turns)
        Text6.shown = CheckIncre.enabled && rotaryAxis();
    const int64_t r = positionSpan();
    if (p > static_cast<double>(r)) {
        warn(MsgPositionAboveRange, MsgPositionAboveTitle);
        setSlider(0, slider.max);
        setText2(0, whole(r));
    } else if (p >= static_cast<double>(-r)) {
        setSlider(0, sliderStep((static_cast<double>(r) + p) * 32768 / (axis.PosRange * 2)));
        setText2(0, whole(platform::cLng(p)));
    } else {
        warn(MsgPositionBelowRange, MsgPositionBelowTitle);
        setSlider(0, slider.min);
        setText2(0, whole(-r));
    }
}

// The width is kept as given, from 0 up to the slider's reach; the slider only goes to its
// nearest step.
void PosEditModel::ShowInpos(double width)
{
    const double span = Tables::state().AxisScale.InposSpan;
    Slider &slider = HScroll2[1];
    const double reach = slider.max * span / 32768;
    if (width > reach) {
        setSlider(1, slider.max);
        setText2(1, whole(platform::cLng(reach)));
    } else if (width < 0) {
        setSlider(1, slider.min);
        setText2(1, QStringLiteral("1"));
    } else {
        setSlider(1, std::max<int16_t>(sliderStep(width * 32768 / span), 1));
        setText2(1, whole(platform::cLng(width)));
    }
}

int32_t PosEditModel::SliderToPosition() const
{
    const Tables::AxisScaleFields &axis = Tables::state().AxisScale;
    const double s = HScroll2[0].value;
    if (CheckIncre.on)
        return platform::cLng(s * axis.PosRange * 2 / 32768 - static_cast<double>(positionSpan()));
    return platform::cLng(s * axis.PosRange / 32768 + axis.PosOffset);
}

int32_t PosEditModel::SliderToInpos() const
{
    const double s = HScroll2[1].value;
    return std::max(platform::cLng(s * Tables::state().AxisScale.InposSpan / 32768), 1);
}

// --- mirrors ---------------------------------------------------------------------------------

// A raw box set by the dialog; the user-unit box above it follows.
void PosEditModel::setText2(int row, const QString &text)
{
    ValueBox &raw = Text2[size_t(row)];
    if (raw.text == text)
        return;
    raw.text = text;
    if (row <= 1)
        showRaw(row);
}

// The user-unit box shows its raw box again, whatever it held before.
void PosEditModel::showRaw(int row)
{
    const int32_t pulses = platform::cLng(platform::cDbl(Text2[size_t(row)].text));
    Text4[size_t(row)].fill(Tables::EditorScalePosition(pulses), pulses);
}

void PosEditModel::setSlider(int row, int16_t value)
{
    Slider &slider = HScroll2[size_t(row)];
    value = std::clamp(value, slider.min, slider.max);
    if (slider.value == value)
        return;
    slider.value = value;
    HScroll2_Change(row);
}

void PosEditModel::HScroll2_Change(int row)
{
    const int16_t v = HScroll2[size_t(row)].value;
    switch (row) {
    case 0: setText2(0, whole(SliderToPosition())); break;
    case 1: setText2(1, whole(SliderToInpos())); break;
    case 2: Text2[2].fill(Tables::EditorScaleVelocity(v), v); break;
    case 3: Text2[3].fill(Tables::EditorScaleAccell(v), v); break;
    case 4: Text2[4].fill(whole(v), spowOfPercent(v)); break;
    case 6: Text2[6].fill(whole(v), v); break;
    default: break;
    }
}

// --- option handlers -------------------------------------------------------------------------

void PosEditModel::setCheck(Toggle PosEditModel::*check, bool on)
{
    Toggle &t = this->*check;
    if (t.on == on)
        return;
    t.on = on;
    if (check == &PosEditModel::CheckIncre)
        CheckIncre_Click();
    else if (check == &PosEditModel::CheckRotate)
        CheckRotate_Click();
    else if (check == &PosEditModel::CheckStopper)
        CheckStopper_Click();
    else if (check == &PosEditModel::CheckSelfControl)
        CheckSelfControl_Click();
}

// Option buttons of one pair exclude each other.
void PosEditModel::setOption(Toggle PosEditModel::*option, bool on)
{
    if (!on)
        return;
    const bool rotation = option == &PosEditModel::OptCWRot || option == &PosEditModel::OptCCWRot;
    Toggle &first = rotation ? OptCWRot : OptionStopFwd;
    Toggle &second = rotation ? OptCCWRot : OptionStopRvs;
    first.on = &(this->*option) == &first;
    second.on = !first.on;
}

void PosEditModel::CheckIncre_Click()
{
    ShowPosition(platform::cDbl(Text2[0].text), CheckIncre.on ? 1 : 0);
}

void PosEditModel::CheckRotate_Click()
{
    const bool endless = CheckRotate.on;
    OptCWRot.shown = OptCCWRot.shown = endless;
    CheckIncre.enabled = !endless;
    Text6.shown = !endless && CheckIncre.on && rotaryAxis();
    Text4[0].editable = HScroll2[0].enabled = !endless;
    Text4[1].editable = HScroll2[1].enabled = !endless;
    CheckStopper.enabled = !endless;
}

void PosEditModel::CheckSelfControl_Click()
{
    SelfControlEnabled = CheckSelfControl.on;
}

// The hidden width boxes get a width in pulses as far as the display resolution shows it.
void PosEditModel::presetWidth(int pulses)
{
    const QString shown = Tables::EditorScalePosition(pulses);
    Text4[1].fill(shown, pulses);
    setText2(1, whole(Tables::EditorUnScalePosition(shown)));
}

void PosEditModel::CheckStopper_Click()
{
    const bool pusher = CheckStopper.on;
    ForceRowShown = pusher;
    InposRowShown = !pusher;
    StopDirEnabled = pusher;
    if (pusher) {
        CheckRotate.on = false;
        CheckRotate.enabled = false;
        OptCWRot.on = false;
        OptCCWRot.on = true;
        CheckRotate_Click();
        presetWidth(32767);
    } else {
        CheckRotate.enabled = true;
        CheckRotate_Click();
        if (StopperWasValid)
            presetWidth(4);
        ShowInpos(platform::cDbl(Text2[1].text));
    }
    PicPtStpCondShown = pusher;
    StopperWasValid = pusher ? -1 : 0;
}

void PosEditModel::CmbPoint_Click(const common::ActuatorDataSet &data, int index)
{
    if (index < 0 || index >= common::kPointCount)
        return;
    ReadPointData(data, static_cast<int16_t>(index));
}

// --- commits ---------------------------------------------------------------------------------

void PosEditModel::edit(PosBox b, const QString &text)
{
    ValueBox &target = box(b);
    if (target.text == text)
        return;
    std::optional<ValueBox> &good = lastGood_[size_t(b)];
    if (!good || target.word)
        good = target;  // what the box showed before this edit began
    target.text = text;
    target.word.reset();
}

bool PosEditModel::commit(PosBox b)
{
    ValueBox &target = box(b);
    if (target.word)
        return true;  // not edited since it was filled: nothing to take
    try {
        switch (b) {
        case PosBox::Position: commitPosition(0); break;
        case PosBox::Inpos: commitPosition(1); break;
        case PosBox::Speed: commitSliderBox(2); break;
        case PosBox::Accel: commitSliderBox(3); break;
        case PosBox::Force: commitSliderBox(4); break;
        case PosBox::Gain: commitSliderBox(6); break;
        case PosBox::TextTime: commitTime(TextTime, 327.67); break;
        case PosBox::TxtStpTime: commitTime(TxtStpTime, 2.55); break;
        case PosBox::TxtStpSpeed: commitPushSpeed(); break;
        case PosBox::Text6: break;  // read when the point is stored
        }
    } catch (const platform::RuntimeError &error) {
        refuse(b, error.number());
        if (const std::optional<ValueBox> &good = lastGood_[size_t(b)])
            target = *good;
        lastGood_[size_t(b)].reset();
        return false;
    }
    lastGood_[size_t(b)].reset();
    return true;
}

void PosEditModel::commitPosition(int row)
{
    const int32_t pulses = Tables::EditorUnScalePosition(Text4[size_t(row)].text);
    setText2(row, whole(pulses));
    if (row == 0)
        ShowPosition(pulses, CheckIncre.on ? 1 : 0);
    else
        ShowInpos(pulses);
}

void PosEditModel::commitSliderBox(int row)
{
    ValueBox &b = Text2[size_t(row)];
    double v = 0;
    switch (row) {
    case 2: v = Tables::EditorUnScaleVelocity(b.text); break;
    case 3: v = Tables::EditorUnScaleAccell(b.text); break;
    default: v = platform::cDbl(b.text); break;
    }
    const Slider &slider = HScroll2[size_t(row)];
    const double limit = v > slider.max ? slider.max : v < slider.min ? slider.min : v;
    const int16_t value = platform::cInt(limit);
    const bool moved = value != slider.value;
    setSlider(row, value);
    if (limit != v && !moved)
        HScroll2_Change(row);  // the box shows the limit
}

// Delay and push confirm time: 0 up to their limit, written back in the general form.
void PosEditModel::commitTime(ValueBox &b, double limit)
{
    const double x = std::clamp(platform::cDbl(b.text), 0.0, limit);
    b.text = platform::cStr(x);
}

void PosEditModel::commitPushSpeed()
{
    const int32_t raw = std::clamp(Tables::EditorUnScaleVelocity(TxtStpSpeed.text), 0, 4080);
    TxtStpSpeed.text = Tables::EditorScaleVelocity(raw);
}

// The box as the dialog shows it: its caption (under the push end title for the push end
// fields) and its unit.
QString PosEditModel::placeOf(PosBox b) const
{
    const Tables::PointDialogScale &scale = Tables::state().PointDialog;
    const QString perSec = scale.UnitCaption + QStringLiteral("/sec");
    const QString sec = QStringLiteral("sec");
    const BoxPlace place = [&]() -> BoxPlace {
        switch (b) {
        case PosBox::Position: return {0, MsgPositionRow, scale.UnitCaption};
        case PosBox::Inpos: return {0, MsgInposRow, scale.UnitCaption};
        case PosBox::Speed: return {0, MsgSpeedRow, perSec};
        case PosBox::Accel: return {0, MsgAccelRow, scale.AcclUnit};
        case PosBox::Force: return {0, ForceCaption, QStringLiteral("%")};
        case PosBox::Gain: return {0, MsgGainRow, QString()};
        case PosBox::TextTime: return {0, MsgDelay, sec};
        case PosBox::TxtStpSpeed: return {MsgPushEndCondition, MsgPushJudgeSpeed, perSec};
        case PosBox::TxtStpTime: return {MsgPushEndCondition, MsgPushConfirmTime, sec};
        case PosBox::Text6: return {0, MsgPositionRow, QStringLiteral("rev")};
        }
        return {};
    }();
    return placeText(place);
}

// Message 160 under the title message 159, naming the box, its text and why the text was
// refused; the box gets the focus first.
void PosEditModel::refuse(PosBox b, int errorNumber)
{
    if (requestFocus)
        requestFocus(b);
    const QString typed = box(b).text;
    platform::msgBox(refusalMessage(placeOf(b), typed, refusalReason(typed, errorNumber)), platform::vbExclamation,
                     message(MsgSettingErrorTitle));
}

}  // namespace editor

/*
 * Holds the configuration panel's state as plain values, not widgets: ValueBox texts with an
 * optional stored word, and list states with items, index and visibility. fill reads the
 * configuration words and sets the CmdOutState fields shared with the rest of the tool (scale,
 * stroke and zone limits, family). It also sets the editor's slider ranges and captions. User
 * typing goes through edit, then commit or refuse, with lastGood_ keeping the text from before
 * typing. A save is prepareSave, then composeParams and turnoverCommand. A box that still holds
 * its stored word writes that word back unchanged; only typed boxes are converted from text.
 */
#include "cmdtool/config/ConfigModel.h"

#include "cmdtool/CmdOutScale.h"
#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/MainModule.h"
#include "common/ExtParamWord.h"
#include "common/ModuleMathLib.h"
#include "common/ParamInterpretation.h"
#include "common/StoredWords.h"
#include "common/Tables.h"
#include "common/UnitScale.h"
#include "common/WordVocabulary.h"
#include "platform/core/MsgBox.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

#include <algorithm>
#include <cmath>

namespace cmdtool {

using namespace StringId;
using namespace common::ParamWord;
using common::ValueBox;
using common::anyBit;
using common::editedBits;
using common::withBits;
using Family = common::ParamInterpretation::Family;

namespace {

constexpr double kLowestLimit = -1073741824;
constexpr double kHighestLimit = 1073741823;
// This is the lowest zone maximum accepted when the zone words are read.
constexpr int32_t kLowestZoneMax = -2136483648;
// This is the number of turnover list entries. The list index also fills the two bits at 7..6 in
// turnoverCommand.
constexpr int kTurnoverEntries = 4;

// Text shown by code for the same stored word: the box keeps standing for that word.
void refill(ValueBox &b, const QString &text)
{
    // show may drop the stored word, so the word is kept here and put back.
    const std::optional<int32_t> word = b.word;
    b.show(text);
    b.word = word;
}

bool isNumber(const QString &text)
{
    // cDbl throws RuntimeError for text it cannot read, so the catch is the test.
    try {
        platform::cDbl(text);
        return true;
    } catch (const platform::RuntimeError &) {
        return false;
    }
}

}  // namespace

ConfigModel::ConfigModel(CmdOutState &state, PointEditorModel &editor, DisplayUnits &units)
    : Units(units), s_(state), editor_(editor)
{
    ComboReso.items = {QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.01"), QStringLiteral("0.001")};
    ComboReso.index = units.resolutionIndex;
    Text7[1].text = units.unitText;
    // A zero scale in the state becomes 800 and 2.5. This keeps ApplyCoordinate from seeing a zero
    // before the first read.
    Text8.text = platform::cStr(state.CmdResolution == 0 ? 800 : state.CmdResolution);
    Text7[0].text = platform::cStr(state.CmdPitch == 0 ? 2.5 : state.CmdPitch);
}

void ConfigModel::open()
{
    // The last four model digits are read as hex, the same way fill reads the firmware version.
    // For example, "0024" gives 36, which shows the PIO frame. Text that does not parse gives 0
    // and hides it.
    Frmpio.shown = MainModule::state().ModelText.right(4).toUInt(nullptr, 16) >= 32;
}

void ConfigModel::DataLimit(double &value, double a, double b)
{
    // The bounds may come in either order. For example, DataLimit(v, 10, 0) clamps v to 0..10.
    value = std::clamp(value, std::min(a, b), std::max(a, b));
}

// TxtStopVel and CmbTurnover both map to TxtStopVel here. The list has no ValueBox of its own.
ValueBox &ConfigModel::box(ConfBox b)
{
    switch (b) {
    case ConfBox::Text8: return Text8;
    case ConfBox::Pitch: return Text7[0];
    case ConfBox::Unit: return Text7[1];
    case ConfBox::TextFwdLimit: return TextFwdLimit;
    case ConfBox::TextRvsLimit: return TextRvsLimit;
    case ConfBox::Text5: return Text5;
    case ConfBox::FwdZoneTxt: return FwdZoneTxt;
    case ConfBox::RvsZoneTxt: return RvsZoneTxt;
    case ConfBox::TxtHomeVel: return TxtHomeVel;
    case ConfBox::TxtHomeAcc: return TxtHomeAcc;
    case ConfBox::Text3: return Text3;
    case ConfBox::TxtTurnover: return TxtTurnover;
    case ConfBox::TxtStopVel:
    case ConfBox::CmbTurnover: break;
    }
    return TxtStopVel;
}

QString ConfigModel::scalePosition(double pulses) const
{
    return CmdOutScale::ScalePosition(s_, pulses, Units.resolutionIndex);
}

void ConfigModel::syncUnits()
{
    // An index of -1 (no selection) is stored as resolution index 0.
    Units.resolutionIndex = ComboReso.index < 0 ? 0 : ComboReso.index;
    Units.unitText = Text7[1].text;
}

void ConfigModel::settingError(ConfBox focus)
{
    // requestFocus is optional; without it only the message box appears.
    if (requestFocus)
        requestFocus(focus);
    platform::msgBox(MainModule::text(MsgSettingDataError), platform::vbExclamation, MainModule::text(MsgSettingError));
}

int32_t ConfigModel::pulsesOf(const ValueBox &b) const
{
    // This converts the display text to pulses in the current scale. It can throw RuntimeError,
    // which the callers catch and report.
    QString text = b.text;
    return CmdOutScale::UnScalePosition(s_, text);
}

// ---- Scale and limits ----

bool ConfigModel::ApplyCoordinate()
{
    // Text that does not parse counts as zero, so it is reported the same way as a typed zero.
    const double pitch = isNumber(Text7[0].text) ? platform::cDbl(Text7[0].text) : 0;
    const double resolution = isNumber(Text8.text) ? platform::cDbl(Text8.text) : 0;
    if (pitch == 0 || resolution == 0) {
        settingError(pitch == 0 ? ConfBox::Pitch : ConfBox::Text8);
        return false;
    }
    syncUnits();
    s_.CmdResolution = resolution;
    s_.CmdPitch = pitch;
    // For example, pitch 2.5 and resolution 800 give 0.003125 units per pulse and 320 pulses per
    // unit.
    s_.CmdUnitsPerPulse = pitch / resolution;
    s_.CmdPulsesPerUnit = 1 / s_.CmdUnitsPerPulse;
    // The limits and zones are shown again in the new scale. refill keeps the zone boxes' stored
    // words.
    ApplyStrokeLimits();
    refill(FwdZoneTxt, scalePosition(s_.ZoneMin));
    refill(RvsZoneTxt, scalePosition(s_.ZoneMax));
    return true;
}

void ConfigModel::ApplyStrokeLimits()
{
    double lo = s_.StrokeMin, hi = s_.StrokeMax;
    DataLimit(lo, kLowestLimit, kHighestLimit);
    DataLimit(hi, kLowestLimit, kHighestLimit);
    // Equal limits are widened to a one-pulse span. This keeps the span from being zero when it
    // divides the slider range below.
    if (lo == hi)
        hi = lo + 1;
    s_.StrokeMin = int32_t(lo);
    s_.StrokeMax = int32_t(hi);
    s_.PositionSliderSpan = hi - lo;
    s_.PositionSliderOffset = lo;
    s_.InposSliderSpan = hi - lo;
    // A span shorter than the slider's range gets a step that moves by about a pulse.
    const double span = hi - lo;
    // Spans of 32767 pulses or more step by 1. Shorter ones step by round(32767 / span); for
    // example, a span of 1000 gives 33.
    const int16_t step = span / 32767 >= 1 ? 1 : int16_t(std::nearbyint(32767 / span));
    for (int row : {0, 1}) {
        editor_.HScroll2[size_t(row)].min = 0;
        editor_.HScroll2[size_t(row)].max = 32767;
        editor_.HScroll2[size_t(row)].smallStep = step;
    }
    LblFwdLim = scalePosition(lo);
    LblRvsLim = scalePosition(hi);
    refill(TextFwdLimit, LblFwdLim);
    refill(TextRvsLimit, LblRvsLim);
    if (s_.PusherFamily) {
        const double upper = std::fabs(platform::cDbl(TextRvsLimit.text));
        const double lower = std::fabs(platform::cDbl(TextFwdLimit.text));
        // For the pusher family, entry 0 is chosen when the reverse limit is larger in magnitude,
        // otherwise entry 1.
        CmbHomeSel.index = upper > lower ? 0 : 1;
    }
    Text5.show(scalePosition(std::fabs(lo - hi)));
}

void ConfigModel::ApplyTotalStroke()
{
    if (!s_.PusherFamily)
        return;
    // The total stroke is held to 32 pulses at least and MaxStroke at most. Each check converts
    // the text again after any show.
    if (pulsesOf(Text5) > s_.MaxStroke)
        Text5.show(scalePosition(s_.MaxStroke));
    if (pulsesOf(Text5) < 32)
        Text5.show(scalePosition(32));
    const double stroke = pulsesOf(Text5);
    // Entry 1 puts the stroke on the negative side, with an 8-pulse margin at each end. For a
    // stroke of 1000 that gives -1008 and 8; entry 0 gives -8 and 1008.
    if (CmbHomeSel.index == 1) {
        TextFwdLimit.show(scalePosition(-stroke - 8));
        TextRvsLimit.show(scalePosition(8));
    } else {
        TextFwdLimit.show(scalePosition(-8));
        TextRvsLimit.show(scalePosition(stroke + 8));
    }
}

void ConfigModel::SetHomeSel()
{
    CmbHomeSel.items.clear();
    LblHomeSel = MainModule::text(MsgHomingMethod);
    if (s_.PusherFamily) {
        CmbHomeSel.items = {MainModule::text(MsgForwardEnd), MainModule::text(MsgForwardEnd + 1)};
        // The pusher list starts with nothing selected.
        CmbHomeSel.index = -1;
        CurrentLimitItems.shown = Frame3.shown = true;
    } else {
        for (int m = MsgHomeImmediate; m <= MsgHomeImmediate + 4; ++m)
            CmbHomeSel.items << MainModule::text(m);
        const int code = s_.HomingCode;
        // Homing codes 5 to 8 map to entries 1 to 4, and any other code maps to 0. For example,
        // code 7 gives entry 3, which also shows the current limit items.
        CmbHomeSel.index = code >= 5 && code <= 8 ? code - 4 : 0;
        CurrentLimitItems.shown = code == 7 || code == 8;
        Frame3.shown = CmbHomeSel.index != 0;
    }
    CmbHomeSel.shown = CmbFdbkSel.shown = true;
    CmbTurnover.shown = false;
}

void ConfigModel::mirrorLimits()
{
    const double f = platform::cDbl(TextFwdLimit.text), r = platform::cDbl(TextRvsLimit.text);
    // This swaps and negates the limits. For example, -10 and 100 become -100 and 10.
    TextFwdLimit.show(platform::cStr(-r));
    TextRvsLimit.show(platform::cStr(-f));
}

void ConfigModel::choosePioMode(int mode)
{
    for (int k = 0; k < 3; ++k)
        Option3[size_t(k)].on = k == mode;
    pioChosen_ = true;
}

void ConfigModel::CmbHomeSel_Click()
{
    // When a limit is not a number, nothing changes, not even the frames' visibility.
    if (!isNumber(TextFwdLimit.text) || !isNumber(TextRvsLimit.text))
        return;
    const double f = std::fabs(platform::cDbl(TextFwdLimit.text));
    const double r = std::fabs(platform::cDbl(TextRvsLimit.text));
    const int entry = CmbHomeSel.index;
    if (s_.PusherFamily) {
        CurrentLimitItems.shown = Frame3.shown = true;
        // The limits are mirrored when the chosen entry disagrees with the side holding the larger
        // magnitude, using the same rule as ApplyStrokeLimits.
        if ((r > f && entry == 1) || (r <= f && entry == 0))
            mirrorLimits();
        return;
    }
    CurrentLimitItems.shown = entry == 3 || entry == 4;
    Frame3.shown = entry >= 1;
    // Entries 1 and 3 mirror when the reverse magnitude is at least the forward one. Entries 2 and
    // 4 mirror when it is at most the forward one.
    const bool mirror = ((entry == 1 || entry == 3) && r >= f) || ((entry == 2 || entry == 4) && r <= f);
    if (mirror)
        mirrorLimits();
}

void ConfigModel::CmbFdbkSel_Click()
{
    const bool absolute = CmbFdbkSel.index == 1;
    // Each check box is shown only for Absolute on firmware of 52 or more (55 for the backup
    // alarm). A hidden box is always off; a shown one takes its bit from MpioWork.
    ChkPMOut.shown = absolute && s_.FirmwareVersion >= 52;
    ChkPMOut.on = ChkPMOut.shown && anyBit(s_.MpioWork, 0x40);
    ChkBkupAlm.shown = absolute && s_.FirmwareVersion >= 55;
    ChkBkupAlm.on = ChkBkupAlm.shown && anyBit(s_.MpioWork, 0x10);
}

void ConfigModel::chooseHoming(int index)
{
    // The handler runs only when choose reports a change.
    if (CmbHomeSel.choose(index))
        CmbHomeSel_Click();
}

void ConfigModel::chooseFeedback(int index)
{
    if (CmbFdbkSel.choose(index))
        CmbFdbkSel_Click();
}

// ---- Typed values ----

void ConfigModel::edit(ConfBox b, const QString &text)
{
    ValueBox &target = box(b);
    // Unchanged text does nothing, so no snapshot is taken.
    if (target.text == text)
        return;
    // The first edit after a commit or refuse keeps a snapshot of the box. Later edits leave that
    // snapshot in place, so refuse goes back to the text from before typing began.
    auto &last = lastGood_[int(b)];
    if (!last)
        last = target;
    target.edit(text);
    // Units follows the unit text at each keystroke.
    if (b == ConfBox::Unit)
        syncUnits();
}

void ConfigModel::refuse(ConfBox b)
{
    if (auto &last = lastGood_[int(b)])
        box(b) = *last;
    lastGood_[int(b)].reset();
}

bool ConfigModel::commit(ConfBox b)
{
    ValueBox &target = box(b);
    // A box counts as edited when its stored word is gone and a snapshot exists, meaning it was
    // typed in since the last commit or refuse.
    const bool edited = !target.word && lastGood_[int(b)].has_value();
    // The unit box takes any text; every other box must parse as a number.
    if (b != ConfBox::Unit && !isNumber(target.text)) {
        refuse(b);
        return false;
    }
    lastGood_[int(b)].reset();
    // Boxes that were not edited commit without effect. The exceptions are pitch and unit, which
    // always apply the scale again.
    if (!edited && b != ConfBox::Pitch && b != ConfBox::Unit)
        return true;
    try {
        switch (b) {
        case ConfBox::Pitch:
        case ConfBox::Unit: ApplyCoordinate(); break;
        case ConfBox::TextFwdLimit:
        case ConfBox::TextRvsLimit: {
            const int32_t v = pulsesOf(target);
            const bool lower = b == ConfBox::TextFwdLimit;
            // The forward limit must stay below StrokeMax and the reverse limit above StrokeMin.
            // On failure the box shows the current limit again.
            if (lower ? v >= s_.StrokeMax : v <= s_.StrokeMin) {
                lastGood_[int(b)] = std::nullopt;
                settingError(b);
                target.show(scalePosition(lower ? s_.StrokeMin : s_.StrokeMax));
                return false;
            }
            (lower ? s_.StrokeMin : s_.StrokeMax) = v;
            ApplyCoordinate();
            break;
        }
        case ConfBox::FwdZoneTxt:
            s_.ZoneMin = pulsesOf(target);
            ApplyCoordinate();
            break;
        case ConfBox::RvsZoneTxt:
            s_.ZoneMax = pulsesOf(target);
            ApplyCoordinate();
            break;
        case ConfBox::Text5: ApplyTotalStroke(); break;
        default: break;
        }
    } catch (const platform::RuntimeError &) {
        settingError(b);
        return false;
    }
    return true;
}

// ---- The configuration read ----

void ConfigModel::fill(const ConfigWords &words)
{
    const auto &w = words.params.value;
    s_.ParamBlock = words.params;
    s_.HomingCode = int16_t(w[ORG]);
    // The model code becomes eight hex digits. For example, "30010024" gives model 0x3001 and
    // firmware 0x24, which is 36.
    const QString model = MainModule::ToHexDigits(words.modelCode, 8);
    MainModule::state().ModelText = model;
    s_.ModelNumber = int16_t(model.left(4).toUInt(nullptr, 16));
    s_.FirmwareVersion = int16_t(model.right(4).toUInt(nullptr, 16));
    TxtHomeAcc.editable = true;
    // The axis counts as rotary when the limit words enclose the CNT range.
    s_.RotaryAxis = (w[LIMM] >= w[CNTM] && w[LIML] <= w[CNTL]) ? 1 : 0;
    // fillType must come first: it sets PusherFamily, the scale and the homing list. fillLimits
    // and fillHoming use these when they show positions.
    fillType(w[ActuatorType], words);
    fillGates(words.params);
    fillLimits(words.params);
    fillHoming(words.params, words.orgRetWord);
    // This records the MPIO controls as read, so composeParams can tell which of them the user
    // changed.
    mpioAsRead_ = mpioControls();
    pioChosen_ = false;
    orgRetWord_ = words.orgRetWord;
}

void ConfigModel::fillTypeLists(int type, const std::optional<QString> &pitch, int family)
{
    ComboType.items = {MainModule::text(MsgLinear), MainModule::text(MsgLinear + 1), MainModule::text(MsgLinear + 2)};
    CmbHomeSel.enabled = true;
    // Type 0 shows raw pulses: pitch equals resolution, so one unit is one pulse, and the display
    // resolution is "1".
    if (type == 0) {
        Text7[0].show(Text8.text);
        Text7[1].show(QStringLiteral("pulse"));
        ComboType.index = s_.RotaryAxis == 1 ? 1 : 2;
        ComboReso.index = 0;
    } else {
        Text7[0].show(pitch.value_or(QStringLiteral("0")));
        Text7[1].show(family == int(Family::Rotary) ? QStringLiteral("deg") : QStringLiteral("mm"));
        ComboType.index = family == int(Family::Rotary) ? 1 : 0;
        // Table types show three decimals (entry 3, "0.001").
        ComboReso.index = 3;
    }
    // Every scale control is derived from the type and is locked.
    Text7[0].editable = Text7[1].editable = ComboType.enabled = ComboReso.enabled = false;
}

void ConfigModel::fillType(int32_t type, const ConfigWords &words)
{
    namespace PI = common::ParamInterpretation;
    const std::optional<Family> family = PI::familyOf(type);
    rangeOk_ = family.has_value();
    const bool pusher = family == Family::Pusher;
    if (family) {
        const common::ExtParamWord::LeadBytes bytes = common::ExtParamWord::wideLeadBytes(words.leadWord);
        fillTypeLists(type, type == 0 ? std::nullopt : PI::pitchTextOf(type, bytes), int(*family));
    }
    // The pusher flag is stored as -1 for true and 0 for false.
    s_.PusherFamily = pusher ? -1 : 0;
    editor_.StopFwdCaption = pusher ? MsgPusherForwardSide : MsgForwardSide;
    editor_.StopRvsCaption = pusher ? MsgPusherReverseSide : MsgReverseSide;
    if (pusher)
        s_.PusherMargin = PI::pusherMarginOf(type);
    TotalStrokeShown = Text5.editable = pusher;
    LimitRowsShown = !pusher;
    // The limits can be typed only on linear axes outside the pusher family.
    TextFwdLimit.editable = TextRvsLimit.editable = !pusher && s_.RotaryAxis == 0;
    editor_.ForceCaption = type == 0 ? MsgStopCurrent : MsgPusherForceCommand;
    SetHomeSel();
    if (!family) {
        settingError(ConfBox::Pitch);  // no table entry: the scale and maxima stay
        return;
    }
    // The scale is applied before the stroke conversion below, because that conversion uses
    // CmdPitch and CmdResolution.
    ApplyCoordinate();
    fillSliderMaxima(type);
    if (type == 0)
        return;
    try {
        const double stroke = platform::cDblInvariant(common::Tables::GetStroke(int16_t(type)));
        s_.MaxStroke = common::UnitScale::unScalePosition(stroke, s_.CmdPitch, s_.CmdResolution);
    } catch (const platform::RuntimeError &) {
        // A stroke beyond 32 bits in this scale: the previous one stays.
    }
}

void ConfigModel::fillSliderMaxima(int32_t type)
{
    auto &sliders = editor_.HScroll2;
    if (type == 0) {
        const QString model = MainModule::state().ModelText.left(4);
        // For type 0 the speed maximum depends on the model prefix; table types take all three
        // maxima from the tables.
        sliders[2].max = model == QStringLiteral("3001") || model == QStringLiteral("3003") ? 10000 : 22500;
        sliders[3].max = 2047;
        sliders[4].max = 100;
        return;
    }
    const int16_t code = int16_t(type);
    // The slider counts in steps of 0.2 of the table speed, capped at 32767. For example, a speed
    // of 400 gives 2000.
    sliders[2].max = int16_t(std::min(32767.0, std::nearbyint(common::Tables::GetMaxSpeed(code) / 0.2)));
    sliders[3].max = common::Tables::GetMaxAccel(code);
    sliders[4].max = common::Tables::GetMaxPush(code);
}

void ConfigModel::fillGates(const common::ParamBlock &params)
{
    const auto &w = params.value;
    const QString model = MainModule::state().ModelText;
    const QString family = model.left(3);
    // Models 302, 303, 305 and 306 add 32 to the firmware version before the gate. For example,
    // firmware 4 on a "302" model gives 36, which shows *ILK.
    const int gate =
        s_.FirmwareVersion + (family == "302" || family == "303" || family == "305" || family == "306" ? 32 : 0);
    CheckILK.shown = Frame4.shown = gate >= 36;
    s_.FpioWork = w[FPIO];
    // FPIO bit 0x08 is the *ILK check and bit 0x04 selects Option2.
    CheckILK.on = anyBit(w[FPIO], 0x08);
    Option2.on = anyBit(w[FPIO], 0x04);
    Option1.on = !Option2.on;
    s_.MpioWork = w[MPIO];
    // MPIO bit 0x01 gives mode 1 and bit 0x02 gives mode 2; when both are set, mode 1 wins.
    const int pio = anyBit(w[MPIO], 0x01) ? 1 : anyBit(w[MPIO], 0x02) ? 2 : 0;
    for (int i = 0; i < 3; ++i)
        Option3[size_t(i)].on = i == pio;
    // Models without bit 0x08 lock the list on Incremental and hide the forced homing check.
    const bool absoluteModel = anyBit(s_.ModelNumber, 0x08);
    CmbFdbkSel.items = {MainModule::text(MsgIncremental), MainModule::text(MsgIncremental + 1)};
    CmbFdbkSel.enabled = absoluteModel;
    editor_.ChkFrcHome.shown = absoluteModel;
    CmbFdbkSel.index = absoluteModel && anyBit(w[MPIO], 0x80) ? 1 : 0;
    // This is called directly, not through chooseFeedback, so the check boxes follow the read
    // state even when the index did not change.
    CmbFdbkSel_Click();
    ChkAlmClr.shown = s_.FirmwareVersion >= 54;
    ChkAlmClr.on = ChkAlmClr.shown && anyBit(w[MPIO], 0x20);
}

void ConfigModel::fillLimits(const common::ParamBlock &params)
{
    const auto &w = params.value;
    // A rotary axis takes its limits from the CNT words.
    double lo = s_.RotaryAxis == 1 ? w[CNTL] : w[LIML];
    double hi = s_.RotaryAxis == 1 ? w[CNTM] : w[LIMM];
    DataLimit(lo, kLowestLimit, kHighestLimit);
    DataLimit(hi, kLowestLimit, kHighestLimit);
    // Unlike ApplyStrokeLimits, this also catches a minimum above the maximum. For example, 50 and
    // 20 become 50 and 51.
    if (lo >= hi)
        hi = lo + 1;
    s_.StrokeMin = int32_t(lo);
    s_.StrokeMax = int32_t(hi);
    ApplyStrokeLimits();
    TextFwdLimit.word = s_.StrokeMin;  // untouched: the limit words stay as read
    TextRvsLimit.word = s_.StrokeMax;
    const int32_t zoneMin = w[ZONL];
    int64_t zoneMax = std::max(w[ZONM], kLowestZoneMax);
    if (zoneMin >= zoneMax)
        zoneMax = std::min<int64_t>(int64_t(zoneMin) + 1, INT32_MAX);  // no room above 2^31 - 1
    s_.ZoneMin = zoneMin;
    s_.ZoneMax = int32_t(zoneMax);
    // The texts come from the clamped values, but the stored words are the raw words. An untouched
    // zone is saved exactly as it was read.
    FwdZoneTxt.fill(scalePosition(s_.ZoneMin), w[ZONL]);
    RvsZoneTxt.fill(scalePosition(s_.ZoneMax), w[ZONM]);
}

void ConfigModel::fillHoming(const common::ParamBlock &params, int32_t orgRetWord)
{
    const auto &w = params.value;
    // The top bit is masked off for display only. The stored word keeps it, and a typed value gets
    // kZrctFlag again when it is composed.
    TxtTurnover.fill(scalePosition(w[ZRCT] & INT32_MAX), w[ZRCT]);
    // A zero word shows the default velocity, while the stored word stays 0.
    TxtStopVel.fill(CmdOutScale::ScaleVelocity(s_, w[PVCM] == 0 ? common::kPvcmDefault : w[PVCM]), w[PVCM]);
    CmbTurnover.items.clear();
    for (int i = 0; i < kTurnoverEntries; ++i)
        CmbTurnover.items << scalePosition(64 + 100 * i);
    CmbTurnover.index = int((uint32_t(orgRetWord) >> 30) & 3);
    const bool newFirmware = s_.FirmwareVersion >= 36;
    // Firmware from 36 on gets the box and the stop velocity. Older firmware gets the list when
    // bits 7..4 of the model number are 3 or more; for example, model 0x3035 has digit 3.
    const bool listModel = !newFirmware && ((s_.ModelNumber >> 4) & 0xF) >= 3;
    TurnoverItems.shown = newFirmware || listModel;  // LblTurnover and LblUnitTov
    TxtTurnover.shown = StopVelItems.shown = newFirmware;
    CmbTurnover.shown = listModel;
    TxtHomeVel.fill(CmdOutScale::ScaleVelocity(s_, w[OVCM]), w[OVCM]);
    TxtHomeAcc.fill(CmdOutScale::ScaleAccell(s_, w[OACC], Units.unitText), w[OACC]);
    // ODPW is shown as a whole percent of kOdpwFullScale.
    const double percent = common::ModuleMathLib::DecimalRound(double(w[ODPW]) * 100 / common::kOdpwFullScale, 0);
    Text3.fill(platform::cStr(percent), w[ODPW]);
}

// ---- The save ----

bool ConfigModel::checkNumber(ConfBox b) const
{
    // box() is not const; the result here is only read.
    const ValueBox &target = const_cast<ConfigModel *>(this)->box(b);
    // A box still holding its stored word passes whatever its text.
    return target.word || isNumber(target.text);
}

bool ConfigModel::prepareSave()
{
    for (ConfBox b :
         {ConfBox::TextFwdLimit, ConfBox::TextRvsLimit, ConfBox::FwdZoneTxt, ConfBox::RvsZoneTxt, ConfBox::TxtHomeVel,
          ConfBox::TxtHomeAcc, ConfBox::Text3, ConfBox::TxtTurnover, ConfBox::TxtStopVel}) {
        // Only the first failing box is reported, and focus goes to it.
        if (!checkNumber(b)) {
            settingError(b);
            return false;
        }
    }
    try {
        // Untouched limits use the state's values; typed ones are converted.
        const int32_t lower = TextFwdLimit.word ? s_.StrokeMin : pulsesOf(TextFwdLimit);
        const int32_t upper = TextRvsLimit.word ? s_.StrokeMax : pulsesOf(TextRvsLimit);
        if (lower >= upper) {
            settingError(ConfBox::TextFwdLimit);
            return false;
        }
        if (!TxtTurnover.word) {
            const double distance = platform::cDbl(TxtTurnover.text);
            const int32_t pulses = pulsesOf(TxtTurnover);
            if (distance < 0 || pulses < 0) {
                settingError(ConfBox::TxtTurnover);
                return false;
            }
        }
        // These conversions only surface a RuntimeError before any state field is written. The
        // state therefore stays as it was when a zone does not convert.
        for (const ValueBox *b : {&FwdZoneTxt, &RvsZoneTxt})
            if (!b->word)
                pulsesOf(*b);
        s_.StrokeMin = lower;
        s_.StrokeMax = upper;
        if (!FwdZoneTxt.word)
            s_.ZoneMin = pulsesOf(FwdZoneTxt);
        if (!RvsZoneTxt.word)
            s_.ZoneMax = pulsesOf(RvsZoneTxt);
    } catch (const platform::RuntimeError &) {
        settingError(ConfBox::TextFwdLimit);
        return false;
    }
    // The turnover list must have one of its four entries selected. No selection (-1) fails here.
    if (CmbTurnover.index < 0 || CmbTurnover.index >= kTurnoverEntries) {
        settingError(ConfBox::CmbTurnover);
        return false;
    }
    ApplyCoordinate();  // a zero scale is reported; the save goes on with the old one
    return true;
}

common::ParamBlock ConfigModel::composeParams(const common::ParamBlock &axisBlock, int32_t fpio, int32_t mpio) const
{
    common::ParamBlock out = axisBlock;
    auto &w = out.value;
    // Only typed limits overwrite the words. On a rotary axis the CNT word follows the typed
    // limit.
    if (!TextRvsLimit.word) {
        w[LIMM] = pulsesOf(TextRvsLimit);
        if (s_.RotaryAxis == 1)
            w[CNTM] = w[LIMM];
    }
    if (!TextFwdLimit.word) {
        w[LIML] = pulsesOf(TextFwdLimit);
        if (s_.RotaryAxis == 1)
            w[CNTL] = w[LIML];
    }
    w[ZONM] = RvsZoneTxt.word ? *RvsZoneTxt.word : pulsesOf(RvsZoneTxt);
    w[ZONL] = FwdZoneTxt.word ? *FwdZoneTxt.word : pulsesOf(FwdZoneTxt);
    const int entry = CmbHomeSel.index;
    // This is the inverse of SetHomeSel. For the pusher family, entry 1 gives 7 and anything else
    // gives 8; otherwise entries 1 to 4 give 5 to 8.
    if (s_.PusherFamily)
        w[ORG] = entry == 1 ? 7 : 8;
    else
        w[ORG] = entry >= 1 && entry <= 4 ? entry + 4 : 0;
    w[FPIO] = withBits(withBits(fpio, 0x08, CheckILK.on), 0x04, Option2.on);
    const MpioControls shown = mpioControls();
    int32_t m = mpio;
    // For example, a read MPIO of 0x83 showed mode 1. If the user never clicked a mode, the low
    // nibble keeps its 3.
    if (pioChosen_ || shown.pio != mpioAsRead_.pio)  // bits 3..0: 0000, 0001 or 0010
        m = (m & ~0x0F) | shown.pio;
    m = editedBits(m, 0x80, shown.absolute, mpioAsRead_.absolute);
    m = editedBits(m, 0x40, shown.pmOut, mpioAsRead_.pmOut);
    m = editedBits(m, 0x20, shown.alarmClear, mpioAsRead_.alarmClear);
    w[MPIO] = editedBits(m, 0x10, shown.backupAlarm, mpioAsRead_.backupAlarm);
    // t receives a copy of each text right before its conversion.
    QString t;
    w[OVCM] = TxtHomeVel.word ? *TxtHomeVel.word : CmdOutScale::UnScaleVelocity(s_, t = TxtHomeVel.text);
    w[OACC] = TxtHomeAcc.word ? *TxtHomeAcc.word : CmdOutScale::UnScaleAccell(s_, t = TxtHomeAcc.text, Units.unitText);
    if (Text3.word) {
        w[ODPW] = *Text3.word;
    } else {
        // The percent is turned back into the raw scale and clamped to 0..255 before rounding.
        double odpw = platform::cDbl(Text3.text) * common::kOdpwFullScale / 100;
        DataLimit(odpw, 0, 255);
        w[ODPW] = int32_t(std::nearbyint(odpw));
    }
    w[ZRCT] = TxtTurnover.word ? *TxtTurnover.word : int32_t(uint32_t(pulsesOf(TxtTurnover)) | common::kZrctFlag);
    w[PVCM] = TxtStopVel.word ? *TxtStopVel.word : CmdOutScale::UnScaleVelocity(s_, t = TxtStopVel.text);
    return out;
}

std::optional<QString> ConfigModel::turnoverCommand() const
{
    if (CmbTurnover.index < 0 || CmbTurnover.index >= kTurnoverEntries)
        return std::nullopt;
    // The byte is bits 31..24 of 0xFFD4B: the entry in bits 7..6, the rest as read.
    const uint32_t kept = (uint32_t(orgRetWord_) >> 24) & 0x3F;
    return QStringLiteral("W4ORGRET") + platform::hexText(kept | uint32_t(CmbTurnover.index << 6), 2) + u'Z';
}

ConfigModel::MpioControls ConfigModel::mpioControls() const
{
    // Option3 element 1 gives mode 1 and element 2 gives mode 2; anything else, element 0
    // included, gives 0.
    return {Option3[1].on ? 1 : Option3[2].on ? 2 : 0, CmbFdbkSel.index == 1, ChkPMOut.on, ChkAlmClr.on, ChkBkupAlm.on};
}

}  // namespace cmdtool

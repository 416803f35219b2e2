/*
 * Holds the point editor's state without its window: seven slider rows (HScroll2), their raw boxes
 * (Text2), the display-unit mirrors of the position and width rows (Text4), the turns box (Text6)
 * and the option check marks. refresh, showStoredTarget and showCurrentCommand fill it from a
 * point block and a command. Slider moves, clicks, edit and commit then keep sliders, raw boxes
 * and mirrors in step. clampForSave and composePoint turn it back into a point block. A box filled
 * from a word keeps that word until edited, and heldTarget_ keeps the target word until the
 * position changes, so a save can write back the words read rather than values rounded through the
 * display. refreshing_ marks a load, during which the click handlers skip the side effects meant
 * for a user click.
 */
#include "cmdtool/config/PointEditorModel.h"

#include "cmdtool/CmdOutScale.h"
#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/dialogs/SetupSwitches.h"
#include "common/StoredWords.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

#include <algorithm>
#include <cmath>

namespace cmdtool {

using namespace StringId;
namespace PR = common::PointRanges;
using common::ValueBox;
using common::anyBit;

namespace {

// The width preset in pulses when the user turns pushing on, also written for a relative push on a
// rotary axis; kPlainWidth replaces a preset width when pushing is turned off again.
constexpr int32_t kPusherPresetWidth = 200000;
constexpr int32_t kPlainWidth = 4;
// Commit caps: the delay and push-end time as typed (saved times 100), and the push-end speed as a
// velocity word before the save divides it by 16, so at most 4080 / 16 = 255 is written.
constexpr double kMaxDelay = 327.67;
constexpr double kMaxPushEndTime = 2.55;
constexpr int32_t kMaxPushEndSpeed = 4080;

QString whole(double v)
{
    return platform::cStr(v);
}

// Half to even into 32 bits; RuntimeError 6 outside.
int32_t toLong(double v)
{
    return platform::cLng(v);
}

// Rounds to nearest (ties to even in the default rounding mode) and clamps into the slider's range
// before narrowing; e.g. on the acceleration slider (1..2047), 3000 gives 2047 and 0.4 gives 1.
int16_t sliderValue(const Slider &s, double v)
{
    return int16_t(std::clamp(std::nearbyint(v), double(s.min), double(s.max)));
}

}  // namespace

// Reads the hide switches and this point's enable from the setup; refresh and the stopper handler
// consult them to hide rows.
EditorSwitches EditorSwitches::fromSetup(int16_t point)
{
    EditorSwitches w;
    w.hidePosition = SetupSwitches::GetINIValue(QStringLiteral("HPOSITION"));
    w.hideInpos = SetupSwitches::GetINIValue(QStringLiteral("HINPOS"));
    w.hideVelocity = SetupSwitches::GetINIValue(QStringLiteral("HVELOCITY"));
    w.hideAccel = SetupSwitches::GetINIValue(QStringLiteral("HACCEL"));
    w.hideStopper = SetupSwitches::GetINIValue(QStringLiteral("HSTOPPER"));
    w.hideGain = SetupSwitches::GetINIValue(QStringLiteral("HGAIN"));
    w.pointEnabled = SetupSwitches::GetPointEnable(point);
    return w;
}

// Rows 2 and 3 (speed, acceleration) start at 1, row 4 is a percentage up to 100 and row 6 goes up
// to 15; the turn direction options and the turns box start hidden, the box at "0".
PointEditorModel::PointEditorModel(CmdOutState &state, const DisplayUnits &units) : s_(state), units_(units)
{
    HScroll2[2].min = HScroll2[3].min = 1;
    HScroll2[2].max = 22500;
    HScroll2[3].max = 2047;
    HScroll2[4].max = 100;
    HScroll2[6].max = 15;
    PositionCaption = MsgPositionCurrent;
    ForceCaption = MsgStopCurrent;
    StopFwdCaption = MsgForwardSide;
    StopRvsCaption = MsgReverseSide;
    OptCWRot.shown = OptCCWRot.shown = false;
    Text6.shown = false;
    Text6.text = QStringLiteral("0");
}

// StpTime, and any value outside the enumeration, falls through to TxtStpTime after the switch.
ValueBox &PointEditorModel::box(EditBox b)
{
    switch (b) {
    case EditBox::Position: return Text4[0];
    case EditBox::Inpos: return Text4[1];
    case EditBox::Speed: return Text2[2];
    case EditBox::Accel: return Text2[3];
    case EditBox::Force: return Text2[4];
    case EditBox::Gain: return Text2[6];
    case EditBox::Turns: return Text6;
    case EditBox::Time: return TextTime;
    case EditBox::StpSpeed: return TxtStpSpeed;
    case EditBox::StpTime: break;
    }
    return TxtStpTime;
}

QString PointEditorModel::scalePosition(double pulses) const
{
    return CmdOutScale::ScalePosition(s_, pulses, units_.resolutionIndex);
}

PR::Stroke PointEditorModel::stroke() const
{
    return {s_.StrokeMin, s_.StrokeMax, s_.PositionSliderSpan, s_.PositionSliderOffset};
}

// Only the stored-target mode (EditMode -1) with Relative checked is relative; the current command
// is always absolute.
bool PointEditorModel::relativeRow() const
{
    return s_.EditMode == -1 && CheckIncre.on;
}

// ---- Sliders and clamps ----

void PointEditorModel::setSlider(int row, int16_t value)
{
    Slider &slider = HScroll2[size_t(row)];
    // An equal value is a no-op, so the boxes are rewritten only when the slider actually moves.
    if (slider.value == value)
        return;
    slider.value = value;
    HScroll2_Change(row);
}

void PointEditorModel::moveSlider(int row, int16_t value)
{
    // A user move of the position slider drops the held target, so the save rebuilds the target
    // from the boxes instead of writing the word read.
    if (row == 0)
        heldTarget_.reset();
    setSlider(row, value);
}

void PointEditorModel::HScroll2_Change(int row)
{
    // commitSliderRow holds this lock so the clamp does not overwrite the text just typed.
    if (s_.SliderUpdateLock)
        return;
    const int16_t v = HScroll2[size_t(row)].value;
    ValueBox &b = Text2[size_t(row)];
    switch (row) {
    // Rows 0 and 1 turn the slider back into pulses through the stroke or width span; the mirror
    // below is then rescaled from that raw text.
    case 0: b.show(whole(SliderToPosition())); break;
    case 1: b.show(whole(SliderToInpos())); break;
    case 2: b.show(CmdOutScale::ScaleVelocity(s_, v)); break;
    case 3: b.show(CmdOutScale::ScaleAccell(s_, v, units_.unitText)); break;
    default: b.show(whole(v)); break;
    }
    if (row <= 1)
        Text4[size_t(row)].show(scalePosition(platform::cDbl(b.text)));
}

// The slider first, then the raw box and its mirror. A box that ends with the text it had
// keeps the word it stood for.
void PointEditorModel::showPlaced(int row, PR::Placed placed)
{
    // Copied before setSlider, whose change handler may already rewrite the raw box.
    const ValueBox before = Text2[size_t(row)];
    setSlider(row, placed.slider);
    ValueBox &b = Text2[size_t(row)];
    // The box gets the exact value, not the one the slider's step would give back.
    b.show(whole(placed.value));
    if (b.text == before.text)
        b.word = before.word;
    Text4[size_t(row)].show(scalePosition(placed.value));
}

void PointEditorModel::showTurnsRow(bool turnsAllowed)
{
    Text6.shown = turnsAllowed;
}

void PointEditorModel::ShowPosition(double p)
{
    const bool relative = relativeRow();
    if (relative) {
        // The turns box shows only for a relative row on a rotary axis with Relative enabled; an
        // absolute row resets turns to 0 with the word 0.
        showTurnsRow(s_.RotaryAxis == 1 && CheckIncre.enabled);
    } else {
        showTurnsRow(false);
        Text6.fill(QStringLiteral("0"), 0);
    }
    showPlaced(0, PR::placePosition(stroke(), p, relative));
}

void PointEditorModel::ShowPusherPosition(double p)
{
    // The pusher margin narrows the placement only for the pusher family.
    const int margin = s_.PusherFamily ? s_.PusherMargin : 0;
    showPlaced(0, PR::placePosition(stroke(), p, relativeRow(), margin));
}

void PointEditorModel::ShowInpos(double w)
{
    showPlaced(1, PR::placeInpos(w, s_.InposSliderSpan, HScroll2[1].max));
}

int32_t PointEditorModel::SliderToPosition() const
{
    return PR::sliderToPosition(stroke(), HScroll2[0].value, relativeRow());
}

int32_t PointEditorModel::SliderToInpos() const
{
    return PR::sliderToInpos(s_.InposSliderSpan, HScroll2[1].value);
}

// ---- Option handlers ----

void PointEditorModel::setCheck(Toggle PointEditorModel::*check, bool on)
{
    Toggle &t = this->*check;
    // Only a change runs the matching click handler; other toggles are set without one.
    if (t.on == on)
        return;
    t.on = on;
    if (check == &PointEditorModel::CheckIncre)
        CheckIncre_Click();
    else if (check == &PointEditorModel::CheckRotate)
        CheckRotate_Click();
    else if (check == &PointEditorModel::CheckStopper)
        CheckStopper_Click();
    else if (check == &PointEditorModel::CheckSelfControl)
        CheckSelfControl_Click();
}

void PointEditorModel::setOption(Toggle PointEditorModel::*option, bool on)
{
    (this->*option).on = on;
    // Turning one of a pair on turns its partner off; turning one off leaves the partner alone, so
    // both can end up off.
    if (!on)
        return;
    if (option == &PointEditorModel::OptCWRot)
        OptCCWRot.on = false;
    else if (option == &PointEditorModel::OptCCWRot)
        OptCWRot.on = false;
    else if (option == &PointEditorModel::OptionStopFwd)
        OptionStopRvs.on = false;
    else if (option == &PointEditorModel::OptionStopRvs)
        OptionStopFwd.on = false;
}

void PointEditorModel::CheckIncre_Click()
{
    // A load keeps the held target. The position is then placed again from the raw box under its
    // new relative or absolute meaning.
    if (!refreshing_)
        heldTarget_.reset();  // the word now means another kind of target
    ShowPosition(platform::cDbl(Text2[0].text));
}

void PointEditorModel::CheckRotate_Click()
{
    const bool on = CheckRotate.on;
    // Rotation locks the position and width rows and the pusher. The turns row shows only when not
    // rotating, on a rotary axis, with Relative on.
    OptCWRot.shown = OptCCWRot.shown = on;
    // A teach target is absolute: Relative stays off there.
    CheckIncre.enabled = !on && s_.EditMode == -1;
    Text4[0].editable = Text4[1].editable = !on;
    HScroll2[0].enabled = HScroll2[1].enabled = !on;
    FrameStopper.enabled = CheckStopper.enabled = !on;
    showTurnsRow(!on && s_.RotaryAxis == 1 && CheckIncre.on);
}

void PointEditorModel::presetWidth(int32_t pulses)
{
    // Goes through the display text and back so the raw box holds the pulses the shown width
    // rounds to, not the exact preset.
    Text4[1].show(scalePosition(pulses));
    QString text = Text4[1].text;
    Text2[1].show(whole(CmdOutScale::UnScalePosition(s_, text)));
}

void PointEditorModel::CheckStopper_Click()
{
    const bool hideStopper = Switches.hideStopper;
    FrameStopper.shown = !hideStopper;
    // Pushing and rotation exclude each other: rotation is forced off with CCW as the default
    // direction, and CheckRotate_Click unlocks the rows rotation had locked.
    if (CheckStopper.on) {
        PicPtInp.shown = false;
        PicPtStp.shown = anyBit(s_.PointItemFlags, 0x20) && !hideStopper;
        FrameStopDir.enabled = OptionStopFwd.enabled = OptionStopRvs.enabled = true;
        CheckRotate.enabled = false;
        CheckRotate.on = false;
        OptCWRot.on = false;
        OptCCWRot.on = true;
        CheckRotate_Click();
        // Only a user click presets the width and marks it with PusherWasSet -1; a load keeps the
        // width read.
        if (!refreshing_) {
            presetWidth(kPusherPresetWidth);
            s_.PusherWasSet = -1;
        }
        // The push-end condition row needs firmware 49 or later.
        PicPtStpCond.shown = s_.FirmwareVersion >= 49 && !hideStopper;
        return;
    }
    PicPtInp.shown = anyBit(s_.PointItemFlags, 0x80) && !Switches.hideInpos;
    PicPtStp.shown = PicPtStpCond.shown = false;
    FrameStopDir.enabled = OptionStopFwd.enabled = OptionStopRvs.enabled = false;
    CheckRotate.enabled = true;
    CheckRotate_Click();
    // Turning pushing off restores the plain width only if a click had preset it, then places the
    // width again so it fits its slider.
    if (refreshing_)
        return;
    if (s_.PusherWasSet == -1)
        presetWidth(kPlainWidth);
    ShowInpos(platform::cDbl(Text2[1].text));
    s_.PusherWasSet = 0;
}

void PointEditorModel::CheckSelfControl_Click()
{
    const bool on = CheckSelfControl.on;
    FrameSelfControl.enabled = TextTime.editable = CheckLevel.enabled = on;
}

// ---- Typed values ----

void PointEditorModel::edit(EditBox b, const QString &text)
{
    ValueBox &target = box(b);
    if (target.text == text)
        return;
    // The first edit since a commit takes a snapshot, so a failed commit restores the box as it
    // was before all those edits, word included.
    auto &last = lastGood_[size_t(b)];
    if (!last)
        last = target;
    target.edit(text);
    // A changed position or turn count means the held target no longer applies.
    if (b == EditBox::Position || b == EditBox::Turns)
        heldTarget_.reset();
    // Turns beyond ±kMaxTurns are clamped while typing; text that is not a number is left for
    // commit to reject, and an emptied box becomes 0.
    if (b == EditBox::Turns && !text.isEmpty()) {
        // Text6_Change: the box keeps whole turns within its range.
        try {
            const double turns = platform::cDbl(text);
            if (turns > PR::kMaxTurns)
                Text6.show(QString::number(PR::kMaxTurns));
            else if (turns < -PR::kMaxTurns)
                Text6.show(QString::number(-PR::kMaxTurns));
        } catch (const platform::RuntimeError &) {
        }
    } else if (b == EditBox::Turns) {
        Text6.show(QStringLiteral("0"));
    }
}

bool PointEditorModel::commit(EditBox b)
{
    try {
        // Each handler throws RuntimeError on text that is not a number; Turns only checks that
        // its text parses.
        switch (b) {
        case EditBox::Position: commitPosition(0); break;
        case EditBox::Inpos: commitPosition(1); break;
        case EditBox::Speed: commitSliderRow(2); break;
        case EditBox::Accel: commitSliderRow(3); break;
        case EditBox::Force: commitSliderRow(4); break;
        case EditBox::Gain: commitSliderRow(6); break;
        case EditBox::Turns: platform::cDbl(Text6.text); break;
        case EditBox::Time: commitCapped(TextTime, kMaxDelay); break;
        case EditBox::StpTime: commitCapped(TxtStpTime, kMaxPushEndTime); break;
        case EditBox::StpSpeed: commitStopSpeed(); break;
        }
    } catch (const platform::RuntimeError &) {
        // The failure path releases the slider lock and restores the snapshot. Both paths drop the
        // snapshot, so the next edit takes a fresh one.
        s_.SliderUpdateLock = 0;
        if (auto &last = lastGood_[size_t(b)])
            box(b) = *last;
        lastGood_[size_t(b)].reset();
        return false;
    }
    lastGood_[size_t(b)].reset();
    return true;
}

void PointEditorModel::commitPosition(int row)
{
    if (Text4[size_t(row)].word)
        return;  // not edited: it still stands for its word
    // The typed display value becomes pulses. ShowPosition or ShowInpos then places the slider and
    // rewrites the mirror from those pulses.
    QString text = Text4[size_t(row)].text;
    const int32_t pulses = CmdOutScale::UnScalePosition(s_, text);
    Text2[size_t(row)].show(whole(pulses));
    if (row == 0)
        ShowPosition(pulses);
    else
        ShowInpos(pulses);
}

void PointEditorModel::commitSliderRow(int row)
{
    // A commit arriving while the lock is held returns at once; a throw also releases the lock
    // before reaching commit.
    if (s_.SliderUpdateLock)
        return;
    s_.SliderUpdateLock = 1;
    try {
        clampSliderRow(row, true);
    } catch (...) {
        s_.SliderUpdateLock = 0;
        throw;
    }
    s_.SliderUpdateLock = 0;
}

// The row's value clamped into its slider's range. An unedited row keeps its word when the
// word lies in the range. With the lock held the typed text stays where it is in range.
void PointEditorModel::clampSliderRow(int row, bool lock)
{
    ValueBox &b = Text2[size_t(row)];
    const Slider &slider = HScroll2[size_t(row)];
    double v = 0;
    // An unedited row takes its word, row 4 converted from the stored value to a percentage; an
    // edited speed or acceleration is unscaled from display units.
    if (b.word && row != 4)
        v = *b.word;
    else if (b.word)
        v = PR::percentOfSpow(*b.word);
    else if (row == 2)
        v = velocityWord(b.text);
    else if (row == 3)
        v = accelWord(b.text);
    else
        v = platform::cDbl(b.text);
    const bool below = v<slider.min, above = v> slider.max;
    // In range, an unedited row stays as is. Otherwise the slider takes the rounded value: with
    // the lock the box keeps its typed text, and without it the change handler rewrites the box
    // from the slider.
    if (!below && !above) {
        if (b.word)
            return;
        const ValueBox kept = b;
        setSlider(row, sliderValue(slider, v));
        if (lock)
            b = kept;
        return;
    }
    // Out of range, slider and box both take the bound, e.g. an acceleration converting to 3000
    // shows ScaleAccell(2047); the box is written even if the slider already sat on the bound.
    const int16_t bound = above ? slider.max : slider.min;
    setSlider(row, bound);
    if (row == 2)
        b.show(CmdOutScale::ScaleVelocity(s_, bound));
    else if (row == 3)
        b.show(CmdOutScale::ScaleAccell(s_, bound, units_.unitText));
    else
        b.show(whole(bound));
}

void PointEditorModel::commitCapped(ValueBox &b, double cap)
{
    // Unedited boxes are skipped; a typed value is clamped into 0..cap, e.g. 400 in the delay box
    // becomes 327.67.
    if (b.word)
        return;
    const double v = platform::cDbl(b.text);
    b.show(platform::cStr(std::clamp(v, 0.0, cap)));
}

void PointEditorModel::commitStopSpeed()
{
    if (TxtStpSpeed.word)
        return;
    // Clamps in velocity-word units, then shows the clamped word back in display units.
    const int32_t v = velocityWord(TxtStpSpeed.text);
    TxtStpSpeed.show(CmdOutScale::ScaleVelocity(s_, std::clamp(v, 0, kMaxPushEndSpeed)));
}

int32_t PointEditorModel::velocityWord(QString &t) const
{
    return CmdOutScale::UnScaleVelocity(s_, t);
}

int32_t PointEditorModel::accelWord(QString &t) const
{
    return CmdOutScale::UnScaleAccell(s_, t, units_.unitText);
}

// ---- Loading ----

void PointEditorModel::showStoredTarget(int32_t target)
{
    s_.EditMode = -1;
    CheckIncre.enabled = !CheckRotate.on;
    double p = target;
    // On a rotary axis with Relative on, the target splits over the stroke span into whole turns
    // and a rest; the turns go to TurnCount and the turns box.
    if (s_.RotaryAxis == 1 && CheckIncre.on) {
        Text6.shown = true;
        const PR::Turns split = PR::splitTurns(p, stroke().span());
        s_.TurnCount = split.turns;
        Text6.fill(QString::number(split.turns), split.turns);
        p = split.rest;
    } else {
        Text6.shown = false;
    }
    ShowPosition(p);
    // ShowPosition hides the turns box while Relative is disabled (rotation on), so it is shown
    // again here.
    if (s_.RotaryAxis == 1 && CheckIncre.on)
        Text6.shown = true;
    // Holding the word lets an untouched position save exactly as read, not rebuilt from slider
    // and turns.
    heldTarget_ = target;
    HScroll2[0].enabled = Text2[0].editable = true;
    Text4[0].editable = !CheckRotate.on;
    PositionCaption = MsgPositionCommand;
}

void PointEditorModel::showCurrentCommand(int32_t command)
{
    // EditMode 0 makes relativeRow false, so the command is shown absolute and read-only.
    s_.EditMode = 0;
    CheckIncre.on = false;
    CheckIncre.enabled = false;
    ShowPosition(command);
    heldTarget_ = command;
    HScroll2[0].enabled = Text2[0].editable = Text4[0].editable = false;
    PositionCaption = MsgPositionCurrent;
}

void PointEditorModel::refresh(const common::PointBlock &point, int32_t currentCommand)
{
    // refreshing_ keeps the click handlers below from clearing the held target or presetting the
    // width.
    refreshing_ = true;
    lastGood_ = {};
    const auto &w = point.value;
    const bool enabled = Switches.pointEnabled;
    ShowPosition(currentCommand);
    heldTarget_ = currentCommand;
    HScroll2[0].enabled = Text2[0].editable = Text4[0].editable = false;
    PositionCaption = MsgPositionCurrent;
    PtSave.enabled = PicPtPos.enabled = enabled;
    PicPtPos.shown = !Switches.hidePosition;
    // Stored before refreshOptions because CheckStopper_Click reads bits 0x20 and 0x80 from it;
    // 0x40 shows speed, acceleration and the rotate and pusher frames, 0x10 the gain row.
    s_.PointItemFlags = w[1];
    if (anyBit(w[1], 0x40)) {
        PicPtVel.shown = !Switches.hideVelocity;
        PicPtAcc.shown = !Switches.hideAccel;
        FrameRotate.shown = true;
        CheckRotate.shown = s_.RotaryAxis == 1;
        CheckAccel.shown = FrameStopper.shown = true;
    } else {
        PicPtVel.shown = PicPtAcc.shown = false;
    }
    PicPtVel.enabled = PicPtAcc.enabled = PicPtGain.enabled = enabled;
    PicPtGain.shown = anyBit(w[1], 0x10) && !Switches.hideGain;
    refreshRows(point);
    refreshOptions(w[9]);
    // The current position command stays read-only until the edit mode loads the row.
    HScroll2[0].enabled = Text2[0].editable = Text4[0].editable = false;
    refreshTimes(point);
    // The push rows follow the protection alone; the pusher frame stays locked as well
    // while the point turns endlessly.
    PicPtStp.enabled = PicPtStpCond.enabled = enabled;
    FrameStopper.enabled = FrameStopper.enabled && enabled;
    PicPtInp.enabled = enabled;
    refreshing_ = false;
}

void PointEditorModel::refreshRows(const common::PointBlock &point)
{
    const auto &w = point.value;
    ShowInpos(w[3]);
    // The word is kept only if placing the width left its number unchanged.
    if (platform::cDbl(Text2[1].text) == w[3])
        Text2[1].word = w[3];
    PicPtInp.shown = !Switches.hideInpos;
    const std::array<std::pair<int, int32_t>, 4> rows {{{2, w[4]}, {3, w[5]}, {4, w[6]}, {6, w[8]}}};
    for (const auto &[row, word] : rows) {
        const Slider &slider = HScroll2[size_t(row)];
        // The slider and text show the word clamped into range, but the box still holds the
        // original word, e.g. speed word 30000 shows the scaled 22500 yet stays 30000 until
        // clampForSave.
        const double shown = row == 4 ? PR::percentOfSpow(word) : double(word);
        const int16_t v = sliderValue(slider, shown);
        setSlider(row, v);
        QString text = whole(v);
        if (row == 2)
            text = CmdOutScale::ScaleVelocity(s_, v);
        else if (row == 3)
            text = CmdOutScale::ScaleAccell(s_, v, units_.unitText);
        Text2[size_t(row)].fill(text, word);
    }
}

void PointEditorModel::refreshOptions(int32_t mxac)
{
    // Bits 0x30 mean rotation (0x10 CCW, else CW), which rules out pushing and Relative; with both
    // bits set the point reads as CCW and saves back as 0x10.
    if (anyBit(mxac, 0x30)) {
        OptionStopRvs.on = true;
        OptionStopFwd.on = false;
        CheckStopper.on = false;
        CheckStopper_Click();
        CheckRotate.on = true;
        OptCCWRot.on = anyBit(mxac, 0x10);
        OptCWRot.on = !OptCCWRot.on;
        CheckIncre.on = false;
        CheckRotate_Click();
    } else {
        // Otherwise 0x02 means pushing, with 0x04 choosing the reverse side; reverse is the
        // default without pushing, and 0x08 is Relative.
        const bool pusher = anyBit(mxac, 0x02);
        OptionStopRvs.on = !pusher || anyBit(mxac, 0x04);
        OptionStopFwd.on = !OptionStopRvs.on;
        CheckStopper.on = pusher;
        CheckStopper_Click();
        CheckIncre.on = anyBit(mxac, 0x08);
        CheckRotate.on = false;
        OptCCWRot.on = true;
        OptCWRot.on = false;
        CheckRotate_Click();
    }
    CheckAccel.on = anyBit(mxac, 0x01);
    ChkFrcHome.on = anyBit(mxac, 0x80);
    // An axis with RotaryAxis 0 hides the rotation controls whatever the bits say.
    if (s_.RotaryAxis == 0)
        CheckRotate.shown = OptCWRot.shown = OptCCWRot.shown = false;
}

void PointEditorModel::refreshTimes(const common::PointBlock &point)
{
    const auto &w = point.value;
    // Before firmware 48 the delay row is hidden and shows 0.00 but keeps its word for the save;
    // from 48 the word is hundredths, e.g. 150 shows 1.50.
    if (s_.FirmwareVersion < 48) {
        CheckSelfControl.on = CheckLevel.on = false;
        TextTime.fill(QStringLiteral("0.00"), w[11]);
        CheckSelfControl.shown = FrameSelfControl.shown = false;
    } else {
        CheckSelfControl.shown = FrameSelfControl.shown = true;
        CheckSelfControl.on = anyBit(w[10], 1);
        CheckSelfControl_Click();
        CheckLevel.on = anyBit(w[10], 2);
        TextTime.fill(platform::formatFixed(w[11] / 100.0, QStringLiteral("##0.00")), w[11]);
    }
    // The push-end rows follow the same rule from firmware 49; the speed word is shown times 16,
    // matching the save's division by 16.
    if (s_.FirmwareVersion < 49) {
        TxtStpTime.fill(platform::formatFixed(0, QStringLiteral("##0.0")), w[12]);
        TxtStpSpeed.fill(QStringLiteral("0.00"), w[13]);
    } else {
        TxtStpTime.fill(platform::formatFixed(w[12] / 100.0, QStringLiteral("##0.00")), w[12]);
        TxtStpSpeed.fill(CmdOutScale::ScaleVelocity(s_, double(w[13]) * 16), w[13]);
    }
}

// ---- Saving ----

void PointEditorModel::clampForSave()
{
    // An unedited target is stored as it was read, inside the pusher margins or not.
    if (!heldTarget_)
        ShowPusherPosition(platform::cDbl(Text2[0].text));
    // The width is always placed again into its slider's range.
    ShowInpos(platform::cDbl(Text2[1].text));
    // Without the lock each row is rewritten from its slider: a word outside its slider's range
    // becomes the bound, and one inside stays.
    for (int row : {2, 3, 4, 6})
        clampSliderRow(row, false);
}

int32_t PointEditorModel::optionBits() const
{
    // Reverses refreshOptions: pushing on the reverse side gives 0x06, forward 0x02; Relative
    // counts only while enabled.
    int32_t bits = 0;
    if (CheckAccel.on)
        bits |= 0x01;
    if (CheckStopper.on)
        bits |= OptionStopRvs.on ? 0x06 : 0x02;
    if (CheckIncre.on && CheckIncre.enabled)
        bits |= 0x08;
    if (CheckRotate.on)
        bits |= OptCWRot.on ? 0x20 : 0x10;
    if (ChkFrcHome.on)
        bits |= 0x80;
    return bits;
}

int32_t PointEditorModel::wordOf(const ValueBox &b, int32_t (PointEditorModel::*convert)(QString &) const) const
{
    // An edited box goes through cDbl, so text that is not a number throws RuntimeError for
    // composePoint to catch.
    if (b.word)
        return *b.word;
    QString text = platform::cStr(platform::cDbl(b.text));  // in the notation in force
    return (this->*convert)(text);
}

std::optional<common::PointBlock> PointEditorModel::composePoint(int &message) const
{
    // Every failure leaves this message for the caller. Success starts from the stored block, so
    // words the editor does not set are written back as read.
    message = MsgSettingDataError;
    common::PointBlock out = s_.PointBlock;
    auto &w = out.value;
    try {
        const PR::Stroke st = stroke();
        const bool targetHeld = heldTarget_.has_value();
        std::optional<int32_t> target = heldTarget_;
        // Without a held target the target is rebuilt from the raw position plus the turns on a
        // rotary axis; joinTurns may give nothing, which fails the save.
        if (!target) {
            const int turns = s_.RotaryAxis == 1 ? int(platform::cDbl(Text6.text)) : 0;
            target = PR::joinTurns(platform::cDbl(Text2[0].text), turns, st.span());
        }
        if (!target)
            return std::nullopt;
        // Kept in 64 bits so a computed pusher width outside int32 is caught below instead of
        // wrapping.
        int64_t width = Text2[1].word ? *Text2[1].word : toLong(platform::cDbl(Text2[1].text));
        // On a rotary axis with pushing, the width is recomputed unless width and target are both
        // untouched: 200000 for a relative push, else pusherWidthToEnd from target, stroke and
        // side.
        const bool widthHeld = Text2[1].word && targetHeld;
        if (s_.RotaryAxis == 1 && CheckStopper.on && !widthHeld) {
            if (CheckIncre.on && CheckIncre.enabled)
                width = kPusherPresetWidth;
            else
                width = PR::pusherWidthToEnd(*target, st, OptionStopRvs.on);
        }
        if (width < INT32_MIN || width > INT32_MAX)
            return std::nullopt;
        w[0] = *target;
        w[3] = int32_t(width);
        w[4] = wordOf(Text2[2], &PointEditorModel::velocityWord);
        w[5] = wordOf(Text2[3], &PointEditorModel::accelWord);
        // The force row is typed as a percentage and stored through spowOfPercent.
        w[6] = Text2[4].word ? *Text2[4].word : PR::spowOfPercent(toLong(platform::cDbl(Text2[4].text)));
        w[8] = Text2[6].word ? *Text2[6].word : toLong(platform::cDbl(Text2[6].text));
        w[9] = optionBits();
        w[10] = (CheckSelfControl.on ? 1 : 0) | (CheckLevel.on ? 2 : 0);
        // Times are stored in hundredths, e.g. 1.50 becomes 150, with rounding half to even.
        w[11] = TextTime.word ? *TextTime.word : toLong(platform::cDbl(TextTime.text) * 100);
        w[12] = TxtStpTime.word ? *TxtStpTime.word : toLong(platform::cDbl(TxtStpTime.text) * 100);
        if (TxtStpSpeed.word) {
            w[13] = *TxtStpSpeed.word;
        } else {
            // The push-end speed is stored as its velocity word over 16, e.g. 40 gives 2.5, which
            // rounds to even as 2.
            QString text = platform::cStr(platform::cDbl(TxtStpSpeed.text));
            w[13] = toLong(velocityWord(text) / 16.0);
        }
    } catch (const platform::RuntimeError &) {
        return std::nullopt;
    }
    return out;
}

}  // namespace cmdtool

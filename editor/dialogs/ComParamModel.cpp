// The parameter dialog's routines: lists, coordinate settings, total stroke, commits.
#include "editor/dialogs/ComParamModel.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleMain.h"
#include "platform/core/MsgBox.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

#include <cmath>
#include <cstdlib>

namespace editor {

namespace {

using ModuleMain::message;

// Gives message texts first..last inclusive, in order; when first > last the list is empty.
QStringList messages(int first, int last)
{
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << message(n);
    return list;
}

// A box filled from a number of pulses.
void showPulses(ValueBox &box, int32_t pulses)
{
    // The box gets the scaled text and keeps the pulse word, so boxPulses later returns the exact
    // word instead of reading the rounded text back.
    box.fill(Tables::EditorScalePosition(pulses), pulses);
}

}  // namespace

ComParamModel &comParamModel()
{
    static ComParamModel form;
    return form;
}

void resetComParamModel()
{
    // There is one dialog model for the whole run; reset puts a default-constructed one in its
    // place.
    comParamModel() = ComParamModel {};
}

void reportSettingError()
{
    platform::msgBox(message(StringId::MsgSettingError), platform::vbExclamation,
                     message(StringId::MsgSettingErrorTitle));
}

int32_t boxPulses(const ValueBox &box)
{
    // A box that still holds the word it was filled with returns that word unchanged. After edit()
    // changed its text, the text is read back through the position unscaling, which can throw a
    // RuntimeError (13, 6 or 11).
    return box.word ? *box.word : Tables::EditorUnScalePosition(box.text);
}

ValueBox *ComParamModel::valueBox(ComBox box)
{
    // The non-const overload reuses the const switch and casts away constness, so both overloads
    // return the same member.
    return const_cast<ValueBox *>(static_cast<const ComParamModel *>(this)->valueBox(box));
}

const ValueBox *ComParamModel::valueBox(ComBox box) const
{
    switch (box) {
    case ComBox::Text5: return &Text5;
    case ComBox::TextFwdLimit: return &TextFwdLimit;
    case ComBox::TextRvsLimit: return &TextRvsLimit;
    case ComBox::FwdZoneTxt: return &FwdZoneTxt;
    case ComBox::RvsZoneTxt: return &RvsZoneTxt;
    case ComBox::TxtHomeVel: return &TxtHomeVel;
    case ComBox::TxtHomeAcc: return &TxtHomeAcc;
    case ComBox::Text3: return &Text3;
    case ComBox::TxtTurnover: return &TxtTurnover;
    case ComBox::TxtStopVel: return &TxtStopVel;
    default: return nullptr;  // the unit boxes are the unit settings
    }
}

QString ComParamModel::text(ComBox box) const
{
    const Tables::UnitSettings &units = Tables::state().Units;
    switch (box) {
    case ComBox::Text8: return units.MotorResolution;
    case ComBox::Pitch: return units.PitchText;
    case ComBox::Unit: return units.UnitText;
    // Text8, Pitch and Unit read the unit settings above, so they never reach valueBox, which has
    // no box for them.
    default: return valueBox(box)->text;
    }
}

void ComParamModel::edit(ComBox box, const QString &text)
{
    Tables::UnitSettings &units = Tables::state().Units;
    switch (box) {
    // The unit boxes write straight into the shared Tables unit settings; CmdCancel_Click later
    // restores them from the applied copy.
    case ComBox::Text8: units.MotorResolution = text; return;
    case ComBox::Pitch: units.PitchText = text; return;
    case ComBox::Unit: units.UnitText = text; return;
    default: break;
    }
    ValueBox *b = valueBox(box);
    // Unchanged text keeps the stored word, so a box left as it was still commits its exact
    // pulses. Any change drops the word, and the text is read again.
    if (b->text == text)
        return;
    b->text = text;
    b->word.reset();
}

bool ComParamModel::commit(ComBox box)
{
    Tables::AxisScaleFields &axis = Tables::state().AxisScale;
    try {
        // A BoxRefusal thrown while committing is reported and turned into false; any other
        // exception passes on to the caller.
        inBox(box, [&] { commitBox(box, axis); });
    } catch (const BoxRefusal &refusal) {
        reportRefusal(refusal);
        return false;
    }
    return true;
}

void ComParamModel::commitBox(ComBox box, Tables::AxisScaleFields &axis)
{
    switch (box) {
    case ComBox::TextFwdLimit: axis.PosMin = boxPulses(TextFwdLimit); break;
    case ComBox::TextRvsLimit: axis.PosMax = boxPulses(TextRvsLimit); break;
    case ComBox::FwdZoneTxt: ZoneLow = boxPulses(FwdZoneTxt); break;
    case ComBox::RvsZoneTxt: ZoneHigh = boxPulses(RvsZoneTxt); break;
    case ComBox::Text5:
        // A total stroke shown by the dialog is the distance of the limits, margins
        // included: only one the user typed makes new limits.
        if (!Text5.word)
            ApplyTotalStroke();
        break;
    default: break;
    }
}

Refusal ComParamModel::refusalOf(ComBox box, int errorNumber) const
{
    // A distance and a percentage are never below 0.
    const bool mayBeNegative = box != ComBox::Text3 && box != ComBox::TxtTurnover;
    return editor::refusalOf(text(box), errorNumber, mayBeNegative);
}

// The box as the dialog shows it: its frame, its caption and its unit.
QString ComParamModel::placeOf(ComBox box) const
{
    using namespace StringId;
    const Tables::UnitSettings &units = Tables::state().Units;
    const auto place = [&]() -> BoxPlace {
        switch (box) {
        // The pulse unit is shown without its square brackets.
        case ComBox::Text8: return {0, MsgMotorResolution, QString(message(MsgPulseUnit)).remove(u'[').remove(u']')};
        case ComBox::Pitch: return {0, MsgPitch, units.UnitText};
        case ComBox::Unit: return {0, MsgUnit, QString()};
        case ComBox::Text5: return {MsgCoordinateSystem, MsgTotalStroke, UnitCaption};
        case ComBox::TextFwdLimit: return {MsgCoordinateSystem, MsgForwardStrokeLimit, UnitCaption};
        case ComBox::TextRvsLimit: return {MsgCoordinateSystem, MsgReverseStrokeLimit, UnitCaption};
        case ComBox::FwdZoneTxt: return {MsgZoneBoundary, MsgForwardBoundary, UnitCaption};
        case ComBox::RvsZoneTxt: return {MsgZoneBoundary, MsgReverseBoundary, UnitCaption};
        case ComBox::TxtHomeVel: return {MsgHomingProfile, MsgHomeVelocity, UnitCaption + QStringLiteral("/sec")};
        case ComBox::TxtHomeAcc: return {MsgHomingProfile, MsgHomeAcceleration, units.HomeAccelUnit};
        case ComBox::Text3: return {MsgHomingProfile, MsgHomeCurrentLimit, QStringLiteral("%")};
        case ComBox::TxtTurnover: return {MsgHomingProfile, MsgTurnoverDistance, QStringLiteral("mm")};
        case ComBox::TxtStopVel: return {0, MsgPusherVelocity, QStringLiteral("mm/sec")};
        }
        // Reached only for a ComBox value outside the listed cases; that place has no frame, no
        // caption and no unit.
        return {0, 0, QString()};
    }();
    return placeText(place);
}

QString ComParamModel::refusalText(const BoxRefusal &refusal) const
{
    return refusalMessage(placeOf(refusal.box), text(refusal.box), refusalReason(refusal.reason));
}

void ComParamModel::reportRefusal(const BoxRefusal &refusal)
{
    // When a focus callback is set, the refused box gets the focus before the message appears.
    if (requestFocus)
        requestFocus(refusal.box);
    platform::msgBox(refusalText(refusal), platform::vbExclamation, message(StringId::MsgSettingErrorTitle));
}

void ComParamModel::setComboType(int index)
{
    int &current = Tables::state().Units.CoordinateType;
    // Choosing the same coordinate type again does nothing, so a fixed unit is not rewritten; only
    // a change runs ComboType_Click.
    if (current == index)
        return;
    current = index;
    ComboType_Click();
}

void ComParamModel::setComboReso(int index)
{
    Tables::state().Units.DisplayResolution = index;
}

void ComParamModel::setFdbkSel(int index)
{
    // The click handler runs only when choose() returns true.
    if (CmbFdbkSel.choose(index))
        CmbFdbkSel_Click();
}

void ComParamModel::setHomeSel(int index)
{
    if (CmbHomeSel.choose(index))
        CmbHomeSel_Click();
}

void ComParamModel::ComboType_Click()
{
    Tables::State &tables = Tables::state();
    const int index = tables.Units.CoordinateType;
    // Linear (0) and rotary (1) fix the unit to mm or deg, in both the unit settings and the axis
    // scale, and lock the unit box. Any other index, Any Type or none, leaves the unit text as it
    // is and makes the box editable.
    if (index == 0 || index == 1) {
        const QString unit = index == 0 ? QStringLiteral("mm") : QStringLiteral("deg");
        tables.Units.UnitText = unit;
        tables.AxisScale.UnitText = unit;
        UnitEditable = false;
    } else {
        UnitEditable = true;
    }
}

void ComParamModel::CmbFdbkSel_Click()
{
    // Only feedback choice 1 shows the two checkboxes. Their ticks come from MpioBits bits 6 and
    // 4, and both are cleared while the boxes are hidden.
    const bool absolute = CmbFdbkSel.index == 1;
    ChkPMOut.shown = ChkBkupAlm.shown = absolute;
    ChkPMOut.on = absolute && wordBit(MpioBits, 6);
    ChkBkupAlm.on = absolute && wordBit(MpioBits, 4);
}

void ComParamModel::CmbHomeSel_Click()
{
    const int index = CmbHomeSel.index;
    if (Tables::state().AxisScale.PusherFamily) {
        Frame3Shown = CurrentLimitRowShown = true;
        const double f = platform::cDbl(TextFwdLimit.text);
        const double r = platform::cDbl(TextRvsLimit.text);
        // The longer side decides which end the range now reaches. Example: limits -8 and 1000
        // with choice 1 have the reverse side longer, so the range is mirrored to -1000 and 8.
        const bool reverseIsLonger = std::fabs(r) > std::fabs(f);
        if ((reverseIsLonger && index == 1) || (!reverseIsLonger && index == 0)) {
            // The other end: the range mirrored about 0.
            const std::optional<int32_t> fwdWord = TextFwdLimit.word, rvsWord = TextRvsLimit.word;
            TextFwdLimit.text = platform::cStr(-r);
            TextRvsLimit.text = platform::cStr(-f);
            // The words swap sides with their signs flipped, so exact pulses survive the mirror; a
            // box that had no word still has none.
            TextFwdLimit.word = rvsWord ? std::optional<int32_t>(-*rvsWord) : std::nullopt;
            TextRvsLimit.word = fwdWord ? std::optional<int32_t>(-*fwdWord) : std::nullopt;
        }
        return;
    }
    // For other families, choice 0 hides frame 3 and leaves the current-limit row as it was; any
    // other choice shows frame 3, with the row shown only for choices 3 and 4.
    Frame3Shown = index != 0;
    if (index != 0)
        CurrentLimitRowShown = index == 3 || index == 4;
}

void ComParamModel::SetHomeSel()
{
    CmbHomeSel.shown = false;
    CmbHomeSel.items.clear();
    CmbHomeSel.index = -1;
    if (!Tables::state().AxisScale.PusherFamily) {
        CmbHomeSel.items = messages(StringId::MsgFirstHomeChoice, StringId::MsgLastHomeChoice);
        int index = 0;
        // OrgCode 5..8 maps to choices 1..4, and any other code selects choice 0. For example,
        // OrgCode 7 gives choice 3 and shows both the current-limit row and frame 3.
        if (OrgCode >= 5 && OrgCode <= 8)
            index = OrgCode - 4;
        setHomeSel(index);
        CurrentLimitRowShown = OrgCode == 7 || OrgCode == 8;
        Frame3Shown = OrgCode >= 5 && OrgCode <= 8;
    } else {
        // A pusher offers only the two ends and gets no choice here; the index stays -1 until
        // ShowPositionRange picks an end from the limits.
        CmbHomeSel.items = QStringList {message(StringId::MsgHomeForwardEnd), message(StringId::MsgHomeReverseEnd)};
        CurrentLimitRowShown = Frame3Shown = true;
    }
    CmbHomeSel.shown = true;
}

bool ComParamModel::ApplyCoordinate()
{
    Tables::State &tables = Tables::state();
    const double pitch = inBox(ComBox::Pitch, [&] { return platform::cDbl(tables.Units.PitchText); });
    const double resolution = inBox(ComBox::Text8, [&] { return platform::cDbl(tables.Units.MotorResolution); });
    // A zero pitch or resolution is refused before the axis scale changes, since UnitsPerPulse and
    // the conversions need both. When both are 0, the pitch box gets the focus.
    if (pitch == 0 || resolution == 0) {
        if (requestFocus)
            requestFocus(pitch == 0 ? ComBox::Pitch : ComBox::Text8);
        reportSettingError();
        return false;
    }
    tables.AxisScale.Pitch = pitch;
    tables.AxisScale.Resolution = resolution;
    tables.AxisScale.UnitsPerPulse = pitch / resolution;
    // The range and then the zone boxes are shown again from their pulse words, so only their
    // texts change to the new units.
    SetupPositionScale();
    showPulses(FwdZoneTxt, ZoneLow);
    showPulses(RvsZoneTxt, ZoneHigh);
    // The dialog's unit caption and the point dialog's labels follow the unit text as it was
    // applied here.
    UnitCaption = tables.Units.UnitText;
    tables.PointDialog.UnitCaption = tables.Units.UnitText;
    return true;
}

void ComParamModel::SetupPositionScale()
{
    Tables::SetupPositionScale();
    ShowPositionRange();
}

void ComParamModel::ShowPositionRange()
{
    const Tables::AxisScaleFields &axis = Tables::state().AxisScale;
    showPulses(TextFwdLimit, axis.PosMin);
    showPulses(TextRvsLimit, axis.PosMax);
    if (axis.PusherFamily)
        setHomeSel(std::abs(int64_t {axis.PosMin}) < std::abs(int64_t {axis.PosMax}) ? 0 : 1);
    // The total stroke is the distance between the limits; for example, -8 and 1008 give 1016
    // pulses.
    showPulses(Text5, static_cast<int32_t>(std::abs(int64_t {axis.PosMin} - axis.PosMax)));
}

void ComParamModel::ApplyTotalStroke()
{
    // Only pusher types derive their limits from the stroke; any other family keeps its limits as
    // they are.
    if (!Tables::state().AxisScale.PusherFamily)
        return;
    // The stroke is held between MaxStroke and 32, and boxPulses reads it again after each refill.
    // With the forward end chosen, a stroke of 500 gives limits -8 and 508; with choice 1 it gives
    // -508 and 8.
    if (boxPulses(Text5) > MaxStroke)
        showPulses(Text5, MaxStroke);
    if (boxPulses(Text5) < 32)
        showPulses(Text5, 32);
    const int32_t stroke = boxPulses(Text5);
    const bool reverseEnd = CmbHomeSel.index == 1;
    showPulses(TextFwdLimit, reverseEnd ? -8 - stroke : -8);
    showPulses(TextRvsLimit, reverseEnd ? 8 : stroke + 8);
}

void ComParamModel::CmdCancel_Click()
{
    // Cancel restores the unit settings and the axis unit text as they were last applied; the axis
    // pitch and range are left untouched here.
    Tables::state().Units = appliedUnits_;
    Tables::state().AxisScale.UnitText = appliedUnitText_;
}

}  // namespace editor

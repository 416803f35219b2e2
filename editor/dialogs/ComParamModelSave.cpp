// The parameter dialog's Save: the boxes into the axis scale, then the words into ParamBlock.
#include "editor/dialogs/ComParamModel.h"

#include "common/StoredWords.h"
#include "common/WordVocabulary.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

namespace editor {

using namespace common::ParamWord;
using common::editedBits;
using common::fitting;
using common::withBits;

namespace {

// A speed word of a box: 16 bits.
int32_t velocityWord(const ValueBox &box)
{
    return box.word ? *box.word : fitting(Tables::EditorUnScaleVelocity(box.text), INT16_MIN, INT16_MAX);
}

// The homing current limit: the percent to the nearest whole number, times 224, divided
// by 100, to the nearest whole number; the word is one byte.
int32_t currentLimitWord(const ValueBox &box)
{
    if (box.word)
        return *box.word;
    const int32_t product = fitting(int64_t {platform::cLng(platform::cDbl(box.text))} * 224, INT32_MIN, INT32_MAX);
    return fitting(platform::cLng(static_cast<double>(product) / 100), 0, 255);
}

// The turnover distance is stored with bit 31 set.
int32_t turnoverWord(const ValueBox &box)
{
    if (box.word)
        return *box.word;
    const int32_t distance = fitting(Tables::EditorUnScalePosition(box.text), 0, INT32_MAX);
    return static_cast<int32_t>(static_cast<uint32_t>(distance) | 0x80000000u);
}

}  // namespace

bool ComParamModel::CmdConf_Click(common::ParamBlock &params)
{
    const ComParamModel savedForm = *this;
    const Tables::State savedTables = Tables::state();
    bool reported = false;
    try {
        Tables::AxisScaleFields &axis = Tables::state().AxisScale;
        axis.PosMin = pulsesIn(ComBox::TextFwdLimit, TextFwdLimit);
        axis.PosMax = pulsesIn(ComBox::TextRvsLimit, TextRvsLimit);
        ZoneLow = pulsesIn(ComBox::FwdZoneTxt, FwdZoneTxt);
        ZoneHigh = pulsesIn(ComBox::RvsZoneTxt, RvsZoneTxt);
        if (axis.PosMin > axis.PosMax)
            throw BoxRefusal(ComBox::TextFwdLimit, Refusal::AboveReverseLimit);
        reported = !ApplyCoordinate();
        common::ParamBlock stored = params;
        WriteComParam(stored);
        params = stored;
    } catch (const BoxRefusal &refusal) {
        *this = savedForm;
        Tables::state() = savedTables;
        reportRefusal(refusal);
        return false;
    } catch (const platform::RuntimeError &) {
        *this = savedForm;
        Tables::state() = savedTables;
        if (!reported)
            reportSettingError();
        return false;
    }
    appliedUnits_ = Tables::state().Units;
    appliedUnitText_ = Tables::state().AxisScale.UnitText;
    wordsAsShown_ = wordControls();
    return true;
}

void ComParamModel::WriteComParam(common::ParamBlock &params)
{
    auto &w = params.value;
    const bool rotary = Tables::state().Units.CoordinateType == 1;
    if (rotary) {
        w[CNTM] = pulsesIn(ComBox::TextRvsLimit, TextRvsLimit);
        w[CNTL] = pulsesIn(ComBox::TextFwdLimit, TextFwdLimit);
        ShowPositionRangeTexts();
    }
    w[LIMM] = pulsesIn(ComBox::TextRvsLimit, TextRvsLimit);
    w[LIML] = pulsesIn(ComBox::TextFwdLimit, TextFwdLimit);
    if (rotary)
        ShowPositionRangeTexts();
    w[ZONM] = pulsesIn(ComBox::RvsZoneTxt, RvsZoneTxt);
    w[ZONL] = pulsesIn(ComBox::FwdZoneTxt, FwdZoneTxt);

    FpioBits = withBits(withBits(w[FPIO], 0x08, CheckILK.on), 0x04, ProgrammedDecel);
    w[FPIO] = FpioBits;

    MpioBits = mpioWord(w[MPIO]);
    w[MPIO] = MpioBits;

    w[OVCM] = inBox(ComBox::TxtHomeVel, [this] { return velocityWord(TxtHomeVel); });
    Tables::SetAccelUnitLabels();
    w[OACC] = inBox(ComBox::TxtHomeAcc, [this] {
        return TxtHomeAcc.word ? *TxtHomeAcc.word
                               : fitting(Tables::EditorUnScaleAccell(TxtHomeAcc.text), INT16_MIN, INT16_MAX);
    });
    w[ODPW] = inBox(ComBox::Text3, [this] { return currentLimitWord(Text3); });
    w[ZRCT] = inBox(ComBox::TxtTurnover, [this] { return turnoverWord(TxtTurnover); });
    w[PVCM] = inBox(ComBox::TxtStopVel, [this] { return velocityWord(TxtStopVel); });
    // ORG, like MPIO, keeps a code that no entry shows until the user picks another entry.
    if (wordControls().homing != wordsAsShown_.homing)
        w[ORG] = homingCode();
}

// MPIO: a control the user left as it was keeps the word's own bits, which it may not show
// (PIO bits of no mode, backup bits under "Incremental"); a changed one writes its bits.
int32_t ComParamModel::mpioWord(int32_t word) const
{
    const WordControls shown = wordControls();
    const WordControls &before = wordsAsShown_;
    if (shown.pio != before.pio)
        word = static_cast<int32_t>((static_cast<uint32_t>(word) & ~0x0Fu) | static_cast<uint32_t>(shown.pio));
    word = editedBits(word, 0x80, shown.absolute, before.absolute);
    word = editedBits(word, 0x40, shown.pmOut, before.pmOut);
    word = editedBits(word, 0x20, shown.alarmClear, before.alarmClear);
    return editedBits(word, 0x10, shown.backupAlarm, before.backupAlarm);
}

ComParamModel::WordControls ComParamModel::wordControls() const
{
    return {PioMode == 1 || PioMode == 2 ? PioMode : 0,
            CmbFdbkSel.index == 1,
            ChkPMOut.on,
            ChkAlmClr.on,
            ChkBkupAlm.on,
            CmbHomeSel.index};
}

int32_t ComParamModel::pulsesIn(ComBox box, const ValueBox &shown) const
{
    return inBox(box, [&shown] { return boxPulses(shown); });
}

int32_t ComParamModel::homingCode() const
{
    const int index = CmbHomeSel.index;
    if (Tables::state().AxisScale.PusherFamily)
        return index == 1 ? 7 : 8;
    return index >= 1 && index <= 4 ? index + 4 : 0;
}

void ComParamModel::ShowPositionRangeTexts()
{
    for (ValueBox *box : {&TextFwdLimit, &TextRvsLimit}) {
        const int32_t pulses = boxPulses(*box);
        box->fill(Tables::EditorScalePosition(pulses), pulses);
    }
}

}  // namespace editor

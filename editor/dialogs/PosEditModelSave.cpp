// The point dialog's Save: the checks of the shown values, the question, and the store of
// the whole point.
#include "editor/dialogs/PosEditModel.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleMain.h"
#include "editor/Tables.h"
#include "common/StoredWords.h"
#include "common/WordVocabulary.h"
#include "platform/core/MsgBox.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

#include <vector>

namespace editor {

using namespace common::PointWord;
namespace Mxac = common::Mxac;
using common::fitting;

namespace {

using namespace StringId;

using ModuleMain::message;

int32_t fitting32(int64_t value)
{
    return fitting(value, INT32_MIN, INT32_MAX);
}
int32_t fitting16(int64_t value)
{
    return fitting(value, INT16_MIN, INT16_MAX);
}

int32_t wholeOf(const QString &text)
{
    return platform::cLng(platform::cDbl(text));
}

// A time box in 0.01 s: its word while unedited, else the seconds times 100.
int32_t timeWord(const ValueBox &box)
{
    return box.word ? *box.word : fitting16(platform::cLng(platform::cDbl(box.text) * 100));
}

}  // namespace

bool PosEditModel::WritePointData(int16_t n, common::PointTable &points)
{
    PosBox at = PosBox::Position;
    try {
        checkReadable(at);
        runChecks(at);
        const common::PointBlock stored = composePoint(points[size_t(n)], at);
        const int answer = platform::msgBox(message(MsgSavePositionData),
                                            platform::vbOKCancel | platform::vbInformation, message(MsgSave));
        if (answer != platform::vbOK)
            return false;
        points[size_t(n)] = stored;
        return true;
    } catch (const platform::RuntimeError &error) {
        refuse(at, error.number());
        return false;
    }
}

// Every box the store reads must hold a number before anything is checked or asked.
void PosEditModel::checkReadable(PosBox &at) const
{
    std::vector<PosBox> boxes = {PosBox::Speed,    PosBox::Accel,       PosBox::Gain,
                                 PosBox::TextTime, PosBox::TxtStpSpeed, PosBox::TxtStpTime};
    if (ForceRowShown)
        boxes.push_back(PosBox::Force);
    if (rotaryAxis())
        boxes.push_back(PosBox::Text6);
    for (PosBox b : boxes) {
        at = b;
        if (!box(b).word)
            platform::cDbl(box(b).text);
    }
}

// The position within its range (and the end margins), the width within the slider's
// reach, and each visible slider box within its slider's range.
void PosEditModel::runChecks(PosBox &at)
{
    at = PosBox::Position;
    ShowPusherPosition(platform::cDbl(Text2[0].text), CheckIncre.on ? 1 : 0);
    at = PosBox::Inpos;
    ShowInpos(platform::cDbl(Text2[1].text));
    const std::pair<int, PosBox> rows[] = {
        {2, PosBox::Speed}, {3, PosBox::Accel}, {4, PosBox::Force}, {6, PosBox::Gain}};
    for (const auto &[row, b] : rows) {
        at = b;
        if ((row != 4 || ForceRowShown) && !Text2[size_t(row)].word)
            commitSliderBox(row);
    }
}

common::PointBlock PosEditModel::composePoint(const common::PointBlock &stored, PosBox &at) const
{
    common::PointBlock point = stored;
    auto &w = point.value;
    at = PosBox::Position;
    int64_t position = wholeOf(Text2[0].text);
    at = PosBox::Inpos;
    int64_t width = wholeOf(Text2[1].text);
    if (rotaryAxis()) {
        at = PosBox::Text6;
        const int64_t turns = Text6.word ? *Text6.word : wholeOf(Text6.text);
        position = fitting32(position + turns * (positionSpan() + 1));
        if (CheckStopper.on) {
            // The push runs to the end of the range on its side.
            const Tables::AxisScaleFields &axis = Tables::state().AxisScale;
            width = CheckIncre.on ? 200000 : OptionStopFwd.on ? axis.PosMax - position : position - axis.PosMin;
        }
    }
    at = PosBox::Position;
    w[PCMD] = fitting32(position);
    at = PosBox::Inpos;
    w[INP] = fitting32(width);
    at = PosBox::Speed;
    w[VCMD] = fitting16(sliderWord(2));
    at = PosBox::Accel;
    w[ACMD] = fitting16(sliderWord(3));
    at = PosBox::Force;
    if (ForceRowShown)  // a hidden row keeps its word
        w[SPOW] = fitting(sliderWord(4), 0, 255);
    at = PosBox::Gain;
    w[PLG0] = fitting(sliderWord(6), 0, 255);
    w[MXAC] = optionBits();
    w[SMOD] = (CheckSelfControl.on ? common::Smod::ProgressNext : 0) | (CheckLevel.on ? common::Smod::Jogging : 0);
    at = PosBox::TextTime;
    w[STIM] = timeWord(TextTime);
    at = PosBox::TxtStpTime;
    w[PSTW] = timeWord(TxtStpTime);
    at = PosBox::TxtStpSpeed;
    w[PVLM] = TxtStpSpeed.word ? *TxtStpSpeed.word
                               : fitting16(platform::cLng(Tables::EditorUnScaleVelocity(TxtStpSpeed.text) / 16.0));
    return point;
}

// The word of a slider row: the box's word while unedited, else its text converted.
int32_t PosEditModel::sliderWord(int row) const
{
    const ValueBox &b = Text2[size_t(row)];
    if (b.word)
        return *b.word;
    switch (row) {
    case 2: return Tables::EditorUnScaleVelocity(b.text);
    case 3: return Tables::EditorUnScaleAccell(b.text);
    case 4: return spowOfPercent(wholeOf(b.text));
    default: return wholeOf(b.text);
    }
}

// MXAC rebuilt from the controls alone.
int32_t PosEditModel::optionBits() const
{
    int32_t bits = 0;
    if (CheckAccel.on)
        bits |= Mxac::MaxAccel;
    if (CheckStopper.on)
        bits |= Mxac::Pusher;
    if (OptionStopRvs.on)
        bits |= Mxac::PushReverse;
    if (CheckIncre.on)
        bits |= Mxac::Relative;
    if (CheckRotate.on)
        bits |= OptCWRot.on ? Mxac::EndlessCw : Mxac::EndlessCcw;
    if (ChkFrcHome.on)
        bits |= Mxac::ForcedHoming;
    return bits;
}

}  // namespace editor

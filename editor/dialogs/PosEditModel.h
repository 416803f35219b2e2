#pragma once
// The point dialog without its window: the texts, slider values, check marks, enabled and
// shown states of its controls, and its routines (reading a point, the range checks that
// put a position or an in-position width on its slider, the commits of the boxes, the
// option handlers, and the Save). The window FormPosEdit shows this state and hands it the
// user's actions.
//
// A box filled by the dialog stands for the word it was filled from until the user edits
// it: a Save stores that word, not what its rounded text would read as.
#include "editor/EditorStringIds.h"
#include "common/ActuatorData.h"
#include "common/ValueBox.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace editor {

// The boxes the user edits (Text4(0), Text4(1), Text2(2), Text2(3), Text2(4), Text2(6)),
// the three boxes without a slider, and the turn count Text6.
enum class PosBox { Position, Inpos, Speed, Accel, Force, Gain, TextTime, TxtStpSpeed, TxtStpTime, Text6 };
constexpr int kPosBoxCount = 10;

// The member that holds a box, in the model and in its window alike (both name their boxes
// as the dialog does).
template <class Result, class Owner> Result posBoxMember(Owner &owner, PosBox b)
{
    switch (b) {
    case PosBox::Position: return owner.Text4[0];
    case PosBox::Inpos: return owner.Text4[1];
    case PosBox::Speed: return owner.Text2[2];
    case PosBox::Accel: return owner.Text2[3];
    case PosBox::Force: return owner.Text2[4];
    case PosBox::Gain: return owner.Text2[6];
    case PosBox::TextTime: return owner.TextTime;
    case PosBox::TxtStpSpeed: return owner.TxtStpSpeed;
    case PosBox::TxtStpTime: return owner.TxtStpTime;
    case PosBox::Text6: break;
    }
    return owner.Text6;
}

using common::Slider;
using common::Toggle;
using common::ValueBox;

class PosEditModel {
public:
    // Rows: 0 position, 1 in-position width, 2 speed, 3 acceleration, 4 stop current or push
    // force, 6 servo gain (there is no row 5).
    static constexpr int Rows = 7;
    std::array<ValueBox, Rows> Text2;  // 0 and 1: hidden, pulses as whole-number text
    std::array<ValueBox, 2> Text4;     // position and width in user units
    std::array<Slider, Rows> HScroll2;
    ValueBox TextTime, TxtStpSpeed, TxtStpTime, Text6;

    Toggle CheckIncre, CheckRotate, CheckAccel, CheckStopper, ChkFrcHome, CheckSelfControl, CheckLevel;
    Toggle OptCWRot, OptCCWRot, OptionStopFwd, OptionStopRvs;
    bool ForceRowShown = true;                    // Label10(4), Label7, LblDummy(4), Text2(4), slider 4
    bool InposRowShown = true;                    // Label10(1), LblUnit10, LblDummy(0), Text4(1), slider 1
    bool StopDirEnabled = true;                   // FrameStopDir with its two options
    bool PicPtStpCondShown = true;                // the push end detection fields
    bool SelfControlEnabled = true;               // FrameSelfControl, TextTime, CheckLevel, Label10(5), LabelUnitTime
    int ForceCaption = StringId::MsgStopCurrent;  // message of Label10(4)
    int CmbPoint = -1;                            // list index, the point number
    int16_t StopperWasValid = 0;                  // True = -1

    // The window moves the focus into a box when asked (before a message about it).
    std::function<void(PosBox)> requestFocus;

    // The state of a dialog just loaded; the point number last read stays.
    void Form_Load();

    // Fills every control from point n of the data set, after the parameters have been
    // interpreted again. The data set is not changed.
    void ReadPointData(const common::ActuatorDataSet &data, int16_t n);
    // Checks the shown values, asks, and on OK stores the whole point into points[n].
    // A box that cannot be read or a word that does not fit is named in a message, gets the
    // focus, and nothing is stored. False when nothing was stored.
    bool WritePointData(int16_t n, common::PointTable &points);
    // The point number last given to ReadPointData.
    int16_t PointNum() const { return pointNum_; }

    // The range checks: a value beyond its range is warned about (positions only) and
    // moved to the range; the slider is set first, then the raw box.
    void ShowPosition(double pulses, int relative);
    void ShowPusherPosition(double pulses, int relative);
    void ShowInpos(double width);
    static double ClampScroll(double x);
    int32_t SliderToPosition() const;
    int32_t SliderToInpos() const;

    // Handlers of the option check boxes, the point list and the slider mirror.
    void CheckIncre_Click();
    void CheckRotate_Click();
    void CheckStopper_Click();
    void CheckSelfControl_Click();
    void CmbPoint_Click(const common::ActuatorDataSet &data, int index);
    void HScroll2_Change(int row);

    // The user's actions: a changed text, a commit (Enter or leaving the box), a slider
    // moved, a check box or option clicked. A commit of text that is not a number, or does
    // not fit its word, is refused with a message and the box gets its last good text back.
    void edit(PosBox box, const QString &text);
    bool commit(PosBox box);
    void setSlider(int row, int16_t value);
    void setCheck(Toggle PosEditModel::*check, bool on);
    void setOption(Toggle PosEditModel::*option, bool on);

    ValueBox &box(PosBox box);
    const ValueBox &box(PosBox box) const;

private:
    void applyType(const common::ParamBlock &params);
    double readTurns(int32_t mxac, double pulses);
    void readSliderRows(const common::PointBlock &point);
    void readOptions(int32_t mxac, int32_t smod);
    void readTimes(const common::PointBlock &point);
    void placePosition(double pulses, bool relative, int margin, bool turns);
    void placeDistance(double pulses, bool turns);
    void setText2(int row, const QString &text);
    void showRaw(int row);
    void presetWidth(int pulses);
    void commitPosition(int row);
    void commitSliderBox(int row);
    void commitTime(ValueBox &box, double limit);
    void commitPushSpeed();
    void runChecks(PosBox &at);
    void checkReadable(PosBox &at) const;
    common::PointBlock composePoint(const common::PointBlock &stored, PosBox &at) const;
    int32_t sliderWord(int row) const;
    int32_t optionBits() const;
    QString placeOf(PosBox box) const;
    void refuse(PosBox box, int errorNumber);

    int16_t pointNum_ = 0;
    int16_t margin_ = 0;  // end margin of the loaded type (pusher types only)
    common::PointBlock readPoint_;
    std::array<std::optional<ValueBox>, kPosBoxCount> lastGood_;
};

// Whether the axis is rotary (the parameter dialog's axis type list at index 1), and the
// distance |PosMax - PosMin| of its position range in 64 bits.
bool rotaryAxis();
int64_t positionSpan();
// The stop current word of a whole percentage (180 is 100 %), nearest, ties to even.
int32_t spowOfPercent(int32_t percent);

// The one point dialog state of the editor.
PosEditModel &posEditModel();
void resetPosEditModel();  // for tests: the state at program start

}  // namespace editor

#pragma once
// The command window's point data editor without its window: the texts, slider values,
// check marks and shown and enabled states of its rows, and its routines (the clamps, the
// commits, the option handlers, the refresh from a point just read, and the words a save
// stores). The frame FrmDataSet shows this state and hands it the user's actions.
//
// A box filled from a word stands for that word until the user edits it: an unedited
// point is saved exactly as it was read.
#include "cmdtool/CmdOutState.h"
#include "common/ActuatorData.h"
#include "common/PointRanges.h"
#include "common/ValueBox.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace cmdtool {

// The display settings of the configuration panel that the editor's texts follow.
struct DisplayUnits {
    int resolutionIndex = 3;                  // ComboReso
    QString unitText = QStringLiteral("mm");  // Text7(1)
};

using common::Slider;
using common::Toggle;  // also the rows' containers: shown and enabled

// The setup switches that hide editor items, and whether the point may be changed.
struct EditorSwitches {
    bool hidePosition = false, hideInpos = false, hideVelocity = false, hideAccel = false;
    bool hideStopper = false, hideGain = false;
    bool pointEnabled = true;
    static EditorSwitches fromSetup(int16_t point);  // the settings file as it is now
};

// The boxes the user types into.
enum class EditBox { Position, Inpos, Speed, Accel, Force, Gain, Turns, Time, StpSpeed, StpTime };

class PointEditorModel {
public:
    PointEditorModel(CmdOutState &state, const DisplayUnits &units);

    // Rows: 0 position, 1 in-position width, 2 speed, 3 acceleration, 4 stop current or push
    // force, 6 servo gain. Text2(0) and Text2(1) hold pulses, Text4 the same in user units.
    static constexpr int Rows = 7;
    std::array<common::ValueBox, Rows> Text2;
    std::array<common::ValueBox, 2> Text4;
    std::array<Slider, Rows> HScroll2;
    common::ValueBox Text6, TextTime, TxtStpSpeed, TxtStpTime;
    Toggle CheckIncre, CheckRotate, OptCWRot, OptCCWRot, CheckAccel, CheckStopper, OptionStopFwd, OptionStopRvs;
    Toggle CheckSelfControl, CheckLevel, ChkFrcHome, FrameRotate;
    Toggle PicPtPos, PicPtInp, PicPtVel, PicPtAcc, PicPtStp, PicPtStpCond, PicPtGain, FrameStopper, FrameStopDir;
    Toggle FrameSelfControl, PtSave;
    int PositionCaption = 0;  // message of Label10(0)
    int ForceCaption = 0;     // message of Label10(4)
    int StopFwdCaption = 0, StopRvsCaption = 0;
    EditorSwitches Switches;

    // The clamps (slider first, then the raw box).
    void ShowPosition(double p);
    void ShowPusherPosition(double p);
    void ShowInpos(double w);
    int32_t SliderToPosition() const;
    int32_t SliderToInpos() const;
    bool relativeRow() const;  // EditMode -1 with Relative ticked
    common::PointRanges::Stroke stroke() const;

    // Handlers.
    void HScroll2_Change(int row);
    void CheckIncre_Click();
    void CheckRotate_Click();
    void CheckStopper_Click();
    void CheckSelfControl_Click();

    // The user's actions. A commit of text that is not a number gives the box back its last
    // value and returns false.
    void edit(EditBox box, const QString &text);
    bool commit(EditBox box);
    void moveSlider(int row, int16_t value);  // the user drags a slider
    void setCheck(Toggle PointEditorModel::*check, bool on);
    void setOption(Toggle PointEditorModel::*option, bool on);  // an option button chosen

    // Fills every row from a point just read (the configuration read's last stage): the
    // current position command in a disabled position row, the other rows from the words.
    void refresh(const common::PointBlock &point, int32_t currentCommand);
    // The position row for the edit mode: the stored target (editable) or the current
    // position command (teaching; the target is then absolute).
    void showStoredTarget(int32_t target);
    void showCurrentCommand(int32_t command);

    // The save's clamps (before its question).
    void clampForSave();
    // The words of the point as shown, over the point last read; nothing with the message
    // number when a value cannot be stored.
    std::optional<common::PointBlock> composePoint(int &message) const;

    common::ValueBox &box(EditBox b);

private:
    QString scalePosition(double pulses) const;
    void setSlider(int row, int16_t value);
    void showPlaced(int row, common::PointRanges::Placed placed);
    void showTurnsRow(bool turnsAllowed);
    void presetWidth(int32_t pulses);
    void commitPosition(int row);
    void commitSliderRow(int row);
    void commitCapped(common::ValueBox &b, double cap);
    void commitStopSpeed();
    void clampSliderRow(int row, bool lock);
    void refreshRows(const common::PointBlock &point);
    void refreshOptions(int32_t mxac);
    void refreshTimes(const common::PointBlock &point);
    int32_t optionBits() const;
    int32_t wordOf(const common::ValueBox &b, int32_t (PointEditorModel::*convert)(QString &) const) const;
    int32_t velocityWord(QString &t) const;
    int32_t accelWord(QString &t) const;

    CmdOutState &s_;
    const DisplayUnits &units_;
    std::optional<int32_t> heldTarget_;  // the target word the position row stands for
    bool refreshing_ = false;
    std::array<std::optional<common::ValueBox>, 10> lastGood_;
};

}  // namespace cmdtool

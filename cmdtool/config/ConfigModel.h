#pragma once
// The command window's configuration panel without its window: the texts, lists, check
// marks and shown states of its controls, the operations that keep the window's scale and
// limits in step with it (ApplyCoordinate, ApplyStrokeLimits, ApplyTotalStroke, SetHomeSel,
// DataLimit), the fill from words read off the actuator and the words a save writes. The
// frame FrmCondition shows this state and hands it the user's actions.
//
// A box filled from a word stands for that word until the user edits it: a configuration
// saved without edits writes back the words it was read from.
#include "cmdtool/CmdOutState.h"
#include "cmdtool/config/PointEditorModel.h"
#include "common/ActuatorData.h"
#include "common/ValueBox.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace cmdtool {

using common::ListBox;

enum class ConfBox {
    Text8,
    Pitch,
    Unit,
    TextFwdLimit,
    TextRvsLimit,
    Text5,
    FwdZoneTxt,
    RvsZoneTxt,
    TxtHomeVel,
    TxtHomeAcc,
    Text3,
    TxtTurnover,
    TxtStopVel,
    CmbTurnover
};

// What the configuration read takes from the actuator besides the parameter block.
struct ConfigWords {
    common::ParamBlock params;
    int32_t modelCode = 0;   // 0x6800
    int32_t orgRetWord = 0;  // 0xFFD4B
    int32_t leadWord = 0;    // 0xFFD46
};

class ConfigModel {
public:
    ConfigModel(CmdOutState &state, PointEditorModel &editor, DisplayUnits &units);

    ListBox ComboType, ComboReso, CmbHomeSel, CmbFdbkSel, CmbTurnover;
    common::ValueBox Text8, TextFwdLimit, TextRvsLimit, Text5, FwdZoneTxt, RvsZoneTxt;
    common::ValueBox TxtHomeVel, TxtHomeAcc, Text3, TxtTurnover, TxtStopVel;
    std::array<common::ValueBox, 2> Text7;  // pitch, unit
    Toggle CheckILK, Option1, Option2, ChkPMOut, ChkBkupAlm, ChkAlmClr;
    std::array<Toggle, 3> Option3;
    Toggle Frame3, Frame4, Frmpio, CurrentLimitItems, TurnoverItems, StopVelItems;
    bool LimitRowsShown = true;     // the two limit boxes with their labels and units
    QString LblFwdLim, LblRvsLim;   // the Point Drive view's limits in display units
    QString LblHomeSel;             // the caption of the homing method list
    bool TotalStrokeShown = false;  // Text5 with its label and unit
    DisplayUnits &Units;            // what ComboReso and Text7(1) say, shared with the point editor

    // Raised before a message about a box.
    std::function<void(ConfBox)> requestFocus;

    // The panel opened from the menu: the PIO mode frame only for firmware 32 and up.
    void open();

    static void DataLimit(double &value, double a, double b);
    bool ApplyCoordinate();  // false: the pitch or resolution is 0 (message shown)
    void ApplyStrokeLimits();
    void ApplyTotalStroke();
    void SetHomeSel();
    void CmbHomeSel_Click();
    void CmbFdbkSel_Click();

    // The user's actions on the boxes. A commit of text that is not a number gives the box
    // back its last value; a lower limit not below the upper one is refused with a message.
    void edit(ConfBox box, const QString &text);
    bool commit(ConfBox box);
    void chooseHoming(int index);
    void chooseFeedback(int index);
    // A PIO mode clicked (0 Standard, 1 Air Mode1, 2 Air Mode2): the save writes its bits
    // 3..0, also where the word held a pattern no option shows.
    void choosePioMode(int mode);

    // Fills the panel and the window's members from words just read off the actuator.
    void fill(const ConfigWords &words);

    // The save: the limits and zones from the boxes, then every check. False (message 160
    // shown, the box focused) when a value cannot be written.
    bool prepareSave();
    // The block to write over the axis's own block; fpio and mpio as read just before.
    common::ParamBlock composeParams(const common::ParamBlock &axisBlock, int32_t fpio, int32_t mpio) const;
    // "W4ORGRET", the byte of 0xFFD4B as read with the chosen entry in its bits 7..6, and
    // "Z"; nothing without a chosen entry.
    std::optional<QString> turnoverCommand() const;

    common::ValueBox &box(ConfBox b);

private:
    // What the controls of the MPIO bits show: the PIO mode (0 Standard, 1 and 2 the air
    // modes), the feedback list on "Absolute", the three check marks.
    struct MpioControls {
        int pio = 0;
        bool absolute = false, pmOut = false, alarmClear = false, backupAlarm = false;
    };
    MpioControls mpioControls() const;

    QString scalePosition(double pulses) const;
    void syncUnits();
    void settingError(ConfBox focus);
    void fillType(int32_t type, const ConfigWords &words);
    void fillTypeLists(int type, const std::optional<QString> &pitch, int family);
    void fillSliderMaxima(int32_t type);
    void fillGates(const common::ParamBlock &params);
    void fillLimits(const common::ParamBlock &params);
    void fillHoming(const common::ParamBlock &params, int32_t orgRetWord);
    void mirrorLimits();
    void refuse(ConfBox b);
    bool checkNumber(ConfBox b) const;
    int32_t pulsesOf(const common::ValueBox &b) const;

    CmdOutState &s_;
    PointEditorModel &editor_;
    std::optional<common::ValueBox> lastGood_[14];
    bool rangeOk_ = true;  // false when the last type read had no table entry
    // As the last read left them: a save writes a bit only where its control was changed.
    MpioControls mpioAsRead_;
    bool pioChosen_ = false;  // a PIO mode clicked since the last read
    int32_t orgRetWord_ = 0;  // 0xFFD4B
};

}  // namespace cmdtool

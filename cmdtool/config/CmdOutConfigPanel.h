#pragma once
// The controls of the configuration panel FrmCondition: the display scale (kind,
// display resolution, motor resolution, pitch, unit), the coordinate system, the homing
// profile, the zone boundaries, the *ILK configuration and the PIO mode.
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace platform {
class CommitBox;
}

namespace cmdtool {

struct ConfigPanelControls {
    QGroupBox *FrmCondition = nullptr;
    QLabel *LblType = nullptr;
    QComboBox *ComboType = nullptr;  // Linear, Rotary, Any Type
    QLabel *LblReso = nullptr;
    QComboBox *ComboReso = nullptr;  // display resolution "1", "0.1", "0.01", "0.001"
    std::array<QLabel *, 6> Label22 {};
    platform::CommitBox *Text8 = nullptr;           // pulses per motor revolution
    std::array<platform::CommitBox *, 2> Text7 {};  // pitch, unit text
    std::array<QPushButton *, 2> CmdConf {};        // Save, Close
    QCheckBox *ChkAlmClr = nullptr;
    QLabel *LblStopVel = nullptr;
    platform::CommitBox *TxtStopVel = nullptr;
    QLabel *LblUnit13 = nullptr;
    QLabel *LblStopVelSec = nullptr;  // "/sec" after LblUnit13

    QGroupBox *FrmCoord = nullptr;
    QLabel *LblFdbkSel = nullptr;
    QComboBox *CmbFdbkSel = nullptr;  // Incremental, Absolute
    QLabel *LblFwdLimit = nullptr;
    platform::CommitBox *TextFwdLimit = nullptr;
    QLabel *LblUnit7 = nullptr;
    QLabel *Label29 = nullptr;  // total stroke of the pusher family, in the place of the limit
    platform::CommitBox *Text5 = nullptr;
    QLabel *LblUnit4 = nullptr;
    QLabel *LblHomeSel = nullptr;
    QComboBox *CmbHomeSel = nullptr;
    QLabel *LblRvsLimit = nullptr;
    platform::CommitBox *TextRvsLimit = nullptr;
    QLabel *LblUnit8 = nullptr;
    QCheckBox *ChkPMOut = nullptr;
    QCheckBox *ChkBkupAlm = nullptr;

    QGroupBox *Frame3 = nullptr;  // homing profile
    QLabel *Label8 = nullptr;
    platform::CommitBox *TxtHomeVel = nullptr;
    QLabel *LblUnit12 = nullptr;
    QLabel *LblHomeVelSec = nullptr;  // "/sec" after LblUnit12
    QLabel *Label9 = nullptr;
    platform::CommitBox *TxtHomeAcc = nullptr;
    QLabel *LblHAccUnit = nullptr;
    QLabel *LblODPW = nullptr;
    platform::CommitBox *Text3 = nullptr;
    QLabel *Label5 = nullptr;  // "%" after the homing current limit
    QLabel *LblTurnover = nullptr;
    platform::CommitBox *TxtTurnover = nullptr;
    QComboBox *CmbTurnover = nullptr;  // in the place of TxtTurnover
    QLabel *LblUnitTov = nullptr;

    QGroupBox *Frame10 = nullptr;  // zone boundaries
    QLabel *Label31 = nullptr;
    platform::CommitBox *FwdZoneTxt = nullptr;
    QLabel *LblUnit5 = nullptr;
    QLabel *Label33 = nullptr;
    platform::CommitBox *RvsZoneTxt = nullptr;
    QLabel *LblUnit6 = nullptr;

    QGroupBox *Frame4 = nullptr;  // *ILK configuration
    QCheckBox *CheckILK = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QGroupBox *Frmpio = nullptr;
    std::array<QRadioButton *, 3> Option3 {};
};

void buildConfigPanel(ConfigPanelControls &c, QWidget *client);

}  // namespace cmdtool

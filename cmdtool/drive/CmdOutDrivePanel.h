#pragma once
// The controls of the Point Drive panel: the servo, alarm-clear and homing buttons in
// Frame1, and in FrmMove the point buttons, the automatic sequence, the jog buttons, the
// command slider, the position monitors, the trace state and the button to the point
// data editor.
#include "platform/widgets/ChangeLabel.h"

#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace cmdtool {

struct DrivePanelControls {
    QGroupBox *Frame1 = nullptr;
    std::array<QFrame *, 2> Shape1 {};  // RUN lamp around the servo ON (0) and OFF (1) buttons
    std::array<QPushButton *, 2> CmdSoff {};
    QPushButton *CmdOrigin = nullptr;
    QPushButton *CmdReset03 = nullptr;

    QGroupBox *FrmMove = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *LblTrace = nullptr;
    QGroupBox *FrmP3 = nullptr;
    std::array<QLabel *, 16> PointMove {};  // labels used as buttons " 0".." F"
    QLabel *Label1 = nullptr;
    QComboBox *CmbP3 = nullptr;  // editable: the sequence text and its presets
    QPushButton *RunCommand = nullptr;
    std::array<QLabel *, 2> Label12 {};
    std::array<QRadioButton *, 3> BAI1 {};  // *1, *10, *100
    std::array<QPushButton *, 2> CmdsmlSlide {};
    QWidget *Picture1 = nullptr;
    QPushButton *SlideTable = nullptr;  // marker of the actual position
    QGroupBox *FrmSlide = nullptr;
    std::array<QPushButton *, 2> CmdLgSlide {};
    QPushButton *CmdTop = nullptr;  // the thumb
    QLabel *LblRvsEnd = nullptr;
    QLabel *LblFwdEnd = nullptr;
    QLabel *LblUnit0 = nullptr;
    QLabel *LblUnit1 = nullptr;
    QLabel *LblFwdLim = nullptr;  // the stroke limits in display units
    QLabel *LblRvsLim = nullptr;
    QGroupBox *Frame2 = nullptr;  // response monitor
    platform::ChangeLabel *LblAbs0 = nullptr;
    QLabel *LblAbs1 = nullptr;
    QGroupBox *FrmCmd = nullptr;  // command monitor
    platform::ChangeLabel *LblCmd0 = nullptr;
    QLabel *LblCmd1 = nullptr;
    std::array<QLabel *, 2> LblUnit3 {};
    QPushButton *ToPtSave = nullptr;
};

void buildDrivePanel(DrivePanelControls &c, QWidget *client);

}  // namespace cmdtool

#pragma once
// The controls of the point data editor: the point list in Frame9, and in FrmDataSet
// the value rows (caption, box, unit, slider), the option check boxes with the pusher
// frame, the delay and push-end rows, and the Save and Close buttons.
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace platform {
class CommitBox;
}

namespace cmdtool {

struct EditorPanelControls {
    QGroupBox *Frame9 = nullptr;
    QComboBox *cmbptload = nullptr;  // the points 0..F
    QGroupBox *FrmDataSet = nullptr;
    std::array<QLabel *, 10> Label10 {};
    // Raw values: 0 position and 1 in-position width in pulses (hidden), 2 speed,
    // 3 acceleration, 4 stop current, 6 servo gain; element 5 is not used.
    std::array<platform::CommitBox *, 7> Text2 {};
    std::array<platform::CommitBox *, 2> Text4 {};  // position and width in display units
    std::array<QScrollBar *, 7> HScroll2 {};        // element 5 is not used
    platform::CommitBox *Text6 = nullptr;           // whole turns
    QLabel *Label19 = nullptr;
    QLabel *LblUnit9 = nullptr;
    QLabel *LblUnit10 = nullptr;
    QLabel *LblUnit11 = nullptr;
    QLabel *LblAcclUnit = nullptr;
    QLabel *LblStpSpdUnit = nullptr;
    QLabel *Label3 = nullptr;          // "/sec" after the speed's unit
    QLabel *Label20 = nullptr;         // "/sec" after the push-end speed's unit
    QLabel *LblStpTimeUnit = nullptr;  // "sec" after the push-end time
    QLabel *Label7 = nullptr;          // "%" after the stop current or push force
    QLabel *LabelUnitTime = nullptr;   // "sec" after the delay
    platform::CommitBox *TextTime = nullptr;
    platform::CommitBox *TxtStpSpeed = nullptr;
    platform::CommitBox *TxtStpTime = nullptr;
    QCheckBox *CheckIncre = nullptr;
    QCheckBox *CheckRotate = nullptr;
    QCheckBox *CheckAccel = nullptr;
    QCheckBox *CheckStopper = nullptr;
    QCheckBox *CheckSelfControl = nullptr;
    QCheckBox *CheckLevel = nullptr;
    QCheckBox *ChkFrcHome = nullptr;
    QGroupBox *FrameStopper = nullptr;
    QGroupBox *FrameStopDir = nullptr;
    QRadioButton *OptionStopFwd = nullptr;
    QRadioButton *OptionStopRvs = nullptr;
    QPushButton *PtSave = nullptr;
    QPushButton *cmdback = nullptr;
};

void buildEditorPanel(EditorPanelControls &c, QWidget *client);

}  // namespace cmdtool

#pragma once
// The point dialog: edits one point in user units, a box and a slider per value, the option
// boxes of MXAC and SMOD, the point list, Save and Close. Its state and routines live in
// PosEditModel; this window shows that state, hands it the user's actions and shows it again.
#include "editor/dialogs/PosEditModel.h"
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/Forms.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class CommitBox;
class HScrollBar;
}  // namespace platform

namespace editor {

class FormPosEdit : public platform::FormDialog {
    Q_OBJECT
public:
    explicit FormPosEdit(QWidget *parent = nullptr);

    // Fills the dialog from point n of the editor's data set.
    void ReadPointData(int16_t n);
    // Checks, asks and stores the shown point as point n of the editor's data set.
    void WritePointData(int16_t n);
    // The point last read; kept after the dialog has been closed.
    static int16_t PointNum() { return posEditModel().PointNum(); }

    QLabel *LblPoint = nullptr;
    QComboBox *CmbPoint = nullptr;
    QPushButton *CommandOK = nullptr, *CommandCancel = nullptr;
    std::array<QLabel *, 10> Label10 {};
    std::array<platform::CommitBox *, PosEditModel::Rows> Text2 {};  // index 5 unused
    std::array<platform::CommitBox *, 2> Text4 {};
    std::array<platform::HScrollBar *, PosEditModel::Rows> HScroll2 {};  // index 5 unused
    std::array<QLabel *, 5> LblDummy {};
    QLabel *LblUnit9 = nullptr, *LblUnit10 = nullptr, *LblUnit11 = nullptr, *Label3 = nullptr, *LblAcclUnit = nullptr,
           *Label7 = nullptr;
    QLineEdit *Text6 = nullptr;
    QLabel *Label19 = nullptr;
    QCheckBox *CheckAccel = nullptr, *CheckIncre = nullptr, *CheckRotate = nullptr, *ChkFrcHome = nullptr;
    QGroupBox *FrameRotate = nullptr;
    QRadioButton *OptCWRot = nullptr, *OptCCWRot = nullptr;
    QGroupBox *FrameStopper = nullptr, *FrameStopDir = nullptr;
    QCheckBox *CheckStopper = nullptr;
    QRadioButton *OptionStopFwd = nullptr, *OptionStopRvs = nullptr;
    QGroupBox *FrameSelfControl = nullptr;
    QCheckBox *CheckSelfControl = nullptr, *CheckLevel = nullptr;
    platform::CommitBox *TextTime = nullptr;
    QLabel *LabelUnitTime = nullptr;
    QFrame *PicPtStpCond = nullptr;
    platform::CommitBox *TxtStpSpeed = nullptr, *TxtStpTime = nullptr;
    QLabel *LblStpSpdUnit = nullptr, *Label20 = nullptr, *LblStpTimeUnit = nullptr;

public slots:
    void CheckIncre_Click();
    void CheckRotate_Click();
    void CheckStopper_Click();
    void CheckSelfControl_Click();
    void HScroll2_Change(int index);
    void CmbPoint_Click();
    void CommandOK_Click();
    void CommandCancel_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void buildPointRow();
    void buildValueRows();
    void buildOptions();
    void buildStopper();
    void buildSelfControl();
    void buildPushEnd();
    void applyFonts();
    void applyCaptions();
    void connectBoxes();
    void connectSliders();
    void connectChoices();
    void refresh();
    void refreshBoxes();
    void refreshRows();
    void refreshChoices();
    QLineEdit *boxOf(PosBox box) const;
    // Runs a handler of the state; a failed conversion is reported and the dialog keeps
    // its data. The controls show the state again afterwards.
    void guarded(const std::function<void()> &handler);
    // The box a refusal names gets the focus, its text selected.
    void focusRefusedBox(QLineEdit *box);

    QLineEdit *refusedBox_ = nullptr;
};

// The program's point dialog: loaded hidden on first use and again after a Close.
platform::FormInstance<FormPosEdit> &formPosEdit();

}  // namespace editor

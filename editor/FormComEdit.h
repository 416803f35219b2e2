#pragma once
// The parameter dialog: edits the system parameters in user units. Its state, routines and
// the unit settings live in ComParamModel for the whole run; this window shows that state,
// hands it the user's actions and shows it again.
#include "editor/ComParamModel.h"
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/Forms.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class CommitBox;
}

namespace editor {

class FormComEdit : public platform::FormDialog {
    Q_OBJECT
public:
    explicit FormComEdit(QWidget *parent = nullptr);

    // Interprets the loaded data set and shows the result (the window stays hidden).
    void ReadComParam();
    void SetupLead();
    void SetHomeSel();

    QGroupBox *FrmCondition, *FrmCoord, *Frame3, *Frame10, *Frame4, *Frmpio;
    QLabel *LblType, *LblReso;
    QComboBox *ComboType, *ComboReso;
    std::array<QLabel *, 6> Label22;
    QLineEdit *Text8;
    std::array<QLineEdit *, 2> Text7;  // 0 pitch, 1 unit
    QPushButton *CmdConf, *CmdCancel;
    QLabel *LblFdbkSel, *LblHomeSel;
    QComboBox *CmbFdbkSel, *CmbHomeSel;
    QLabel *Label29, *LblUnit4, *LblFwdLimit, *LblUnit7, *LblRvsLimit, *LblUnit8;
    platform::CommitBox *Text5, *TextFwdLimit, *TextRvsLimit;
    QCheckBox *ChkPMOut, *ChkBkupAlm, *ChkAlmClr;
    QLabel *Label8, *LblUnit12, *Label15, *Label9, *LblHAccUnit, *LblODPW, *Label5;
    QLabel *LblTurnover, *LblUnitTov;
    QLineEdit *TxtHomeVel, *TxtHomeAcc, *Text3, *TxtTurnover;
    QLabel *Label31, *LblUnit5, *Label33, *LblUnit6;
    platform::CommitBox *FwdZoneTxt, *RvsZoneTxt;
    QLabel *LblStopVel, *LblUnit13, *Label21;
    QLineEdit *TxtStopVel;
    QCheckBox *CheckILK;
    QRadioButton *Option1, *Option2;
    std::array<QRadioButton *, 3> Option3;

public slots:
    void ComboType_Click();
    void CmbFdbkSel_Click();
    void CmbHomeSel_Click();
    void CmdConf_Click();
    void CmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void buildSettings();
    void buildCoordinateFrame();
    void buildHomingFrame();
    void buildZoneFrame();
    void buildOptionFrames();
    void connectBoxes();
    void connectChoices();
    void applyFonts();
    void applyCaptions();
    void refresh();
    void refreshBoxes();
    void refreshLists();
    void refreshChoices();
    void refreshRows();
    QLineEdit *boxOf(ComBox box) const;
    // Runs a handler; a failed conversion is reported and the dialog keeps its data.
    void guarded(const std::function<void()> &handler);
};

// The program's parameter dialog: loaded hidden on first use and again after a Close.
platform::FormInstance<FormComEdit> &formComEdit();

}  // namespace editor

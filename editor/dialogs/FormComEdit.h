#pragma once
// The parameter dialog: edits the system parameters in user units. Its state, routines and
// the unit settings live in ComParamModel for the whole run; this window shows that state,
// hands it the user's actions and shows it again.
#include "editor/dialogs/ComParamModel.h"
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

    QGroupBox *FrmCondition = nullptr, *FrmCoord = nullptr, *Frame3 = nullptr, *Frame10 = nullptr, *Frame4 = nullptr,
              *Frmpio = nullptr;
    QLabel *LblType = nullptr, *LblReso = nullptr;
    QComboBox *ComboType = nullptr, *ComboReso = nullptr;
    std::array<QLabel *, 6> Label22 {};
    QLineEdit *Text8 = nullptr;
    std::array<QLineEdit *, 2> Text7 {};  // 0 pitch, 1 unit
    QPushButton *CmdConf = nullptr, *CmdCancel = nullptr;
    QLabel *LblFdbkSel = nullptr, *LblHomeSel = nullptr;
    QComboBox *CmbFdbkSel = nullptr, *CmbHomeSel = nullptr;
    QLabel *Label29 = nullptr, *LblUnit4 = nullptr, *LblFwdLimit = nullptr, *LblUnit7 = nullptr, *LblRvsLimit = nullptr,
           *LblUnit8 = nullptr;
    platform::CommitBox *Text5 = nullptr, *TextFwdLimit = nullptr, *TextRvsLimit = nullptr;
    QCheckBox *ChkPMOut = nullptr, *ChkBkupAlm = nullptr, *ChkAlmClr = nullptr;
    QLabel *Label8 = nullptr, *LblUnit12 = nullptr, *Label15 = nullptr, *Label9 = nullptr, *LblHAccUnit = nullptr,
           *LblODPW = nullptr, *Label5 = nullptr;
    QLabel *LblTurnover = nullptr, *LblUnitTov = nullptr;
    QLineEdit *TxtHomeVel = nullptr, *TxtHomeAcc = nullptr, *Text3 = nullptr, *TxtTurnover = nullptr;
    QLabel *Label31 = nullptr, *LblUnit5 = nullptr, *Label33 = nullptr, *LblUnit6 = nullptr;
    platform::CommitBox *FwdZoneTxt = nullptr, *RvsZoneTxt = nullptr;
    QLabel *LblStopVel = nullptr, *LblUnit13 = nullptr, *Label21 = nullptr;
    QLineEdit *TxtStopVel = nullptr;
    QCheckBox *CheckILK = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    std::array<QRadioButton *, 3> Option3 {};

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

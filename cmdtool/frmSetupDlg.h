#pragma once
// The setup dialog: the command tool's switches in section Config of zelqo.ini (hidden
// items and protected points of the point editor, hidden point buttons, axes that move
// together, disabled menus). The other windows ask the four readers, which read the file
// afresh each time and need no loaded dialog.
#include "common/CIniFileAcc.h"
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/Forms.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace cmdtool {

class frmSetupDlg : public platform::FormDialog {
    Q_OBJECT
public:
    explicit frmSetupDlg(QWidget *parent = nullptr);

    // True when key strKey of Config reads exactly "1" (blanks around the value dropped).
    static bool GetINIValue(const QString &strKey);
    // False when point PtNum may not be changed (DISPOINTn is "1").
    static bool GetPointEnable(int16_t PtNum);
    // False when point button PtNum is hidden (DISEXEPOINTn is "1").
    static bool GetExePointEnable(int16_t PtNum);
    // True when Axis moves together with the current axis (SYNCAXISn is "1").
    static bool IsSyncAxis(int32_t Axis);

    QGroupBox *FrmPoint;
    std::array<QCheckBox *, 7> ChkPoint;
    QGroupBox *FrmPtMask;
    QGroupBox *FrmExecute;
    std::array<QCheckBox *, 32> ChkMaskPt;  // 0..15 protected points, 16..31 hidden buttons
    QGroupBox *FrmSync;
    std::array<QCheckBox *, 16> ChkSyncAx;
    QGroupBox *FrmMenu;
    std::array<QCheckBox *, 2> ChkMenu;
    QPushButton *CmdDefault;
    QPushButton *OKButton;

public slots:
    void CmdDefault_Click();
    void OKButton_Click();

protected:
    // The close box unloads the dialog without writing.
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void placeDigitBoxes();
    // Every key with its check box, in the order they are read and written.
    std::vector<std::pair<QString, QCheckBox *>> keyedBoxes() const;

    std::unique_ptr<common::CIniFileAcc> ini_;
};

// Shows each point button of a loaded command window as the settings file says.
void ShowPointButtonsFromFile();

// The setup dialog: constructed (loaded hidden) at its first use.
platform::FormInstance<frmSetupDlg> &setupDialog();

}  // namespace cmdtool

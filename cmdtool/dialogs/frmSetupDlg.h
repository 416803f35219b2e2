#pragma once
// The setup dialog: edits the command tool's switches (SetupSwitches.h) in section Config
// of zelqo.ini.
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

    QGroupBox *FrmPoint = nullptr;
    std::array<QCheckBox *, 7> ChkPoint {};
    QGroupBox *FrmPtMask = nullptr;
    QGroupBox *FrmExecute = nullptr;
    std::array<QCheckBox *, 32> ChkMaskPt {};  // 0..15 protected points, 16..31 hidden buttons
    QGroupBox *FrmSync = nullptr;
    std::array<QCheckBox *, 16> ChkSyncAx {};
    QGroupBox *FrmMenu = nullptr;
    std::array<QCheckBox *, 2> ChkMenu {};
    QPushButton *CmdDefault = nullptr;
    QPushButton *OKButton = nullptr;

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

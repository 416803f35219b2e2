#pragma once
// The command window: the command tool's main window, where the port dialog hands over
// after a successful opening. It owns its state record (CmdOutState) and carries the
// controls of its panels, each panel's controls declared and built in a file of its own
// (CmdOut*Panel.h); the views that combine the panels are tabled in CmdOutViews.
#include "cmdtool/CmdOutState.h"
#include "cmdtool/CmdOutViews.h"
#include "cmdtool/CommandWindowLink.h"
#include "cmdtool/config/CmdConfig.h"
#include "cmdtool/config/CmdConfigView.h"
#include "cmdtool/config/CmdOutConfigPanel.h"
#include "cmdtool/config/CmdOutEditorPanel.h"
#include "cmdtool/drive/CmdOutDrive.h"
#include "cmdtool/drive/CmdOutDrivePanel.h"
#include "cmdtool/drive/CmdOutMonitorPanel.h"
#include "cmdtool/transfer/CmdOutTransferPanel.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/Forms.h"

#include <QMainWindow>

#include <cstdint>

class QAction;
class QMenu;
class QTimer;

namespace platform {
class ActivationTracker;
}

namespace cmdtool {

class FormComSel;

class CmdOut : public QMainWindow,
               public DrivePanelControls,
               public MonitorPanelControls,
               public EditorPanelControls,
               public ConfigPanelControls,
               public TransferPanelControls,
               public CommandWindowLink,
               public DriveWindow,
               public ConfigViewWindow {
    Q_OBJECT
public:
    explicit CmdOut(QWidget *parent = nullptr);

    // What the window keeps about its work on the current axis.
    CmdOutState state;

    QWidget *client = nullptr;  // the client area, 8910 x 6390 twips
    QTimer *Timer2 = nullptr;   // the poll timer: 200 ms, stopped at design
    QGroupBox *FrmAxis = nullptr;
    platform::DropDownList *ComboAxis = nullptr;  // the answering axes

    // Menus.
    QAction *UDFile = nullptr;
    QAction *Condition = nullptr;
    QAction *TRACE = nullptr;
    QAction *mnuOption = nullptr;
    QMenu *HelpRead = nullptr;
    QAction *HelpText = nullptr;
    QAction *VersionInfo = nullptr;
    QAction *End_end = nullptr;

    // The Point Drive panel and the monitors at work; the poll timer's tick runs it.
    CmdOutDrive *Drive = nullptr;

    // Sets the window up for a new connection.
    void CmdOut_Init();
    // The port dialog's hand-over after a successful opening to the answering axes: fills
    // the lists, sets the window up, shows it in the dialog's place and reads the chosen
    // point; the poll timer starts only after a successful read (false: reported, the port
    // dialog is back).
    bool TakeOver(const QStringList &axes, FormComSel &portDialog);
    // The point data editor and the configuration panel over this window's state, and
    // their window side.
    CmdConfig Config {state};
    CmdConfigView *ConfigView = nullptr;

    // Shows a command position in the command monitor and places the thumb there.
    void PcmdMonit(double &v);
    // Reads the point chosen in cmbptload from CurrentAxis into PointBlock, then the
    // axis's configuration. Nothing to do without an axis. A failed read reports its code
    // and returns false.
    bool PointRead() override;
    // Loads the editor's position row for EditMode (the stored target or the current
    // position command).
    void LoadEditPosition() override;
    // Stops a running automatic point sequence: AutoRunState 0, RunCommand "Start".
    void StopAutoSequence() override;
    // Starts the poll timer unless it runs.
    void StartTimer2() override;

    // CommandWindowLink.
    void stopTimer() override;
    void stopAutoSequence() override;
    void showFrames(const QString &received, const QString &transmitted) override;
    void backToDriveView() override;
    void showPointButton(int point, bool shown) override;

    // Views.
    void ShowView(CmdOutView view) override;
    // Back to the Point Drive view from a panel; the poll timer runs again.
    void ShowDriveView() override;

    // Conversions over the window's scale, its display resolution (ComboReso) and unit
    // text (Text7(1)); failures raise platform::RuntimeError to the caller.
    QString ScalePosition(const double &pulses) const;
    int32_t UnScalePosition(QString &text) const;
    QString ScaleVelocity(const double &speed) const;
    int32_t UnScaleVelocity(QString &text) const;
    QString ScaleAccell(const double &accel);  // also sets LblAcclUnit and LblHAccUnit
    int32_t UnScaleAccell(QString &text) const;
    void LeedStroke(const double &lead, const double &lowerEnd, const double &upperEnd);

    // Window events.
    void Form_Activate();
    void Form_Deactivate();
    void Form_Resize();
    // UnloadMode 1: the program unloads the window itself.
    void Form_QueryUnload(int16_t &Cancel, int16_t UnloadMode);
    void ComboAxis_DropDown();
    void ComboAxis_Click();
    void ChooseAxis();
    void FrmMove_MouseMove();
    void LblAbs0_Change() override;
    void LblCmd0_Change() override;
    void Timer2_Timer();

    // Menus.
    void TRACE_Click();
    void HelpRead_Click();
    void HelpText_Click();
    void VersionInfo_Click();
    void mnuOption_Click();
    void END_END_Click();

    // The file transfer panel (CmdOutTransfer.cpp).
    void UDFile_Click();
    void OptUpDown_Click(int index);
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_Click();
    void File1_Click();
    void Text1_Change();
    void FileRdWrite_Click();
    void LoadStop_Click();
    // After a Start that downloaded to the current axis: reads that axis again, so that
    // the point editor and the configuration panel show what it now holds.
    void ReadCurrentAxisAgain();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    // What the drive panel and the configuration views work on.
    DriveParts driveParts();
    ConfigViewParts configViewParts();
    void connectEvents();
    void connectTransferEvents();
    // The steps of CmdOut_Init.
    void initDataFolder();
    void initFonts();
    void initCaptions();
    void initSlider();
    void initPanelStates();
    void initPresets();
    void initTransferDefaults();
    void initDriveView();
    void initEditorDefaults();
    void initCoordinates();
    void initUnitLabels();
    void initPointButtons();

    platform::ActivationTracker *activation_ = nullptr;
    struct ShownFrames {
        QString received, transmitted;  // the texts Label2 and Label6 were given last
    };
    ShownFrames shownFrames_;
    bool nameFromList_ = false;  // Text1 is being set to a name taken from File1
    bool versionShowing_ = false;
};

// The command window: constructed hidden at its first use.
platform::FormInstance<CmdOut> &cmdOut();
// The command window when it is loaded, else null (never constructs it).
CmdOut *loadedCmdOut();

}  // namespace cmdtool

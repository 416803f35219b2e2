#pragma once
// The window side of the point data editor (FrmDataSet) and the configuration panel
// (FrmCondition): hands the user's actions on their controls to the editor and panel
// state (PointEditorModel, ConfigModel, CmdConfig) and shows that state in the controls. The
// controls themselves are the command window's (CmdOutEditorPanel, CmdOutConfigPanel);
// this adds the two endless-rotation direction buttons.
#include "cmdtool/CmdOutViews.h"
#include "cmdtool/config/CmdOutConfigPanel.h"
#include "cmdtool/config/CmdOutEditorPanel.h"

#include <QObject>

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

namespace cmdtool {

struct CmdConfig;
struct CmdOutState;

// What the editor and the panel ask of the command window: its views, a stop of the
// automatic sequence and the monitors shown again in the scale in force.
class ConfigViewWindow {
public:
    virtual ~ConfigViewWindow() = default;
    virtual void StopAutoSequence() = 0;
    virtual void ShowView(CmdOutView view) = 0;
    // Back to the Point Drive view; the poll timer runs again.
    virtual void ShowDriveView() = 0;
    virtual void LblAbs0_Change() = 0;
    virtual void LblCmd0_Change() = 0;
};

// The parts of the command window that the editor and the panel work on. The controls are
// made once, with the window, before the view: their pointers stay true.
struct ConfigViewParts : EditorPanelControls, ConfigPanelControls {
    QWidget *window;                // its unit labels follow the unit box
    QGroupBox *Frame1;              // the Point Drive panel's servo buttons
    QPushButton *ToPtSave;          // the Point Drive panel's way to the editor
    QLabel *LblFwdLim, *LblRvsLim;  // the Point Drive panel's stroke limits
    QTimer *Timer2;                 // the poll timer
    QAction *Condition;             // the menu command of the panel
    CmdOutState &state;
    CmdConfig &Config;
    ConfigViewWindow &actions;
};

class CmdConfigView : public QObject {
    Q_OBJECT
public:
    explicit CmdConfigView(const ConfigViewParts &parts);

    QRadioButton *OptCWRot = nullptr;
    QRadioButton *OptCCWRot = nullptr;

    // Shows the editor and panel state in the controls (no handler runs).
    void showAll();

    // Handlers.
    void cmbptload_Click();
    // Asks the sequencer to open the editor on the point of the last point move.
    void ToPtSave_Click();
    void PtSave_Click();
    void cmdback_Click();
    void Condition_Click();
    void CmdConf_Click(int index);

private:
    void connectEditor();
    void connectPanel();
    void showEditor();
    void showPanel();
    void showUnits();
    // Runs a handler; a runtime error is reported, never passed to the event loop.
    void run(const std::function<void()> &handler);

    ConfigViewParts w_;
};

}  // namespace cmdtool

#pragma once
// The window side of the point data editor (FrmDataSet) and the configuration panel
// (FrmCondition): hands the user's actions on their controls to the editor and panel
// state (PointEditor, ConfigPanel, CmdConfig) and shows that state in the controls. The
// controls themselves are the command window's (CmdOutEditorPanel, CmdOutConfigPanel);
// this adds the two endless-rotation direction buttons.
#include <QObject>
#include <functional>

class QRadioButton;
class QWidget;

namespace cmdtool {

class CmdOut;

class CmdConfigView : public QObject {
    Q_OBJECT
public:
    explicit CmdConfigView(CmdOut &window);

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

    CmdOut &w_;
};

}  // namespace cmdtool

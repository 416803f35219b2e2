#pragma once
// The port dialog: which COM port the bus hangs on, or "Offline". Its OK prepares the main
// window, opens the bus, lists the axes that answered and hands over to the main window.
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/Forms.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace editor {

class FormMain;

class FormComSel : public platform::FormDialog {
    Q_OBJECT
public:
    explicit FormComSel(QWidget *parent = nullptr);

    QLabel *LblMsg;
    QComboBox *CmbPort;
    QPushButton *cmdOKbtn;
    QProgressBar *ProgressBar1;

    // True while the bus is being opened: the dialog then takes no input.
    bool opening() const { return opening_; }

public slots:
    void cmdOKbtn_Click();

protected:
    // The close box before OK ends the program; while the bus opens it does nothing.
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    bool prepareMainWindow(FormMain &main);
    void choosePort();
    void goOffline(FormMain &main);
    void openBus(FormMain &main);
    void setLocked(bool locked);

    bool opening_ = false;
};

// The program's port dialog: loaded hidden on first use.
platform::FormInstance<FormComSel> &formComSel();

// What the splash window opens when its time is up.
void ShowPortDialog();

}  // namespace editor

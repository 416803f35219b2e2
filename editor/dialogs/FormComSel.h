#pragma once
// The port dialog: which COM port the bus hangs on, or "Offline". Its OK prepares the main
// window, opens the bus, lists the axes that answered and hands over to the main window.
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/Forms.h"

#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace editor {

// The main window as the port dialog drives it: the main window implements it.
class PortDialogMainWindow {
public:
    // Hexadecimal notation, both grids set up afresh and the default data set shown again.
    // False when default.eep could not be read (the program is then ending).
    virtual bool prepareForPort() = 0;
    virtual QWidget *asWindow() = 0;
    virtual QComboBox *axisList() = 0;
    // The Transfer menu with its toolbar buttons, and the axis list with its label.
    virtual void enableTransferCommands(bool enabled) = 0;
    virtual void showAxisChooser(bool shown) = 0;
    // Unloads the main window (its unload handler runs first).
    virtual void unloadMainWindow() = 0;

protected:
    ~PortDialogMainWindow() = default;
};

// How the port dialog finds the main window while it is loaded (nullptr when it is not);
// the main window makes itself known when it loads.
void setPortDialogMainWindow(std::function<PortDialogMainWindow *()> mainWindow);

class FormComSel : public platform::FormDialog {
    Q_OBJECT
public:
    explicit FormComSel(QWidget *parent = nullptr);

    QLabel *LblMsg = nullptr;
    QComboBox *CmbPort = nullptr;
    QPushButton *cmdOKbtn = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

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
    void choosePort();
    void goOffline(PortDialogMainWindow &main);
    void openBus(PortDialogMainWindow &main);
    void setLocked(bool locked);

    bool opening_ = false;
};

// The program's port dialog: loaded hidden on first use.
platform::FormInstance<FormComSel> &formComSel();

// What the splash window opens when its time is up.
void ShowPortDialog();

}  // namespace editor

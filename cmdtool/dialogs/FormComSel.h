#pragma once
// The command tool's port dialog: the user picks the port, the dialog opens the bus,
// fills the command window's axis and point lists and hands over to it. A failed opening
// is reported and the dialog starts over; Stop (or the close box) asks to end the program.
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/Forms.h"

#include <QStringList>

#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace cmdtool {

class FormComSel : public platform::FormDialog {
    Q_OBJECT
public:
    explicit FormComSel(QWidget *parent = nullptr);

    QGroupBox *FraSelect = nullptr;  // the port view
    QLabel *Label3 = nullptr;
    QComboBox *CmbPort = nullptr;  // "COM1".."COM9", a list without typing
    QPushButton *cmdOKbtn = nullptr;
    QPushButton *cmdCANbtn = nullptr;
    QFrame *Frame1 = nullptr;  // the search view
    std::array<QLabel *, 2> LblMsg {};
    QProgressBar *ProgressBar1 = nullptr;

    // True while the bus is being opened: the dialog then takes no input.
    bool opening() const { return opening_; }

    // The hand-over to the command window after a successful opening (registered by the
    // start routine): true when the window has read its first point.
    static void setHandOver(std::function<bool(const QStringList &axes, FormComSel &dialog)> action);

public slots:
    void cmdOKbtn_Click();
    void cmdCANbtn_Click();

protected:
    // The close box is Stop; while the bus opens it does nothing.
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void showSearchView(bool search);
    void openingFailed();
    bool handOver(const QStringList &axes);

    bool opening_ = false;
};

// The port dialog: constructed (in its initial state) at its first use.
platform::FormInstance<FormComSel> &formComSel();

}  // namespace cmdtool

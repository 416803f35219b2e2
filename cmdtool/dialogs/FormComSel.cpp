/*
 * Builds the port dialog at fixed twip positions, fills the port list with COM1 to COM9 and shows
 * the port view. OK switches to the search view, stores the chosen port name in the shared program
 * state, opens the bus and scans it with the progress bar, then asks which axes answered. With no
 * answering axis, the failure path reports it, closes the bus and resets the dialog unless the
 * program is ending. Otherwise the connection is marked opened and the registered hand-over action
 * gets the axis names. Stop and the close box both request program exit; the close box only does
 * so when no opening is running.
 */
#include "cmdtool/dialogs/FormComSel.h"

#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/KvrWrapper.h"
#include "cmdtool/MainModule.h"
#include "common/buslib/BusOpening.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/core/HandlerGuard.h"
#include "platform/core/MsgBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace cmdtool {

namespace {

// The same count builds the port list and bounds the index the OK handler accepts.
constexpr int kPortCount = 9;

using MainModule::text;
using platform::make;

}  // namespace

// Function-local static, so the one instance is created on the first call and shared by every
// later caller.
platform::FormInstance<FormComSel> &formComSel()
{
    static platform::FormInstance<FormComSel> instance;
    return instance;
}

FormComSel::FormComSel(QWidget *parent)
    : platform::FormDialog(parent), FraSelect(make<QGroupBox>(this, 240, 120, 3255, 2175)),
      Label3(make<QLabel>(FraSelect, 360, 480, 2745, 1035)), CmbPort(make<QComboBox>(FraSelect, 960, 1560, 1215, 360)),
      cmdOKbtn(make<QPushButton>(this, 480, 2520, 1215, 495)),
      cmdCANbtn(make<QPushButton>(this, 2040, 2520, 1215, 495)),
      Frame1(make<QFrame>(this, 0, 0, 3735, 3285)), LblMsg {make<QLabel>(Frame1, 720, 360, 2115, 615),
                                                            make<QLabel>(Frame1, 660, 1020, 2115, 615)},
      ProgressBar1(make<QProgressBar>(Frame1, 240, 1920, 3255, 255))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::twipsToPixels(3795), platform::twipsToPixels(3360));
    Label3->setWordWrap(true);
    for (QLabel *label : LblMsg)
        label->setWordWrap(true);
    ProgressBar1->setTextVisible(false);
    connect(cmdOKbtn, &QPushButton::clicked, this, &FormComSel::cmdOKbtn_Click);
    connect(cmdCANbtn, &QPushButton::clicked, this, &FormComSel::cmdCANbtn_Click);
    Form_Load();
}

// The initial state, also after a failed opening.
void FormComSel::Form_Load()
{
    const MainModule::State &st = MainModule::state();
    ProgressBar1->hide();
    setFont(st.FontLarge);
    FraSelect->setFont(st.FontLargeBold);
    for (QWidget *control : std::initializer_list<QWidget *> {Label3, cmdOKbtn, cmdCANbtn, LblMsg[0], LblMsg[1]})
        control->setFont(st.FontLarge);
    CmbPort->setFont(st.FontSmall);
    QStringList ports;
    // The list is rebuilt on every load, so a reset after a failure selects COM1 again.
    for (int n = 1; n <= kPortCount; ++n)
        ports << QStringLiteral("COM%1").arg(n);
    platform::fillList(CmbPort, ports);
    CmbPort->setCurrentIndex(0);
    setWindowTitle(text(StringId::MsgSetUpCommunication));
    FraSelect->setTitle(text(StringId::MsgPort));
    Label3->setText(text(StringId::MsgSelectThePort));
    cmdOKbtn->setText(text(StringId::MsgSet));
    cmdCANbtn->setText(text(StringId::MsgStop));
    LblMsg[0]->setText(text(StringId::MsgWaitForAWhile));
    LblMsg[1]->setText(text(StringId::MsgSearchingForAxis));
    showSearchView(false);
    platform::centreOnScreen(this);
}

void FormComSel::showSearchView(bool search)
{
    Frame1->setVisible(search);
    for (QLabel *label : LblMsg)
        label->setVisible(search);
    FraSelect->setVisible(!search);
    cmdOKbtn->setVisible(!search);
    cmdCANbtn->setVisible(!search);
}

void FormComSel::cmdOKbtn_Click()
{
    // A click that arrives while opening_ is set is dropped, so only one opening runs at a time.
    if (opening_)
        return;
    MainModule::State &st = MainModule::state();
    showSearchView(true);
    const int index = CmbPort->currentIndex();
    // An index outside 0..8, such as -1 for an empty selection, falls back to COM1. Index 2 gives
    // "COM3".
    st.ComPortName = QStringLiteral("COM%1").arg(index >= 0 && index < kPortCount ? index + 1 : 1);

    bool ready = false;
    {
        // The guard is confined to this block, so the opening state ends before the failure box or
        // the hand-over runs.
        const platform::HandlerGuard opening(opening_, this);  // the close box does nothing meanwhile
        ready = MainModule::OpenBusAndScan(-1, st.ComPortName, platform::progressOn(ProgressBar1));
    }
    // A scan that succeeds but finds no answering axis yields an empty list and takes the same
    // failure path as a failed opening.
    const QStringList axes = ready ? common::buslib::answeringAxes() : QStringList();
    if (axes.isEmpty()) {
        openingFailed();
        return;
    }
    MainModule::ConnectionOpened();
    handOver(axes);
}

// The failure box, the bus closed, and the port view again for another try.
void FormComSel::openingFailed()
{
    platform::msgBox(text(StringId::MsgFailedToOpenPort), platform::vbExclamation, text(StringId::MsgAbnormalComm));
    MainModule::CloseBus();
    if (MainModule::state().ExitState >= MainModule::ExitConfirmed)
        return;  // the program ended while the box was up
    KvrWrapper::ReportLibraryProblem();
    Form_Load();
}

namespace {

std::function<bool(const QStringList &, FormComSel &)> &handOverAction()
{
    static std::function<bool(const QStringList &, FormComSel &)> action;
    return action;
}

}  // namespace

void FormComSel::setHandOver(std::function<bool(const QStringList &axes, FormComSel &dialog)> action)
{
    handOverAction() = std::move(action);
}

bool FormComSel::handOver(const QStringList &axes)
{
    // With no action registered, this returns false without calling anything.
    return handOverAction() && handOverAction()(axes, *this);
}

void FormComSel::cmdCANbtn_Click()
{
    MainModule::RequestExit();
}

void FormComSel::closeEvent(QCloseEvent *event)
{
    // The event is always ignored, so the window never closes here. Ending the program goes
    // through the exit request instead.
    event->ignore();
    if (!opening_)
        cmdCANbtn_Click();
}

}  // namespace cmdtool

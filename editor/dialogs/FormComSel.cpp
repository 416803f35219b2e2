/*
 * Runs the port dialog, whose list holds the caption for offline work followed by COM1 to COM9. On
 * OK it asks the main window to prepare, writes the choice into the ModuleBus state, and then
 * either hands over offline or opens the bus and scans it while the progress bar runs. The axes
 * that answer fill the main window's axis list. The main window is reached only through the finder
 * that setPortDialogMainWindow stores, so OK does nothing while no main window is loaded. opening_
 * blocks the dialog while the bus opens, and closing the dialog unloads every other window.
 */
#include "editor/dialogs/FormComSel.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleBus.h"
#include "editor/ModuleMain.h"
#include "editor/dialogs/FormVKMLogo.h"
#include "editor/transfer/FormMsg.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/core/HandlerGuard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace editor {

namespace {

// List entries 1 to PortCount stand for COM1 to COM9, so entry n is port "COMn", and choosePort
// depends on that.
constexpr int PortCount = 9;

using ModuleMain::caption;
using platform::make;
using platform::twipsToPixels;

std::function<PortDialogMainWindow *()> &mainWindowFinder()
{
    // A function-local static exists from its first use, whatever the order of static
    // initialisation; it stays empty until setPortDialogMainWindow runs.
    static std::function<PortDialogMainWindow *()> finder;
    return finder;
}

PortDialogMainWindow *loadedMainWindow()
{
    // Gives nullptr when no finder has been set, or when the finder itself returns nullptr.
    return mainWindowFinder() ? mainWindowFinder()() : nullptr;
}

}  // namespace

void setPortDialogMainWindow(std::function<PortDialogMainWindow *()> mainWindow)
{
    mainWindowFinder() = std::move(mainWindow);
}

platform::FormInstance<FormComSel> &formComSel()
{
    static platform::FormInstance<FormComSel> instance;
    return instance;
}

void ShowPortDialog()
{
    platform::showForm(formComSel().get());
}

FormComSel::FormComSel(QWidget *parent)
    : platform::FormDialog(parent), LblMsg(make<QLabel>(this, 120, 240, 4455, 495)),
      CmbPort(make<QComboBox>(this, 1680, 1200, 1215, 360)), cmdOKbtn(make<QPushButton>(this, 1680, 1920, 1215, 375)),
      ProgressBar1(make<QProgressBar>(this, 120, 720, 4455, 255))
{
    setWindowTitle(QStringLiteral("COM Port Selection"));
    setFixedSize(twipsToPixels(4680), twipsToPixels(2640));
    LblMsg->setWordWrap(true);
    LblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CmbPort->setEditable(true);
    // A typed text stays a text: it never becomes an entry nor selects the entry it
    // matches (no completion, no match when the box is left), so OK takes it as offline.
    CmbPort->setInsertPolicy(QComboBox::NoInsert);
    CmbPort->setCompleter(nullptr);
    disconnect(CmbPort->lineEdit(), &QLineEdit::editingFinished, CmbPort, nullptr);
    cmdOKbtn->setText(QStringLiteral("OK"));
    ProgressBar1->setTextVisible(false);
    connect(cmdOKbtn, &QPushButton::clicked, this, &FormComSel::cmdOKbtn_Click);
    Form_Load();
}

void FormComSel::Form_Load()
{
    ProgressBar1->hide();
    LblMsg->setFont(ModuleMain::state().FontSmall);
    CmbPort->setFont(ModuleMain::state().FontSmall);
    LblMsg->setText(caption(StringId::CapSelectPort));
    // Entry 0 is the offline caption in the current language, followed by the nine port entries,
    // so the list holds ten entries.
    QStringList ports {caption(StringId::CapOffline)};
    for (int n = 1; n <= PortCount; ++n)
        ports << QStringLiteral("COM%1").arg(n);
    platform::fillList(CmbPort, ports);
    platform::fitListToEntries(CmbPort);  // "Offline" whole in every language
    // The dialog starts on the offline entry.
    CmbPort->setCurrentIndex(0);
    platform::centreOnScreen(this);
}

void FormComSel::cmdOKbtn_Click()
{
    PortDialogMainWindow *main = loadedMainWindow();
    // A click that arrives while the bus is opening is dropped. A false from prepareForPort means
    // the program is ending, so nothing more is done.
    if (opening_ || !main || !main->prepareForPort())
        return;
    // choosePort has to run first, because it sets the OfflineMode flag tested below.
    choosePort();
    if (ModuleBus::state().OfflineMode)
        goOffline(*main);
    else
        openBus(*main);
}

// List entries 1..9 are the ports; "Offline" or a typed text (no entry) means offline.
void FormComSel::choosePort()
{
    ModuleBus::State &bus = ModuleBus::state();
    const int index = CmbPort->currentIndex();
    // For example, index 3 showing "COM3" gives the port COM3. If "COM3" is typed while index 0 is
    // current, the result is offline. If entry 3 is chosen and then edited to "COM3x", its text no
    // longer matches the entry, so the result is offline too.
    const bool port = index >= 1 && index <= PortCount && CmbPort->currentText() == CmbPort->itemText(index);
    bus.ComPortName = port ? QStringLiteral("COM%1").arg(index) : QString();
    bus.OfflineMode = !port;
}

void FormComSel::goOffline(PortDialogMainWindow &main)
{
    hide();
    main.enableTransferCommands(false);
    main.showAxisChooser(false);
    platform::showForm(main.asWindow());
}

void FormComSel::openBus(PortDialogMainWindow &main)
{
    bool ready = false;
    {
        // The braces end the guard right after the open-and-scan call, before the dialog hides or
        // the main window is shown.
        const platform::HandlerGuard opening(opening_, this);
        setLocked(true);
        ready = ModuleBus::EditorOpenBusAndScan(-1, ModuleBus::state().ComPortName, platform::progressOn(ProgressBar1));
        setLocked(false);
    }
    // On failure the main window is shown the same way as offline, then the bus is closed and the
    // library problem is reported.
    if (!ready) {
        hide();
        platform::showForm(main.asWindow());
        main.enableTransferCommands(false);
        main.showAxisChooser(false);
        ModuleBus::EditorCloseBus();
        ModuleBus::ReportLibraryProblem();
        return;
    }
    platform::fillList(main.axisList(), ModuleBus::AnsweringAxes());
    hide();
    platform::showForm(main.asWindow());
    const bool any = main.axisList()->count() > 0;
    main.enableTransferCommands(any);
    if (any)
        main.axisList()->setCurrentIndex(0);  // uploads the first axis
    main.showAxisChooser(any);
    // When no axis answered, the bus is closed again and the transfer commands stay off.
    if (!any)
        ModuleBus::EditorCloseBus();
}

// While the bus opens (opening_), OK, the port list and the close box do nothing.
void FormComSel::setLocked(bool locked)
{
    cmdOKbtn->setEnabled(!locked);
    CmbPort->setEnabled(!locked);
}

void FormComSel::closeEvent(QCloseEvent *event)
{
    if (opening_) {
        // Ignoring the event keeps the dialog open while the bus is being opened.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    Form_Unload();
}

// Closing the dialog ends the program: the main window's unload closes the bus and
// unloads the remaining windows.
void FormComSel::Form_Unload()
{
    // The message and logo windows are unloaded first, then the main window, and this dialog
    // itself last.
    formMsg().unload();
    formVKMLogo().unload();
    if (PortDialogMainWindow *main = loadedMainWindow())
        main->unloadMainWindow();
    formComSel().unload();
}

}  // namespace editor

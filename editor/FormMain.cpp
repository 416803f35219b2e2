/*
 * Builds and runs the editor's main window. It holds a toolbar with buttons and embedded axis and
 * notation controls, two overlaid grids (point data and system parameters) of which one is shown
 * at a time, a cell editor, and a status bar of three panels. The bars and grids are placed by
 * hand on a plain central widget. The window is a single instance held in a guarded pointer and
 * reached through formMain(). Load creates it and shows the default data set, and UnloadFormMain,
 * ShutdownApplication and the close box take it and the other dialogs down. Connected handlers run
 * through guarded, which turns a platform::RuntimeError into a message box, and the notation and
 * data set live in ModuleData.
 */
#include "editor/FormMain.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleBus.h"
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "editor/ProgramResources.h"
#include "editor/dialogs/ComParamModel.h"
#include "editor/dialogs/FormComEdit.h"
#include "editor/dialogs/FormComSel.h"
#include "editor/dialogs/FormPosEdit.h"
#include "editor/dialogs/FormVKMLogo.h"
#include "editor/files/EepFileEditor.h"
#include "editor/grids/ModuleGrid.h"
#include "editor/trace/TraceWindow.h"
#include "editor/transfer/FormMsg.h"
#include "common/ActuatorData.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormDialog.h"
#include "platform/core/Events.h"
#include "platform/core/Locale.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace editor {

namespace {

using platform::twipsToPixels;
using ModuleMain::caption;
using ModuleMain::WriteBackDecimalSeparator;

// The window's first size is given in pixels; the sizes below are in twips and go through
// twipsToPixels.
constexpr int WindowWidth = 876;  // pixels
constexpr int WindowHeight = 536;
constexpr int ToolbarTwips = 420;
constexpr int StatusBarTwips = 360;
constexpr int TextBoxTopTwips = 80;  // a text box sits this far below its toolbar button's top
constexpr int ComboHexExtraTwips = 400;

// Captions of the string table.
using namespace StringId;

// The toolbar buttons in order: index 1..15, key ("" for a separator) and tooltip caption.
struct ButtonDef {
    // An empty key marks a separator. A button's key is stored in its action's data and later
    // selects its handler.
    const char *key = nullptr;
    int tooltip = 0;
};
// The eleven entries take toolbar indices 1 to 11 in order; addToolbarButtons puts the four
// embedded controls at 12 to 15 after them.
constexpr std::array<ButtonDef, 11> ToolbarDefs = {{
    {"", 0},
    {"open", CapTipOpen},
    {"save", CapTipSave},
    {"print", CapTipPrint},
    {"", 0},
    {"upload", CapTipUpload},
    {"download", CapTipDownload},
    {"", 0},
    {"copy", CapTipCopy},
    {"paste", CapTipPaste},
    {"", 0},
}};
// Each key names an icon in the resources at :/images/toolbar/<key>.png, looked up again by the
// button of the same key.
constexpr std::array<const char *, 7> PictureKeys = {"open", "save", "print", "upload", "download", "copy", "paste"};

QPointer<FormMain> &theForm()
{
    // A QPointer turns null when the window is deleted, so formMain() never hands out a deleted
    // window.
    static QPointer<FormMain> form;
    return form;
}

QLineEdit *labelBox(QWidget *parent, int widthTwips, int heightTwips)
{
    // This is a read-only, frameless box that takes no focus and has a transparent background; it
    // serves as a caption label on the toolbar.
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    box->resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    return box;
}

QComboBox *comboBox(QWidget *parent, int widthTwips, int heightTwips)
{
    auto *combo = new QComboBox(parent);
    combo->resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    return combo;
}

// A label box is made wide enough for its caption in the font it shows.
void widenFor(QLineEdit *box, const QString &text)
{
    // Eight pixels are added to the text's advance, and a box that is already wider keeps its
    // width. For example, a caption 90 pixels wide turns a 70-pixel box into a 98-pixel one.
    const int needed = box->fontMetrics().horizontalAdvance(text) + 8;
    box->resize(std::max(box->width(), needed), box->height());
}

QLabel *statusPanel(QWidget *parent)
{
    auto *panel = new QLabel(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setContentsMargins(3, 0, 3, 0);
    return panel;
}

QString inProgramFolder(const QString &relative)
{
    return QDir::toNativeSeparators(QDir(platform::programFolder()).filePath(relative));
}

}  // namespace

// --- the window and its loading ---------------------------------------------------------------

FormMain::FormMain(QWidget *parent) : QMainWindow(parent)
{
    initResources();
    setWindowTitle(QStringLiteral("VKM-4JR"));
    setWindowIcon(QIcon(QStringLiteral(":/images/vkm_icon.png")));
    // The bars and grids are children of a plain central widget, not the main window's own tool
    // and status bars, so the filter on its resize events is what lays them out.
    client_ = new QWidget(this);
    setCentralWidget(client_);
    client_->installEventFilter(this);

    Toolbar1 = new QToolBar(client_);
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setFixedHeight(twipsToPixels(ToolbarTwips));
    TextAxis = labelBox(client_, 1095, 270);
    ComboAxis = comboBox(client_, 615, 300);
    TextHex = labelBox(client_, 1335, 270);
    ComboHex = comboBox(client_, 1335, 300);
    // Each control stays hidden until addPlaceholder moves it onto its toolbar button and shows
    // it.
    for (QWidget *control : {static_cast<QWidget *>(TextAxis), static_cast<QWidget *>(ComboAxis),
                             static_cast<QWidget *>(TextHex), static_cast<QWidget *>(ComboHex)})
        control->hide();  // until they are put on the toolbar

    PrgGrid = new platform::FlexGrid(client_);
    PrmGrid = new platform::FlexGrid(client_);
    // Both grids share one place; the Window menu decides which one is visible.
    for (platform::FlexGrid *grid : {PrgGrid, PrmGrid})
        grid->setGeometry(0, twipsToPixels(480), twipsToPixels(9855), twipsToPixels(6255));
    TextIn = new QLineEdit(client_);
    TextIn->resize(twipsToPixels(1095), twipsToPixels(270));
    TextIn->hide();
    connectCellEditing();

    StatusBar1 = new QStatusBar(client_);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(twipsToPixels(StatusBarTwips));
    // Panel 1 is made here; panels 2 and 3 follow it in the bar, added by addStatusPanels during
    // Form_Load.
    panels_[1] = statusPanel(StatusBar1);
    StatusBar1->addWidget(panels_[1]);

    buildMenus();
    // The key stored in the clicked action's data decides what runs.
    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction *button) { guarded([&] { Toolbar1_ButtonClick(button); }); });
    connect(ComboHex, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { ComboHex_Click(); }); });
    platform::onListClick(ComboAxis, [this] { guarded([this] { ComboAxis_Click(); }); });
}

FormMain::~FormMain() = default;

void FormMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    // Every menu text starts empty; setMenuCaptions fills them from the string table once the
    // window loads.
    fileMenu_ = bar->addMenu(QString());
    mnuFiles = fileMenu_->menuAction();
    mnuOpen = fileMenu_->addAction(QString());
    mnuSave = fileMenu_->addAction(QString());
    mnuSep0 = fileMenu_->addSeparator();
    mnuCSVImport = fileMenu_->addAction(QString());
    mnuCSVExport = fileMenu_->addAction(QString());
    mnuSep1 = fileMenu_->addSeparator();
    mnuPrint = fileMenu_->addAction(QString());
    mnuSep2 = fileMenu_->addSeparator();
    mnuTrace = fileMenu_->addAction(QString());
    mnuSep3 = fileMenu_->addSeparator();
    mnuQuit = fileMenu_->addAction(QString());

    transMenu_ = bar->addMenu(QString());
    mnuTrans = transMenu_->menuAction();
    mnuUpload = transMenu_->addAction(QString());
    mnuDownload = transMenu_->addAction(QString());

    editMenu_ = bar->addMenu(QString());
    mnuEdit = editMenu_->menuAction();
    mnuCopy = editMenu_->addAction(QString());
    mnuPaste = editMenu_->addAction(QString());

    // Easy Edit is a bare action on the menu bar, not a menu.
    mnuZELQO = bar->addAction(QString());

    windowMenu_ = bar->addMenu(QString());
    mnuWindow = windowMenu_->menuAction();
    mnuPrgWin = windowMenu_->addAction(QString());
    mnuPrmWin = windowMenu_->addAction(QString());
    mnuPrgWin->setCheckable(true);
    mnuPrmWin->setCheckable(true);
    // The point data item starts checked, matching the point grid that is shown first.
    mnuPrgWin->setChecked(true);

    helpMenu_ = bar->addMenu(QString());
    mnuHelp = helpMenu_->menuAction();
    mnuNoteHelp = helpMenu_->addAction(QString());
    mnuVersion = helpMenu_->addAction(QString());

    mnuPopUp = new QMenu(this);
    mnuPopCopy = mnuPopUp->addAction(QString());
    mnuPopPaste = mnuPopUp->addAction(QString());
    mnuSep4 = mnuPopUp->addSeparator();
    mnuPopZELQO = mnuPopUp->addAction(QString());

    on(mnuOpen, &FormMain::mnuOpen_Click);
    on(mnuSave, &FormMain::mnuSave_Click);
    on(mnuCSVImport, &FormMain::mnuCSVImport_Click);
    on(mnuCSVExport, &FormMain::mnuCSVExport_Click);
    on(mnuPrint, &FormMain::mnuPrint_Click);
    on(mnuTrace, &FormMain::mnuTrace_Click);
    on(mnuQuit, &FormMain::mnuQuit_Click);
    on(mnuUpload, &FormMain::mnuUpload_Click);
    on(mnuDownload, &FormMain::mnuDownload_Click);
    on(mnuCopy, &FormMain::mnuCopy_Click);
    on(mnuPaste, &FormMain::mnuPaste_Click);
    on(mnuZELQO, &FormMain::mnuZELQO_Click);
    on(mnuPrgWin, &FormMain::mnuPrgWin_Click);
    on(mnuPrmWin, &FormMain::mnuPrmWin_Click);
    on(mnuVersion, &FormMain::mnuVersion_Click);
    on(mnuPopCopy, &FormMain::mnuPopCopy_Click);
    on(mnuPopPaste, &FormMain::mnuPopPaste_Click);
    on(mnuPopZELQO, &FormMain::mnuPopZELQO_Click);
}

void FormMain::on(QAction *action, void (FormMain::*handler)())
{
    // Every handler connected this way runs inside guarded, so a RuntimeError from a menu command
    // becomes a message box.
    connect(action, &QAction::triggered, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
}

FormMain *FormMain::Load()
{
    // A second Load returns the loaded window without building another.
    if (FormMain *loaded = formMain())
        return loaded;
    // The port dialog reaches the main window through this accessor, so it gets whichever window
    // is loaded at the time it asks.
    setPortDialogMainWindow([]() -> PortDialogMainWindow * { return formMain(); });
    auto *form = new FormMain();
    // The pointer is set before loadForm. If Form_Load fails, the window is unloaded and Load
    // returns whatever formMain() then gives.
    theForm() = form;
    platform::loadForm(form);
    if (!form->Form_Load())
        UnloadFormMain();  // the program ends here
    return formMain();
}

bool FormMain::Form_Load()
{
    // The grids stay hidden until the port dialog's OK shows the point grid.
    PrgGrid->hide();
    PrmGrid->hide();
    resize(WindowWidth, WindowHeight);
    platform::centreOnScreen(this);
    setMenuCaptions();
    fillImageList();
    addToolbarButtons();
    addStatusPanels();
    // The clipboard is cleared at start, so the first paste finds nothing from before the program
    // ran.
    QGuiApplication::clipboard()->clear();
    formMsg()->setWindowTitle(QStringLiteral("WRB Tool Message"));
    PrgLastRow = PrgLastCol = PrmLastRow = PrmLastCol = 1;
    EditActive = 0;
    ModuleGrid::InitPointGrid(*PrgGrid);
    ModuleGrid::InitParamGrid(*PrmGrid);
    // When the default file cannot be loaded, ShutdownApplication is handed over and Form_Load
    // reports failure, so Load unloads the window.
    if (!LoadDefaultFile(ShutdownApplication))
        return false;
    ShowDefaultData();
    return true;
}

void FormMain::setMenuCaptions()
{
    const std::pair<QAction *, int> captions[] = {
        {mnuFiles, CapMenuFile},
        {mnuOpen, CapMenuOpen},
        {mnuSave, CapMenuSaveAs},
        {mnuTrace, CapMenuTrace},
        {mnuCSVImport, CapMenuCsvImport},
        {mnuCSVExport, CapMenuCsvExport},
        {mnuPrint, CapMenuPrint},
        {mnuQuit, CapMenuExit},
        {mnuTrans, CapMenuTransfer},
        {mnuUpload, CapMenuUpload},
        {mnuDownload, CapMenuDownload},
        {mnuEdit, CapMenuEdit},
        {mnuCopy, CapMenuCopy},
        {mnuPaste, CapMenuPaste},
        {mnuZELQO, CapMenuEasyEdit},
        {mnuPopCopy, CapMenuCopy},
        {mnuPopPaste, CapMenuPaste},
        {mnuPopZELQO, CapMenuEasyEdit},
        {mnuWindow, CapMenuWindow},
        {mnuPrgWin, CapMenuPositionData},
        {mnuPrmWin, CapMenuSystemParameter},
        {mnuHelp, CapMenuHelp},
        {mnuNoteHelp, CapMenuHelpContents},
        {mnuVersion, CapMenuVersion},
    };
    for (const auto &[item, n] : captions)
        item->setText(caption(n));
    mnuNoteHelp->setEnabled(false);
    mnuPopUp->setTitle(caption(CapMenuEdit));
    mnuPopCopy->setText(caption(CapMenuCopy));
    mnuPopPaste->setText(caption(CapMenuPaste));
    // The popup's own menu action is hidden, so the popup appears in no menu of the bar.
    mnuPopUp->menuAction()->setVisible(false);
}

void FormMain::fillImageList()
{
    for (const char *key : PictureKeys) {
        const QString name = QString::fromLatin1(key);
        ImageList1.insert(name, QIcon(QStringLiteral(":/images/toolbar/%1.png").arg(name)));
    }
}

void FormMain::addToolbarButtons()
{
    // Numbering starts at 1, so a button's slot in buttons_ matches its toolbar position counted
    // from 1.
    int index = 1;
    for (const ButtonDef &def : ToolbarDefs) {
        const QString key = QString::fromLatin1(def.key);
        QAction *button = nullptr;
        if (key.isEmpty()) {
            button = Toolbar1->addSeparator();
        } else {
            button = Toolbar1->addAction(ImageList1.value(key), QString());
            button->setToolTip(caption(def.tooltip));
            button->setWhatsThis(caption(def.tooltip));  // the button's description
        }
        // Separators get an empty key too, so a separator that reaches Toolbar1_ButtonClick
        // matches no command.
        button->setData(key);
        buttons_[size_t(index++)] = button;
    }
    const int textTop = twipsToPixels(TextBoxTopTwips);
    // Each caption box is widened for its text before its placeholder copies the box's width.
    widenFor(TextAxis, caption(CapAxisNumber));
    buttons_[12] = addPlaceholder(QStringLiteral("textaxis"), TextAxis, textTop);
    TextAxis->setText(caption(CapAxisNumber));
    buttons_[13] = addPlaceholder(QStringLiteral("comboaxis"), ComboAxis, 0);
    widenFor(TextHex, caption(CapNotation));
    buttons_[14] = addPlaceholder(QStringLiteral("texthex"), TextHex, textTop);
    TextHex->setText(caption(CapNotation));

    // Wide enough for the longest notation, and never narrower than the style needs for it.
    const int textWidth = fontMetrics().horizontalAdvance(caption(CapApplicationOriented));
    const int styled = platform::listWidthForText(ComboHex, textWidth);
    ComboHex->resize(std::max(textWidth + twipsToPixels(ComboHexExtraTwips), styled), ComboHex->height());
    buttons_[15] = addPlaceholder(QStringLiteral("combohex"), ComboHex, 0);
}

// A toolbar button as wide as its control, with the control on it.
QAction *FormMain::addPlaceholder(const QString &key, QWidget *control, int top)
{
    auto *button = new QWidget(Toolbar1);
    // The placeholder is as wide as the control and as high as the control plus its offset, but
    // never lower than the toolbar less four pixels. For example, a 20-pixel control at offset 5
    // on a 28-pixel toolbar gives 25; at offset 0 it gives 24.
    button->setFixedSize(control->width(), std::max(control->height() + top, Toolbar1->height() - 4));
    // Reparenting moves the control from the central widget onto the button, and the toolbar then
    // places the button.
    control->setParent(button);
    control->move(0, top);
    control->show();
    QAction *action = Toolbar1->addWidget(button);
    action->setData(key);
    return action;
}

void FormMain::addStatusPanels()
{
    panels_[2] = statusPanel(StatusBar1);
    // Panel 2 ignores its text's width and takes the stretch, so it fills whatever room panels 1
    // and 3 leave.
    panels_[2]->setMinimumWidth(1);
    panels_[2]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->addWidget(panels_[2], 1);
    panels_[3] = statusPanel(StatusBar1);
    panels_[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StatusBar1->addWidget(panels_[3]);
    // Panel 1 starts with the data folder; it later shows the document path.
    panels_[1]->setText(inProgramFolder(QStringLiteral("data")));
    panels_[3]->setText(caption(CapPositionData));
}

QAction *FormMain::ToolbarButton(int index) const
{
    // Index 0 and anything past the table give nullptr, in line with the 1-based numbering of
    // buttons and panels.
    return index >= 1 && index < int(buttons_.size()) ? buttons_[size_t(index)] : nullptr;
}

QLabel *FormMain::Panel(int index) const
{
    return index >= 1 && index < int(panels_.size()) ? panels_[size_t(index)] : nullptr;
}

void FormMain::ShowDataSet(const common::ActuatorDataSet &data, int16_t axis)
{
    // The units are derived once, and the grids are touched only when they can show it all.
    try {
        // The units are derived into the parameter model first, and then the grids' notation is
        // checked; either step can raise.
        comParamModel().ReadComParam(data.params, data.extParam);
        ModuleGrid::CheckShowable(data);
    } catch (const platform::RuntimeError &) {
        // The failed data set was already read into the parameter model, so the model is put back
        // to the data set still stored. The error is rethrown so the caller sees the refusal.
        ReadComParam();  // the units of the data set in force again
        throw;
    }
    // This point is reached only after both checks passed, so the data set, both grids and the
    // shown axis change together.
    ModuleData::state().DataSet = data;
    ModuleGrid::DataToGrids(*PrgGrid, *PrmGrid, data);
    GridTextsReplaced();
    // The axis is kept so that a later switch to user units can derive them again for the same
    // axis.
    ShownAxis = axis;
}

void FormMain::ShowDefaultData()
{
    const common::ActuatorDataSet loaded = ModuleData::state().DataSet;
    ShowDataSet(loaded, -1);
    ModuleGrid::SelectFirstCell(*PrgGrid);
    ModuleGrid::SelectFirstCell(*PrmGrid);
    GridTextsReplaced();
    panels_[1]->setText(QDir::toNativeSeparators(ModuleData::state().DocumentPath));
}

void FormMain::ShowCellFault(const ModuleGrid::CellFault &fault)
{
    // A hidden grid is switched to first, through the same handlers as the Window menu, so the
    // cell is on view when it is reported.
    if (fault.grid->isHidden())
        fault.pointGrid ? mnuPrgWin_Click() : mnuPrmWin_Click();
    ModuleGrid::ReportCellFault(fault);
}

void FormMain::ShowChosenWindow()
{
    // The Window menu's checkmark decides, so the grid shown is the one last chosen.
    if (mnuPrmWin->isChecked())
        mnuPrmWin_Click();
    else
        mnuPrgWin_Click();
}

// --- layout ----------------------------------------------------------------------------------

bool FormMain::eventFilter(QObject *watched, QEvent *event)
{
    // A resize of the central widget re-places the bars first and then the grids between them.
    if (watched == client_ && event->type() == QEvent::Resize) {
        alignBars();
        Form_Resize();
    }
    // Events of the cell editor that cellEditorEvent handles go no further.
    if (watched == TextIn && cellEditorEvent(event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// The toolbar keeps to the top edge and the status bar to the bottom edge.
void FormMain::alignBars()
{
    Toolbar1->setGeometry(0, 0, client_->width(), Toolbar1->height());
    StatusBar1->setGeometry(0, client_->height() - StatusBar1->height(), client_->width(), StatusBar1->height());
}

void FormMain::Form_Resize()
{
    // In the minimized and maximized states the grids are left as they are.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    const int top = Toolbar1->height();
    // The grids fill the band between the bars, clamped at zero: a 500-pixel client with a
    // 28-pixel toolbar and a 24-pixel status bar gives 448.
    const int height = std::max(0, client_->height() - StatusBar1->height() - top);
    for (platform::FlexGrid *grid : {PrgGrid, PrmGrid})
        grid->setGeometry(0, top, client_->width(), height);
}

// --- window switching ------------------------------------------------------------------------

void FormMain::mnuPrgWin_Click()
{
    // The two Window items act as a radio pair: one grid is hidden and unchecked, the other is
    // shown and checked, and panel 3 names it.
    PrmGrid->hide();
    mnuPrmWin->setChecked(false);
    PrgGrid->show();
    mnuPrgWin->setChecked(true);
    panels_[3]->setText(caption(CapPositionData));
    FocusPointGrid();
}

void FormMain::mnuPrmWin_Click()
{
    PrgGrid->hide();
    mnuPrgWin->setChecked(false);
    PrmGrid->show();
    mnuPrmWin->setChecked(true);
    panels_[3]->setText(caption(CapSystemParameters));
    FocusParamGrid();
}

void FormMain::FocusPointGrid()
{
    // The grid's selection handler runs as if its cell had just changed, and then the grid gets
    // the focus.
    PrgGrid_SelChange();
    PrgGrid->setFocus();
}

void FormMain::FocusParamGrid()
{
    PrmGrid_SelChange();
    PrmGrid->setFocus();
}

// --- notation --------------------------------------------------------------------------------

void FormMain::ComboHex_Click()
{
    const int chosen = ComboHex->currentIndex();
    const int inForce = ModuleData::state().DisplayMode;
    // Choosing the notation in force does nothing, and neither does an index outside Hex to User.
    // This is also why the handler returns at once when refuseNotationSwitch puts the combo back.
    if (chosen == inForce || chosen < common::DisplayHex || chosen > common::DisplayUser)
        return;
    // The grids take no input while their contents are read and rebuilt.
    setGridsEnabled(false);
    // Both grids are read in the notation in force; nothing is stored unless every cell could be read.
    if (!takeBothGrids()) {
        refuseNotationSwitch(inForce);
        return;
    }
    try {
        showNotation(chosen);
    } catch (const platform::RuntimeError &) {
        // The new notation cannot show the data: the grids stay in the one in force.
        showNotation(inForce);
        refuseNotationSwitch(inForce);
        // The grids have been redrawn in the old notation and the combo reset; the rethrow lets
        // guarded show why the switch was refused.
        throw;
    }
    setGridsEnabled(true);
}

// User units come from the units derived afresh; the other notations need no units.
void FormMain::showNotation(int mode)
{
    // DisplayMode is set before drawing, so the grids are filled in the chosen notation.
    ModuleData::state().DisplayMode = static_cast<common::DisplayMode>(mode);
    const common::ActuatorDataSet data = ModuleData::state().DataSet;
    // User units depend on the parameters, so ShowDataSet derives them again and checks that the
    // data can be shown; the other notations only refill the grids.
    if (mode == common::DisplayUser)
        ShowDataSet(data, ShownAxis);
    else
        ModuleGrid::DataToGrids(*PrgGrid, *PrmGrid, data);
    GridTextsReplaced();
}

void FormMain::refuseNotationSwitch(int mode)
{
    setGridsEnabled(true);
    ComboHex->setCurrentIndex(mode);  // its handler finds the notation in force
}

void FormMain::setGridsEnabled(bool enabled)
{
    PrgGrid->setEnabled(enabled);
    PrmGrid->setEnabled(enabled);
}

// --- commands of this window -----------------------------------------------------------------

void FormMain::Toolbar1_ButtonClick(QAction *button)
{
    // Keys that match no command, such as those of separators and of the embedded controls'
    // placeholders, do nothing.
    const QString key = button ? button->data().toString() : QString();
    if (key == u"open")
        mnuOpen_Click();
    else if (key == u"save")
        mnuSave_Click();
    else if (key == u"print")
        mnuPrint_Click();
    else if (key == u"upload")
        mnuUpload_Click();
    else if (key == u"download")
        mnuDownload_Click();
    else if (key == u"copy")
        mnuCopy_Click();
    else if (key == u"paste")
        mnuPaste_Click();
}

void FormMain::mnuPrint_Click()
{
    const bool params = platform::shownFlag(PrmGrid);
    // The date is in the system locale's short format and follows the grid's print caption and two
    // spaces.
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    const QString header =
        caption(params ? CapPrintSystemParameters : CapPrintPositionData) + QStringLiteral("  ") + date;
    // Only the grid on view is printed.
    ModuleGrid::PrintGrid(params ? *PrmGrid : *PrgGrid, true, caption(CapPrintTitle), header);
}

void FormMain::mnuTrace_Click()
{
    ShowTraceWindow();
}

void FormMain::mnuVersion_Click()
{
    const bool wasLoaded = formVKMLogo().isLoaded();
    FormVKMLogo *box = formVKMLogo().get();
    // A box loaded here is not the splash screen, so its timer is stopped before it can run out. A
    // box that was already loaded keeps its timer as it is.
    if (!wasLoaded)
        box->Timer1->stop();  // loaded here as the version box: it is no splash
    box->show();
    box->raise();
    box->CmdOK->show();
}

void FormMain::mnuQuit_Click()
{
    ShutdownApplication();
}

// The port dialog's OK: hexadecimal notation, both grids set up afresh and the default data
// set shown again.
bool FormMain::prepareForPort()
{
    // Hexadecimal is set in ModuleData before the combo is filled and the grids are rebuilt, so
    // all of them start in hexadecimal.
    ModuleData::state().DisplayMode = common::DisplayHex;
    platform::fillList(
        ComboHex,
        {caption(StringId::CapHexadecimal), caption(StringId::CapDecimal), caption(StringId::CapApplicationOriented)});
    ComboHex->setCurrentIndex(0);
    ModuleGrid::InitPointGrid(*PrgGrid);
    ModuleGrid::InitParamGrid(*PrmGrid);
    // As in Form_Load, a missing default file ends the program, and the port dialog's OK reports
    // failure.
    if (!LoadDefaultFile(ShutdownApplication))
        return false;
    ShowDefaultData();
    PrgGrid->show();
    TextIn->hide();
    return true;
}

void FormMain::unloadMainWindow()
{
    UnloadFormMain();
}

// --- Easy Edit -------------------------------------------------------------------------------

// Easy Edit: the point dialog on the point of the point grid's row, or the parameter dialog.
// Both grids are read back first, all or nothing, so that either dialog works on what the
// grids show; afterwards both grids show the data set again, in the units it now has.
void FormMain::mnuZELQO_Click()
{
    const bool points = platform::shownFlag(PrgGrid);
    const int row = PrgGrid->Row();
    // Row 0 is not a point; rows 1 to kPointCount map to points 0 to kPointCount - 1. When the
    // parameter grid is shown, the row does not matter.
    if (points && (row < 1 || row > common::kPointCount))
        return;
    // A cell that cannot be read stops Easy Edit before any dialog opens.
    if (!takeBothGrids())
        return;
    if (points) {
        FormPosEdit *dialog = formPosEdit().get();
        dialog->ReadPointData(static_cast<int16_t>(row - 1));
        dialog->exec();
    } else {
        FormComEdit *dialog = formComEdit().get();
        dialog->ReadComParam();
        dialog->exec();
    }
    // Both grids are refilled whatever the dialog did, because the parameter dialog can change the
    // units in which the point grid is shown.
    ModuleGrid::DataToGrids(*PrgGrid, *PrmGrid, ModuleData::state().DataSet);
    if (points) {
        // PointNum() + 1 turns the dialog's point number back into a grid row, reversing the row -
        // 1 passed to ReadPointData.
        PrgGrid->setRow(FormPosEdit::PointNum() + 1);
        PrgGrid->setCol(1);
    }
    GridTextsReplaced();
}

// Both grids into the data set; a cell that cannot be read changes nothing and is shown
// and named.
bool FormMain::takeBothGrids()
{
    common::ActuatorDataSet data = ModuleData::state().DataSet;
    // ReadGrids reports the first unreadable cell of either grid; the stored data set is replaced
    // only when there is none.
    if (const auto fault = ModuleGrid::ReadGrids(*PrgGrid, *PrmGrid, data)) {
        ShowCellFault(*fault);
        return false;
    }
    ModuleData::state().DataSet = data;
    return true;
}

void FormMain::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const platform::RuntimeError &error) {
        // Only platform::RuntimeError is caught; the message is the system-error caption, a space
        // and the error's description.
        platform::msgBox(caption(CapSystemError) + u' ' + error.description(), platform::vbExclamation);
    }
}

// --- unloading -------------------------------------------------------------------------------

void FormMain::closeEvent(QCloseEvent *event)
{
    // While the window is disabled, its close box is refused.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    UnloadFormMain();
}

void FormMain::Form_Unload()
{
    // The point dialog is unloaded and the bus closed before the decimal separator is written
    // back; the remaining dialogs go after that.
    formPosEdit().unload();
    ModuleBus::EditorCloseBus();
    ModuleMain::WriteBackDecimalSeparator();
    formComEdit().unload();
    formMsg().unload();
    formVKMLogo().unload();
    formComSel().unload();
}

FormMain *formMain()
{
    FormMain *form = theForm().data();
    return platform::isFormLoaded(form) ? form : nullptr;
}

void UnloadFormMain()
{
    FormMain *form = formMain();
    // unloaded_ is set before Form_Unload, so a call made while unloading, or any later call,
    // returns at once.
    if (!form || form->unloaded_)
        return;
    form->unloaded_ = true;
    form->Form_Unload();
    platform::unloadForm(form);
}

void ShutdownApplication()
{
    // The bus is closed and the decimal separator written back before any window is unloaded.
    ModuleBus::EditorCloseBus();

    WriteBackDecimalSeparator();

    // The main window's unload closes the parameter dialog. The program ends when no
    // window of the editor remains.
    formMsg().unload();
    formVKMLogo().unload();
    formComSel().unload();
    // The main window goes last; its unload also takes down the point and parameter dialogs.
    UnloadFormMain();
}

}  // namespace editor

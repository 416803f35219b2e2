#pragma once
// The editor's main window: the point grid and the parameter grid (one shown at a time), the
// cell editor, the toolbar with the axis and notation choosers, the status bar and the menus
// through which every command of the editor is reached.
#include "editor/dialogs/FormComSel.h"
#include "editor/grids/ModuleGrid.h"
#include "common/ActuatorData.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/Forms.h"

#include <QIcon>
#include <QMainWindow>
#include <QMap>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QToolBar;

namespace platform {
class FlexGrid;
}

namespace editor {

class FormMain : public QMainWindow, public PortDialogMainWindow {
    Q_OBJECT
public:
    // The window with its controls at their design values; FormMain::Load runs its loading.
    explicit FormMain(QWidget *parent = nullptr);
    ~FormMain() override;

    // Constructs the main window hidden and runs its loading. nullptr when the loading ended
    // the program (no readable default.eep); a loaded main window is returned as it is.
    static FormMain *Load();

    // Controls.
    QToolBar *Toolbar1 = nullptr;
    QLineEdit *TextAxis = nullptr;
    QComboBox *ComboAxis = nullptr;
    QLineEdit *TextHex = nullptr;
    QComboBox *ComboHex = nullptr;
    platform::FlexGrid *PrgGrid = nullptr;
    platform::FlexGrid *PrmGrid = nullptr;
    QLineEdit *TextIn = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QMap<QString, QIcon> ImageList1;       // the toolbar pictures by button key
    platform::CommonDialog CommonDialog1;  // the file dialogs of the File menu

    // Menus: a submenu is its menu action.
    QAction *mnuFiles = nullptr, *mnuOpen = nullptr, *mnuSave = nullptr, *mnuSep0 = nullptr, *mnuCSVImport = nullptr,
            *mnuCSVExport = nullptr, *mnuSep1 = nullptr;
    QAction *mnuPrint = nullptr, *mnuSep2 = nullptr, *mnuTrace = nullptr, *mnuSep3 = nullptr, *mnuQuit = nullptr;
    QAction *mnuTrans = nullptr, *mnuUpload = nullptr, *mnuDownload = nullptr;
    QAction *mnuEdit = nullptr, *mnuCopy = nullptr, *mnuPaste = nullptr;
    QAction *mnuZELQO = nullptr;
    QAction *mnuWindow = nullptr, *mnuPrgWin = nullptr, *mnuPrmWin = nullptr;
    QAction *mnuHelp = nullptr, *mnuNoteHelp = nullptr, *mnuVersion = nullptr;
    QMenu *mnuPopUp = nullptr;  // the grids' right-click popup, not part of the menu bar
    QAction *mnuPopCopy = nullptr, *mnuPopPaste = nullptr, *mnuSep4 = nullptr, *mnuPopZELQO = nullptr;

    // Toolbar button 1..15 (separators and placeholders included); nullptr before the loading.
    QAction *ToolbarButton(int index) const;
    // Status bar panel 1..3; panels 2 and 3 exist from the loading on.
    QLabel *Panel(int index) const;

    // State of the cell editor and the transfers.
    int32_t PrgLastRow = 0, PrgLastCol = 0, PrmLastRow = 0, PrmLastCol = 0;
    int16_t EditActive = 0;   // True = -1: the editor is shown over the current cell
    int16_t TypedStart = 0;   // an edit started by a typed key: the caret goes to the end
    int TextInMaxLength = 0;  // how long typing may make the editor's text; 0 = no limit
    int16_t SelectedAxis = 0;
    int16_t ShownAxis = -1;  // the axis whose upload the grids show; -1: no axis's data

    // Whenever the program has rewritten the grids (notation switch, paste, Open, CSV import,
    // upload, Easy Edit), the cell editor takes the current cell's new text, as a selection
    // change of the grid chosen in the Window menu does: the one place where it follows them,
    // so that it never writes back a text the user did not type.
    void GridTextsReplaced();

    // Shows a data set, uploaded from the axis (-1: from none): it becomes the data set on
    // screen, the units are derived from it and both grids show it with their headings in
    // the notation in force. All or nothing: a data set that a grid cannot show raises its
    // run-time error to the caller, with the units, the data set and the grids as they were.
    void ShowDataSet(const common::ActuatorDataSet &data, int16_t axis);
    // After the default file was read: its data set shown, both grids on their first cell,
    // the point grid's first text in the cell editor, the document in panel 1.
    void ShowDefaultData();

    // A cell that could not be read: its grid is shown, the cell selected and named in a
    // message.
    void ShowCellFault(const ModuleGrid::CellFault &fault);
    // Shows the grid chosen in the Window menu again.
    void ShowChosenWindow();

    // What the port dialog does to this window.
    bool prepareForPort() override;
    QWidget *asWindow() override { return this; }
    QComboBox *axisList() override { return ComboAxis; }
    void enableTransferCommands(bool enabled) override;
    void showAxisChooser(bool shown) override;
    void unloadMainWindow() override;

public slots:
    void mnuPrgWin_Click();
    void mnuPrmWin_Click();
    void mnuPrint_Click();
    void mnuTrace_Click();
    void mnuVersion_Click();
    void mnuQuit_Click();
    void Toolbar1_ButtonClick(QAction *button);
    void ComboHex_Click();
    void ComboAxis_Click();
    void FocusPointGrid();
    void FocusParamGrid();
    void PrgGrid_SelChange();
    void PrmGrid_SelChange();
    // The cell editor and the grids' events.
    void TextIn_GotFocus();
    void TextIn_KeyDown(int keyCode, int shift);
    void TextIn_Click();
    void PrgGrid_GotFocus();
    void PrgGrid_Click();
    void PrgGrid_DblClick();
    void PrgGrid_KeyDown(int keyCode, int shift);
    void PrgGrid_KeyPress(int keyAscii);
    void PrgGrid_MouseDown(int button, int shift, float x, float y);
    void PrgGrid_MouseMove(int button, int shift, float x, float y);
    void PrgGrid_Scroll();
    void PrmGrid_GotFocus();
    void PrmGrid_Click();
    void PrmGrid_DblClick();
    void PrmGrid_KeyDown(int keyCode, int shift);
    void PrmGrid_KeyPress(int keyAscii);
    void PrmGrid_MouseDown(int button, int shift, float x, float y);
    void PrmGrid_Scroll();
    // The transfers (FormMainTransfer.cpp, as are ComboAxis_Click, enableTransferCommands
    // and showAxisChooser).
    void mnuUpload_Click();
    void mnuDownload_Click();
    // The File menu (FormMainFile.cpp).
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuCSVImport_Click();
    void mnuCSVExport_Click();
    // Copy and paste and the dialogs.
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuZELQO_Click();
    void mnuPopCopy_Click();
    void mnuPopPaste_Click();
    void mnuPopZELQO_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Refused while the window takes no input (a transfer runs).
    void closeEvent(QCloseEvent *event) override;

private:
    bool Form_Load();
    void Form_Resize();
    void Form_Unload();
    friend void UnloadFormMain();

    void buildMenus();
    void setMenuCaptions();
    void fillImageList();
    void addToolbarButtons();
    QAction *addPlaceholder(const QString &key, QWidget *control, int top);
    void addStatusPanels();
    void alignBars();
    void setGridsEnabled(bool enabled);
    void showNotation(int mode);
    void refuseNotationSwitch(int mode);
    bool takeBothGrids();
    // Runs a handler; a run-time error is reported and the window keeps its data.
    void guarded(const std::function<void()> &handler);
    // Connects a menu item or button to its handler, run guarded.
    void on(QAction *action, void (FormMain::*handler)());

    // In-place editing (FormMainEdit.cpp).
    void connectCellEditing();
    bool cellEditorEvent(QEvent *event);
    bool TextIn_KeyPress(QChar &c);
    bool typeIntoEditor(QKeyEvent *event);
    void PlaceCellEditor(platform::FlexGrid &grid);
    void BeginCellEdit(const QString &text);
    bool IsValueKey(QChar c) const;
    bool IsMinusKey(int keyCode) const;
    void SetPointEditorLimit();
    void SetParamEditorLimit();
    platform::FlexGrid &gridOf(int kind) const;
    int shownKind() const;  // the grid on screen: 0 point grid, 1 parameter grid
    void selectionChanged(int kind);
    void rememberCell(int kind);
    void gridClick(int kind);
    void gridDblClick(int kind);
    void gridKeyDown(int kind, int keyCode, int shift);
    void gridKeyPress(int keyAscii);
    void gridEnter(int kind);
    void writeCurrentCell(platform::FlexGrid &grid, const QString &text);
    void commitCellEdit();
    void dropCellEdit();

    QWidget *client_ = nullptr;  // the area below the menu bar
    QMenu *fileMenu_ = nullptr, *transMenu_ = nullptr, *editMenu_ = nullptr, *windowMenu_ = nullptr,
          *helpMenu_ = nullptr;
    std::array<QAction *, 16> buttons_ {};  // 1..15
    std::array<QLabel *, 4> panels_ {};     // 1..3
    bool unloaded_ = false;
    bool keyBeganEdit_ = false;  // the grid key being handled started an edit at its KeyDown
};

// The main window while it is loaded, else nullptr.
FormMain *formMain();
// Unloads the main window (its unload handler runs first); nothing when it is not loaded.
void UnloadFormMain();

// The editor's orderly exit: the bus closed, the saved decimal separator written back and
// every window unloaded, the main window last.
void ShutdownApplication();

}  // namespace editor

#pragma once
// The editor's main window: the point grid and the parameter grid (one shown at a time), the
// cell editor, the toolbar with the axis and notation choosers, the status bar and the menus
// through which every command of the editor is reached.
#include "common/ActuatorData.h"
#include "editor/ModuleGrid.h"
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
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QToolBar;

namespace platform {
class FlexGrid;
}

namespace editor {

class FormMain : public QMainWindow {
    Q_OBJECT
public:
    // The window with its controls at their design values; FormMain::Load runs its loading.
    explicit FormMain(QWidget *parent = nullptr);
    ~FormMain() override;

    // Constructs the main window hidden and runs its loading. nullptr when the loading ended
    // the program (no readable default.eep); a loaded main window is returned as it is.
    static FormMain *Load();

    // Controls.
    QToolBar *Toolbar1;
    QLineEdit *TextAxis;
    QComboBox *ComboAxis;
    QLineEdit *TextHex;
    QComboBox *ComboHex;
    platform::FlexGrid *PrgGrid;
    platform::FlexGrid *PrmGrid;
    QLineEdit *TextIn;
    QStatusBar *StatusBar1;
    QMap<QString, QIcon> ImageList1;  // the toolbar pictures by button key
    platform::CommonDialog CommonDialog1;  // the file dialogs of the File menu

    // Menus: a submenu is its menu action.
    QAction *mnuFiles, *mnuOpen, *mnuSave, *mnuSep0, *mnuCSVImport, *mnuCSVExport, *mnuSep1;
    QAction *mnuPrint, *mnuSep2, *mnuTrace, *mnuSep3, *mnuQuit;
    QAction *mnuTrans, *mnuUpload, *mnuDownload;
    QAction *mnuEdit, *mnuCopy, *mnuPaste;
    QAction *mnuZELQO;
    QAction *mnuWindow, *mnuPrgWin, *mnuPrmWin;
    QAction *mnuHelp, *mnuNoteHelp, *mnuVersion;
    QMenu *mnuPopUp;  // the grids' right-click popup, not part of the menu bar
    QAction *mnuPopCopy, *mnuPopPaste, *mnuSep4, *mnuPopZELQO;

    // Toolbar button 1..15 (separators and placeholders included); nullptr before the loading.
    QAction *ToolbarButton(int index) const;
    // Status bar panel 1..3; panels 2 and 3 exist from the loading on.
    QLabel *Panel(int index) const;

    // State of the cell editor and the transfers.
    int32_t PrgLastRow = 0, PrgLastCol = 0, PrmLastRow = 0, PrmLastCol = 0;
    int16_t EditActive = 0;  // True = -1
    int16_t SelectedAxis = 0;
    int16_t ShownAxis = -1;  // the axis whose upload the grids show; -1: no axis's data

    // Shows a data set, uploaded from the axis (-1: from none): it becomes the data set on
    // screen, the units are derived from it and both grids show it with their headings in
    // the notation in force. All or nothing: a run-time error on the way shows the data set
    // held before again and goes on to the caller.
    void ShowDataSet(const common::ActuatorDataSet &data, int16_t axis);
    // After the default file was read: its data set shown, both grids on their first cell,
    // the point grid's first text in the cell editor, the document in panel 1.
    void ShowDefaultData();

    // A cell that could not be read: its grid is shown, the cell selected and named in a
    // message.
    void ShowCellFault(const ModuleGrid::CellFault &fault);
    // Shows the grid chosen in the Window menu again.
    void ShowChosenWindow();
    // The grids' texts were replaced from a file (Open, CSV import): the cell editor takes
    // the new text of the current cell. The one place where the cell editor follows them.
    void GridTextsReplaced();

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
    void mnuUpload_Click();
    void mnuDownload_Click();
    // Commands whose work comes with the file, copy and paste and dialog features.
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuCSVImport_Click();
    void mnuCSVExport_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuZELQO_Click();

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
    void showInGrids(const common::ActuatorDataSet &data);
    void showNotation(int mode);
    void refuseNotationSwitch(int mode);
    bool takeBothGrids();
    // Runs a handler; a run-time error is reported and the window keeps its data.
    void guarded(const std::function<void()> &handler);
    // Connects a menu item or button to its handler, run guarded.
    void on(QAction *action, void (FormMain::*handler)());

    QWidget *client_;  // the area below the menu bar
    QMenu *fileMenu_, *transMenu_, *editMenu_, *windowMenu_, *helpMenu_;
    std::array<QAction *, 16> buttons_{};  // 1..15
    std::array<QLabel *, 4> panels_{};     // 1..3
    bool unloaded_ = false;
};

// The main window while it is loaded, else nullptr.
FormMain *formMain();
// Unloads the main window (its unload handler runs first); nothing when it is not loaded.
void UnloadFormMain();

}  // namespace editor

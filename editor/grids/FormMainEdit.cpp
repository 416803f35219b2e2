// The main window's in-place editing: the cell editor TextIn laid over the current cell of
// the grid on screen, the grids' clicks, keys, scrolling, hints and popup menu, the double
// clicks that run Easy Edit, and copy and paste of cell blocks.
#include "editor/FormMain.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "editor/grids/CellBlock.h"
#include "editor/grids/CellEditing.h"
#include "editor/grids/ModuleGrid.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormDialog.h"
#include "platform/core/Events.h"
#include "platform/core/Locale.h"
#include "platform/core/MsgBox.h"
#include "platform/core/Numeric.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <utility>

namespace editor {

namespace {

using platform::FlexGrid;
using platform::twipsToPixels;
using namespace CellEditing;

constexpr int EditorHeightTwips = 270;
constexpr int NarrowCellEditorTwips = 160;  // the editor's width over a cell narrower than a twip
constexpr int RightButton = 2;
constexpr int CtrlOrAlt = 2 | 4;

using platform::kFalse;
using platform::kTrue;

common::DisplayMode displayMode()
{
    return ModuleData::state().DisplayMode;
}

// What the key filter depends on now: the notation, the separator and the language.
KeyRules keyRules()
{
    return {displayMode(), platform::decimalSeparator(), ModuleMain::state().LanguageCode};
}

Cell currentCell(const FlexGrid &grid)
{
    return {grid.Row(), grid.Col()};
}
Cell mouseCell(const FlexGrid &grid)
{
    return {grid.MouseRow(), grid.MouseCol()};
}

// Keys the box handles itself: moving the caret, deleting, leaving the box.
bool isEditingKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta: return true;
    default: return false;
    }
}

}  // namespace

// --- connections -----------------------------------------------------------------------------

void FormMain::connectCellEditing()
{
    // Only what the key filter lets through reaches the editor: no input method, no
    // clipboard through a context menu or the middle button, no drops.
    TextIn->setAttribute(Qt::WA_InputMethodEnabled, false);
    TextIn->setContextMenuPolicy(Qt::NoContextMenu);
    TextIn->setAcceptDrops(false);
    TextIn->installEventFilter(this);

    // Each grid event runs its handler, guarded.
    const auto run = [this](auto handler) {
        return [this, handler](auto... args) { guarded([&] { (this->*handler)(args...); }); };
    };
    connect(PrgGrid, &FlexGrid::SelChange, this, run(&FormMain::PrgGrid_SelChange));
    connect(PrgGrid, &FlexGrid::GotFocus, this, run(&FormMain::PrgGrid_GotFocus));
    connect(PrgGrid, &FlexGrid::Click, this, run(&FormMain::PrgGrid_Click));
    connect(PrgGrid, &FlexGrid::DblClick, this, run(&FormMain::PrgGrid_DblClick));
    connect(PrgGrid, &FlexGrid::KeyDown, this, run(&FormMain::PrgGrid_KeyDown));
    connect(PrgGrid, &FlexGrid::KeyPress, this, run(&FormMain::PrgGrid_KeyPress));
    connect(PrgGrid, &FlexGrid::MouseDown, this, run(&FormMain::PrgGrid_MouseDown));
    connect(PrgGrid, &FlexGrid::MouseMove, this, run(&FormMain::PrgGrid_MouseMove));
    connect(PrgGrid, &FlexGrid::Scroll, this, run(&FormMain::PrgGrid_Scroll));
    connect(PrmGrid, &FlexGrid::SelChange, this, run(&FormMain::PrmGrid_SelChange));
    connect(PrmGrid, &FlexGrid::GotFocus, this, run(&FormMain::PrmGrid_GotFocus));
    connect(PrmGrid, &FlexGrid::Click, this, run(&FormMain::PrmGrid_Click));
    connect(PrmGrid, &FlexGrid::DblClick, this, run(&FormMain::PrmGrid_DblClick));
    connect(PrmGrid, &FlexGrid::KeyDown, this, run(&FormMain::PrmGrid_KeyDown));
    connect(PrmGrid, &FlexGrid::KeyPress, this, run(&FormMain::PrmGrid_KeyPress));
    connect(PrmGrid, &FlexGrid::MouseDown, this, run(&FormMain::PrmGrid_MouseDown));
    connect(PrmGrid, &FlexGrid::Scroll, this, run(&FormMain::PrmGrid_Scroll));
}

// The editor's events, as its handlers see them; true when the event is used up here.
bool FormMain::cellEditorEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            guarded([this] { TextIn_GotFocus(); });
        return false;
    }
    case QEvent::KeyPress: {
        bool used = true;
        guarded([&] { used = typeIntoEditor(static_cast<QKeyEvent *>(event)); });
        return used;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return true;
        guarded([this] { TextIn_Click(); });
        return false;
    default: return false;
    }
}

// A key in the editor: first its key-down rules, then the character it types, filtered.
// False leaves the key to the box itself (caret keys, deleting, leaving the box).
bool FormMain::typeIntoEditor(QKeyEvent *event)
{
    const int code = platform::virtualKeyCode(*event);
    TextIn_KeyDown(code, platform::shiftState(event->modifiers()));
    if (code == KeyEnter || code == KeyEscape || !TextIn->hasFocus())
        return true;
    if (isEditingKey(event->key()))
        return false;
    QChar c = event->text().isEmpty() ? QChar() : event->text().front();
    if (code == KeyPadDecimal)
        c = KeypadDecimalChar(platform::decimalSeparator());
    if (TextIn_KeyPress(c) &&
        TypingFits(int(TextIn->text().size()), int(TextIn->selectedText().size()), TextInMaxLength))
        TextIn->insert(QString(c));
    return true;
}

// --- the editor ------------------------------------------------------------------------------

void FormMain::TextIn_GotFocus()
{
    if (TypedStart) {
        TextIn->deselect();
        TextIn->setCursorPosition(int(TextIn->text().size()));
        TypedStart = kFalse;
    } else {
        TextIn->selectAll();
    }
    if (shownKind() == PointGridKind)
        SetPointEditorLimit();
    else
        SetParamEditorLimit();
}

void FormMain::TextIn_KeyDown(int keyCode, int /*shift*/)
{
    if (keyCode == KeyEnter) {
        commitCellEdit();
    } else if (keyCode == KeyEscape) {
        dropCellEdit();
    } else if (IsMinusKey(keyCode)) {
        const int caret = TextIn->hasSelectedText() ? TextIn->selectionStart() : TextIn->cursorPosition();
        if (caret == 0) {
            TextIn->setText(QStringLiteral("-"));
            TextIn->setCursorPosition(1);
        }
    }
}

// A typed character: a value character goes in (upper case, narrow), Backspace passes,
// everything else (the minus sign, Enter and Esc included) is dropped.
bool FormMain::TextIn_KeyPress(QChar &c)
{
    if (IsValueKey(c)) {
        c = TypedChar(c, ModuleMain::state().LanguageCode);
        return true;
    }
    return c == QChar(KeyBackspace);
}

// A click inside the editor stores its text in the cell and gives the grid the focus back.
void FormMain::TextIn_Click()
{
    FlexGrid &grid = gridOf(shownKind());
    writeCurrentCell(grid, TextIn->text());
    grid.setFocus();
}

void FormMain::commitCellEdit()
{
    FlexGrid &grid = gridOf(shownKind());
    writeCurrentCell(grid, TextIn->text());
    EditActive = kFalse;
    if (grid.Row() < grid.Rows() - 1)
        grid.setRow(grid.Row() + 1);
    selectionChanged(shownKind());
    grid.setFocus();
}

// Esc: the editor is hidden and takes the cell's text again; the typed text is lost.
void FormMain::dropCellEdit()
{
    EditActive = kFalse;
    selectionChanged(shownKind());
    gridOf(shownKind()).setFocus();
}

// Headings, point numbers, parameter names and the notation marker are never written.
void FormMain::writeCurrentCell(FlexGrid &grid, const QString &text)
{
    if (grid.Row() >= grid.FixedRows() && grid.Col() >= grid.FixedCols())
        grid.setText(text);
}

void FormMain::PlaceCellEditor(FlexGrid &grid)
{
    if (grid.RowIsVisible(grid.Row()) && grid.ColIsVisible(grid.Col())) {
        const QRect cell = grid.cellRect(grid.Row(), grid.Col());
        // The cell's width in twips decides: the 1-twip marker column is narrower than a pixel.
        const int width = grid.ColWidth(grid.Col()) >= 1 ? cell.width() : twipsToPixels(NarrowCellEditorTwips);
        TextIn->setGeometry(
            QRect(grid.geometry().topLeft() + cell.topLeft(), QSize(width, twipsToPixels(EditorHeightTwips))));
        TextIn->setVisible(EditActive != kFalse);
        TextIn->raise();
    } else {
        TextIn->hide();
        TextIn->setGeometry(QRect(grid.geometry().topLeft(),
                                  QSize(twipsToPixels(NarrowCellEditorTwips), twipsToPixels(EditorHeightTwips))));
    }
}

void FormMain::BeginCellEdit(const QString &text)
{
    TextIn->setText(text);
    TypedStart = kTrue;
    TextIn->show();
    TextIn->raise();
    TextIn->setFocus();
}

bool FormMain::IsValueKey(QChar c) const
{
    return CellEditing::IsValueKey(c, keyRules());
}

bool FormMain::IsMinusKey(int keyCode) const
{
    return CellEditing::IsMinusKey(keyCode, displayMode());
}

void FormMain::SetPointEditorLimit()
{
    TextInMaxLength = PointEditorLimit(PrgGrid->Col(), displayMode());
}

void FormMain::SetParamEditorLimit()
{
    TextInMaxLength = ParamEditorLimit(PrmGrid->Row(), displayMode(), TextInMaxLength);
}

// --- selection -------------------------------------------------------------------------------

FlexGrid &FormMain::gridOf(int kind) const
{
    return kind == ParamGridKind ? *PrmGrid : *PrgGrid;
}

int FormMain::shownKind() const
{
    return platform::shownFlag(PrgGrid) ? PointGridKind : ParamGridKind;
}

// The status bar shows the cell and the selection, the editor moves over the current cell
// and takes its text. The editor belongs to the grid on screen: a hidden grid's selection
// change leaves it alone.
void FormMain::selectionChanged(int kind)
{
    FlexGrid &grid = gridOf(kind);
    if (!platform::shownFlag(&grid))
        return;
    if (QLabel *panel = Panel(2))
        panel->setText(QString::number(grid.Col()) + QString::number(grid.Row()) + QString::number(grid.ColSel()) +
                       QString::number(grid.RowSel()));
    PlaceCellEditor(grid);
    TextIn->setText(grid.Text());
}

void FormMain::GridTextsReplaced()
{
    const int kind = mnuPrmWin->isChecked() ? ParamGridKind : PointGridKind;
    if (platform::shownFlag(&gridOf(kind)))
        selectionChanged(kind);
    else
        TextIn->setText(gridOf(kind).Text());
}

void FormMain::rememberCell(int kind)
{
    const FlexGrid &grid = gridOf(kind);
    (kind == ParamGridKind ? PrmLastRow : PrgLastRow) = grid.Row();
    (kind == ParamGridKind ? PrmLastCol : PrgLastCol) = grid.Col();
}

void FormMain::PrgGrid_SelChange()
{
    selectionChanged(PointGridKind);
}
void FormMain::PrmGrid_SelChange()
{
    selectionChanged(ParamGridKind);
}
void FormMain::PrgGrid_GotFocus()
{
    selectionChanged(PointGridKind);
}
void FormMain::PrmGrid_GotFocus()
{
    selectionChanged(ParamGridKind);
}
void FormMain::PrgGrid_Scroll()
{
    PlaceCellEditor(*PrgGrid);
}
void FormMain::PrmGrid_Scroll()
{
    PlaceCellEditor(*PrmGrid);
}

// --- mouse -----------------------------------------------------------------------------------

void FormMain::PrgGrid_Click()
{
    gridClick(PointGridKind);
}
void FormMain::PrmGrid_Click()
{
    gridClick(ParamGridKind);
}
void FormMain::PrgGrid_DblClick()
{
    gridDblClick(PointGridKind);
}
void FormMain::PrmGrid_DblClick()
{
    gridDblClick(ParamGridKind);
}

// A second click on the same cell shows the editor; a click on another cell hides it.
void FormMain::gridClick(int kind)
{
    const FlexGrid &grid = gridOf(kind);
    const Cell remembered = kind == ParamGridKind ? Cell {PrmLastRow, PrmLastCol} : Cell {PrgLastRow, PrgLastCol};
    EditActive = ActiveAfterClick(EditActive, mouseCell(grid), currentCell(grid), remembered);
    selectionChanged(kind);
    rememberCell(kind);
}

void FormMain::gridDblClick(int kind)
{
    const DoubleClickStep step = OnDoubleClick(GridKind(kind), EditActive, mouseCell(gridOf(kind)));
    if (step.easyEdit)
        mnuZELQO_Click();
    else
        EditActive = step.active;
    selectionChanged(kind);
    rememberCell(kind);
}

// The right button keeps a block under the mouse, else makes the data cell under it current
// (a heading never becomes current), then opens the popup.
void FormMain::PrgGrid_MouseDown(int button, int /*shift*/, float x, float y)
{
    if (button != RightButton)
        return;
    FlexGrid &grid = *PrgGrid;
    if (!CellBlock::IsInsideSelection(grid) && IsDataCell(mouseCell(grid))) {
        grid.setCol(grid.MouseCol());
        grid.setColSel(grid.Col());
        grid.setRow(grid.MouseRow());
        grid.setRowSel(grid.Row());
        PrgGrid_SelChange();
    }
    mnuPopUp->popup(grid.mapToGlobal(QPoint(platform::twipsToPixels(int(x)), platform::twipsToPixels(int(y)))));
}

void FormMain::PrmGrid_MouseDown(int button, int /*shift*/, float x, float y)
{
    if (button == RightButton)
        mnuPopUp->popup(PrmGrid->mapToGlobal(QPoint(platform::twipsToPixels(int(x)), platform::twipsToPixels(int(y)))));
}

// Over the heading row the hint of the column under the mouse; elsewhere none.
void FormMain::PrgGrid_MouseMove(int /*button*/, int /*shift*/, float /*x*/, float /*y*/)
{
    const FlexGrid &grid = *PrgGrid;
    PrgGrid->setToolTipText(grid.MouseRow() == 0 ? ModuleGrid::PointColumnHint(grid.MouseCol()) : QString());
}

// --- keys on the grids -----------------------------------------------------------------------

void FormMain::PrgGrid_KeyDown(int keyCode, int shift)
{
    gridKeyDown(PointGridKind, keyCode, shift);
}
void FormMain::PrmGrid_KeyDown(int keyCode, int shift)
{
    gridKeyDown(ParamGridKind, keyCode, shift);
}
void FormMain::PrgGrid_KeyPress(int keyAscii)
{
    gridKeyPress(keyAscii);
}
void FormMain::PrmGrid_KeyPress(int keyAscii)
{
    gridKeyPress(keyAscii);
}

// Enter and Esc steer the editor; a value or minus key starts an edit with its character.
// Keys held with Ctrl or Alt start none; every other key keeps the grid's own handling.
void FormMain::gridKeyDown(int kind, int keyCode, int shift)
{
    keyBeganEdit_ = false;
    if (keyCode == KeyEnter) {
        gridEnter(kind);
    } else if (keyCode == KeyEscape) {
        EditActive = kFalse;
        selectionChanged(kind);
    } else if (!(shift & CtrlOrAlt)) {
        const QChar c = GridKeyChar(keyCode, platform::decimalSeparator());
        QString start;
        if (!c.isNull() && IsValueKey(c))
            start = c.toUpper();
        else if (IsMinusKey(keyCode))
            start = QStringLiteral("-");
        keyBeganEdit_ = !start.isEmpty();
        if (keyBeganEdit_)
            BeginCellEdit(start);
    }
}

// A decimal separator typed in user units starts an edit with itself, as a digit does; its
// key code does not tell which character the keyboard types, so its character decides. A
// key whose KeyDown started an edit (the keypad's decimal key) starts none again.
void FormMain::gridKeyPress(int keyAscii)
{
    const bool began = std::exchange(keyBeganEdit_, false);
    const QChar c {char16_t(keyAscii)};
    if (!began && IsSeparatorKey(c, keyRules()))
        BeginCellEdit(QString(c));
}

void FormMain::gridEnter(int kind)
{
    FlexGrid &grid = gridOf(kind);
    const EnterStep step = OnGridEnter(GridKind(kind), EditActive, grid.Row(), grid.Rows() - 1);
    EditActive = step.active;
    if (step.moveDown)
        grid.setRow(grid.Row() + 1);
    if (step.moveDown || step.focusEditor)
        selectionChanged(kind);
    if (step.focusEditor)
        TextIn->setFocus();
    rememberCell(kind);
}

// --- copy and paste --------------------------------------------------------------------------

void FormMain::mnuCopy_Click()
{
    ModuleMain::State &st = ModuleMain::state();
    if (platform::shownFlag(PrmGrid)) {
        st.ParamCopyBuffer = CellBlock::CopySelection(ParamGridKind, *PrmGrid);
        st.ParamCopyMode = displayMode();
    } else {
        st.PointCopyBuffer = CellBlock::CopySelection(PointGridKind, *PrgGrid);
        st.PointCopyMode = displayMode();
    }
}

void FormMain::mnuPaste_Click()
{
    const ModuleMain::State &st = ModuleMain::state();
    const bool params = platform::shownFlag(PrmGrid);
    const QString &buffer = params ? st.ParamCopyBuffer : st.PointCopyBuffer;
    const auto copiedIn = static_cast<common::DisplayMode>(params ? st.ParamCopyMode : st.PointCopyMode);
    const int kind = params ? ParamGridKind : PointGridKind;
    const CellBlock::PasteResult result =
        CellBlock::PasteSelection(buffer, copiedIn, displayMode(), kind, gridOf(kind));
    if (result == CellBlock::Mismatch)
        platform::msgBox(ModuleMain::caption(StringId::CapPasteMismatch), platform::vbExclamation);
    else if (result == CellBlock::Pasted)
        GridTextsReplaced();
}

void FormMain::mnuPopCopy_Click()
{
    mnuCopy_Click();
}
void FormMain::mnuPopPaste_Click()
{
    mnuPaste_Click();
}
void FormMain::mnuPopZELQO_Click()
{
    mnuZELQO_Click();
}

}  // namespace editor

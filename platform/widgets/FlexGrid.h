#pragma once
// The grid control the editor's windows are written against: a text matrix with one fixed
// heading row and one fixed title column that never scroll, a current cell with an opposite
// selection corner, sizes kept in twips, and its events as signals.
//
// Row 0 and column 0 are real cells of the text matrix: TextMatrix reads and writes them like
// any other cell. Every index outside the grid raises platform::RuntimeError(9).
#include <QVariant>
#include <QWidget>

#include <vector>

class QKeyEvent;

namespace platform {

class FlexGridModel;
class FlexGridView;
class FlexGridHeader;

class FlexGrid : public QWidget {
    Q_OBJECT
public:
    // Cell alignment codes: horizontal x vertical, and 9 = text left, numbers right.
    enum Alignment {
        AlignLeftTop = 0,
        AlignLeftCenter = 1,
        AlignLeftBottom = 2,
        AlignCenterTop = 3,
        AlignCenterCenter = 4,
        AlignCenterBottom = 5,
        AlignRightTop = 6,
        AlignRightCenter = 7,
        AlignRightBottom = 8,
        AlignGeneral = 9,
    };
    static constexpr int DefaultColWidth = 960;  // twips

    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // Counts include the fixed row and column. Shrinking keeps the remaining texts.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return 1; }
    int FixedCols() const { return 1; }

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QString Text() const;  // the current cell
    void setText(const QString &text);

    // A value the owner attaches to a cell (e.g. the word a cell was filled from). It stays
    // while the cell keeps its text and is dropped as soon as the text changes.
    QVariant CellTag(int row, int col) const;
    void setCellTag(int row, int col, const QVariant &tag);

    // Current cell and the opposite corner of the selection. Setting Row or Col makes that
    // cell the whole selection; every change of the four, by code or by the user, raises
    // SelChange once.
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);

    // The cell under the mouse at its last move, press or click over the grid; a position
    // beyond the last row or column counts as that row or column.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // Sizes in twips; a negative value sets the default. A column of 1 twip shows nothing but
    // keeps its cells in the text and the selection.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // Place of the current cell inside the control, in twips.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    // Whether any part of a row or column lies in the visible area (fixed ones always do).
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;
    // First scrollable row and column in view.
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;

    int CellAlignmentAt(int row, int col) const;
    void setCellAlignmentAt(int row, int col, int alignment);
    void setColAlignment(int col, int alignment);    // the scrollable cells of a column
    void setFixedAlignment(int col, int alignment);  // the fixed cell of a column

    // Shown while the mouse rests anywhere over the grid; empty shows none.
    QString ToolTipText() const { return toolTip_; }
    void setToolTipText(const QString &text) { toolTip_ = text; }

    // A cell's rectangle in pixels of this widget (for overlays and tests).
    QRect cellRect(int row, int col) const;

signals:
    void SelChange();
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int keyCode, int shift);
    // After KeyDown, the character the key types (its text of one character); a key held
    // with Ctrl or Alt types none.
    void KeyPress(int keyAscii);
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void Scroll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class FlexGridView;

    void checkCell(int row, int col) const;
    void checkRow(int row) const;
    void checkCol(int col) const;
    void select(int row, int col, int rowSel, int colSel);
    void syncView();
    void applySizes();
    int defaultRowHeightPixels() const;
    int rowPixels(int row) const;
    QPoint hitCell(QPoint pos, bool *onCell) const;
    bool handleMouse(QWidget *source, QEvent *event);
    void pressCell(QPoint cell, bool extend);
    void dragTo(QPoint cell);
    void handleKey(QKeyEvent *event);
    void handleFocus(bool in, Qt::FocusReason reason);

    FlexGridModel *model_ = nullptr;
    FlexGridView *view_ = nullptr;
    FlexGridHeader *colHeader_ = nullptr;
    FlexGridHeader *rowHeader_ = nullptr;
    QWidget *corner_ = nullptr;
    std::vector<int> colTwips_;
    std::vector<int> rowTwips_;  // -1: the default height for the font
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int mouseRow_ = 0, mouseCol_ = 0;
    QString toolTip_;
    enum class Drag { None, Cells, Rows, Cols } drag_ = Drag::None;
    bool clickPending_ = false;  // a left press whose release is a click
};

// The desktop's virtual-key code of a key event (13 Enter, 27 Esc, 48..57 digits, 65..90
// letters, 96..105 keypad digits, 109 keypad minus, 189 main minus, ...), 0 when it has none.
int virtualKeyCode(const QKeyEvent &event);
// The shift argument of key and mouse events: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);
// The button argument of mouse events: 1 left, 2 right, 4 middle.
int mouseButtons(Qt::MouseButtons buttons);

}  // namespace platform

/*
 * Builds FlexGrid from a QTableView over a FlexGridModel text matrix. Row 0 and column 0 are
 * hidden in the view and drawn instead by the two FlexGridHeader headers and the corner button, so
 * they stay in place while the rest scrolls. The grid keeps its own current cell and selection
 * corner (row_, col_, rowSel_, colSel_) and pushes them into the view's selection model through
 * syncView, never the other way. Mouse input from the viewport, the headers and the corner reaches
 * it through its event filter; keys and focus come through the view. Sizes are kept in twips and
 * turned into pixels by applySizes.
 */
#include "platform/widgets/FlexGrid.h"

#include "platform/core/Events.h"
#include "platform/core/MessageText.h"
#include "platform/core/RuntimeError.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// AlignGeneral chooses by content: text that parses as a number after trimming goes right and any
// other text left, both vertically centred. Other codes index three horizontal by three vertical
// choices: code 4 gives horizontal[1] | vertical[1], centred both ways.
Qt::Alignment qtAlignment(int code, const QString &text)
{
    if (code == FlexGrid::AlignGeneral) {
        bool number = false;
        text.trimmed().toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

// A heading or title cell: the header's raised face with its text wrapped inside it. The
// narrow margins keep a short heading on one line in a narrow title column.
void drawFixedCell(QPainter *painter, const QWidget *widget, QStyleOptionHeader option, const QString &text,
                   Qt::Alignment alignment, bool enabled)
{
    // The text is cleared so that the style draws only the raised face; the text is then drawn
    // here, clipped to the cell, wrapped, with 2 and 1 pixel margins.
    option.text.clear();
    widget->style()->drawControl(QStyle::CE_HeaderSection, &option, painter, widget);
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(widget->font());
    painter->setPen(widget->palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter->drawText(option.rect.adjusted(2, 1, -2, -1), int(alignment) | Qt::TextWordWrap, text);
    painter->restore();
}

void invalidValue()
{
    throw RuntimeError(ErrInvalidCall, platform::messageText("Invalid property value"));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The text matrix. Row 0 and column 0 reach the view as header data.

struct FlexCell {
    QString text;
    QVariant tag;
    int alignment = FlexGrid::AlignGeneral;
};

class FlexGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Starts as 2 by 2 with four empty cells, matching the two entries that FlexGrid's constructor
    // gives colTwips_ and rowTwips_.
    int rows = 2, cols = 2;
    std::vector<FlexCell> cells = std::vector<FlexCell>(4);

    // Row-major: cell (r, c) lies at r * cols + c, so with 3 columns, (2, 1) is index 7. There is
    // no bounds check; FlexGrid checks first.
    FlexCell &at(int row, int col) { return cells[size_t(row) * size_t(cols) + size_t(col)]; }
    const FlexCell &at(int row, int col) const { return cells[size_t(row) * size_t(cols) + size_t(col)]; }

    void resize(int newRows, int newCols)
    {
        // A full reset, because every index shifts when the column count changes. Cells inside
        // both the old and the new bounds keep their contents; new cells are empty with
        // AlignGeneral.
        beginResetModel();
        std::vector<FlexCell> resized(size_t(newRows) * size_t(newCols));
        for (int r = 0; r < std::min(rows, newRows); ++r)
            for (int c = 0; c < std::min(cols, newCols); ++c)
                resized[size_t(r) * size_t(newCols) + size_t(c)] = at(r, c);
        cells.swap(resized);
        rows = newRows;
        cols = newCols;
        endResetModel();
    }

    // The fixed row and column reach the view as header data, so a change there must also notify
    // the matching header, or the header would not repaint.
    void cellChanged(int row, int col)
    {
        if (row == 0)
            emit headerDataChanged(Qt::Horizontal, col, col);
        if (col == 0)
            emit headerDataChanged(Qt::Vertical, row, row);
        emit dataChanged(index(row, col), index(row, col));
    }

    // A flat table: only the invalid root index has rows and columns.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : cols; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        return cellData(at(index.row(), index.column()), role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const bool horizontal = orientation == Qt::Horizontal;
        // Sections outside the matrix give an empty value instead of reaching at().
        if (section < 0 || section >= (horizontal ? cols : rows))
            return {};
        // A column heading comes from row 0 and a row title from column 0, so section 0 of either
        // orientation reads cell (0, 0).
        return cellData(horizontal ? at(0, section) : at(section, 0), role);
    }

private:
    static QVariant cellData(const FlexCell &cell, int role)
    {
        if (role == Qt::DisplayRole)
            return cell.text;
        if (role == Qt::TextAlignmentRole)
            return int(qtAlignment(cell.alignment, cell.text));
        return {};
    }
};

// ---------------------------------------------------------------------------------------------
// The fixed row and column are drawn by the two headers, which do not scroll.

class FlexGridHeader : public QHeaderView {
public:
    explicit FlexGridHeader(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent)
    {
        // Fixed sizes and no clicking: FlexGrid sets every size itself and handles presses on
        // headings through its event filter.
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
        setContextMenuPolicy(Qt::PreventContextMenu);
        // Mouse tracking lets the filter see moves with no button down, which become MouseMove
        // events too.
        viewport()->setMouseTracking(true);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        // Text and alignment come from headerData, that is, from row 0 or column 0 of the matrix.
        const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        const auto alignment =
            Qt::Alignment(model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole).toInt());
        drawFixedCell(painter, this, option, text, alignment, isEnabled());
    }
};

// The scrolling part. Mouse input reaches the grid through its event filter; keys and focus
// are passed on here.
class FlexGridView : public QTableView {
public:
    explicit FlexGridView(FlexGrid *owner) : QTableView(owner), owner_(owner)
    {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setTabKeyNavigation(false);
        setAutoScroll(false);  // moving the current cell from code does not scroll
        setContextMenuPolicy(Qt::PreventContextMenu);
        viewport()->setMouseTracking(true);
    }

protected:
    // Every key goes to FlexGrid::handleKey; the base table view never sees one, so its own key
    // navigation does not run.
    void keyPressEvent(QKeyEvent *event) override { owner_->handleKey(event); }
    void focusInEvent(QFocusEvent *event) override
    {
        // The base handler runs first, so the view's focus state is up to date before the grid
        // reports.
        QTableView::focusInEvent(event);
        owner_->handleFocus(true, event->reason());
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QTableView::focusOutEvent(event);
        owner_->handleFocus(false, event->reason());
    }

private:
    FlexGrid *owner_ = nullptr;
};

// ---------------------------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget *parent)
    : QWidget(parent), model_(new FlexGridModel(this)), view_(new FlexGridView(this)),
      colHeader_(new FlexGridHeader(Qt::Horizontal, view_)), rowHeader_(new FlexGridHeader(Qt::Vertical, view_)),
      colTwips_(2, DefaultColWidth), rowTwips_(2, -1)
{
    view_->setHorizontalHeader(colHeader_);
    view_->setVerticalHeader(rowHeader_);
    view_->setModel(model_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // Focus given to the grid goes to the view, whose focus events become GotFocus and LostFocus.
    setFocusProxy(view_);

    // The corner button shows cell (0, 0); the filter takes all its mouse input, so it never
    // selects the whole grid.
    corner_ = view_->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    // corner_ is null when the view has no direct child button; the loop skips it then.
    for (QWidget *w : {view_->viewport(), colHeader_->viewport(), rowHeader_->viewport(), corner_}) {
        if (w) {
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
    }
    // Scroll runs on any change of either scrollbar's position, whether the user scrolled or
    // scrollTo did.
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::Scroll);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::Scroll);
    applySizes();
    syncView();
}

FlexGrid::~FlexGrid() = default;

// --- checks ----------------------------------------------------------------------------------

void FlexGrid::checkRow(int row) const
{
    // Out-of-range indices raise a subscript error before they can reach the unchecked matrix.
    if (row < 0 || row >= model_->rows)
        throw RuntimeError(ErrSubscript);
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= model_->cols)
        throw RuntimeError(ErrSubscript);
}

void FlexGrid::checkCell(int row, int col) const
{
    checkRow(row);
    checkCol(col);
}

// --- size ------------------------------------------------------------------------------------

int FlexGrid::Rows() const
{
    return model_->rows;
}
int FlexGrid::Cols() const
{
    return model_->cols;
}

void FlexGrid::setRows(int rows)
{
    // A count below the fixed rows is an invalid value; an unchanged count returns at once, with
    // no model reset and no SelChange.
    if (rows < FixedRows())
        invalidValue();
    if (rows == model_->rows)
        return;
    model_->resize(rows, model_->cols);
    // New rows get -1, the default height. The current row and the selection corner are then
    // pulled inside the new bounds, which emits SelChange only if they moved: with row_ at 8,
    // setRows(5) moves it to 4.
    rowTwips_.resize(size_t(rows), -1);
    applySizes();
    syncView();
    select(std::min(row_, rows - 1), col_, std::min(rowSel_, rows - 1), colSel_);
}

void FlexGrid::setCols(int cols)
{
    if (cols < FixedCols())
        invalidValue();
    if (cols == model_->cols)
        return;
    model_->resize(model_->rows, cols);
    // New columns get DefaultColWidth twips; the current column and the selection corner are
    // clamped the same way as in setRows.
    colTwips_.resize(size_t(cols), DefaultColWidth);
    applySizes();
    syncView();
    select(row_, std::min(col_, cols - 1), rowSel_, std::min(colSel_, cols - 1));
}

// --- texts -----------------------------------------------------------------------------------

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    return model_->at(row, col).text;
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col);
    FlexCell &cell = model_->at(row, col);
    // Setting the same text keeps the cell's tag; any new text clears it.
    if (cell.text == text)
        return;
    cell.text = text;
    cell.tag = QVariant();
    model_->cellChanged(row, col);
}

QString FlexGrid::Text() const
{
    // Text reads and writes the current cell, checked like any other cell.
    return TextMatrix(row_, col_);
}
void FlexGrid::setText(const QString &text)
{
    setTextMatrix(row_, col_, text);
}

QVariant FlexGrid::CellTag(int row, int col) const
{
    checkCell(row, col);
    return model_->at(row, col).tag;
}

void FlexGrid::setCellTag(int row, int col, const QVariant &tag)
{
    checkCell(row, col);
    // A tag is never shown, so changing it signals nothing.
    model_->at(row, col).tag = tag;
}

// --- selection -------------------------------------------------------------------------------

void FlexGrid::setRow(int row)
{
    checkRow(row);
    // Row and Col collapse the selection to that one cell; RowSel and ColSel move only the far
    // corner and keep the current cell.
    select(row, col_, row, col_);
}

void FlexGrid::setCol(int col)
{
    checkCol(col);
    select(row_, col, row_, col);
}

void FlexGrid::setRowSel(int row)
{
    checkRow(row);
    select(row_, col_, row, colSel_);
}

void FlexGrid::setColSel(int col)
{
    checkCol(col);
    select(row_, col_, rowSel_, col);
}

void FlexGrid::select(int row, int col, int rowSel, int colSel)
{
    // An unchanged selection returns early, so SelChange fires only on a real change.
    if (row == row_ && col == col_ && rowSel == rowSel_ && colSel == colSel_)
        return;
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    syncView();
    emit SelChange();
}

void FlexGrid::syncView()
{
    QItemSelectionModel *selection = view_->selectionModel();
    // The selection is the rectangle spanned by the two corners in either order: row_ 5 with
    // rowSel_ 2 selects rows 2 to 5.
    const QModelIndex topLeft = model_->index(std::min(row_, rowSel_), std::min(col_, colSel_));
    const QModelIndex bottomRight = model_->index(std::max(row_, rowSel_), std::max(col_, colSel_));
    selection->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves only the view's current index and leaves the rectangle just selected as it
    // is.
    selection->setCurrentIndex(model_->index(row_, col_), QItemSelectionModel::NoUpdate);
}

// --- sizes -----------------------------------------------------------------------------------

int FlexGrid::defaultRowHeightPixels() const
{
    // Four pixels over the font's line height; changeEvent applies it again whenever the font
    // changes.
    return fontMetrics().height() + 4;
}

int FlexGrid::rowPixels(int row) const
{
    // Negative twips mean the default height.
    const int twips = rowTwips_[size_t(row)];
    return twips < 0 ? defaultRowHeightPixels() : twipsToPixels(twips);
}

void FlexGrid::applySizes()
{
    rowHeader_->setDefaultSectionSize(defaultRowHeightPixels());
    // The fixed column's width and the fixed row's height size the headers, because column 0 and
    // row 0 are hidden in the view itself.
    rowHeader_->setFixedWidth(twipsToPixels(colTwips_[0]));
    colHeader_->setFixedHeight(rowPixels(0));
    for (int c = FixedCols(); c < model_->cols; ++c)
        colHeader_->resizeSection(c, twipsToPixels(colTwips_[size_t(c)]));
    for (int r = FixedRows(); r < model_->rows; ++r)
        rowHeader_->resizeSection(r, rowPixels(r));
    // Hiding row 0 and column 0 keeps the fixed cells from showing a second time in the scrolling
    // part.
    view_->setColumnHidden(0, true);
    view_->setRowHidden(0, true);
}

int FlexGrid::ColWidth(int col) const
{
    checkCol(col);
    return colTwips_[size_t(col)];
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    // A negative width restores DefaultColWidth; setRowHeight stores any negative height as -1,
    // the default.
    colTwips_[size_t(col)] = twips < 0 ? DefaultColWidth : twips;
    applySizes();
}

int FlexGrid::RowHeight(int row) const
{
    checkRow(row);
    const int twips = rowTwips_[size_t(row)];
    // A default-height row reports the current default converted to twips, so the value follows
    // the font.
    return twips < 0 ? pixelsToTwips(defaultRowHeightPixels()) : twips;
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkRow(row);
    rowTwips_[size_t(row)] = twips < 0 ? -1 : twips;
    applySizes();
}

void FlexGrid::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applySizes();
}

// --- geometry --------------------------------------------------------------------------------

QRect FlexGrid::cellRect(int row, int col) const
{
    checkCell(row, col);
    const QRect port = view_->viewport()->geometry();
    int x, width, y, height;
    // Fixed cells take the header's geometry, since they are hidden in the view. Other cells are
    // placed at the viewport's position plus their scrolled offset, so a cell scrolled out of
    // sight can lie outside the grid.
    if (col < FixedCols()) {
        x = rowHeader_->geometry().left();
        width = rowHeader_->width();
    } else {
        x = port.left() + view_->columnViewportPosition(col);
        width = view_->columnWidth(col);
    }
    if (row < FixedRows()) {
        y = colHeader_->geometry().top();
        height = colHeader_->height();
    } else {
        y = port.top() + view_->rowViewportPosition(row);
        height = view_->rowHeight(row);
    }
    // Worked out in view_ coordinates, then mapped to the grid's own.
    return QRect(view_->mapTo(this, QPoint(x, y)), QSize(width, height));
}

int FlexGrid::CellLeft() const
{
    // The four Cell properties describe the current cell in twips, relative to the grid's top-left
    // corner.
    return pixelsToTwips(cellRect(row_, col_).left());
}
int FlexGrid::CellTop() const
{
    return pixelsToTwips(cellRect(row_, col_).top());
}
int FlexGrid::CellWidth() const
{
    return pixelsToTwips(cellRect(row_, col_).width());
}
int FlexGrid::CellHeight() const
{
    return pixelsToTwips(cellRect(row_, col_).height());
}

bool FlexGrid::RowIsVisible(int row) const
{
    checkRow(row);
    if (row < FixedRows())
        return true;
    const int top = view_->rowViewportPosition(row);
    // A row counts as visible when any part of it lies in the viewport; taking at least 1 as its
    // height lets a zero-height row at the top edge count too.
    return top < view_->viewport()->height() && top + std::max(view_->rowHeight(row), 1) > 0;
}

bool FlexGrid::ColIsVisible(int col) const
{
    checkCol(col);
    if (col < FixedCols())
        return true;
    const int left = view_->columnViewportPosition(col);
    return left < view_->viewport()->width() && left + std::max(view_->columnWidth(col), 1) > 0;
}

int FlexGrid::TopRow() const
{
    const int row = view_->rowAt(0);
    // rowAt(0) is -1 when no row lies under the top edge, for example when there are no scrolling
    // rows; then the first scrolling row is reported, or the last row when there is none.
    return row < 0 ? std::min(FixedRows(), Rows() - 1) : row;
}

void FlexGrid::setTopRow(int row)
{
    checkRow(row);
    // Fixed rows are always shown, so asking for one as the top row does nothing; scrollTo keeps
    // the current left column.
    if (row >= FixedRows())
        view_->scrollTo(model_->index(row, std::max(LeftCol(), FixedCols())), QAbstractItemView::PositionAtTop);
}

int FlexGrid::LeftCol() const
{
    const int col = view_->columnAt(0);
    return col < 0 ? std::min(FixedCols(), Cols() - 1) : col;
}

// --- alignment -------------------------------------------------------------------------------

int FlexGrid::CellAlignmentAt(int row, int col) const
{
    checkCell(row, col);
    return model_->at(row, col).alignment;
}

void FlexGrid::setCellAlignmentAt(int row, int col, int alignment)
{
    checkCell(row, col);
    // Codes outside AlignLeftTop to AlignGeneral raise an invalid-value error before anything
    // changes.
    if (alignment < AlignLeftTop || alignment > AlignGeneral)
        invalidValue();
    model_->at(row, col).alignment = alignment;
    model_->cellChanged(row, col);
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    checkCol(col);
    // Only the scrolling rows of the column are set; setFixedAlignment sets the fixed ones.
    for (int r = FixedRows(); r < Rows(); ++r)
        setCellAlignmentAt(r, col, alignment);
}

void FlexGrid::setFixedAlignment(int col, int alignment)
{
    checkCol(col);
    for (int r = 0; r < std::min(FixedRows(), Rows()); ++r)
        setCellAlignmentAt(r, col, alignment);
}

// --- mouse -----------------------------------------------------------------------------------

// The cell at a point of this widget (x = column, y = row); beyond the last row or column the
// last one, and *onCell tells whether the point really lies on that cell.
QPoint FlexGrid::hitCell(QPoint pos, bool *onCell) const
{
    // Points left of or above the viewport give column 0 or row 0, the fixed cells. Beyond the
    // last column or row they give the last one with onCell false: a click below the last row in
    // column 3 gives (3, Rows() - 1).
    const QPoint at = view_->mapFrom(this, pos);
    const QRect port = view_->viewport()->geometry();
    bool inside = true;
    int col = 0, row = 0;
    if (at.x() >= port.left()) {
        col = view_->columnAt(at.x() - port.left());
        if (col < 0) {
            col = Cols() - 1;
            inside = false;
        }
    }
    if (at.y() >= port.top()) {
        row = view_->rowAt(at.y() - port.top());
        if (row < 0) {
            row = Rows() - 1;
            inside = false;
        }
    }
    *onCell = inside;
    return QPoint(col, row);
}

// A left press: on a cell it becomes the current cell (Shift extends the selection); on the
// heading of a column or the title of a row the whole column or row is selected.
void FlexGrid::pressCell(QPoint cell, bool extend)
{
    const int row = cell.y(), col = cell.x();
    const bool hasRows = Rows() > FixedRows(), hasCols = Cols() > FixedCols();
    drag_ = Drag::None;
    // The corner cell selects nothing and starts no drag.
    if (row < FixedRows() && col < FixedCols())
        return;
    if (row < FixedRows()) {
        // A heading press selects its whole column from the first scrolling row to the last, with
        // the current cell at the top, and a drag then widens it by columns. Without scrolling
        // rows nothing is selected and no drag starts.
        if (hasRows) {
            select(FixedRows(), col, Rows() - 1, col);
            drag_ = Drag::Cols;
        }
    } else if (col < FixedCols()) {
        if (hasCols) {
            select(row, FixedCols(), row, Cols() - 1);
            drag_ = Drag::Rows;
        }
    } else {
        // Shift keeps the current cell and moves only the far corner.
        if (extend)
            select(row_, col_, row, col);
        else
            select(row, col, row, col);
        drag_ = Drag::Cells;
    }
}

void FlexGrid::dragTo(QPoint cell)
{
    // Clamped into the scrolling cells, so a drag over the headings or past the edge stops at the
    // nearest scrolling cell.
    const int row = std::clamp(cell.y(), FixedRows(), Rows() - 1);
    const int col = std::clamp(cell.x(), FixedCols(), Cols() - 1);
    switch (drag_) {
    case Drag::Cells: select(row_, col_, row, col); break;
    // A column drag keeps rowSel_ at the last row, and a row drag keeps colSel_ at the last
    // column.
    case Drag::Cols: select(row_, col_, rowSel_, col); break;
    case Drag::Rows: select(row_, col_, row, colSel_); break;
    case Drag::None: break;
    }
}

bool FlexGrid::handleMouse(QWidget *source, QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = source->mapTo(this, mouse->position().toPoint());
    bool onCell = false;
    const QPoint cell = hitCell(pos, &onCell);
    mouseRow_ = cell.y();
    mouseCol_ = cell.x();
    const int shift = shiftState(mouse->modifiers());
    // The signals get coordinates in twips from the grid's top-left corner.
    const float x = float(pixelsToTwips(pos.x())), y = float(pixelsToTwips(pos.y()));
    // Handlers of the signals may delete the grid, so alive is checked before the grid is touched
    // again.
    QPointer<FlexGrid> alive(this);

    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton) {
            // A left double-click cancels the Click that its release would otherwise emit, and it
            // emits no MouseDown.
            clickPending_ = false;
            emit DblClick();
            return true;
        }
        [[fallthrough]];  // another button's second press is a press
    case QEvent::MouseButtonPress:
        // Setting the focus can run GotFocus handlers first, hence the check that the grid still
        // exists.
        view_->setFocus(Qt::MouseFocusReason);
        if (!alive)
            return true;
        if (mouse->button() == Qt::LeftButton) {
            // A press off the cells still arms Click but changes no selection.
            if (onCell)
                pressCell(cell, shift & 1);
            clickPending_ = true;
        }
        if (alive)
            emit MouseDown(mouseButtons(mouse->button()), shift, x, y);
        return true;
    case QEvent::MouseMove:
        // Only a left-button drag that began with a press on a cell, heading or title moves the
        // selection.
        if (drag_ != Drag::None && (mouse->buttons() & Qt::LeftButton))
            dragTo(cell);
        if (alive)
            emit MouseMove(mouseButtons(mouse->buttons()), shift, x, y);
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) {
            drag_ = Drag::None;
            if (clickPending_) {
                clickPending_ = false;
                emit Click();
            }
        }
        // Every mouse event handled here is consumed, so the view, the headers and the corner
        // never act on it themselves.
        return true;
    default: return false;
    }
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    auto *source = qobject_cast<QWidget *>(watched);
    if (!source)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return handleMouse(source, event);
    case QEvent::ToolTip:
        // An empty ToolTip hides any tip already shown; the event is consumed either way.
        if (toolTip_.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), toolTip_, source);
        return true;
    case QEvent::Paint:
        // The corner is painted as a fixed cell holding cell (0, 0), in place of the button's own
        // look.
        if (source == corner_) {
            QPainter painter(corner_);
            QStyleOptionHeader option;
            option.initFrom(corner_);
            option.rect = corner_->rect();
            const FlexCell &cell = model_->at(0, 0);
            drawFixedCell(&painter, corner_, option, cell.text, qtAlignment(cell.alignment, cell.text), isEnabled());
            return true;
        }
        return false;
    default: return QWidget::eventFilter(watched, event);
    }
}

// --- keys and focus --------------------------------------------------------------------------

void FlexGrid::handleKey(QKeyEvent *event)
{
    // Accepted, so the key does not travel on to the parent.
    event->accept();
    const int shift = shiftState(event->modifiers());
    QPointer<FlexGrid> alive(this);
    // KeyDown goes out for any key with a known code, KeyPress only for a single character typed
    // without Ctrl or Alt.
    if (const int code = virtualKeyCode(*event))
        emit KeyDown(code, shift);
    if (alive && event->text().size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        emit KeyPress(event->text().front().unicode());
    // Moving needs at least one scrolling row and column; without them keys are only reported.
    if (!alive || Rows() <= FixedRows() || Cols() <= FixedCols())
        return;

    const bool extend = shift & 1, ctrl = shift & 2;
    // With Shift the selection corner is the end that moves; otherwise the current cell moves.
    int row = extend ? rowSel_ : row_, col = extend ? colSel_ : col_;
    // A page is the viewport's height in default rows, less one, and at least 1: 200 pixels at 20
    // per row gives 9.
    const int page = std::max(1, view_->viewport()->height() / std::max(1, defaultRowHeightPixels()) - 1);
    switch (event->key()) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_PageUp: row -= page; break;
    case Qt::Key_PageDown: row += page; break;
    case Qt::Key_Home:
        col = FixedCols();
        if (ctrl)
            row = FixedRows();
        break;
    case Qt::Key_End:
        col = Cols() - 1;
        if (ctrl)
            row = Rows() - 1;
        break;
    default: return;
    }
    // Clamped into the scrolling cells, so Up on the first scrolling row stays there.
    row = std::clamp(row, FixedRows(), Rows() - 1);
    col = std::clamp(col, FixedCols(), Cols() - 1);
    if (extend)
        select(row_, col_, row, col);
    else
        select(row, col, row, col);
    // A move by key scrolls its target into view, unlike a move from code.
    if (alive)
        view_->scrollTo(model_->index(row, col));
}

void FlexGrid::handleFocus(bool in, Qt::FocusReason reason)
{
    // A popup menu or a switch between windows does not move the focus between controls.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    if (in)
        emit GotFocus();
    else
        emit LostFocus();
}

// --- key and mouse codes ---------------------------------------------------------------------

namespace {

// Keypad digits map to consecutive codes from 96, so keypad 3 gives 99; both decimal keys give the
// same code.
int keypadCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

int symbolCode(int key)
{
    struct Pair {
        int key, code;
    };
    // Each shifted symbol shares its code with its unshifted partner, as ';' with ':' and '=' with
    // '+'; a key not in the table gives 0.
    static const Pair pairs[] = {
        {Qt::Key_Exclam, 49},        {Qt::Key_At, 50},          {Qt::Key_NumberSign, 51},  {Qt::Key_Dollar, 52},
        {Qt::Key_Percent, 53},       {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},   {Qt::Key_Asterisk, 56},
        {Qt::Key_ParenLeft, 57},     {Qt::Key_ParenRight, 48},  {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},
        {Qt::Key_Equal, 187},        {Qt::Key_Plus, 187},       {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
        {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},
        {Qt::Key_Slash, 191},        {Qt::Key_Question, 191},   {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192},
        {Qt::Key_BracketLeft, 219},  {Qt::Key_BraceLeft, 219},  {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
    };
    for (const Pair &p : pairs)
        if (p.key == key)
            return p.code;
    return 0;
}

int controlCode(int key)
{
    // F1 to F24 map to consecutive codes from 112, so F3 gives 114.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
    }
}

}  // namespace

int virtualKeyCode(const QKeyEvent &event)
{
    const int key = event.key();
    // Keypad keys are tried first, so keypad 5 gives 101 rather than the main digit's code; a
    // keypad key with no keypad code falls through to the other tables.
    if (event.modifiers() & Qt::KeypadModifier)
        if (const int code = keypadCode(key))
            return code;
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;  // the desktop codes of digits and letters are their upper-case characters
    if (const int code = controlCode(key))
        return code;
    return symbolCode(key);
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    // 1 for Shift, 2 for Ctrl, 4 for Alt: Shift with Alt gives 5.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
        (modifiers & Qt::AltModifier ? 4 : 0);
}

int mouseButtons(Qt::MouseButtons buttons)
{
    // 1 for the left button, 2 for the right, 4 for the middle; any other button adds nothing.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
        (buttons & Qt::MiddleButton ? 4 : 0);
}

}  // namespace platform

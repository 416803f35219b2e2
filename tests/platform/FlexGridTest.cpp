/*
 * Tests the FlexGrid widget both without a window and shown on screen. The model tests use a grid
 * that is never shown and check index ranges, resizing, tags and alignment. The fixture shows an
 * 8-by-5 grid with "row/col" text in every cell and drives it with real mouse and key events
 * through testsupport helpers. As the tests show, row 0 is the heading and column 0 the title,
 * sizes are in twips at 15 to a pixel, and Row, Col, RowSel and ColSel give the current cell and
 * the opposite corner of the block. Signals are counted with QSignalSpy or logged in order by
 * connected lambdas.
 */
#include "platform/widgets/FlexGrid.h"

#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>

using platform::FlexGrid;

namespace {

using testsupport::runtimeErrorOf;

// A shown grid of 8 rows and 5 columns; the last column is 1 twip wide, like a hidden marker.
class FlexGridTest : public ::testing::Test {
protected:
    // Column 4 gets 1 twip, under one pixel, so it is 0 pixels wide on screen. Row 0 gets 440
    // twips, which tests later compare against the default height.
    void SetUp() override
    {
        window.resize(420, 200);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(box);
        grid->setRows(8);
        grid->setCols(5);
        grid->setColWidth(4, 1);
        grid->setRowHeight(0, 440);
        // The loops read Rows and Cols back, so every cell gets a text "r/c" that shows which cell
        // is current.
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c)
                grid->setTextMatrix(r, c, QStringLiteral("%1/%2").arg(r).arg(c));
        window.show();
        // Mouse and key events need the window on screen; asserting here stops the test when it
        // never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testsupport::kStateWaitMs));
    }

    // A mouse action at the cell's centre, on whatever part of the grid lies there.
    void mouseAt(QTest::MouseAction action, int row, int col, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = {})
    {
        testsupport::mouseOnGrid(grid, action, grid->cellRect(row, col).center(), button, modifiers);
    }

    void moveTo(int row, int col, Qt::MouseButtons buttons)
    {
        testsupport::moveOnGrid(grid, grid->cellRect(row, col).center(), buttons);
    }

    // Keys go to the focus proxy, the child that takes the grid's keyboard input.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(grid->focusProxy(), k, modifiers); }

    struct Selection {
        int row, col, rowSel, colSel;
    };
    Selection selection() const { return {grid->Row(), grid->Col(), grid->RowSel(), grid->ColSel()}; }

    QWidget window;
    // window is declared before these two members because they are built with it as their parent;
    // window deletes them when it goes.
    FlexGrid *grid = new FlexGrid(&window);
    QLineEdit *box = new QLineEdit(&window);
};

// This is a macro rather than a function so each failed EXPECT reports the test's own line; s_
// takes one snapshot of all four values.
#define EXPECT_SELECTION(r, c, rs, cs)                                                                                 \
    do {                                                                                                               \
        const auto s_ = selection();                                                                                   \
        EXPECT_EQ(s_.row, r);                                                                                          \
        EXPECT_EQ(s_.col, c);                                                                                          \
        EXPECT_EQ(s_.rowSel, rs);                                                                                      \
        EXPECT_EQ(s_.colSel, cs);                                                                                      \
    } while (0)

}  // namespace

// Row 0 and column 0 hold text like any other cell. A row outside 0..Rows-1 or a column outside
// 0..Cols-1 raises ErrSubscript in every accessor and setter tried. A row count of 0 or an
// alignment of 10 raises ErrInvalidCall instead.
TEST(FlexGridModel, FixedCellsAreCellsAndEveryIndexOutsideRaisesError9)
{
    FlexGrid grid;
    grid.setRows(3);
    grid.setCols(4);
    grid.setTextMatrix(0, 0, "corner");
    grid.setTextMatrix(2, 0, "title");
    grid.setTextMatrix(0, 3, "u");
    EXPECT_EQ(grid.TextMatrix(0, 0), "corner");
    EXPECT_EQ(grid.TextMatrix(2, 0), "title");
    EXPECT_EQ(grid.TextMatrix(0, 3), "u");

    const std::function<void()> calls[] = {
        [&] { grid.TextMatrix(3, 0); },
        [&] { grid.TextMatrix(0, 4); },
        [&] { grid.TextMatrix(-1, 1); },
        [&] { grid.setTextMatrix(1, -1, "x"); },
        [&] { grid.setTextMatrix(3, 3, "x"); },
        [&] { grid.setRow(3); },
        [&] { grid.setColSel(4); },
        [&] { grid.ColWidth(4); },
        [&] { grid.setRowHeight(-1, 100); },
        [&] { grid.CellTag(0, 9); },
        [&] { grid.cellRect(3, 0); },
    };
    // The index i in the message names the call that failed.
    for (size_t i = 0; i < std::size(calls); ++i)
        EXPECT_EQ(runtimeErrorOf(calls[i]), platform::ErrSubscript) << "call " << i;
    EXPECT_EQ(runtimeErrorOf([&] { grid.setRows(0); }), platform::ErrInvalidCall);
    EXPECT_EQ(runtimeErrorOf([&] { grid.setCellAlignmentAt(1, 1, 10); }), platform::ErrInvalidCall);
}

// Shrinking to 4 rows pulls Row and RowSel from 5 down to 3, the new last row, and raises one
// SelChange. Growing back keeps row 2's text but not the text of the dropped row 5.
TEST(FlexGridModel, ResizingKeepsTextsAndPullsTheSelectionInside)
{
    FlexGrid grid;
    grid.setRows(6);
    grid.setCols(4);
    grid.setTextMatrix(2, 3, "kept");
    grid.setTextMatrix(5, 1, "dropped");
    grid.setRow(5);
    grid.setCol(3);
    QSignalSpy changes(&grid, &FlexGrid::SelChange);

    grid.setRows(4);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.RowSel(), 3);
    EXPECT_EQ(changes.count(), 1);
    grid.setRows(6);
    EXPECT_EQ(grid.TextMatrix(2, 3), "kept");
    EXPECT_EQ(grid.TextMatrix(5, 1), "");
}

// Setting the same text again keeps the tag 40000. A different text set through Text on the
// current cell clears it, so CellTag returns an invalid QVariant.
TEST(FlexGridModel, TagStaysWhileTheTextIsUnchanged)
{
    FlexGrid grid;
    grid.setTextMatrix(1, 1, "9C40");
    grid.setCellTag(1, 1, 40000);
    grid.setTextMatrix(1, 1, "9C40");
    EXPECT_EQ(grid.CellTag(1, 1), QVariant(40000));
    grid.setRow(1);
    grid.setCol(1);
    grid.setText("9C41");
    EXPECT_FALSE(grid.CellTag(1, 1).isValid());
}

// setColAlignment changes column 1's scrollable cells but not its heading. setFixedAlignment(0)
// changes the corner (0,0) but not the title cell (1,0), and setCellAlignmentAt overrides one
// cell.
TEST(FlexGridModel, AlignmentOfFixedAndScrollableCells)
{
    FlexGrid grid;
    grid.setRows(4);
    grid.setCols(3);
    grid.setColAlignment(1, FlexGrid::AlignCenterCenter);
    grid.setFixedAlignment(0, FlexGrid::AlignCenterCenter);
    grid.setCellAlignmentAt(2, 0, FlexGrid::AlignRightCenter);
    EXPECT_EQ(grid.CellAlignmentAt(0, 1), FlexGrid::AlignGeneral);  // heading untouched
    EXPECT_EQ(grid.CellAlignmentAt(3, 1), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(grid.CellAlignmentAt(0, 0), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(grid.CellAlignmentAt(1, 0), FlexGrid::AlignGeneral);
    EXPECT_EQ(grid.CellAlignmentAt(2, 0), FlexGrid::AlignRightCenter);
}

// Setting Row or Col collapses the whole block onto the current cell. After four settings that
// each changed something, there have been 4 SelChange signals.
TEST_F(FlexGridTest, SelectionFromCodeRaisesSelChangeOnlyOnRealChanges)
{
    QSignalSpy changes(grid, &FlexGrid::SelChange);
    grid->setRow(3);
    grid->setCol(2);
    grid->setRowSel(5);
    grid->setColSel(4);
    EXPECT_SELECTION(3, 2, 5, 4);
    EXPECT_EQ(changes.count(), 4);

    grid->setRow(3);  // collapses the block onto the current cell: a change
    EXPECT_SELECTION(3, 2, 3, 2);
    EXPECT_EQ(changes.count(), 5);
    // Both calls set values that are already in place, so no signal follows.
    grid->setRow(3);
    grid->setColSel(2);
    EXPECT_EQ(changes.count(), 5);

    // Text reads the current cell, here the heading cell (0,2).
    grid->setRow(0);  // a heading cell can be made current from code
    EXPECT_EQ(grid->Text(), "0/2");
}

// Widths and heights read back in twips exactly as set. cellRect in pixels is the twip value
// divided by 15 with the remainder dropped: 1360 gives 90, 800 gives 53, 440 gives 29 and 1 gives
// 0.
TEST_F(FlexGridTest, WidthsAndHeightsStayInTwips)
{
    grid->setColWidth(1, 1360);
    grid->setColWidth(0, 800);
    EXPECT_EQ(grid->ColWidth(1), 1360);
    EXPECT_EQ(grid->ColWidth(4), 1);
    EXPECT_EQ(grid->RowHeight(0), 440);
    EXPECT_EQ(grid->cellRect(1, 1).width(), 1360 / 15);
    EXPECT_EQ(grid->cellRect(1, 0).width(), 800 / 15);
    EXPECT_EQ(grid->cellRect(0, 1).height(), 440 / 15);
    EXPECT_EQ(grid->cellRect(1, 4).width(), 0);

    // A negative width puts the column back to DefaultColWidth.
    grid->setColWidth(2, -1);
    EXPECT_EQ(grid->ColWidth(2), FlexGrid::DefaultColWidth);

    // The default row height follows the font; a set height does not.
    const int before = grid->RowHeight(1);
    // Doubling the point size must raise row 1's default height, while row 0 keeps the 440 set in
    // SetUp.
    QFont big = grid->font();
    big.setPointSize(big.pointSize() * 2);
    grid->setFont(big);
    EXPECT_GT(grid->RowHeight(1), before);
    EXPECT_EQ(grid->RowHeight(0), 440);
}

// CellLeft, CellTop, CellWidth and CellHeight are the current cell's pixel rectangle multiplied by
// 15.
TEST_F(FlexGridTest, CurrentCellPlaceInTwips)
{
    grid->setRow(2);
    grid->setCol(1);
    const QRect r = grid->cellRect(2, 1);
    EXPECT_EQ(grid->CellLeft(), r.left() * 15);
    EXPECT_EQ(grid->CellTop(), r.top() * 15);
    EXPECT_EQ(grid->CellWidth(), r.width() * 15);
    EXPECT_EQ(grid->CellHeight(), r.height() * 15);
    EXPECT_GE(grid->CellTop(), 440);  // below the heading row
    grid->setCol(4);
    // Column 4 is 0 pixels wide, so CellWidth is 0.
    EXPECT_LT(grid->CellWidth(), 1);  // the 1-twip column shows nothing
}

// A left click on a new cell raises SelChange before MouseDown and Click. MouseDown gets button 1
// and shift 0, shift 1 when Shift is held, and button 2 for the right button. A right click moves
// MouseRow but neither the selection nor Click.
TEST_F(FlexGridTest, ClickMakesTheCellCurrentThenRaisesMouseDownAndClick)
{
    std::vector<QString> events;
    QObject::connect(grid, &FlexGrid::SelChange, [&] { events.push_back("sel"); });
    QObject::connect(grid, &FlexGrid::MouseDown, [&](int button, int shift, float, float) {
        events.push_back(QStringLiteral("down %1 %2").arg(button).arg(shift));
    });
    QObject::connect(grid, &FlexGrid::Click, [&] { events.push_back("click"); });

    mouseAt(QTest::MouseClick, 3, 2);
    EXPECT_SELECTION(3, 2, 3, 2);
    EXPECT_EQ(grid->MouseRow(), 3);
    EXPECT_EQ(grid->MouseCol(), 2);
    EXPECT_EQ(events, (std::vector<QString> {"sel", "down 1 0", "click"}));
    // The click also gives keyboard focus to the grid's focus proxy.
    EXPECT_TRUE(grid->focusProxy()->hasFocus());

    events.clear();
    mouseAt(QTest::MouseClick, 3, 2);  // the same cell again: no selection change
    EXPECT_EQ(events, (std::vector<QString> {"down 1 0", "click"}));

    events.clear();
    // A Shift-click keeps the current cell (3,2) and moves only the opposite corner, to (5,3).
    mouseAt(QTest::MouseClick, 5, 3, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_SELECTION(3, 2, 5, 3);
    EXPECT_EQ(events, (std::vector<QString> {"sel", "down 1 1", "click"}));

    events.clear();
    mouseAt(QTest::MousePress, 1, 1, Qt::RightButton);  // the right button leaves the selection
    mouseAt(QTest::MouseRelease, 1, 1, Qt::RightButton);
    EXPECT_SELECTION(3, 2, 5, 3);
    EXPECT_EQ(grid->MouseRow(), 1);
    EXPECT_EQ(events, (std::vector<QString> {"down 2 0"}));
}

// A click on heading (0,2) selects rows 1 to 7 of column 2, and a click on title (4,0) selects
// columns 1 to 4 of row 4. MouseRow and MouseCol still report the fixed cell that was clicked. The
// corner case expects the previous case's selection, so the cases must run in this order.
TEST_F(FlexGridTest, FixedCellsSelectWholeColumnsAndRows)
{
    struct Case {
        int row, col;
        int expRow, expCol, expRowSel, expColSel;
    };
    const Case cases[] = {
        {0, 2, 1, 2, 7, 2},  // heading of column 2: the whole column
        {4, 0, 4, 1, 4, 4},  // title of row 4: the whole row, the 1-twip column included
        {0, 0, 4, 1, 4, 4},  // the corner changes nothing
    };
    for (const Case &c : cases) {
        mouseAt(QTest::MouseClick, c.row, c.col);
        EXPECT_EQ(grid->MouseRow(), c.row);
        EXPECT_EQ(grid->MouseCol(), c.col);
        EXPECT_SELECTION(c.expRow, c.expCol, c.expRowSel, c.expColSel);
    }
}

// Dragging with the button down moves only RowSel and ColSel, while Row and Col stay where the
// press was. Dragging from heading (0,1) to (0,3) selects columns 1 to 3 over rows 1 to 7.
TEST_F(FlexGridTest, DraggingMovesTheOppositeCornerOnly)
{
    mouseAt(QTest::MousePress, 2, 1);
    moveTo(4, 3, Qt::LeftButton);
    mouseAt(QTest::MouseRelease, 4, 3);
    EXPECT_SELECTION(2, 1, 4, 3);
    moveTo(6, 2, Qt::NoButton);  // a move without the button selects nothing
    EXPECT_SELECTION(2, 1, 4, 3);

    mouseAt(QTest::MousePress, 0, 1);  // from a heading across to the next columns
    moveTo(0, 3, Qt::LeftButton);
    mouseAt(QTest::MouseRelease, 0, 3);
    EXPECT_SELECTION(1, 1, 7, 3);
}

// The first click raises Click. The following double click raises DblClick and no further Click,
// so clicks stays at 1.
TEST_F(FlexGridTest, DoubleClickRaisesDblClickWithoutASecondClick)
{
    QSignalSpy clicks(grid, &FlexGrid::Click);
    QSignalSpy doubles(grid, &FlexGrid::DblClick);
    mouseAt(QTest::MouseClick, 2, 3);
    mouseAt(QTest::MouseDClick, 2, 3);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_SELECTION(2, 3, 2, 3);
}

// MouseMove fires even with no button held and updates MouseRow and MouseCol. Its fourth argument
// is y in twips, here the cell centre's pixel y times 15.
TEST_F(FlexGridTest, MouseMoveReportsTheCellUnderTheMouse)
{
    QSignalSpy moves(grid, &FlexGrid::MouseMove);
    moveTo(0, 3, Qt::NoButton);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(grid->MouseRow(), 0);
    EXPECT_EQ(grid->MouseCol(), 3);
    EXPECT_FLOAT_EQ(moves.last().at(3).toFloat(), float(grid->cellRect(0, 3).center().y() * 15));
    moveTo(5, 0, Qt::NoButton);
    EXPECT_EQ(grid->MouseRow(), 5);
    EXPECT_EQ(grid->MouseCol(), 0);
}

TEST_F(FlexGridTest, ToolTipTextShowsOverHeadingsAndCells)
{
    const auto askTip = [&](int row, int col) {
        const QPoint p = grid->cellRect(row, col).center();
        QWidget *target = grid->childAt(p);
        // The event position is local to the child under the point, while the global position
        // comes from the grid.
        QHelpEvent help(QEvent::ToolTip, target->mapFrom(grid, p), grid->mapToGlobal(p));
        QApplication::sendEvent(target, &help);
    };
    grid->setToolTipText("PCMD: target position");
    // x holds the column and y the row, so the three tries are heading (0,2), cell (3,2) and title
    // (5,0).
    for (const QPoint cell : {QPoint(2, 0), QPoint(2, 3), QPoint(0, 5)}) {
        askTip(cell.y(), cell.x());
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), "PCMD: target position");
    }
    grid->setToolTipText(QString());
    askTip(3, 2);
    // With an empty text the tip must go away; qWaitFor allows it to close some time after the
    // request.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, testsupport::kStateWaitMs));
}

// KeyDown codes differ between keypad and main-keyboard keys. For example, Minus gives 189 on the
// main keyboard and 109 with the keypad modifier.
TEST_F(FlexGridTest, KeyDownCodes)
{
    QList<int> codes;
    QObject::connect(grid, &FlexGrid::KeyDown, [&](int code, int) { codes.push_back(code); });
    // Keys are sent only once tabTo has given the proxy the focus.
    ASSERT_TRUE(testsupport::tabTo(grid->focusProxy()));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_Return, {}, 13},  {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, {}, 27},  {Qt::Key_7, {}, 55},
        {Qt::Key_A, {}, 65},       {Qt::Key_1, Qt::KeypadModifier, 97},
        {Qt::Key_Minus, {}, 189},  {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Period, {}, 190}, {Qt::Key_Delete, {}, 46},
    };
    for (const Case &c : cases) {
        codes.clear();
        key(c.key, c.modifiers);
        // Each key must raise exactly one KeyDown, with the listed code.
        EXPECT_EQ(codes, QList<int> {c.code}) << "key " << c.key;
    }
}

// The character a key types follows its KeyDown; keys that type none, or are held with
// Ctrl or Alt, raise no KeyPress.
TEST_F(FlexGridTest, KeyPressFollowsKeyDownWithTheTypedCharacter)
{
    QStringList events;
    QObject::connect(grid, &FlexGrid::KeyDown, [&](int code, int) { events << "down " + QString::number(code); });
    QObject::connect(grid, &FlexGrid::KeyPress, [&](int c) { events << "press " + QString(QChar(c)); });
    ASSERT_TRUE(testsupport::tabTo(grid->focusProxy()));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList events;
    };
    const Case cases[] = {
        {Qt::Key_Period, {}, {"down 190", "press ."}},
        {Qt::Key_Comma, {}, {"down 188", "press ,"}},
        {Qt::Key_Period, Qt::KeypadModifier, {"down 110", "press ."}},
        {Qt::Key_5, {}, {"down 53", "press 5"}},
        {Qt::Key_Period, Qt::ControlModifier, {"down 17", "down 190"}},  // Ctrl pressed first
        {Qt::Key_Comma, Qt::AltModifier, {"down 18", "down 188"}},
        {Qt::Key_Left, {}, {"down 37"}},
    };
    // A held Ctrl or Alt raises its own KeyDown, 17 or 18, before the key's own KeyDown, and then
    // no KeyPress follows; an arrow key raises only KeyDown.
    for (const Case &c : cases) {
        events.clear();
        key(c.key, c.modifiers);
        EXPECT_EQ(events, c.events) << "key " << c.key;
    }
}

// Right moves into the 0-pixel column 4, and a second Right stays there because it is the last
// column. Shift with an arrow moves only the corner and stops at row 1. Ctrl+Home goes to (1,1),
// the first scrollable cell. That makes four real changes and four SelChange signals, since the
// blocked moves raise none.
TEST_F(FlexGridTest, ArrowKeysMoveTheCellAndShiftMovesTheCorner)
{
    mouseAt(QTest::MouseClick, 2, 3);
    QSignalSpy changes(grid, &FlexGrid::SelChange);
    key(Qt::Key_Right);  // into the 1-twip column: it stays part of the selection model
    EXPECT_SELECTION(2, 4, 2, 4);
    key(Qt::Key_Right);
    EXPECT_SELECTION(2, 4, 2, 4);
    key(Qt::Key_Up, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_SELECTION(2, 4, 1, 3);
    key(Qt::Key_Up, Qt::ShiftModifier);  // the heading row is not reached by keys
    EXPECT_SELECTION(2, 4, 1, 3);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_SELECTION(1, 1, 1, 1);
    EXPECT_EQ(changes.count(), 4);
}

// The grid keeps Return and Escape for itself, so the dialog around it is neither accepted nor
// rejected and stays open.
TEST(FlexGridKeys, EnterAndEscOnTheGridReachNoDialogButton)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *inner = new FlexGrid(&dialog);
    layout->addWidget(inner);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, testsupport::kStateWaitMs));
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::keyClick(inner->focusProxy(), Qt::Key_Escape);
    QTest::keyClick(inner->focusProxy(), Qt::Key_Return);
    EXPECT_EQ(rejected.count(), 0);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FlexGridTest, FocusEventsFollowTheFocus)
{
    // The window must be active for focus events to come. Clicking box first makes the click on
    // the grid a real gain of focus.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testsupport::kStateWaitMs));
    testsupport::click(box);
    QSignalSpy got(grid, &FlexGrid::GotFocus);
    QSignalSpy lost(grid, &FlexGrid::LostFocus);
    mouseAt(QTest::MouseClick, 2, 1);
    EXPECT_EQ(got.count(), 1);
    testsupport::click(box);
    EXPECT_EQ(lost.count(), 1);
}

// With 60 rows only the first ones fit. setTopRow(30) scrolls at least once, hides row 1 and keeps
// heading row 0 in place.
TEST_F(FlexGridTest, ScrollingMovesCellsOutOfViewButNotTheFixedOnes)
{
    grid->setRows(60);
    QSignalSpy scrolls(grid, &FlexGrid::Scroll);
    EXPECT_TRUE(grid->RowIsVisible(1));
    EXPECT_FALSE(grid->RowIsVisible(59));
    const QRect headingBefore = grid->cellRect(0, 1);

    grid->setTopRow(30);
    EXPECT_GE(scrolls.count(), 1);
    EXPECT_EQ(grid->TopRow(), 30);
    EXPECT_FALSE(grid->RowIsVisible(1));
    EXPECT_TRUE(grid->RowIsVisible(30));
    EXPECT_TRUE(grid->RowIsVisible(0));
    EXPECT_EQ(grid->cellRect(0, 1), headingBefore);
    // Row 30 starts on the pixel right after the heading's last one.
    EXPECT_EQ(grid->cellRect(30, 1).top(), headingBefore.bottom() + 1);

    // Moving the current cell from code does not scroll; moving it with the keys does.
    grid->setRow(1);
    EXPECT_EQ(grid->TopRow(), 30);
    ASSERT_TRUE(testsupport::tabTo(grid->focusProxy()));
    // Down from row 1 makes row 2 current and scrolls back so that row 2 is visible.
    key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(grid->RowIsVisible(2));
}

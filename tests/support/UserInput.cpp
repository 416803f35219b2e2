/*
 * Turns test steps into the input events a user's hands would cause. Each helper first makes the
 * control's window active through activateWindowOf, then sends the click or key through QTest or
 * QCoreApplication::sendEvent to the real widget. Where a menu, list or message box must come up
 * or go, it waits with QTest::qWaitFor for at most kStateWaitMs. Menu choices use menuPath, which
 * climbs from a command to its title in the bar, and openMenuWith, which waits for each popup.
 * Checks are gtest assertions, so a failing ASSERT returns from the helper only, not from the
 * calling test.
 */
#include "tests/support/UserInput.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <vector>

namespace testsupport {

namespace {

// Where a click lands on a control: the mark of an option button or a check box, the
// arrow of a list that takes typing, else the middle.
QPoint clickPoint(QWidget *control)
{
    // The option button is tested first so one style query serves both kinds; a check box falls to
    // SE_CheckBoxIndicator. The mark's rectangle comes from the control's own style, so the point
    // follows the style in use.
    const bool option = qobject_cast<QRadioButton *>(control) != nullptr;
    if (option || qobject_cast<QCheckBox *>(control)) {
        QStyleOptionButton look;
        look.initFrom(control);
        const auto mark = option ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
        return control->style()->subElementRect(mark, &look, control).center();
    }
    // Only an editable list is aimed at its arrow: its middle is covered by its line edit, where a
    // click would edit rather than open the list. A list that cannot be edited opens from its
    // middle.
    if (auto *list = qobject_cast<QComboBox *>(control); list && list->isEditable()) {
        QStyleOptionComboBox look;
        look.initFrom(list);
        // initFrom fills state, palette and rectangle but not `editable`, which changes where the
        // style places the arrow, so it is set by hand.
        look.editable = true;
        return list->style()->subControlRect(QStyle::CC_ComboBox, &look, QStyle::SC_ComboBoxArrow, list).center();
    }
    return control->rect().center();
}

// The menu that is up and holds the entry, once it is up.
QMenu *openMenuWith(QAction *entry)
{
    // Polls the active popup until it is a menu holding the entry; a submenu comes up only after
    // the click on its entry has been handled. Gives null when none has appeared after
    // kStateWaitMs.
    QMenu *menu = nullptr;
    const bool up = QTest::qWaitFor(
        [&] {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu->actions().contains(entry);
        },
        kStateWaitMs);
    return up ? menu : nullptr;
}

// The entries from the menu bar's title down to the command; empty when the command is
// not in the bar's menus.
std::vector<QAction *> menuPath(QMenuBar *bar, QAction *command)
{
    // Grows the path at its front: each turn finds a QMenu among the front action's associated
    // objects and puts that menu's own action before it, until the front action is one of the
    // bar's. Example: Save inside File gives [Save], then [File's action, Save], and File's action
    // is in the bar. A command of the bar itself skips the loop and stays [command].
    std::vector<QAction *> path = {command};
    while (!bar->actions().contains(path.front())) {
        QMenu *menu = nullptr;
        for (QObject *holder : path.front()->associatedObjects())
            if ((menu = qobject_cast<QMenu *>(holder)))
                break;
        // No holding menu means the action cannot be reached from this bar. The depth limit of 8
        // ends the climb when menus hold one another in a ring.
        if (!menu || path.size() > 8)
            return {};
        path.insert(path.begin(), menu->menuAction());
    }
    return path;
}

}  // namespace

// Nothing is done when the window is already active, hidden, or a popup, which takes input without
// being activated. QPointer turns a window deleted during the wait into null instead of leaving it
// dangling.
bool activateWindowOf(QWidget *control)
{
    const QPointer<QWidget> window = control->window();
    if (QApplication::activeWindow() == window || !window->isVisible() || window->windowType() == Qt::Popup)
        return true;
    window->activateWindow();
    // A window that went away also ends the wait, so the caller finds out at once and gets false.
    const auto active = [&window] { return !window || (window->windowHandle() && window->windowHandle()->isActive()); };
    // EXPECT rather than ASSERT because the function returns a value: a timeout fails the test but
    // still returns a result.
    EXPECT_TRUE(QTest::qWaitFor(active, kStateWaitMs)) << "the window did not become active";
    if (!window)
        return false;
    // On the virtual screen a list or menu that has closed may still be the active window,
    // and its window counts as active through it: the activation is handed back here, as a
    // window system hands it back.
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    return true;
}

// The event goes straight to `target` with sendEvent, so there is no activation, no hit test and
// no mouse grab. The global position is worked out from the target for handlers that read it.
void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

void click(QWidget *control)
{
    ASSERT_NE(control, nullptr);
    // An ASSERT here returns from click only; the test goes on with the click not made.
    ASSERT_TRUE(activateWindowOf(control)) << "the window went away before the click";
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, clickPoint(control));
}

// The click goes to the window's QWindow, so Qt itself finds the widget under the point, as it
// would for a real click. The point is the control's middle mapped into window coordinates.
void clickInWindow(const QWidget *control)
{
    QWidget *window = control->window();
    ASSERT_TRUE(activateWindowOf(window)) << "the window went away before the input";
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      control->mapTo(window, control->rect().center()));
}

void clickItem(QListWidget *list, QListWidgetItem *item, Qt::KeyboardModifiers modifiers)
{
    ASSERT_NE(item, nullptr);
    // Scrolled first so visualItemRect gives a rectangle inside the viewport. The click goes to
    // the viewport, which is the widget that takes the view's mouse input.
    list->scrollToItem(item);
    ASSERT_TRUE(activateWindowOf(list)) << "the window went away before the input";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(item).center());
}

void clickItem(QListWidget *list, int row)
{
    // An out-of-range row gives a null item, which the other overload's ASSERT reports.
    clickItem(list, list->item(row));
}

void mouseOnGrid(platform::FlexGrid *grid, QTest::MouseAction action, QPoint at, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers)
{
    // The grid's parts are child widgets, so the input goes to the child under the point, with the
    // point mapped into it. No child there fails with the coordinates.
    QWidget *target = grid->childAt(at);
    ASSERT_NE(target, nullptr) << at.x() << "," << at.y();
    ASSERT_TRUE(activateWindowOf(grid)) << "the window went away before the input";
    QTest::mouseEvent(action, target, button, modifiers, target->mapFrom(grid, at));
}

void clickAt(platform::FlexGrid *grid, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    mouseOnGrid(grid, QTest::MouseClick, at, button, modifiers);
}

void clickCell(platform::FlexGrid *grid, int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    clickAt(grid, grid->cellRect(row, col).center(), button, modifiers);
}

void moveOnGrid(platform::FlexGrid *grid, QPoint at, Qt::MouseButtons held)
{
    // No activation here: hovering and a drag's moves do not activate a window. sendMouse is used
    // because it lets the held buttons be given.
    QWidget *target = grid->childAt(at);
    ASSERT_NE(target, nullptr) << at.x() << "," << at.y();
    sendMouse(target, QEvent::MouseMove, target->mapFrom(grid, at), Qt::NoButton, held);
}

void doubleClickCell(platform::FlexGrid *grid, int row, int col)
{
    const QPoint at = grid->cellRect(row, col).center();
    // Each of the three actions goes through mouseOnGrid, so the same child under the middle of
    // the cell receives all of them.
    for (QTest::MouseAction action : {QTest::MouseClick, QTest::MouseDClick, QTest::MouseRelease})
        mouseOnGrid(grid, action, at, Qt::LeftButton);
}

void chooseMenu(QMenuBar *bar, QAction *command)
{
    // The path's front is the title in the bar and the rest are entries, each inside the menu the
    // previous click opened.
    const std::vector<QAction *> path = menuPath(bar, command);
    ASSERT_FALSE(path.empty()) << "not in the menu bar: " << qPrintable(command->text());
    const QRect title = bar->actionGeometry(path.front());
    // The title's rectangle is invalid when the bar does not lay it out, for example when it does
    // not fit.
    ASSERT_TRUE(title.isValid()) << "not shown in the menu bar: " << qPrintable(path.front()->text());
    ASSERT_TRUE(activateWindowOf(bar)) << "the window went away before the input";
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title.center());
    // Each entry is clicked only once the menu holding it is the active popup; for a command of
    // the bar itself this loop does not run.
    for (auto entry = path.begin() + 1; entry != path.end(); ++entry) {
        QMenu *menu = openMenuWith(*entry);
        ASSERT_NE(menu, nullptr) << "no menu with " << qPrintable((*entry)->text());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(*entry).center());
    }
}

QMenu *openMenu(QMenuBar *bar, QMenu *menu)
{
    const QRect title = bar->actionGeometry(menu->menuAction());
    EXPECT_TRUE(title.isValid()) << "not shown in the menu bar: " << qPrintable(menu->title());
    if (!activateWindowOf(bar))
        return nullptr;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title.center());
    // Waits for this exact menu to be the active popup, not merely for some popup to appear.
    const bool up = QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }, kStateWaitMs);
    return up ? menu : nullptr;
}

void choosePopupEntry(QMenu *menu, QAction *entry)
{
    // No activation is needed: the popup menu is already up and takes its own input.
    ASSERT_TRUE(QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }, kStateWaitMs))
        << "the popup menu is not up";
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
}

void clickToolbarButton(QToolBar *toolbar, QAction *button)
{
    // Null when the action has no widget on this toolbar; otherwise the click goes through
    // click(), which activates the window.
    QWidget *shown = toolbar->widgetForAction(button);
    ASSERT_NE(shown, nullptr) << "not on the toolbar";
    click(shown);
}

void openList(QComboBox *list)
{
    click(list);
    QAbstractItemView *view = list->view();
    // Waits for the popup view to be visible, since it opens after the click has been handled.
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, kStateWaitMs)) << "the list did not open";
}

// The list closed: the event turn that follows a user's action, and the activation the
// closed list hands back to its window.
void afterListCloses(QComboBox *list)
{
    QAbstractItemView *view = list->view();
    // The list must have closed before the focus and the activation are given back.
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, kStateWaitMs)) << "the list stayed open";
    QCoreApplication::processEvents();
    ASSERT_TRUE(activateWindowOf(list)) << "the window went away before the input";
}

void closeList(QComboBox *list)
{
    // Escape goes to the view, which holds the keyboard while the list is open.
    QTest::keyClick(list->view(), Qt::Key_Escape);
    afterListCloses(list);
}

void chooseEntry(QComboBox *list, int index)
{
    // The index is checked before the list opens, so a bad index fails without leaving a list
    // open.
    ASSERT_TRUE(index >= 0 && index < list->count()) << index;
    openList(list);
    QAbstractItemView *view = list->view();
    // Home then Down `index` times: for index 2, Home reaches row 0 and two Downs reach row 2. The
    // ASSERT below catches a row the keys did not reach.
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    ASSERT_EQ(view->currentIndex().row(), index);
    QTest::keyClick(view, Qt::Key_Return);
    afterListCloses(list);
}

void typeOver(QLineEdit *box, const QString &text)
{
    click(box);
    // Ctrl+A selects the whole text so the typed keys replace it. Typing an empty text would leave
    // the selection in place, hence the Backspace.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void typeOverAndEnter(QLineEdit *box, const QString &text)
{
    typeOver(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void pressKey(int key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    // The press goes to the control focused now. The release goes to the control focused after the
    // press, because the key may have moved the focus, as Tab does. No release is sent if nothing
    // has the focus any longer.
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no control has the focus";
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(focus, &press);
    if (QWidget *after = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(after, &release);
    }
}

void typeKeys(const QString &text, bool keypadPoint)
{
    for (QChar c : text) {
        int key = c.toUpper().unicode();  // digits and letters are their own key codes
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        // Only comma, point and minus are mapped; any other character's code point is used as its
        // key code. Only the point can take the keypad flag.
        if (c == u',') {
            key = Qt::Key_Comma;
        } else if (c == u'.') {
            key = Qt::Key_Period;
            modifiers = keypadPoint ? Qt::KeypadModifier : Qt::NoModifier;
        } else if (c == u'-') {
            key = Qt::Key_Minus;
        }
        pressKey(key, QString(c), modifiers);
    }
}

QMessageBox *shownMessageBox()
{
    // Returns the first visible QMessageBox among the top-level windows; hidden boxes are passed
    // over.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            return box;
    return nullptr;
}

RealBoxAnswer::RealBoxAnswer(const QString &press, std::function<void(QMessageBox *)> look)
{
    // A zero timer runs at the next event turn, which for a modal box comes inside its own event
    // loop once it is up. The lambda holds copies of the text and the look, and it is not tied to
    // this object.
    QTimer::singleShot(0, [press, look = std::move(look)] {
        QMessageBox *box = shownMessageBox();
        ASSERT_NE(box, nullptr) << "no message box came up";
        if (look)
            look(box);
        if (press == u"Esc") {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        // Every button whose text equals `press` is clicked; if none matches, nothing is clicked
        // and the safety timer below closes the box.
        for (QAbstractButton *button : box->buttons())
            if (button->text() == press)
                click(button);
    });
    // The safety timer is a member, so destroying the RealBoxAnswer stops it. If it fires, it
    // closes with done(0) whatever box is still up.
    safety_.setSingleShot(true);
    QObject::connect(&safety_, &QTimer::timeout, [] {
        if (QMessageBox *box = shownMessageBox())
            box->done(0);
    });
    safety_.start(kStateWaitMs);
}

bool tabTo(QWidget *control)
{
    QWidget *window = control->window();
    if (!activateWindowOf(window))
        return false;  // gone: the control with it
    // Tries at most 200 Tabs. Each goes to the focused control when it lies in this window,
    // otherwise to the window itself, so a focus left in another window cannot swallow the keys.
    for (int i = 0; i < 200 && QApplication::focusWidget() != control; ++i) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Tab);
    }
    return QApplication::focusWidget() == control;
}

}  // namespace testsupport

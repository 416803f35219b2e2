#pragma once
// A user's hands in the window tests: clicks at the rectangle where an item shows, keys to
// the control that has the focus, choices in lists and menus. Everything reaches the real
// widgets as events, so that what a user's action runs (and only that) runs in the test.
#include "platform/widgets/FlexGrid.h"

#include <QEvent>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMenuBar;
class QMessageBox;
class QToolBar;
class QWidget;

namespace testsupport {

// A click on a window that is not active activates it first, as the window system does;
// every click below does so. False when the window went away meanwhile.
bool activateWindowOf(QWidget *control);

// A mouse event at a point of the control, with the buttons held as given (a drag's
// moves hold the button that pressed).
void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A left click on a control: a button in its middle, an option button or a check box on
// its mark (a short caption may end before the control's middle).
void click(QWidget *control);

// A click at the place where the control shows in its window, delivered by the window
// system to whatever lies there (a covered control gets nothing).
void clickInWindow(const QWidget *control);

// A click on an entry of a list, scrolled into view first.
void clickItem(QListWidget *list, QListWidgetItem *item, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void clickItem(QListWidget *list, int row);

// Mouse input on a grid at a point of the grid, delivered to whichever part of the grid
// shows there (a cell, a header); and a click or double click in the middle of a cell.
void mouseOnGrid(platform::FlexGrid *grid, QTest::MouseAction action, QPoint at, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void clickAt(platform::FlexGrid *grid, QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void clickCell(platform::FlexGrid *grid, int row, int col, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The mouse moved over the grid to a point, with the buttons held as given (none: it hovers).
void moveOnGrid(platform::FlexGrid *grid, QPoint at, Qt::MouseButtons held = Qt::NoButton);
void doubleClickCell(platform::FlexGrid *grid, int row, int col);

// A command of a menu bar's menus: a click on its menu's title in the bar, then on each
// entry down to the command once its menu is up (a submenu opens at the click on its
// entry). A command of the bar itself runs at the click on its title.
void chooseMenu(QMenuBar *bar, QAction *command);
// A menu of the bar opened by a click on its title, and left open; null when it does not
// come up.
QMenu *openMenu(QMenuBar *bar, QMenu *menu);
// The entry of a popup menu (one opened by a right click), clicked once the menu is up.
void choosePopupEntry(QMenu *menu, QAction *entry);
// A click on a toolbar's button.
void clickToolbarButton(QToolBar *toolbar, QAction *button);

// A drop-down list opened by a click, and closed with Escape (no choice made).
void openList(QComboBox *list);
void closeList(QComboBox *list);
// A choice in a drop-down list: a click opens the list, the arrow keys go to the entry,
// Enter chooses it.
void chooseEntry(QComboBox *list, int index);

// Typing over a box's text: a click into the box, Ctrl+A, then the text key by key (an
// empty text: Backspace); and the same followed by Enter.
void typeOver(QLineEdit *box, const QString &text);
void typeOverAndEnter(QLineEdit *box, const QString &text);

// Keys to whichever control has the focus at each key: one key, or a text key by key (a
// "." on the keypad when asked).
void pressKey(int key, const QString &text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void typeKeys(const QString &text, bool keypadPoint = false);

// The real message box on screen (one that no recorder answers), or null.
QMessageBox *shownMessageBox();

// Answers the next real message box as a user does, once it is up: `look` sees it first,
// then the button with the text is clicked, or Escape pressed for "Esc". A box still up
// after the wait for a state (kStateWaitMs) is closed, so that no test hangs on it.
class RealBoxAnswer {
public:
    explicit RealBoxAnswer(const QString &press, std::function<void(QMessageBox *)> look = {});
    RealBoxAnswer(const RealBoxAnswer &) = delete;
    RealBoxAnswer &operator=(const RealBoxAnswer &) = delete;

private:
    QTimer safety_;
};

// Tab, pressed as a user presses it, until the control has the focus; false when it
// never gets it.
bool tabTo(QWidget *control);

}  // namespace testsupport

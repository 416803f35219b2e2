#pragma once
// Dialog behaviours shared by every window of the suite: Enter and Esc press no button
// (no window has a default or cancel button), a list filled by code selects nothing, and
// a control's visibility is its own flag, whether or not its window is shown.
#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;

namespace platform {

class FormDialog : public QDialog {
    Q_OBJECT
public:
    explicit FormDialog(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

// Replaces a list's entries and selects none, without running the list's handlers.
void fillList(QComboBox *list, const QStringList &items);

// The width a list needs to show a text this many pixels wide whole in its box, and a list
// widened (never narrowed) so that each of its entries shows whole.
int listWidthForText(const QComboBox *list, int textWidth);
void fitListToEntries(QComboBox *list);

// Connects a list's Click: it runs on every choice of the user, of another entry or of the
// one already selected, and on every change of the list's index by code.
void onListClick(QComboBox *list, std::function<void()> click);

// The control's own visibility flag (shown while its window is hidden too).
bool shownFlag(const QWidget *control);

// Centres a window, its frame included, on its screen (see placeOnScreen).
void centreOnScreen(QWidget *window);

}  // namespace platform

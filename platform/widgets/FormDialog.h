#pragma once
// Dialog behaviours shared by every window of the suite: Enter and Esc press no button
// (no window has a default or cancel button), a list filled by code selects nothing, and
// a control's visibility is its own flag, whether or not its window is shown.
#include <QDialog>
#include <QStringList>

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

// The control's own visibility flag (shown while its window is hidden too).
bool shownFlag(const QWidget *control);

// Centres a window on its screen.
void centreOnScreen(QWidget *window);

}  // namespace platform

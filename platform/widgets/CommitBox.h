#pragma once
// A value box that commits its text the way the programs' boxes do: on Enter (Return or
// keypad Enter) and when the focus really leaves it. A commit happens once: leaving the
// box right after an Enter commit does not commit again unless the text was edited in
// between, and a window switch (a message box raised by the commit itself included) is not
// leaving the box. Enter never reaches the dialog, so it presses no button.
#include <QLineEdit>

namespace platform {

class CommitBox : public QLineEdit {
    Q_OBJECT
public:
    explicit CommitBox(QWidget *parent = nullptr);

signals:
    void committed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void commit();
    bool committing_ = false;
    bool pending_ = false;  // leaving the box commits
};

// Whether a focus change is the focus moving away within the window rather than the
// window itself losing or regaining the focus (another window, a message box, a popup).
bool isFocusMove(Qt::FocusReason reason);

}  // namespace platform

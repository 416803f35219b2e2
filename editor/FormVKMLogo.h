#pragma once
// The editor's splash window, shown while the program starts; later its version box.
#include "platform/widgets/Forms.h"

#include <QWidget>
#include <functional>

class QPushButton;
class QTimer;

namespace editor {

class FormVKMLogo : public QWidget {
    Q_OBJECT
public:
    // Loading: the window is built with its design values and its 2-second timer runs.
    explicit FormVKMLogo(QWidget *parent = nullptr);

    // What the end of the splash opens (the port dialog); set by the start routine. Without
    // it the timer only hides the window.
    static void setShowPortDialog(std::function<void()> action);

    QPushButton *CmdOK;
    QTimer *Timer1;

public slots:
    void Timer1_Timer();
    void CmdOK_Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();

    QPixmap picture_;
};

// The splash window, which is also the version box.
platform::FormInstance<FormVKMLogo> &formVKMLogo();

}  // namespace editor

#pragma once
// The splash and version window: the program's picture for 2 seconds or until a click,
// while the caller waits.
#include "platform/widgets/Forms.h"

#include <QPixmap>
#include <QWidget>

class QEventLoop;
class QTimer;

namespace cmdtool {

class Version0 : public QWidget {
    Q_OBJECT
public:
    explicit Version0(QWidget *parent = nullptr);
    ~Version0() override;

    QTimer *Timer1;

    // Shows the picture and returns when the display has ended: after Timer1's 2 seconds,
    // at a click on the window, or when the window is unloaded. Window events run
    // meanwhile. The window stays loaded, hidden.
    void Display();

public slots:
    void Timer1_Timer();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void endWait();

    QPixmap picture_;
    QEventLoop *wait_ = nullptr;
};

// The version window: constructed hidden at its first use.
platform::FormInstance<Version0> &version0();

// Loads the version window afresh and shows it, as at start and from the Help menu.
void ShowVersion0();

}  // namespace cmdtool

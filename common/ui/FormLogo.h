#pragma once
// The splash and version window of the three programs: a borderless window centred on the
// screen with the program's 512 x 364 picture, a 2-second timer that ends the splash, and
// an OK button that the version box shows. Each program gives its own look.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;
class QTimer;

namespace common::ui {

struct LogoLook {
    QString picture;               // the background picture (a resource path)
    QString caption;               // design caption, never shown (the window has no title bar)
    QString icon;                  // window icon; "" for none
    bool clickEndsSplash = false;  // a click on the picture ends the splash at once
};

class FormLogo : public QWidget {
    Q_OBJECT
public:
    // Loading: the window is built with its design values and its 2-second timer runs; the
    // two seconds start again when the window comes on screen. afterSplash runs when the
    // timer ends the splash (not after a click).
    explicit FormLogo(const LogoLook &look, std::function<void()> afterSplash = {}, QWidget *parent = nullptr);

    // Shows the window and returns only when the splash has ended (the timer's tick, or a
    // click when the look allows it) or the window was hidden (OK, or an unload); other
    // events run meanwhile. The window is then hidden.
    void showAndWait();
    // Shown, the window is on screen with its picture before the caller goes on, and a
    // running splash timer counts from then. A click while it comes on screen counts as a
    // click on the splash.
    void setVisible(bool visible) override;

    QPushButton *CmdOK = nullptr;
    QTimer *Timer1 = nullptr;

signals:
    void splashEnded();
    void hidden();

public slots:
    void Timer1_Timer();
    void CmdOK_Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Form_Load();
    // The splash is on: its timer runs, or is held while the window comes on screen.
    bool splashRunning() const;

    QPixmap picture_;
    bool clickEndsSplash_ = false;
    bool comingOnScreen_ = false;  // shown with the splash on, not yet on screen
    std::function<void()> afterSplash_;
};

}  // namespace common::ui

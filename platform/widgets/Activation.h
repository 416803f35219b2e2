#pragma once
// Activation of a window as the programs know it: a window is activated when it is shown
// or when the focus comes to it from another window of the program, and deactivated when
// another window of the program takes the focus from it. Message boxes, popups (menus,
// open lists) and switches to other applications neither activate nor deactivate it:
// coming back from them is no activation either.
#include <QObject>
#include <QPointer>
#include <QWidget>

class QWindow;

namespace platform {

class ActivationTracker : public QObject {
    Q_OBJECT
public:
    explicit ActivationTracker(QWidget *window);

    bool isActive() const { return active_; }

signals:
    void activated();
    void deactivated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusWindowChanged(QWindow *now);

    QPointer<QWidget> window_;
    bool active_ = false;
};

// The program's top-level widget that owns a window of the window system, or null.
QWidget *widgetOfWindow(const QWindow *window);
// A message box, a popup or a tool tip: windows whose focus counts for no activation.
bool isTransientWindow(const QWidget *widget);

}  // namespace platform

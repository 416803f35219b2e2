/*
 * Tracks whether one top-level widget is active in the program's own sense. An event filter on the
 * widget marks it active when it is shown unminimized and inactive when it is hidden. The
 * application's focus-window signal moves activity between this widget and the program's other
 * widgets. Focus going to another application or to a transient window is ignored, so coming back
 * from it emits nothing.
 */
#include "platform/widgets/Activation.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWindow>

namespace platform {

QWidget *widgetOfWindow(const QWindow *window)
{
    if (!window)
        return nullptr;
    // Focus leaving the program gives a null window, and a window with no widget gives null. Both
    // are ignored by focusWindowChanged.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == window)
            return w;
    }
    return nullptr;
}

bool isTransientWindow(const QWidget *widget)
{
    if (qobject_cast<const QMessageBox *>(widget))
        return true;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

ActivationTracker::ActivationTracker(QWidget *window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ActivationTracker::focusWindowChanged);
}

bool ActivationTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_) {
        if (event->type() == QEvent::Show && !window_->isMinimized()) {
            active_ = true;
            emit activated();
        } else if (event->type() == QEvent::Hide) {
            active_ = false;
        }
    }
    // Returns false so that the widget still gets its own show and hide events.
    return false;
}

void ActivationTracker::focusWindowChanged(QWindow *now)
{
    QWidget *widget = widgetOfWindow(now);
    if (!widget || !window_ || isTransientWindow(widget))
        return;  // another application, or a window that does not count
    if (widget == window_) {
        // The visibility check keeps a hidden window that gets focus from counting as activated.
        if (!active_ && window_->isVisible()) {
            active_ = true;
            emit activated();
        }
    } else if (active_) {
        active_ = false;
        emit deactivated();
    }
}

}  // namespace platform

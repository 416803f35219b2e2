/*
 * Positions a top-level window on its screen by fractions of the free space and keeps it there
 * while the window manager's frame comes and goes. placeOnScreen gives each window one
 * FramePlacement, a child object found again by its object name. That object remembers the
 * divisors and the frame it assumed, and its event filter on the window places the window again
 * whenever a later event shows a different frame.
 */
#include "platform/widgets/Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWindow>

namespace platform {

namespace {

QMargins frameOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Places its window again when the frame differs from the one its last placement assumed.
class FramePlacement : public QObject {
public:
    // Parented to the window, so it goes with the window, and the filter sees the window's own
    // events.
    explicit FramePlacement(QWidget *window) : QObject(window), window_(window)
    {
        setObjectName(QStringLiteral("FramePlacement"));
        window->installEventFilter(this);
    }

    void place(int across, int down)
    {
        across_ = across;
        down_ = down;
        // Recording the frame here stops a re-placement from repeating: the next check finds the
        // same frame.
        assumed_ = frameOf(window_);
        const QScreen *screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->geometry();
        // E.g. an 800-pixel-wide window with 8-pixel borders is 816 wide outside; across 2 on a
        // 1920-pixel screen puts it at x = (1920 - 816) / 2 = 552.
        const QSize outer = window_->size().grownBy(assumed_);
        window_->move(area.x() + (area.width() - outer.width()) / across,
                      area.y() + (area.height() - outer.height()) / down);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::UpdateRequest:
            if (window_->isVisible() && placedByState() && frameOf(window_) != assumed_)
                place(across_, down_);
            break;
        default: break;
        }
        // Returns false, so the window still gets every event.
        return false;
    }

private:
    // A minimised, maximised or full-screen window is where its state puts it.
    bool placedByState() const
    {
        return !(window_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    }

    QWidget *window_ = nullptr;
    int across_ = 2;
    int down_ = 2;
    QMargins assumed_;
};

}  // namespace

void placeOnScreen(QWidget *window, int across, int down)
{
    auto *placement = window->findChild<FramePlacement *>(QStringLiteral("FramePlacement"), Qt::FindDirectChildrenOnly);
    if (!placement)
        placement = new FramePlacement(window);
    placement->place(across, down);
}

}  // namespace platform

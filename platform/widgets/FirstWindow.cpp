#include "platform/widgets/FirstWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace platform {

namespace {

// Waits for the first exposure of a window, lets the window handle it (it paints its
// contents into its surface), and ends the process.
class FirstExposeWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow *>(watched)->isExposed()) {
            watched->event(event);  // the window handles its exposure: it paints
            std::fflush(nullptr);
            _exit(0);
        }
        return false;
    }
};

}  // namespace

void exitAtFirstWindowWhenAsked()
{
    static bool read = false;
    if (read)
        return;
    read = true;
    auto *app = QCoreApplication::instance();
    if (app && !qEnvironmentVariableIsEmpty("PLEXO_EXIT_AT_FIRST_WINDOW"))
        app->installEventFilter(new FirstExposeWatch(app));
}

}  // namespace platform

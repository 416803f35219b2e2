#include "platform/widgets/Forms.h"

#include "platform/widgets/FirstWindow.h"
#include "platform/core/Events.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

namespace platform {

namespace {

struct Registry {
    QList<QWidget *> forms;  // loaded, in load order
    bool loopRunning = false;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// Ends the program's loop once no window is loaded. Checked from the loop itself, so the
// handler that unloaded the last window runs to its end first, and a window loaded in
// the meantime keeps the program alive.
void endLoopWhenNoFormLoaded()
{
    if (!registry().loopRunning)
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (registry().loopRunning && registry().forms.isEmpty())
            QCoreApplication::exit(0);
    });
}

// Compared as QObject: a window being destroyed is no longer a QWidget.
void forget(const QObject *form)
{
    const auto removed = registry().forms.removeIf([form](const QWidget *w) { return w == form; });
    if (removed > 0 && registry().forms.isEmpty())
        endLoopWhenNoFormLoaded();
}

std::function<void(QWidget *)> &onScreenWaitHook()
{
    static std::function<void(QWidget *)> hook;
    return hook;
}

}  // namespace

void loadForm(QWidget *form)
{
    if (!form || isFormLoaded(form))
        return;
    exitAtFirstWindowWhenAsked();
    registry().forms.append(form);
    QObject::connect(form, &QObject::destroyed, [](QObject *gone) { forget(gone); });
}

void showForm(QWidget *form)
{
    if (!form)
        return;
    loadForm(form);
    form->show();
}

void unloadForm(QWidget *form)
{
    if (!isFormLoaded(form))
        return;
    form->hide();  // also ends a modal run of the window
    // Inside a nested wait the handler that started it may belong to this window (or to a
    // menu of it): the window goes once that wait has returned.
    afterNestedWaits([form = QPointer<QWidget>(form)] {
        if (form)
            form->deleteLater();
    });
    forget(form);
}

bool isFormLoaded(const QWidget *form)
{
    return form && registry().forms.contains(const_cast<QWidget *>(form));
}

int loadedFormCount()
{
    return static_cast<int>(registry().forms.size());
}

QList<QWidget *> loadedForms()
{
    return registry().forms;
}

void waitUntilOnScreen(QWidget *window, int boundMs)
{
    const auto onScreen = [window = QPointer<QWidget>(window)] {
        return !window || window->isHidden() || (window->windowHandle() && window->windowHandle()->isExposed());
    };
    if (onScreen())
        return;
    const NestedWait wait;
    if (onScreenWaitHook())
        onScreenWaitHook()(window);
    QTimer bound;  // an event at the end at the latest, so the wait cannot last longer
    bound.setSingleShot(true);
    bound.start(boundMs);
    while (!onScreen() && bound.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

void setOnScreenWaitHook(std::function<void(QWidget *)> hook)
{
    onScreenWaitHook() = std::move(hook);
}

int runEventLoop()
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (registry().forms.isEmpty())
        return 0;
    registry().loopRunning = true;
    const int result = QCoreApplication::exec();
    registry().loopRunning = false;
    return result;
}

}  // namespace platform

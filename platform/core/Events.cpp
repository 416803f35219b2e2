/*
 * Counts nested event waits across the process and keeps work put off until the outermost one
 * ends. doEvents and waitWithEvents each hold a NestedWait while Qt's event loop runs, so handlers
 * that call afterNestedWaits have their work run only after the outermost wait returns.
 */
#include "platform/core/Events.h"

#include <QCoreApplication>
#include <QTimer>

#include <vector>

namespace platform {

namespace {

struct Waits {
    int depth = 0;
    std::vector<std::function<void()>> putOff;
};

Waits &waits()
{
    static Waits w;
    return w;
}

}  // namespace

NestedWait::NestedWait()
{
    ++waits().depth;
}

NestedWait::~NestedWait()
{
    Waits &w = waits();
    if (--w.depth > 0)
        return;
    std::vector<std::function<void()>> due;
    // Taking the list first means a wait opened inside a work item may add to and drain putOff
    // without disturbing this loop.
    due.swap(w.putOff);
    for (const std::function<void()> &work : due)
        work();
}

void afterNestedWaits(std::function<void()> work)
{
    if (waits().depth > 0)
        waits().putOff.push_back(std::move(work));
    else
        work();
}

void doEvents()
{
    const NestedWait wait;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void waitWithEvents(int ms)
{
    const NestedWait wait;
    doEvents();
    QTimer wake;  // an event at the end at the latest, so the wait cannot last longer
    wake.setSingleShot(true);
    wake.start(ms);
    // WaitForMoreEvents sleeps until an event arrives; the timer's own event ends the loop.
    while (wake.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace platform

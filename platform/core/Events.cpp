#include "platform/core/Events.h"

#include <QCoreApplication>
#include <QTimer>

namespace platform {

void doEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void waitWithEvents(int ms)
{
    doEvents();
    QTimer wake;  // an event at the end at the latest, so the wait cannot last longer
    wake.setSingleShot(true);
    wake.start(ms);
    while (wake.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace platform

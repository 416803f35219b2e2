#include "platform/core/Events.h"

#include <QCoreApplication>

namespace platform {

void doEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace platform

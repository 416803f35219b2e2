/*
 * Sounds the system beep and counts each call in a function-static counter that tests can read.
 */
#include "platform/widgets/Beep.h"

#include <QApplication>

namespace platform {

namespace {
int &counter()
{
    static int count = 0;
    return count;
}
}  // namespace

void beep()
{
    ++counter();
    QApplication::beep();
}

int beepCount()
{
    return counter();
}

}  // namespace platform

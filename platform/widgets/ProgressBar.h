#pragma once
// A progress bar set from plain values, as the platform-free code hands them over.
#include <QProgressBar>

namespace platform {

// Range, value and visibility in one call; a null bar is left alone.
inline void showProgress(QProgressBar *bar, int minimum, int maximum, int value, bool visible)
{
    if (!bar)
        return;
    bar->setRange(minimum, maximum);
    bar->setValue(value);
    bar->setVisible(visible);
}

}  // namespace platform

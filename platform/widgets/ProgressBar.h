#pragma once
// A progress bar set from plain values, as the platform-free code hands them over.
#include "platform/core/Progress.h"

#include <QPointer>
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

// The sink that shows the values on the bar; none for a null bar. A bar gone meanwhile is
// left alone.
inline ProgressSink progressOn(QProgressBar *bar)
{
    if (!bar)
        return {};
    return [bar = QPointer<QProgressBar>(bar)](const Progress &p) {
        showProgress(bar, p.minimum, p.maximum, p.value, p.visible);
    };
}

}  // namespace platform

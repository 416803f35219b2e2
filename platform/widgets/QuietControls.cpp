/*
 * Blocks the signals of a window's controls, or of the listed objects, by holding one
 * QSignalBlocker for each; destroying the vector releases them.
 */
#include "platform/widgets/QuietControls.h"

#include <QWidget>

namespace platform {

QuietControls::QuietControls(const QWidget *window)
{
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    held_.reserve(size_t(controls.size()));
    for (QWidget *control : controls)
        held_.emplace_back(control);
}

QuietControls::QuietControls(std::initializer_list<QObject *> controls)
{
    held_.reserve(controls.size());
    for (QObject *control : controls)
        held_.emplace_back(control);
}

}  // namespace platform

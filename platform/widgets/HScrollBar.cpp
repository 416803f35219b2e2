#include "platform/widgets/HScrollBar.h"

namespace platform {

HScrollBar::HScrollBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent)
{
    // Without tracking a drag changes the value only at the release.
    setTracking(false);
    connect(this, &QAbstractSlider::valueChanged, this,
            [this](int value) { emit Change(static_cast<int16_t>(value)); });
}

}  // namespace platform

#pragma once
// Controls placed at their design positions, given in twips.
#include "platform/core/Events.h"

#include <QWidget>

namespace platform {

inline void placeTwips(QWidget *w, int x, int y, int width, int height)
{
    w->setGeometry(twipsToPixels(x), twipsToPixels(y), twipsToPixels(width), twipsToPixels(height));
}

// A new control of the window, at its design position and size.
template <class Control>
Control *make(QWidget *parent, int x, int y, int width, int height)
{
    auto *c = new Control(parent);
    placeTwips(c, x, y, width, height);
    return c;
}

}  // namespace platform

#pragma once
// Controls placed at their design positions, given in twips.
#include "platform/core/Events.h"

#include <QWidget>

namespace platform {

inline void placeTwips(QWidget *w, int x, int y, int width, int height)
{
    w->setGeometry(twipsToPixels(x), twipsToPixels(y), twipsToPixels(width), twipsToPixels(height));
}

// Places a window so that its outer frame (title bar and borders included) lands at
// ((screen width - outer width) / across, (screen height - outer height) / down) of its
// screen. A window manager frames a window only after it is shown: until then the frame is
// taken as none, and the window is placed again as soon as its frame becomes known (and
// whenever the frame changes), so the frame itself lands there.
void placeOnScreen(QWidget *window, int across, int down);

// A new control of the window, at its design position and size.
template <class Control> Control *make(QWidget *parent, int x, int y, int width, int height)
{
    auto *c = new Control(parent);
    placeTwips(c, x, y, width, height);
    return c;
}

}  // namespace platform

#pragma once
// Back and fore colours of a control as the programs set them: through the palette (no
// style sheet), and only when the colour really changes, so that a display refreshed
// many times a second repaints only what changed.
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace platform {

inline void setBackColor(QWidget *w, const QColor &colour)
{
    if (w->autoFillBackground() && w->palette().color(w->backgroundRole()) == colour &&
        w->palette().color(QPalette::Base) == colour)
        return;
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), colour);
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

inline void setForeColor(QWidget *w, const QColor &colour)
{
    if (w->palette().color(w->foregroundRole()) == colour)
        return;
    QPalette p = w->palette();
    p.setColor(w->foregroundRole(), colour);
    w->setPalette(p);
}

}  // namespace platform

#pragma once
// Building the command window's controls: each control is made at its design place in
// twips and carries its given name ("CmdSoff(0)" for element 0 of CmdSoff), by which the
// window's tables of captions, fonts and views find it.
#include "platform/widgets/Placement.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace cmdtool {

inline QString elementName(const char *array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

// Paints a control's background (a box's field too) in the colour.
inline void setBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), colour);
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

template <class Control> Control *control(QWidget *parent, const QString &name, int x, int y, int width, int height)
{
    auto *c = platform::make<Control>(parent, x, y, width, height);
    c->setObjectName(name);
    return c;
}

template <class Control> Control *control(QWidget *parent, const char *name, int x, int y, int width, int height)
{
    return control<Control>(parent, QString::fromLatin1(name), x, y, width, height);
}

// The "/sec" label of a speed's unit; the window moves it up to the unit's text.
inline QLabel *perSecond(QWidget *parent, const char *name, int x, int y)
{
    QLabel *label = control<QLabel>(parent, name, x, y, 540, 300);
    label->setText(QStringLiteral("/sec"));
    return label;
}

}  // namespace cmdtool

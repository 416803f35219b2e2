#pragma once
// Small helpers of the windows that set their controls from code.
#include "platform/widgets/Placement.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <initializer_list>

namespace platform {

// A label of the usual height (270 twips) at its design position.
inline QLabel *makeLabel(QWidget *parent, int x, int y, int width, const QString &text = QString())
{
    auto *label = make<QLabel>(parent, x, y, width, 270);
    label->setText(text);
    return label;
}

inline QGroupBox *makeFrame(QWidget *parent, int x, int y, int width, int height)
{
    return make<QGroupBox>(parent, x, y, width, height);
}

// Sets a box's text only when it differs, so that its change handler runs only then.
inline void setBoxText(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

inline void setShown(std::initializer_list<QWidget *> controls, bool shown)
{
    for (QWidget *w : controls)
        w->setVisible(shown);
}

inline void setEnabled(std::initializer_list<QWidget *> controls, bool enabled)
{
    for (QWidget *w : controls)
        w->setEnabled(enabled);
}

inline void giveFont(std::initializer_list<QWidget *> controls, const QFont &font)
{
    for (QWidget *w : controls)
        w->setFont(font);
}

// Selects one option of a group, or none (-1).
inline void selectOption(std::initializer_list<QRadioButton *> group, int index)
{
    int i = 0;
    for (QRadioButton *option : group) {
        option->setAutoExclusive(false);
        option->setChecked(i++ == index);
        option->setAutoExclusive(true);
    }
}

}  // namespace platform

/*
 * Redraws group boxes that have no check box: the frame rectangle starts half a text line below
 * the top, so its upper edge runs through the middle of the title. The title sits TitleIndent
 * pixels in, on a patch of window background that hides the line behind it, and the contents start
 * below the full title line. subControlRect gives the geometry and drawComplexControl draws from
 * it, so the two always agree. Every other complex control, and any checkable group box, goes to
 * the base proxy style unchanged.
 */
#include "platform/widgets/ControlStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace platform {

namespace {

constexpr int TitleMargin = 2;  // pixels of background on each side of a title

bool titled(const QStyleOptionGroupBox *box)
{
    return box && !box->text.isEmpty();
}

}  // namespace

QRect ControlStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                                   const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    // Checkable group boxes and any other control keep the base geometry; drawComplexControl makes
    // the same test, so geometry and drawing never come from different styles.
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox))
        return QProxyStyle::subControlRect(control, option, part, widget);
    const QFontMetrics &fm = option->fontMetrics;
    // An untitled box has no title line, so its frame starts at the very top and its contents one
    // pixel inside.
    const int lineHeight = titled(box) ? fm.height() : 0;
    switch (part) {
    case SC_GroupBoxLabel: {
        if (!titled(box))
            return {};
        // The title is as wide as its text plus TitleMargin on each side, so the background patch
        // reaches just past the letters.
        const int width = fm.size(Qt::TextShowMnemonic, box->text).width() + 2 * TitleMargin;
        return QRect(option->rect.left() + TitleIndent, option->rect.top(), width, lineHeight);
    }
    // With a font 16 pixels high, the frame's top edge lies 8 pixels down, in the middle of the
    // title line.
    case SC_GroupBoxFrame: return option->rect.adjusted(0, lineHeight / 2, 0, 0);
    case SC_GroupBoxContents: return option->rect.adjusted(1, std::max(1, lineHeight), -1, -1);
    default: return QProxyStyle::subControlRect(control, option, part, widget);
    }
}

void ControlStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                      const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (box->subControls & SC_GroupBoxFrame) {  // an etched line, dark over light
        const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
        painter->save();
        painter->setPen(box->palette.color(QPalette::Mid));
        // The dark rectangle stops one pixel short on the right and bottom, and the light one is
        // offset by one, so together they read as an etched double line.
        painter->drawRect(frame.adjusted(0, 0, -2, -2));
        painter->setPen(box->palette.color(QPalette::Light));
        painter->drawRect(frame.adjusted(1, 1, -1, -1));
        painter->restore();
    }
    if ((box->subControls & SC_GroupBoxLabel) && titled(box)) {
        const QRect title = subControlRect(control, option, SC_GroupBoxLabel, widget);
        painter->fillRect(title, box->palette.window());
        proxy()->drawItemText(painter, title, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                              box->state & State_Enabled, box->text, QPalette::WindowText);
    }
}

void installControlStyle()
{
    QApplication::setStyle(new ControlStyle);
}

}  // namespace platform

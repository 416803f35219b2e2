#include "platform/widgets/CaptionFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOption>
#include <QStylePainter>
#include <QTextDocument>

namespace platform {

namespace {

constexpr int WrapFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

CaptionRoom labelRoom(const QLabel *label)
{
    QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    const int m = label->margin();
    QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    // The indent keeps a text aligned to one side off that side; a centred text has none.
    const int indent = label->indent() >= 0    ? label->indent()
                       : label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(u'x') / 2
                                                 : 0;
    if (label->alignment() & (Qt::AlignLeft | Qt::AlignRight))
        room.setWidth(room.width() - indent);
    const int flags = label->buddy() ? Qt::TextShowMnemonic : 0;
    const Qt::Alignment vertical = label->alignment() & Qt::AlignVertical_Mask;
    const QSize needed = label->wordWrap()
                             ? textSize(label->fontMetrics(), text, flags | Qt::TextWordWrap, room.width(), vertical)
                             : textSize(label->fontMetrics(), text, flags, INT_MAX / 2, vertical);
    return {text, needed, room.size()};
}

CaptionRoom indicatorRoom(const QAbstractButton *button, QStyle::SubElement contents)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const QRect room = button->style()->subElementRect(contents, &opt, button);
    return {button->text(), textSize(button->fontMetrics(), button->text(), Qt::TextShowMnemonic), room.size()};
}

CaptionRoom buttonRoom(const QPushButton *button)
{
    const QSize room = button->size() - QSize(2 * ButtonPadding, 2);
    const bool wraps = qobject_cast<const WrapButton *>(button);
    QSize needed = wraps ? textSize(button->fontMetrics(), button->text(), WrapFlags, room.width())
                         : textSize(button->fontMetrics(), button->text(), Qt::TextShowMnemonic);
    if (!button->icon().isNull())
        needed.rwidth() += button->iconSize().width() + 4;
    return {button->text(), needed, room};
}

CaptionRoom frameRoom(const QGroupBox *frame)
{
    const QRect title = frameSubRect(frame, QStyle::SC_GroupBoxLabel);
    return {frame->title(), QSize(title.right() + 1, title.height()), QSize(frame->width(), title.height())};
}

}  // namespace

QRect frameSubRect(const QGroupBox *frame, QStyle::SubControl part)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(frame);
    opt.text = frame->title();
    opt.textAlignment = frame->alignment();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return frame->style()->subControlRect(QStyle::CC_GroupBox, &opt, part, frame);
}

QSize textSize(const QFontMetrics &fm, const QString &text, int flags, int width, Qt::Alignment vertical)
{
    QSize size = fm.boundingRect(QRect(0, 0, width, INT_MAX / 2), flags, text).size();
    const QRect ink = fm.tightBoundingRect(QString(text).remove(u'&'));
    if (ink.isEmpty())
        return size;
    const int lines = std::max(1, (size.height() + fm.lineSpacing() / 2) / fm.lineSpacing());
    const int block = (lines - 1) * fm.lineSpacing() + fm.height();
    const int top = fm.ascent() + ink.top();                                 // rows above the glyphs
    const int bottom = block - fm.height() + fm.ascent() + ink.bottom() + 1;  // the glyphs' last row
    if (vertical & Qt::AlignTop)
        size.setHeight(bottom);
    else if (vertical & Qt::AlignBottom)
        size.setHeight(block - top);
    else  // centred: the room may lose as much above the block as below it
        size.setHeight(std::max(block - 2 * top, 2 * bottom - block));
    return size;
}

std::optional<CaptionRoom> captionRoom(const QWidget *control)
{
    std::optional<CaptionRoom> fit;
    if (auto *label = qobject_cast<const QLabel *>(control))
        fit = labelRoom(label);
    else if (auto *box = qobject_cast<const QCheckBox *>(control))
        fit = indicatorRoom(box, QStyle::SE_CheckBoxContents);
    else if (auto *option = qobject_cast<const QRadioButton *>(control))
        fit = indicatorRoom(option, QStyle::SE_RadioButtonContents);
    else if (auto *button = qobject_cast<const QPushButton *>(control))
        fit = buttonRoom(button);
    else if (auto *frame = qobject_cast<const QGroupBox *>(control))
        fit = frameRoom(frame);
    if (fit && fit->text.isEmpty())
        fit.reset();
    return fit;
}

void stepDownCutCaptions(QWidget *root)
{
    QList<QWidget *> controls = root->findChildren<QWidget *>();
    controls.prepend(root);
    for (QWidget *control : controls) {
        const std::optional<CaptionRoom> fit = captionRoom(control);
        if (!fit || fit->fits() || control->property("captionSteppedDown").toBool())
            continue;
        QFont font = control->font();
        font.setPointSizeF(font.pointSizeF() - 1);
        control->setFont(font);
        control->setProperty("captionSteppedDown", true);
    }
}

void WrapButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect room = rect().adjusted(ButtonPadding, 1, -ButtonPadding, -1);
    painter.drawItemText(room, WrapFlags, palette(), isEnabled(), caption, QPalette::ButtonText);
}

}  // namespace platform

/*
 * Measures whether the captions of labels, check and option buttons, push buttons and group boxes
 * fit their controls, and adjusts those that do not. captionRoom picks a helper by widget class;
 * each helper returns the shown text, the size textSize says it needs, and the room the control
 * offers. stepDownCutCaptions shrinks a cut control's font by one point and records the step in
 * two dynamic properties, which undoCaptionSteps and later step calls read back. twoLineCaption
 * picks a single break for a spaceless caption, used by labels through breakSpacelessCaptions and
 * by WrapButton when it paints.
 */
#include "platform/widgets/CaptionFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOption>
#include <QStylePainter>
#include <QTextDocument>

#include <cstdlib>

namespace platform {

namespace {

// WrapButton measures in buttonRoom and draws in paintEvent with these same flags, so the measured
// size matches what is drawn.
constexpr int WrapFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

CaptionRoom labelRoom(const QLabel *label)
{
    QString text = label->text();
    // Rich text is measured as its plain text, so markup is not counted as characters.
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    const int m = label->margin();
    QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    // The indent keeps a text aligned to one side off that side; a centred text has none.
    const int indent = label->indent() >= 0 ? label->indent()
        : label->frameWidth() > 0           ? label->fontMetrics().horizontalAdvance(u'x') / 2
                                            : 0;
    if (label->alignment() & (Qt::AlignLeft | Qt::AlignRight))
        room.setWidth(room.width() - indent);
    // & is treated as a mnemonic only when the label has a buddy; otherwise it is measured as a
    // plain character.
    const int flags = label->buddy() ? Qt::TextShowMnemonic : 0;
    const Qt::Alignment vertical = label->alignment() & Qt::AlignVertical_Mask;
    // An unwrapped label is measured at a practically unlimited width, so its needed width is that
    // of its longest line.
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
    // The room leaves ButtonPadding on each side and one pixel at top and bottom, matching
    // WrapButton::captionRoom. For example, an 80x24 button gives 74x22.
    const QSize room = button->size() - QSize(2 * ButtonPadding, 2);
    auto *wrapping = qobject_cast<const WrapButton *>(button);
    QSize needed = wrapping ? textSize(button->fontMetrics(), wrapping->shownCaption(), WrapFlags, room.width())
                            : textSize(button->fontMetrics(), button->text(), Qt::TextShowMnemonic);
    // An icon adds its width plus a 4-pixel gap to the needed width.
    if (!button->icon().isNull())
        needed.rwidth() += button->iconSize().width() + 4;
    return {button->text(), needed, room};
}

CaptionRoom frameRoom(const QGroupBox *frame)
{
    const QRect title = frameSubRect(frame, QStyle::SC_GroupBoxLabel);
    // The needed width runs from the frame's left edge to the title's right edge, so a title
    // pushed right by its alignment also counts its offset. The needed height equals the room's
    // height, so only the width can fail to fit.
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
    // The ink box is taken with & removed, so mnemonic markers are not counted. A text with no
    // ink, such as one of spaces only, keeps the layout height.
    const QRect ink = fm.tightBoundingRect(QString(text).remove(u'&'));
    if (ink.isEmpty())
        return size;
    // The line count is the layout height rounded to the nearest multiple of the line spacing, and
    // is at least 1.
    const int lines = std::max(1, (size.height() + fm.lineSpacing() / 2) / fm.lineSpacing());
    // The block spans from the first line's top to the last line's bottom: the line spacing for
    // each line after the first, plus one font height.
    const int block = (lines - 1) * fm.lineSpacing() + fm.height();
    const int top = fm.ascent() + ink.top();                                  // rows above the glyphs
    const int bottom = block - fm.height() + fm.ascent() + ink.bottom() + 1;  // the glyphs' last row
    // Example: ascent 12, height 16, line spacing 18, two lines, ink top -10 and ink bottom 2.
    // Then block = 34, top = 2 and bottom = 33. Top alignment gives 33, bottom alignment gives 32,
    // and centred gives max(30, 32) = 32.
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
    // An empty caption cannot be cut, so it gives no value, the same as an unsupported control.
    if (fit && fit->text.isEmpty())
        fit.reset();
    return fit;
}

namespace {

// A step is kept on its control: the font the step gave it, and the font it had before (none
// where it inherited its parent's).
constexpr const char *SteppedFont = "captionSteppedFont";
constexpr const char *FontBeforeStep = "captionFontBeforeStep";

// Root comes first, then every descendant, so nested controls are handled too.
QList<QWidget *> rootAndChildren(QWidget *root)
{
    QList<QWidget *> controls = root->findChildren<QWidget *>();
    controls.prepend(root);
    return controls;
}

void forgetStep(QWidget *control)
{
    control->setProperty(SteppedFont, QVariant());
    control->setProperty(FontBeforeStep, QVariant());
}

// Whether the control still shows the font of its step; the step of a control given another
// font since is forgotten.
bool showsStep(QWidget *control)
{
    const QVariant stepped = control->property(SteppedFont);
    if (!stepped.isValid())
        return false;
    // The fonts are compared by value, so setting an equal font again still counts as showing the
    // step.
    if (control->font() == stepped.value<QFont>())
        return true;
    forgetStep(control);
    return false;
}

}  // namespace

void stepDownCutCaptions(QWidget *root)
{
    for (QWidget *control : rootAndChildren(root)) {
        // Skipping a control that still shows its step keeps repeated calls from shrinking it
        // further.
        if (showsStep(control))
            continue;
        const std::optional<CaptionRoom> fit = captionRoom(control);
        if (!fit || fit->fits())
            continue;
        // Only a font set on the control itself (WA_SetFont) is remembered. An inherited font is
        // stored as an invalid QVariant, so undo makes the control inherit again.
        const QVariant before =
            control->testAttribute(Qt::WA_SetFont) ? QVariant::fromValue(control->font()) : QVariant();
        QFont font = control->font();
        // One point down, for example 9 pt to 8 pt. The control is not measured again, so each
        // call steps a control at most once.
        font.setPointSizeF(font.pointSizeF() - 1);
        control->setFont(font);
        control->setProperty(FontBeforeStep, before);
        // The font is read back after setFont, so the stored value is the one showsStep later
        // compares against.
        control->setProperty(SteppedFont, QVariant::fromValue(control->font()));
    }
}

void undoCaptionSteps(QWidget *root)
{
    for (QWidget *control : rootAndChildren(root)) {
        if (!showsStep(control))
            continue;
        const QVariant before = control->property(FontBeforeStep);
        // The properties are cleared before setFont, so the control no longer counts as stepped.
        forgetStep(control);
        control->setFont(before.isValid() ? before.value<QFont>() : QFont());  // an empty font: inherits again
    }
}

namespace {

// The kind of writing a character belongs to, for a break between two kinds.
int scriptOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xFF61 && u <= 0xFF9F)
        return 1;  // half-width kana
    if ((u >= 0x3040 && u <= 0x30FF) || u == 0x30FC)
        return 2;  // kana
    if (u >= 0x4E00 && u <= 0x9FFF)
        return 3;  // ideographs
    return 0;
}

bool mayBreakBetween(QChar before, QChar after)
{
    // The character before the break must not be an opening bracket, and the character after it
    // must not be a closing bracket or a trailing mark.
    static const QString opening = QStringLiteral("(（[「『【");
    static const QString following = QStringLiteral(")）]」』】、。，．・ーｰﾞﾟ:：/／");
    return !opening.contains(before) && !following.contains(after);
}

}  // namespace

QString twoLineCaption(const QFontMetrics &fm, const QString &text, int width)
{
    // Texts with spaces or line breaks, texts that already fit, and one-character texts come back
    // unchanged.
    if (text.contains(u' ') || text.contains(u'\n') || fm.horizontalAdvance(text) <= width || text.size() < 2)
        return text;
    int best = -1;
    int bestScore = INT_MAX;
    // middle is the break index at the centre, rounded up: five characters give 3.
    const int middle = (text.size() + 1) / 2;
    for (int at = 1; at < text.size(); ++at) {
        // Skips a break inside a surrogate pair, a forbidden bracket or mark position, and any
        // break that leaves either half too wide.
        if (text[at].isLowSurrogate() || !mayBreakBetween(text[at - 1], text[at]) ||
            fm.horizontalAdvance(text.left(at)) > width || fm.horizontalAdvance(text.mid(at)) > width)
            continue;
        const bool scriptChange = scriptOf(text[at - 1]) != scriptOf(text[at]);
        // A break without a script change costs an extra 2 × size, which is more than any distance
        // cost, so any script change wins. With six characters, a break at 3 with no change scores
        // 12, while a break at 2 with a change scores 3. At equal distance, the later break wins
        // by one point.
        const int score = std::abs(at - middle) * 2 + (at < middle ? 1 : 0) + (scriptChange ? 0 : 2 * text.size());
        if (score < bestScore) {
            bestScore = score;
            best = at;
        }
    }
    // When no break is allowed, the text stays on one line.
    return best < 0 ? text : text.left(best) + u'\n' + text.mid(best);
}

QRect WrapButton::captionRoom() const
{
    return rect().adjusted(ButtonPadding, 1, -ButtonPadding, -1);
}

QString WrapButton::shownCaption() const
{
    return twoLineCaption(fontMetrics(), text(), captionRoom().width());
}

void breakSpacelessCaptions(QWidget *root)
{
    QList<QLabel *> labels = root->findChildren<QLabel *>();
    // findChildren leaves out root itself, so a root label is added separately.
    if (auto *self = qobject_cast<QLabel *>(root))
        labels.prepend(self);
    for (QLabel *label : labels) {
        // Only plain-text labels that wrap are broken; rich text is left alone.
        if (!label->wordWrap() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            continue;
        // Once broken, the text holds a line break, so a later call returns it unchanged and
        // setText is skipped.
        const QString broken = twoLineCaption(label->fontMetrics(), label->text(), label->contentsRect().width());
        if (broken != label->text())
            label->setText(broken);
    }
}

void WrapButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the button without text. The caption is then drawn into captionRoom with
    // WrapFlags, so its break matches what buttonRoom measured.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.drawItemText(captionRoom(), WrapFlags, palette(), isEnabled(), shownCaption(), QPalette::ButtonText);
}

}  // namespace platform

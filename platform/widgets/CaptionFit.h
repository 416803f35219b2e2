#pragma once
// Whether a control's caption fits the room the control gives it, and the one-point step
// down of a control whose caption does not.
#include <QFontMetrics>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QStyle>

#include <climits>
#include <optional>

class QGroupBox;

namespace platform {

// Room a push button keeps between its caption and its left and right edges.
constexpr int ButtonPadding = 3;

// The size of a text in a font, one line per line break, wrapped at width when asked. The
// height is what keeps the glyphs inside a room where the lines are placed (centred, at the
// top or at the bottom), not the font's whole line height: the CJK faces have tall line
// gaps that a control may cut without cutting a glyph.
QSize textSize(const QFontMetrics &fm, const QString &text, int flags, int width = INT_MAX / 2,
               Qt::Alignment vertical = Qt::AlignVCenter);

// Where a frame draws its title (SC_GroupBoxLabel) or its border (SC_GroupBoxFrame).
QRect frameSubRect(const QGroupBox *frame, QStyle::SubControl part);

struct CaptionRoom {
    QString text;  // as shown (a rich text label's plain text)
    QSize needed;
    QSize room;
    bool fits() const { return needed.width() <= room.width() && needed.height() <= room.height(); }
};

// The caption of a label, check box, option button, push button or frame with the room its
// control gives it; nothing for other controls and empty captions.
std::optional<CaptionRoom> captionRoom(const QWidget *control);

// Each control under root (root too) whose caption is cut is drawn one point smaller than
// the font it was given. Called when the captions of a window have been set. A control that
// still shows an earlier call's step keeps it; one given another font since is fitted anew.
void stepDownCutCaptions(QWidget *root);

// Each control under root (root too) that still shows a step of stepDownCutCaptions gets back
// the font it had before the step (the one it inherits, where it had none of its own). A
// window that sets its fonts and captions again calls it first, so that they are fitted
// from the fonts as given, exactly as the first time.
void undoCaptionSteps(QWidget *root);

// A caption without spaces (a CJK one) too wide for width, broken once onto two lines that
// fit: where the script changes (kana to kanji, half to full width) nearest the middle, else
// at the middle, so that a word is not split at its last character. Other captions as given.
// A break never leaves an opening bracket at a line's end nor starts a line with a closing
// bracket or a mark that belongs to the character before it.
QString twoLineCaption(const QFontMetrics &fm, const QString &text, int width);

// Each word-wrapped label under root (root too) whose caption has no spaces and does not fit
// one line shows it on two lines broken by twoLineCaption. Called when the captions of a
// window have been set.
void breakSpacelessCaptions(QWidget *root);

// A push button whose caption wraps at spaces (a CJK caption by twoLineCaption) onto as
// many lines as it needs, centred, as the original's buttons show long captions.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    // Where the caption is drawn, and how it is broken.
    QRect captionRoom() const;
    QString shownCaption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace platform

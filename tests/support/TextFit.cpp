#include "tests/support/TextFit.h"

#include "platform/widgets/CaptionFit.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/core/Events.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace testsupport {

namespace {

// Room the original's controls keep between a caption and their edge.
constexpr int CellPadding = 2;  // each side of a grid cell's text
constexpr int EditPadding = 2;  // each side of a box's text, inside its frame
constexpr int BorderWidth = 2;  // a frame's border line, its light and dark rows
constexpr int TitleGap = 8;     // room a control in a frame title's place keeps after its caption
constexpr int Apart = 2;        // blank columns between two captions side by side

class Walker {
public:
    Walker(const QString &windowName, std::vector<CutText> &cuts) : window_(windowName), cuts_(cuts) { }

    void visit(const QWidget *w)
    {
        checkCaption(w);
        checkCaptionPlace(w);
        if (auto *frame = qobject_cast<const QGroupBox *>(w))
            checkFrameTitle(frame);
        else if (auto *combo = qobject_cast<const QComboBox *>(w))
            checkCombo(combo);
        else if (auto *edit = qobject_cast<const QLineEdit *>(w))
            checkEdit(edit);
        else if (auto *grid = qobject_cast<const platform::FlexGrid *>(w))
            checkGrid(grid);
        else if (auto *bar = qobject_cast<const QMenuBar *>(w))
            checkMenuBar(bar);
    }

private:
    static QString nameOf(const QWidget *w)
    {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
            return w->objectName();
        const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
        const QString type = QString::fromLatin1(w->metaObject()->className());
        return QStringLiteral("%1 at %2,%3").arg(type).arg(at.x()).arg(at.y());
    }

    void report(const QWidget *w, const QString &text, QSize needed, QSize available)
    {
        if (needed.width() <= available.width() && needed.height() <= available.height())
            return;
        cuts_.push_back(
            {window_, nameOf(w), text, needed.width(), needed.height(), available.width(), available.height()});
    }

    void checkCaption(const QWidget *w)
    {
        if (const std::optional<platform::CaptionRoom> fit = platform::captionRoom(w))
            report(w, fit->text, fit->needed, fit->room);
    }

    // A control inside the frame that the title's glyphs are drawn over.
    // A caption inside the frame that its border line runs through.
    void checkFrameBorder(const QGroupBox *frame)
    {
        const int border = platform::frameSubRect(frame, QStyle::SC_GroupBoxFrame).top();
        for (const QWidget *child : frame->findChildren<const QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect ink = child->isHidden() ? QRect() : captionInk(child);
            if (!ink.isEmpty() && ink.top() <= border && ink.bottom() >= border && !child->autoFillBackground())
                report(child, frame->title() + QStringLiteral(" (frame border through it)"), QSize(0, border + 1),
                       QSize(0, ink.top()));
        }
    }

    void checkFrameTitle(const QGroupBox *frame)
    {
        checkFrameBorder(frame);
        if (frame->title().isEmpty())
            return;
        const QRect title = platform::frameSubRect(frame, QStyle::SC_GroupBoxLabel);
        const QRect titleInk = inkRect(frame->fontMetrics(), frame->title(), title, Qt::AlignVCenter);
        for (const QWidget *child : frame->findChildren<const QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect childInk = child->isHidden() ? QRect() : opaque(child) ? child->geometry() : ownInk(child);
            // A control laid over the whole title in its place (a check box as the frame's
            // caption) hides it on purpose.
            const bool inPlaceOfTitle = child->autoFillBackground() && child->geometry().contains(titleInk);
            if (childInk.intersects(titleInk) && !inPlaceOfTitle)
                report(child, frame->title() + QStringLiteral(" (frame title over it)"),
                       QSize(0, titleInk.bottom() + 1), QSize(0, childInk.top()));
            // In the title's place it leaves the top border showing beyond its caption, as a
            // title does.
            const QRect border = platform::frameSubRect(frame, QStyle::SC_GroupBoxFrame);
            const int captionEnd = captionGlyphs(child).right() + TitleGap;
            if (inPlaceOfTitle && child->geometry().top() <= border.top() && child->geometry().right() > captionEnd)
                report(child, captionText(child) + QStringLiteral(" (hides the frame's top border)"),
                       QSize(child->geometry().right() + 1, 0), QSize(captionEnd + 1, 0));
        }
    }

    // A caption whose glyphs run past its parent's edge (a frame's border line) or that a
    // neighbour covers in part: a box or button stacked above it, another caption drawn on
    // it or closer than a blank, a frame's title or border line.
    void checkCaptionPlace(const QWidget *w)
    {
        const QWidget *parent = w->parentWidget();
        const QRect glyphs = parent && !w->isWindow() && !isTrackPiece(w) ? captionGlyphs(w) : QRect();
        if (glyphs.isEmpty())
            return;
        const QString text = captionText(w);
        const QRect inside = innerRoom(parent, glyphs);
        if (!inside.contains(glyphs))
            report(w, text + QStringLiteral(" (past its parent's edge)"), glyphs.size(),
                   glyphs.intersected(inside).size());
        const QObjectList &stack = parent->children();  // later ones are drawn above
        const auto shown = [&](const QWidget *other) { return other != w && !other->isHidden() && !other->isWindow(); };
        const auto above = [&](const QWidget *other) { return stack.indexOf(other) > stack.indexOf(w); };
        const QList<const QWidget *> others = parent->findChildren<const QWidget *>(Qt::FindDirectChildrenOnly);
        // A control wholly under a panel stacked above it is out of sight, not cut.
        for (const QWidget *other : others)
            if (shown(other) && above(other) && opaque(other) && other->geometry().contains(w->geometry()))
                return;
        for (const QWidget *other : others) {
            // An opaque control hides what lies under it; a see-through caption over a box
            // mixes its ink with the box's edge.
            if (!shown(other) || (opaque(w) && !above(other)) || continues(w, other))
                continue;
            const QRect covered =
                coveredPart(other, sideBySide(w, other) ? glyphs.adjusted(-Apart, 0, Apart, 0) : glyphs);
            // A panel brought to the front over a whole caption puts it out of sight.
            const bool outOfSight = covered == glyphs && opaque(other) && above(other);
            if (!covered.isEmpty() && !outOfSight)
                report(w, text + QStringLiteral(" (under ") + nameOf(other) + u')', glyphs.size(),
                       glyphs.size() - covered.size());
        }
    }

    // The pieces of a drawn track (buttons captioned with arrow marks laid edge to edge)
    // show their marks only where the track leaves them room.
    static bool isTrackPiece(const QWidget *w)
    {
        auto *button = qobject_cast<const QPushButton *>(w);
        if (!button)
            return false;
        const QString text = button->text();
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'<' || c == u'>'; });
    }

    // Whether a control paints its whole face, hiding what lies under it.
    static bool opaque(const QWidget *w)
    {
        if (w->autoFillBackground())
            return true;
        return !qobject_cast<const QLabel *>(w) && !qobject_cast<const QCheckBox *>(w) &&
            !qobject_cast<const QRadioButton *>(w) && !qobject_cast<const QGroupBox *>(w) &&
            w->metaObject() != &QWidget::staticMetaObject &&
            !(w->metaObject() == &QFrame::staticMetaObject &&
              static_cast<const QFrame *>(w)->frameShape() == QFrame::NoFrame);
    }

    // Two captions on one line need a blank between them to read as two.
    static bool sideBySide(const QWidget *w, const QWidget *other)
    {
        return !opaque(w) && !opaque(other) && !qobject_cast<const QGroupBox *>(other) &&
            !captionGlyphs(other).isEmpty();
    }

    // A unit continued by "/sec" in a caption of its own reads as one text with it.
    static bool continues(const QWidget *w, const QWidget *other)
    {
        const bool otherRight = other->x() > w->x();
        return captionText(otherRight ? other : w).startsWith(u'/') && sideBySide(w, other);
    }

    // The room inside a parent where its children's captions show whole: inside a frame's
    // side and bottom border lines (a caption in the title's row only inside the frame),
    // else the parent's whole area.
    static QRect innerRoom(const QWidget *parent, const QRect &glyphs)
    {
        auto *frame = qobject_cast<const QGroupBox *>(parent);
        if (!frame)
            return parent->rect();
        const QRect border = platform::frameSubRect(frame, QStyle::SC_GroupBoxFrame);
        if (glyphs.top() < border.top() + BorderWidth)
            return QRect(0, 0, parent->width(), border.bottom() + 1 - BorderWidth);
        return QRect(QPoint(border.left() + BorderWidth, 0),
                     QPoint(border.right() - BorderWidth, border.bottom() - BorderWidth));
    }

    // The part of glyphs (in the parent) that a neighbour draws on: a frame its title and
    // border lines, other controls what they show.
    static QRect coveredPart(const QWidget *other, const QRect &glyphs)
    {
        auto *frame = qobject_cast<const QGroupBox *>(other);
        if (!frame || frame->autoFillBackground())
            return shownPart(other, glyphs);
        const QPoint at = frame->pos();
        const QRect border = platform::frameSubRect(frame, QStyle::SC_GroupBoxFrame).translated(at);
        const QRect title = captionGlyphs(frame);
        const QRect lines[] = {
            QRect(border.left(), border.top(), border.width(), BorderWidth),
            QRect(border.left(), border.bottom() + 1 - BorderWidth, border.width(), BorderWidth),
            QRect(border.left(), border.top(), BorderWidth, border.height()),
            QRect(border.right() + 1 - BorderWidth, border.top(), BorderWidth, border.height()),
        };
        QRect covered = title.intersected(glyphs);
        const QRect touching = glyphs.adjusted(0, -1, 0, 1);  // a line right along a caption reads as through it
        for (const QRect &line : lines)
            covered |= line.intersected(touching);
        return covered;
    }

    // The part of a region of the parent that a control draws on: its caption's glyphs, what
    // the children of a bare container show, else its whole face.
    static QRect shownPart(const QWidget *w, const QRect &region)
    {
        if (opaque(w))
            return w->geometry().intersected(region);
        const QRect glyphs = captionGlyphs(w);
        if (!glyphs.isEmpty())
            return glyphs.intersected(region);
        const bool bare = w->metaObject() == &QWidget::staticMetaObject || w->metaObject() == &QFrame::staticMetaObject;
        if (!bare)
            return ownInk(w).intersected(region);
        QRect shown;
        if (const auto *frame = qobject_cast<const QFrame *>(w);
            frame && frame->metaObject() == &QFrame::staticMetaObject && frame->frameShape() != QFrame::NoFrame) {
            const QRect face = w->geometry();  // a drawn shape: its outline
            const QRect inner = face.adjusted(1, 1, -1, -1);
            if (face.intersects(region) && !inner.contains(region))
                shown = face.intersected(region);
        }
        const QRect inside = region.translated(-w->pos()).intersected(w->rect());
        for (const QWidget *child : w->findChildren<const QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->isHidden() && !child->isWindow())
                shown |= shownPart(child, inside).translated(w->pos());
        return shown;
    }

    static QString captionText(const QWidget *w)
    {
        if (auto *label = qobject_cast<const QLabel *>(w))
            return label->text();
        if (auto *button = qobject_cast<const QAbstractButton *>(w))
            return button->text();
        if (auto *frame = qobject_cast<const QGroupBox *>(w))
            return frame->title();
        return {};
    }

    // Where a caption's glyphs are drawn in the control's parent: the text's own width where
    // the control aligns it, its ink's height; a check box's indicator with its caption.
    // Empty for other controls and for empty captions.
    static QRect captionGlyphs(const QWidget *w)
    {
        const QString text = captionText(w).remove(u'&');
        if (text.isEmpty())
            return {};
        const QFontMetrics fm = w->fontMetrics();
        if (auto *frame = qobject_cast<const QGroupBox *>(w)) {
            const QRect title = platform::frameSubRect(frame, QStyle::SC_GroupBoxLabel);
            return inkRect(fm, text, title, Qt::AlignVCenter).translated(w->pos());
        }
        if (qobject_cast<const QPushButton *>(w)) {
            auto *wrapping = qobject_cast<const platform::WrapButton *>(w);
            const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | (wrapping ? Qt::TextWordWrap : 0);
            const QRect face = w->rect().adjusted(platform::ButtonPadding, 1, -platform::ButtonPadding, -1);
            return fm.boundingRect(face, flags, wrapping ? wrapping->shownCaption() : captionText(w))
                .intersected(face)
                .translated(w->pos());
        }
        if (auto *label = qobject_cast<const QLabel *>(w)) {
            if (label->wordWrap() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()) ||
                text.contains(u'\n'))
                return {};  // its room is checked as a whole by its caption's size
            const QRect room = label->contentsRect().translated(w->pos());
            const QSize size(std::min(room.width(), fm.boundingRect(text).width()), room.height());
            const Qt::Alignment across = label->alignment() & Qt::AlignHorizontal_Mask;
            const QRect line = QStyle::alignedRect(w->layoutDirection(), across | Qt::AlignVCenter, size, room);
            return inkRect(fm, text, line, label->alignment() & Qt::AlignVertical_Mask);
        }
        if (!qobject_cast<const QCheckBox *>(w) && !qobject_cast<const QRadioButton *>(w))
            return {};
        QStyleOptionButton opt;
        opt.initFrom(w);
        opt.text = text;
        const bool check = qobject_cast<const QCheckBox *>(w);
        const QRect contents =
            w->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, w);
        const QRect box =
            w->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, w);
        const QRect ink = inkRect(fm, text, contents.translated(w->pos()), Qt::AlignVCenter) | box.translated(w->pos());
        return QRect(QPoint(w->x(), ink.top()),
                     QPoint(w->x() + contents.left() + fm.horizontalAdvance(text) - 1, ink.bottom()));
    }

    // Where the glyphs of a single line of text are drawn in a room.
    static QRect inkRect(const QFontMetrics &fm, const QString &text, const QRect &room, Qt::Alignment vertical)
    {
        const QRect ink = fm.tightBoundingRect(QString(text).remove(u'&'));
        const int lineTop = (vertical & Qt::AlignTop) ? room.top()
            : (vertical & Qt::AlignBottom)            ? room.bottom() + 1 - fm.height()
                                                      : room.top() + (room.height() - fm.height()) / 2;
        return QRect(room.left(), lineTop + fm.ascent() + ink.top(), room.width(), ink.height());
    }

    // Where a label's or an indicator's caption is drawn in its parent (a wrapped label:
    // the whole label); empty for other controls and for empty captions.
    static QRect captionInk(const QWidget *w)
    {
        if (auto *label = qobject_cast<const QLabel *>(w))
            return label->text().isEmpty() ? QRect()
                : label->wordWrap()        ? w->geometry()
                                    : inkRect(label->fontMetrics(), label->text(), w->geometry(), label->alignment());
        if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
            const QString text = static_cast<const QAbstractButton *>(w)->text();
            return inkRect(w->fontMetrics(), text.isEmpty() ? QStringLiteral("X") : text, w->geometry(),
                           Qt::AlignVCenter);
        }
        return {};
    }

    // The part of a control in its parent that shows something: its caption's glyphs, else
    // the whole control unless it is an empty label without a frame or background.
    static QRect ownInk(const QWidget *w)
    {
        const QRect caption = captionInk(w);
        if (!caption.isEmpty())
            return caption;
        auto *label = qobject_cast<const QLabel *>(w);
        return label && !label->autoFillBackground() && label->frameWidth() == 0 ? QRect() : w->geometry();
    }

    void checkCombo(const QComboBox *combo)
    {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.frame = combo->hasFrame();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        const QSize room(field.width() - 2 * EditPadding, field.height());
        for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            report(combo, text, platform::textSize(combo->fontMetrics(), text, 0), room);
        }
    }

    void checkEdit(const QLineEdit *edit)
    {
        const QWidget *owner = edit->parentWidget();
        if (edit->displayText().isEmpty() || qobject_cast<const QComboBox *>(owner))
            return;
        const int frame =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
        const QMargins margins = edit->textMargins();
        const QSize room(edit->width() - 2 * frame - 2 * EditPadding - margins.left() - margins.right(),
                         edit->height() - 2 * frame - margins.top() - margins.bottom());
        report(edit, edit->displayText(), platform::textSize(edit->fontMetrics(), edit->displayText(), 0), room);
    }

    // The heading row and the title column, wrapped inside the cell's margins as the grid
    // draws them.
    void checkGrid(const platform::FlexGrid *grid)
    {
        const QFontMetrics fm = grid->fontMetrics();
        const auto check = [&](int row, int col) {
            const QString text = grid->TextMatrix(row, col);
            const int width = grid->ColWidth(col) <= 1 ? 0 : platform::twipsToPixels(grid->ColWidth(col));
            if (text.isEmpty() || width == 0)
                return;
            const QSize room(width - 2 * CellPadding, platform::twipsToPixels(grid->RowHeight(row)) - 2);
            report(grid, text, platform::textSize(fm, text, Qt::TextWordWrap, room.width()), room);
        };
        for (int col = 0; col < grid->Cols(); ++col)
            check(0, col);
        for (int row = 1; row < grid->Rows(); ++row)
            check(row, 0);
    }

    void checkMenuBar(const QMenuBar *bar)
    {
        for (QAction *action : bar->actions()) {
            if (!action->isVisible() || action->text().isEmpty())
                continue;
            const QRect place = bar->actionGeometry(action);
            const int right = std::min(place.right(), bar->width() - 1);
            const int shown = place.isEmpty() ? 0 : std::max(0, right - place.left() + 1);
            report(bar, action->text(), QSize(place.width(), 0), QSize(shown, 0));
        }
    }

    QString window_;
    std::vector<CutText> &cuts_;
};

void walk(Walker &walker, const QWidget *w)
{
    walker.visit(w);
    for (const QWidget *child : w->findChildren<const QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden() && !child->isWindow())
            walk(walker, child);
}

// A control's name in a look: its own, else its parent's with its class and its place among
// its siblings.
QString lookName(const QWidget *w, const QString &parentName, int index)
{
    const QString own = w->objectName();
    if (!own.isEmpty() && !own.startsWith(u"qt_"))
        return own;
    return QStringLiteral("%1/%2#%3").arg(parentName, QString::fromLatin1(w->metaObject()->className())).arg(index);
}

void addLooks(const QWidget *w, const QString &name, QStringList &looks)
{
    const QRect place = w->isWindow() ? QRect(QPoint(0, 0), w->size()) : w->geometry();
    looks << QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
                 .arg(name, w->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"))
                 .arg(place.x())
                 .arg(place.y())
                 .arg(place.width())
                 .arg(place.height())
                 .arg(w->font().toString());
    int index = 0;
    for (const QWidget *child : w->findChildren<const QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            addLooks(child, lookName(child, name, index++), looks);
    }
}

}  // namespace

QStringList controlLooks(const QWidget *window)
{
    // Layouts take their new texts' sizes first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList looks;
    addLooks(window, window->objectName(), looks);
    return looks;
}

QStringList lookDifferences(const QStringList &before, const QStringList &after)
{
    QStringList differences;
    const QString missing = QStringLiteral("(missing)");
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
        const QString was = i < before.size() ? before[i] : missing;
        const QString is = i < after.size() ? after[i] : missing;
        if (was != is)
            differences << was + QStringLiteral(" -> ") + is;
    }
    return differences;
}

std::vector<CutText> cutTexts(const QString &windowName, const QWidget *window)
{
    std::vector<CutText> cuts;
    Walker walker(windowName, cuts);
    walk(walker, window);
    return cuts;
}

void TextFitWalk::check(const QString &windowName, const QWidget *window)
{
    // Layouts (the status bar's panels) take their new texts' sizes first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const std::vector<CutText> found = cutTexts(windowName, window);
    cuts_.insert(cuts_.end(), found.begin(), found.end());
    ++windows_;
}

void PrintTo(const std::vector<CutText> &cuts, std::ostream *os)
{
    *os << cuts.size() << " cut texts";
    for (const CutText &cut : cuts)
        *os << "\n  " << cut.window.toStdString() << " | " << cut.widget.toStdString() << " | \""
            << cut.text.toStdString() << "\" needs " << cut.neededWidth << " x " << cut.neededHeight << ", has "
            << cut.availableWidth << " x " << cut.availableHeight;
}

}  // namespace testsupport

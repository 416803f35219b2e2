#include "tests/support/TextFit.h"

#include "platform/core/Events.h"
#include "platform/widgets/CaptionFit.h"
#include "platform/widgets/FlexGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

namespace testsupport {

namespace {

// Room the original's controls keep between a caption and their edge.
constexpr int CellPadding = 2;    // each side of a grid cell's text
constexpr int EditPadding = 2;    // each side of a box's text, inside its frame

class Walker {
public:
    Walker(const QString &windowName, std::vector<CutText> &cuts) : window_(windowName), cuts_(cuts) {}

    void visit(const QWidget *w)
    {
        checkCaption(w);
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
        cuts_.push_back({window_, nameOf(w), text, needed.width(), needed.height(), available.width(),
                         available.height()});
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
                report(child, frame->title() + QStringLiteral(" (frame border through it)"),
                       QSize(0, border + 1), QSize(0, ink.top()));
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
            const QRect childInk = child->isHidden() ? QRect() : ownInk(child);
            // A control laid over the whole title in its place (a check box as the frame's
            // caption) hides it on purpose.
            const bool inPlaceOfTitle = child->autoFillBackground() && child->geometry().contains(titleInk);
            if (childInk.intersects(titleInk) && !inPlaceOfTitle)
                report(child, frame->title() + QStringLiteral(" (frame title over it)"),
                       QSize(0, titleInk.bottom() + 1), QSize(0, childInk.top()));
        }
    }

    // Where the glyphs of a single line of text are drawn in a room.
    static QRect inkRect(const QFontMetrics &fm, const QString &text, const QRect &room, Qt::Alignment vertical)
    {
        const QRect ink = fm.tightBoundingRect(QString(text).remove(u'&'));
        const int lineTop = (vertical & Qt::AlignTop)      ? room.top()
                            : (vertical & Qt::AlignBottom) ? room.bottom() + 1 - fm.height()
                                                           : room.top() + (room.height() - fm.height()) / 2;
        return QRect(room.left(), lineTop + fm.ascent() + ink.top(), room.width(), ink.height());
    }

    // Where a label's or an indicator's caption is drawn in its parent (a wrapped label:
    // the whole label); empty for other controls and for empty captions.
    static QRect captionInk(const QWidget *w)
    {
        if (auto *label = qobject_cast<const QLabel *>(w))
            return label->text().isEmpty() ? QRect()
                   : label->wordWrap()     ? w->geometry()
                                           : inkRect(label->fontMetrics(), label->text(), w->geometry(), label->alignment());
        if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
            const QString text = static_cast<const QAbstractButton *>(w)->text();
            return inkRect(w->fontMetrics(), text.isEmpty() ? QStringLiteral("X") : text, w->geometry(), Qt::AlignVCenter);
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
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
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
        const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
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

}  // namespace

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
            << cut.text.toStdString() << "\" needs " << cut.neededWidth << " x " << cut.neededHeight
            << ", has " << cut.availableWidth << " x " << cut.availableHeight;
}

}  // namespace testsupport

#include "platform/widgets/FormDialog.h"

#include "platform/widgets/Placement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// A list's Click. The user's input to the list (a key, the wheel, a click in the open list)
// makes a choice, reported after the index change it may bring: the Click of that change
// runs with the choice, once, and a choice of the entry already selected runs it too. An
// index change without such input is a change by code, whose Click runs at once.
class ListClick : public QObject {
public:
    ListClick(QComboBox *list, std::function<void()> click) : QObject(list), click_(std::move(click))
    {
        for (QObject *target : {static_cast<QObject *>(list), static_cast<QObject *>(list->view()),
                                static_cast<QObject *>(list->view()->viewport())})
            target->installEventFilter(this);
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            if (!choosing_)
                click_();
        });
        connect(list, &QComboBox::activated, this, [this] {
            choosing_ = false;
            click_();
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:  // the open list takes Enter here
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // Input that makes no choice leaves no mark beyond its own event.
            choosing_ = true;
            QTimer::singleShot(0, this, [this] { choosing_ = false; });
            break;
        default: break;
        }
        return false;
    }

private:
    std::function<void()> click_;
    bool choosing_ = false;
};

}  // namespace

FormDialog::FormDialog(QWidget *parent) : QDialog(parent) { }

void FormDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void FormDialog::showEvent(QShowEvent *event)
{
    // A focused push button would otherwise take Enter as its click.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    QDialog::showEvent(event);
}

void fillList(QComboBox *list, const QStringList &items)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(-1);
}

void onListClick(QComboBox *list, std::function<void()> click)
{
    new ListClick(list, std::move(click));
}

int listWidthForText(const QComboBox *list, int textWidth)
{
    constexpr int EditMargins = 4;  // a list's text box keeps 2 pixels on either side
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    const QSize contents(textWidth + EditMargins, list->height());
    return list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, list).width();
}

void fitListToEntries(QComboBox *list)
{
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list->itemText(i)));
    const int needed = listWidthForText(list, widest);
    if (needed > list->width())
        list->resize(needed, list->height());
}

bool shownFlag(const QWidget *control)
{
    return !control->isHidden();
}

void centreOnScreen(QWidget *window)
{
    placeOnScreen(window, 2, 2);
}

}  // namespace platform

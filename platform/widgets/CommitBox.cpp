/*
 * Emits committed() when Enter or Return is pressed. It also emits when focus leaves after the
 * text was edited or after focus came in by a real focus move. Window activation and popup focus
 * changes neither mark the text pending nor commit it. commit() clears the pending mark and emits
 * only when its HandlerGuard tests true.
 */
#include "platform/widgets/CommitBox.h"

#include "platform/core/HandlerGuard.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace platform {

bool isFocusMove(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

CommitBox::CommitBox(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { pending_ = true; });
}

void CommitBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        commit();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CommitBox::focusInEvent(QFocusEvent *event)
{
    if (isFocusMove(event->reason()))
        pending_ = true;
    QLineEdit::focusInEvent(event);
}

void CommitBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (isFocusMove(event->reason()) && pending_)
        commit();
}

void CommitBox::commit()
{
    const HandlerGuard guard(committing_, this);
    if (!guard)
        return;
    pending_ = false;
    emit committed();
}

}  // namespace platform

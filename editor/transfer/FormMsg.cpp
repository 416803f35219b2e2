/*
 * Builds the transfer progress window: a wrapping message label, a bar of BarSteps steps with no
 * text, and a Cancel button, all at fixed sizes. Cancel and the close box only raise the shared
 * TransferAbort flag, which the running transfer polls between bus calls. Neither hides the
 * window.
 */
#include "editor/transfer/FormMsg.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleMain.h"
#include "editor/transfer/Transfer.h"
#include "platform/widgets/Placement.h"
#include "platform/core/Events.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace editor {

using platform::make;
using platform::twipsToPixels;

platform::FormInstance<FormMsg> &formMsg()
{
    static platform::FormInstance<FormMsg> instance;
    return instance;
}

FormMsg::FormMsg(QWidget *parent)
    : platform::FormDialog(parent), LblMsg(make<QLabel>(this, 120, 120, 4455, 615)),
      ProgressBar1(make<QProgressBar>(this, 120, 960, 4455, 255)),
      BtnCommand(make<QPushButton>(this, 1560, 1320, 1575, 375))
{
    setWindowTitle(QStringLiteral("WRB Tool Message"));
    setFixedSize(twipsToPixels(4680), twipsToPixels(1785));
    LblMsg->setWordWrap(true);
    LblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProgressBar1->setRange(0, Transfer::BarSteps);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    BtnCommand->setText(ModuleMain::caption(StringId::CapCancel));
    connect(BtnCommand, &QPushButton::clicked, this, &FormMsg::BtnCommand_Click);
    Form_Load();
}

void FormMsg::Form_Load()
{
    platform::centreOnScreen(this);
}

void FormMsg::BtnCommand_Click()
{
    Transfer::state().TransferAbort = true;
}

void FormMsg::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open, so that only the transfer commands hide it once
    // the transfer has returned.
    event->ignore();
    BtnCommand_Click();
}

}  // namespace editor

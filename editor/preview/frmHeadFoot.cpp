/*
 * A modal dialog that edits a header or footer text in a plain-text box with a line limit. setItem
 * loads the text and records it as the last accepted text and line count. Each edit is checked
 * against MaxLines and LineCount, and is reverted when it adds a line past the limit. OK writes
 * the box text back into item_ and accepts; Cancel rejects and leaves item_ as setItem set it.
 */
#include "editor/preview/frmHeadFoot.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleMain.h"
#include "platform/widgets/Beep.h"
#include "platform/widgets/Placement.h"
#include "platform/core/Events.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace editor {

namespace {
int16_t linesOf(const QString &boxText)
{
    // Counts line breaks plus one, so an empty text counts as one line.
    return int16_t(boxText.count(u'\n') + 1);
}
}  // namespace

frmHeadFoot::frmHeadFoot(QWidget *owner)
    : platform::FormDialog(owner), Text1(platform::make<QPlainTextEdit>(this, 240, 120, 7935, 975)),
      CmdCancel(platform::make<QPushButton>(this, 4920, 1440, 1455, 375)),
      CmdOK(platform::make<QPushButton>(this, 6720, 1440, 1455, 375))
{
    setFixedSize(platform::twipsToPixels(8490), platform::twipsToPixels(2055));
    setWindowTitle(QStringLiteral("Edit Header"));  // for the footer too
    CmdOK->setText(QStringLiteral("OK"));
    Text1->setTabChangesFocus(true);
    connect(Text1, &QPlainTextEdit::textChanged, this, &frmHeadFoot::Text1_Change);
    connect(CmdOK, &QPushButton::clicked, this, &frmHeadFoot::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmHeadFoot::CmdCancel_Click);
    Form_Load();
}

void frmHeadFoot::Form_Load()
{
    platform::centreOnScreen(this);
    const QFont &font = ModuleMain::state().FontSmall;
    for (QWidget *w : {static_cast<QWidget *>(CmdOK), static_cast<QWidget *>(CmdCancel), static_cast<QWidget *>(Text1)})
        w->setFont(font);
    CmdCancel->setText(ModuleMain::caption(StringId::CapDialogCancel));
}

void frmHeadFoot::setItem(const QString &text)
{
    item_ = text;
    // The text handed in is taken as it is, whatever its lines.
    QString boxText = text;
    boxText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // These are set before setPlainText because setPlainText fires textChanged, and Text1_Change
    // compares against them; a text handed in with more than MaxLines lines therefore passes.
    accepted_ = boxText;
    LineCount = linesOf(boxText);
    Text1->setPlainText(boxText);
}

void frmHeadFoot::Text1_Change()
{
    const QString text = Text1->toPlainText();
    const int16_t lines = linesOf(text);
    // A change is undone only if it goes over MaxLines and also adds lines, so a text already over
    // the limit can still be edited and shortened. The restoring setPlainText re-enters here with
    // accepted_, whose count is not above LineCount, so it is kept.
    if (lines > MaxLines && lines > LineCount) {
        // A line break beyond the limit, typed or pasted: the change is undone.
        platform::beep();
        Text1->setPlainText(accepted_);
        Text1->moveCursor(QTextCursor::End);
        return;
    }
    accepted_ = text;
    LineCount = lines;
}

void frmHeadFoot::CmdOK_Click()
{
    // Line breaks go back to CRLF, a form that setItem takes in.
    item_ = Text1->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    accept();
}

void frmHeadFoot::CmdCancel_Click()
{
    reject();
}

}  // namespace editor

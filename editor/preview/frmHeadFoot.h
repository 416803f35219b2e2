#pragma once
// The header and footer dialog of the print preview: one multi-line text box with OK and
// Cancel. The caller hands in the text and the most lines it may have; a change that would
// give the text more lines than that is undone with a beep.
#include "platform/widgets/FormDialog.h"

#include <QString>

#include <cstdint>

class QPlainTextEdit;
class QPushButton;

namespace editor {

class frmHeadFoot : public platform::FormDialog {
    Q_OBJECT
public:
    explicit frmHeadFoot(QWidget *owner = nullptr);

    // The text, lines separated by CR LF: set before showing; after OK the box's text,
    // after Cancel or the close box the text handed in.
    QString Item() const { return item_; }
    void setItem(const QString &text);
    // Setting gives the most lines allowed; reading gives the lines the text has.
    int16_t Lines() const { return LineCount; }
    void setLines(int16_t maxLines) { MaxLines = maxLines; }

    QPlainTextEdit *Text1 = nullptr;
    QPushButton *CmdCancel = nullptr, *CmdOK = nullptr;

public slots:
    void Text1_Change();
    void CmdOK_Click();
    void CmdCancel_Click();

private:
    void Form_Load();

    QString item_;
    QString accepted_;  // the box's text as last accepted
    int16_t MaxLines = 1;
    int16_t LineCount = 1;
};

}  // namespace editor

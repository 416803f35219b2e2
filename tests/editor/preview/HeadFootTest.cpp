// The header and footer dialog: its line limit over the whole text, and what it gives back.
#include "tests/editor/EditorTestState.h"
#include "tests/support/UserInput.h"
#include "editor/preview/frmHeadFoot.h"
#include "platform/widgets/Beep.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

namespace {

using editor::frmHeadFoot;

// Keys and edits, in order: "Enter", "Backspace", "End", "Start", "Paste:<text>".
void play(frmHeadFoot &dialog, const QStringList &steps)
{
    QPlainTextEdit *box = dialog.Text1;
    for (const QString &step : steps) {
        // "End" and "Start" move the cursor without a key press. "Paste:" inserts the text after
        // its six-character prefix through insertPlainText, not through keys. Any other step is
        // typed as key clicks.
        if (step == u"Enter")
            QTest::keyClick(box, Qt::Key_Return);
        else if (step == u"Backspace")
            QTest::keyClick(box, Qt::Key_Backspace);
        else if (step == u"End")
            box->moveCursor(QTextCursor::End);
        else if (step == u"Start")
            box->moveCursor(QTextCursor::Start);
        else if (step.startsWith(u"Paste:"))
            box->insertPlainText(step.mid(6));
        else
            QTest::keyClicks(box, step);
    }
}

// "Head" with a limit of 3 takes two Enters, and the third beeps. The handed "a\r\nb\r\nc" already
// has three lines, so both Enters beep. Pasting four lines into "x" is refused whole with one
// beep. In the Backspace case, removing the second break lets one more Enter in before the next
// one beeps.
TEST(HeadFoot, HoldsItsLineLimitOverTheWholeText)
{
    editortest::resetEditorState();
    const struct {
        const char *name;
        QString handed;
        int16_t maxLines;
        QStringList steps;
        QString text;  // the box's text afterwards
        int beeps;
    } cases[] = {
        {"footer Enter", " ", 1, {"End", "Enter"}, " ", 1},
        {"header two Enters, third beeps", "Head", 3, {"End", "Enter", "Enter", "Enter"}, "Head\n\n", 1},
        {"handed-in three lines take no more", "a\r\nb\r\nc", 3, {"End", "Enter", "Start", "Enter"}, "a\nb\nc", 2},
        {"pasted four lines refused", "x", 3, {"End", "Paste:1\n2\n3\n4"}, "x", 1},
        {"pasted two lines taken", "x", 3, {"End", "Paste:1\n2"}, "x1\n2", 0},
        {"Backspace over a break lets Enter in",
         "h",
         3,
         {"End", "Enter", "Enter", "Backspace", "Enter", "Enter"},
         "h\n\n",
         1},
        {"typing keeps the count", "Head", 3, {"End", " 2", "Enter", "more"}, "Head 2\nmore", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmHeadFoot dialog;
        dialog.setItem(c.handed);
        dialog.setLines(c.maxLines);
        const int beeps = platform::beepCount();
        play(dialog, c.steps);
        EXPECT_EQ(dialog.Text1->toPlainText(), c.text);
        EXPECT_EQ(platform::beepCount() - beeps, c.beeps);
        // Lines() must equal the break count plus one for the final text.
        EXPECT_EQ(dialog.Lines(), int16_t(c.text.count(u'\n') + 1));
        // The title reads "Edit Header" even for the footer case with a one-line limit.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Header"));
    }
}

TEST(HeadFoot, MiddleBreakRemovedLetsAnotherIn)
{
    editortest::resetEditorState();
    frmHeadFoot dialog;
    dialog.setItem(QStringLiteral("a\r\nb\r\nc"));
    dialog.setLines(3);
    QTextCursor cursor(dialog.Text1->document());
    cursor.setPosition(1);
    // The break is removed on the document directly, not by a key, and Lines() must still drop to
    // 2, so the following Enter is accepted.
    cursor.deleteChar();  // the break after "a"
    EXPECT_EQ(dialog.Lines(), 2);
    dialog.Text1->moveCursor(QTextCursor::End);
    QTest::keyClick(dialog.Text1, Qt::Key_Return);
    EXPECT_EQ(dialog.Text1->toPlainText(), QStringLiteral("ab\nc\n"));
}

// OK gives back the edited text with "\r\n" between its lines. Cancel and the close box give back
// the handed "Head".
TEST(HeadFoot, GivesBackTheTextOnOkAndTheHandedTextOtherwise)
{
    editortest::resetEditorState();
    const struct {
        const char *how;
        QString item;
    } cases[] = {{"ok", "Head\r\nline"}, {"cancel", "Head"}, {"close box", "Head"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        frmHeadFoot dialog;
        dialog.setItem(QStringLiteral("Head"));
        dialog.setLines(3);
        dialog.show();
        play(dialog, {"End", "Enter", "line"});
        if (QString::fromLatin1(c.how) == u"ok")
            testsupport::click(dialog.CmdOK);
        else if (QString::fromLatin1(c.how) == u"cancel")
            testsupport::click(dialog.CmdCancel);
        else
            dialog.close();
        EXPECT_TRUE(dialog.isHidden());
        EXPECT_EQ(dialog.Item(), c.item);
    }
    frmHeadFoot dialog;
    // A dialog opened fresh carries the captions of both buttons.
    EXPECT_EQ(dialog.CmdCancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog.CmdOK->text(), QStringLiteral("OK"));
}

}  // namespace

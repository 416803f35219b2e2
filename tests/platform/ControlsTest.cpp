// The shared control behaviours: commits of a value box, Enter and Esc in a dialog, list
// fill and visibility flags.
#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"
#include "platform/widgets/CommitBox.h"
#include "platform/widgets/FormDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using platform::CommitBox;
using testsupport::click;
using testsupport::tabTo;

// A dialog with two boxes and a button, shown and active, counting commits and clicks.
class DialogFixture : public ::testing::Test {
protected:
    // Counts only the first box's commits and the button's clicks, then shows and activates the
    // dialog and clicks into the first box, so each test starts with that box focused and nothing
    // typed.
    void SetUp() override
    {
        first = new CommitBox(&dialog);
        second = new CommitBox(&dialog);
        button = new QPushButton(QStringLiteral("Save"), &dialog);
        second->move(0, 40);
        button->move(0, 80);
        QObject::connect(first, &CommitBox::committed, [this] { ++commits; });
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Waits up to kStateWaitMs for activation, since the key presses and focus changes below
        // need the dialog to be the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, testsupport::kStateWaitMs));
        click(first);
        ASSERT_TRUE(first->hasFocus());
    }

    platform::FormDialog dialog;
    CommitBox *first = nullptr;
    CommitBox *second = nullptr;
    QPushButton *button = nullptr;
    int commits = 0;
    int clicks = 0;
};

TEST_F(DialogFixture, EnterCommitsOnceAndPressesNoButton)
{
    QTest::keyClicks(first, "12");
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(commits, 1);
    // Keypad Enter counts like Return and makes the second commit.
    QTest::keyClick(first, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(commits, 2);
    // Neither Enter reaches the Save button, and the dialog stays open.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogFixture, LeavingTheBoxCommitsOncePerEdit)
{
    QTest::keyClicks(first, "5");
    QTest::keyClick(first, Qt::Key_Return);
    QTest::keyClick(first, Qt::Key_Tab);  // left right after Enter, nothing typed since
    ASSERT_TRUE(second->hasFocus());
    EXPECT_EQ(commits, 1);

    click(first);
    click(second);  // entered and left: the original's LostFocus
    EXPECT_EQ(commits, 2);

    QTest::keyClick(second, Qt::Key_Backtab);
    ASSERT_TRUE(first->hasFocus());
    // Return commits (3); typing 7 and then Tab commits again (4), so each edit commits once when
    // the box is left.
    QTest::keyClick(first, Qt::Key_Return);
    QTest::keyClicks(first, "7");
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(commits, 4);
    EXPECT_TRUE(second->hasFocus());
}

TEST_F(DialogFixture, MessageBoxOfTheCommitIsNotLeavingTheBox)
{
    // A second handler opens a modal box that closes itself after 50 ms; the focus taken away by
    // that box must not count as leaving.
    QObject::connect(first, &CommitBox::committed, [this] {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Setting error"), QStringLiteral("bad"), QMessageBox::Ok,
                        &dialog);
        QTimer::singleShot(50, &box, [&box] { box.accept(); });
        box.exec();
    });
    QTest::keyClicks(first, "x");
    QTest::keyClick(first, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(commits, 1);

    // Back in the box after the message: leaving it without an edit commits nothing more.
    QApplication::setActiveWindow(&dialog);
    first->setFocus(Qt::ActiveWindowFocusReason);  // as the window system gives it back
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_EQ(commits, 1);
}

TEST_F(DialogFixture, WindowSwitchIsNotLeavingTheBox)
{
    QTest::keyClicks(first, "3");
    // Focus lost to window activation or to a popup is not a leave; only the Tab afterwards
    // commits the pending edit.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(first, &out);
    EXPECT_EQ(commits, 0);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(first, &popup);
    EXPECT_EQ(commits, 0);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(commits, 1);
}

TEST_F(DialogFixture, EnterAndEscOnAFocusedButtonDoNothing)
{
    ASSERT_TRUE(tabTo(button));
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(button, Qt::Key_Escape);
    // Esc pressed in a box leaves the dialog open as well.
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(button, Qt::Key_Space);  // the button's own key still works
    EXPECT_EQ(clicks, 1);
}

TEST(ListFill, SelectsNothingAndRunsNoHandler)
{
    // The counter is reset after "old" is added, so only changes made by fillList count; the list
    // gets the new entries and no current index.
    QComboBox list;
    int changes = 0;
    QObject::connect(&list, &QComboBox::currentIndexChanged, [&] { ++changes; });
    list.addItem(QStringLiteral("old"));
    changes = 0;
    platform::fillList(&list, {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(changes, 0);
}

TEST(Visibility, OwnFlagCountsWhileTheWindowIsHidden)
{
    // shownFlag reads a widget's own hidden flag, not its visibility, so a child of a window never
    // shown reads true unless it was hidden itself.
    QWidget window;
    QWidget *shown = new QWidget(&window);
    QWidget *hidden = new QWidget(&window);
    hidden->hide();
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(platform::shownFlag(shown));
    EXPECT_FALSE(platform::shownFlag(hidden));
}

}  // namespace

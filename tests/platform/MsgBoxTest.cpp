#include "platform/widgets/MsgBox.h"

#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>

using namespace platform;

namespace {

TEST(MsgBox, DefaultButtonFollowsStyle)
{
    struct Case {
        int style;
        int result;
    };
    const Case cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel | vbInformation, vbOK},
        {vbYesNo | vbDefaultButton2, vbNo},
        {vbYesNoCancel | vbDefaultButton3, vbCancel},
        {vbRetryCancel | vbDefaultButton3, vbRetry},  // no third button: the first one
    };
    for (const Case &c : cases)
        EXPECT_EQ(defaultResult(c.style), c.result) << "style " << c.style;
}

TEST(MsgBox, ResponderRecordsTextStyleAndApplicationTitle)
{
    setApplicationTitle("VKM-4JR");
    testsupport::BoxRecorder boxes;
    boxes.answer(vbNo);
    EXPECT_EQ(msgBox("Overwrite?", vbYesNo | vbQuestion), vbNo);
    EXPECT_EQ(msgBox("Done", vbInformation, "Result"), vbOK);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].title, "VKM-4JR");
    EXPECT_EQ(boxes.calls()[0].style, vbYesNo | vbQuestion);
    EXPECT_EQ(boxes.calls()[1].title, "Result");
}

TEST(MsgBox, ABoxNoTestExpectsFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(msgBox("Overwrite?", vbYesNo | vbDefaultButton2, "Save"), vbNo),
                            "message box not expected by the test: Save: Overwrite?");
    {
        testsupport::BoxRecorder boxes;
        msgBox("Expected");
    }
    EXPECT_NONFATAL_FAILURE(msgBox("After the recorder"), "not expected by the test");
}

// Code that runs with no window to show a box (none installed, no responder): the box is
// said on the error output and its default button answers, never a button nobody pressed.
TEST(MsgBox, WithoutAWindowTheDefaultButtonAnswersAndTheTextIsSaid)
{
    setMsgBoxResponder({});
    setMsgBoxWindow({});
    ::testing::internal::CaptureStderr();
    const int yesNo = msgBox("Overwrite?", vbYesNo | vbDefaultButton2, "Save");
    const int okCancel = msgBox("Go on?", vbOKCancel, "Run");
    const std::string said = ::testing::internal::GetCapturedStderr();
    installMsgBoxWindow();
    testsupport::installUnexpectedDialogGuards();
    EXPECT_EQ(yesNo, vbNo);
    EXPECT_EQ(okCancel, vbOK);
    EXPECT_NE(said.find("Save: Overwrite?"), std::string::npos) << said;
    EXPECT_NE(said.find("Run: Go on?"), std::string::npos) << said;
}

// The real box: its icon, its buttons in order, its default and Esc buttons, and the
// result of the button pressed.
class RealMsgBox : public ::testing::Test {
protected:
    void SetUp() override { setMsgBoxResponder({}); }
    void TearDown() override { testsupport::installUnexpectedDialogGuards(); }
};

TEST_F(RealMsgBox, ShowsTheStyleAndReturnsThePressedButton)
{
    struct Case {
        int style;
        QMessageBox::Icon icon;
        QStringList buttons;
        QString defaultButton;
        QString press;  // a button's text, or "Esc"
        int result;
    };
    const Case cases[] = {
        {vbYesNo | vbQuestion | vbDefaultButton2, QMessageBox::Question, {"&Yes", "&No"}, "&No", "&Yes", vbYes},
        {vbOKCancel | vbExclamation, QMessageBox::Warning, {"OK", "Cancel"}, "OK", "Esc", vbCancel},
        {vbAbortRetryIgnore | vbCritical,
         QMessageBox::Critical,
         {"&Abort", "&Retry", "&Ignore"},
         "&Abort",
         "&Ignore",
         vbIgnore},
        {vbOKOnly | vbInformation, QMessageBox::Information, {"OK"}, "OK", "Esc", vbOK},
        {vbYesNoCancel | vbDefaultButton3, QMessageBox::NoIcon, {"&Yes", "&No", "Cancel"}, "Cancel", "&No", vbNo},
    };
    setApplicationTitle("VKM-4JR");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QString defaultButton;
        const testsupport::RealBoxAnswer answer(c.press, [&](QMessageBox *box) {
            title = box->windowTitle();
            icon = box->icon();
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        });

        EXPECT_EQ(msgBox("Text", c.style), c.result);
        EXPECT_EQ(title, "VKM-4JR");
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(defaultButton, c.defaultButton);
    }
}

// Under a window manager the title stands in the title bar beside its icon and buttons,
// and it is cut where the box is narrower: the compared values of a verify, for one.
TEST_F(RealMsgBox, IsWideEnoughForItsWholeTitle)
{
    struct Case {
        const char *text;
        const char *title;
    };
    const Case cases[] = {
        {"COM0 Unmatch", "17:00000012<>00000034"},
        {"POINT03Unmatch", "1F:FFFFFFFF<>80000000"},
        {"ExtParam Unmatch", "0000012345ABCDEF<>0000012345ABCDE0"},
        {"Setting data error ! ", "Setting error"},
        {"設定データエラー", "設定エラー 17:00000012<>00000034"},
    };
    for (const Case &c : cases) {
        const QString title = QString::fromUtf8(c.title);
        SCOPED_TRACE(c.title);
        int width = 0;
        const testsupport::RealBoxAnswer answer(QStringLiteral("Esc"),
                                                [&](QMessageBox *box) { width = box->frameGeometry().width(); });
        EXPECT_EQ(msgBox(QString::fromUtf8(c.text), vbExclamation, title), vbOK);
        QFont bold = QApplication::font();
        bold.setBold(true);
        constexpr int TitleBarButtons = 100;  // an icon and a close button at the least
        EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + TitleBarButtons);
    }
}

}  // namespace

/*
 * Checks the logo splash form: its size, frameless centred window and picture; that its timer
 * hides it after two seconds and opens the port dialog once; and that, shown again for the Version
 * command, it keeps its OK button and stays until that button is clicked. The fixture loads and
 * shows a fresh form for each test and counts port dialogs through the form's static hook. It
 * unloads the form and clears the hook afterwards.
 */
#include "tests/support/TestSupport.h"
#include "editor/dialogs/FormVKMLogo.h"
#include "platform/widgets/Forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using editor::FormVKMLogo;

namespace {

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hook captures `this`, so TearDown clears it before the fixture object is gone.
        FormVKMLogo::setShowPortDialog([this] { ++portDialogs; });
        // Starting just past a whole second makes a timer that counts whole seconds end noticeably
        // early, which the elapsed-time check would catch.
        testsupport::waitJustPastAWholeSecond();  // where a coarse timer would end it early
        // Started before loading, so the measured time covers the form's whole life.
        sinceLoad.start();
        logo = new FormVKMLogo();
        platform::loadForm(logo);
        logo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(logo, testsupport::kStateWaitMs));
    }
    void TearDown() override
    {
        platform::unloadForm(logo);
        testsupport::releaseUnloadedWindows();
        FormVKMLogo::setShowPortDialog(nullptr);
    }

    int visibleLogos() const
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<FormVKMLogo *>(w) && w->isVisible();
        return n;
    }

    QElapsedTimer sinceLoad;
    FormVKMLogo *logo = nullptr;
    int portDialogs = 0;
};

}  // namespace

TEST_F(SplashTest, ShowsThePictureCentredWithoutButton)
{
    EXPECT_EQ(logo->size(), QSize(512, 364));
    EXPECT_TRUE(logo->CmdOK->isHidden());
    EXPECT_EQ(logo->CmdOK->geometry(), QRect(296, 208, 100, 28));
    EXPECT_TRUE(logo->windowFlags() & Qt::FramelessWindowHint);
    const QRect screen = logo->screen()->availableGeometry();
    EXPECT_LE((logo->frameGeometry().center() - screen.center()).manhattanLength(), 2);

    const QImage picture(QStringLiteral(":/images/vkm_splash.ppm"));
    ASSERT_EQ(picture.size(), QSize(512, 364));
    const QImage shown = logo->grab().toImage();
    // Three sample points, near two corners and inside, compare the grabbed window with the
    // picture.
    for (const QPoint p : {QPoint(5, 5), QPoint(100, 60), QPoint(500, 350)})
        EXPECT_EQ(shown.pixel(p), picture.pixel(p)) << p.x() << "," << p.y();
}

TEST_F(SplashTest, HidesAfterTwoSecondsAndOpensThePortDialogOnce)
{
    EXPECT_TRUE(logo->Timer1->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return logo->isHidden(); }, testsupport::kStateWaitMs));
    EXPECT_GE(sinceLoad.elapsed(), 2000);
    EXPECT_EQ(portDialogs, 1);
    EXPECT_FALSE(logo->Timer1->isActive());
    EXPECT_TRUE(platform::isFormLoaded(logo));  // hidden, still loaded
}

TEST_F(SplashTest, VersionBoxStaysUntilOkAndKeepsItsButton)
{
    // Calling the handler directly ends the splash at once and opens the port dialog, as the
    // two-second timer would.
    logo->Timer1_Timer();
    ASSERT_EQ(portDialogs, 1);

    // The Version command, chosen twice while the box is up.
    for (int i = 0; i < 2; ++i) {
        logo->show();
        logo->CmdOK->setVisible(true);
    }
    EXPECT_EQ(visibleLogos(), 1);
    EXPECT_FALSE(logo->Timer1->isActive());
    EXPECT_TRUE(logo->CmdOK->isVisible());
    // A short wait shows that no timer is left to hide the box.
    QTest::qWait(50);
    EXPECT_TRUE(logo->isVisible());

    QTest::mouseClick(logo->CmdOK, Qt::LeftButton);
    EXPECT_TRUE(logo->isHidden());
    EXPECT_EQ(visibleLogos(), 0);
    // Closing the Version box does not open the port dialog a second time.
    EXPECT_EQ(portDialogs, 1);

    logo->show();  // a later Version command: the button is still there
    EXPECT_TRUE(logo->CmdOK->isVisible());
}

// The splash and version window the three programs share, in the command tool's way (a
// click ends the wait) and the viewer's (it always stays for its two seconds).
#include "common/ui/FormLogo.h"

#include "tests/support/TestSupport.h"
#include "platform/widgets/Forms.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWindow>

namespace {

using common::ui::FormLogo;
using common::ui::LogoLook;

// The moment a window first comes on screen.
class ExposeClock : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !clock.isValid() && static_cast<QWindow *>(watched)->isExposed())
            clock.start();
        return false;
    }
    QElapsedTimer clock;
};

class FormLogoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QImage picture(512, 364, QImage::Format_RGB32);
        picture.fill(QColor(10, 120, 200));
        ASSERT_TRUE(picture.save(picturePath()));
    }
    void TearDown() override
    {
        if (logo)
            platform::unloadForm(logo);
        testsupport::releaseUnloadedWindows();
    }
    QString picturePath() const { return dir.filePath(QStringLiteral("logo.png")); }
    FormLogo *load(bool clickEnds)
    {
        const LogoLook look {picturePath(), QStringLiteral("WavlensLogo"), picturePath(), clickEnds};
        logo = new FormLogo(look, [this] { ++afterSplash; });
        platform::loadForm(logo);
        return logo;
    }
    // Loads the window with the moment it comes on screen taken by shown.
    void loadWatched(bool clickEnds, ExposeClock &shown)
    {
        load(clickEnds)->winId();
        logo->windowHandle()->installEventFilter(&shown);
    }
    // Unloads the window, for the next case.
    void unloadForNextCase()
    {
        platform::unloadForm(logo);
        testsupport::releaseUnloadedWindows();
        logo = nullptr;
        afterSplash = 0;
    }
    // Clicks the picture once the window is on screen.
    void clickOnceShown()
    {
        testsupport::whenOnScreen([this] { return logo; }, [](QWidget *window) { click(window); });
    }
    static void click(QWidget *window) { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20)); }

    QTemporaryDir dir;
    FormLogo *logo = nullptr;
    int afterSplash = 0;
};

}  // namespace

TEST_F(FormLogoTest, AClickEndsTheWaitWhenTheLookSaysSo)
{
    load(true);
    EXPECT_EQ(logo->windowTitle(), "WavlensLogo");
    EXPECT_FALSE(logo->windowIcon().isNull());
    EXPECT_EQ(logo->grab().toImage().pixel(256, 180), QColor(10, 120, 200).rgb());

    clickOnceShown();
    logo->showAndWait();

    EXPECT_TRUE(logo->isHidden());
    EXPECT_FALSE(logo->Timer1->isActive());
    EXPECT_TRUE(logo->CmdOK->isHidden());
    EXPECT_EQ(afterSplash, 0);  // ended by the click: only the timer's end runs what follows
    EXPECT_TRUE(platform::isFormLoaded(logo));

    // The splash has ended: showing it again does not wait (nothing would end that wait).
    logo->showAndWait();
    EXPECT_TRUE(logo->isHidden());
    EXPECT_EQ(afterSplash, 0);
}

TEST_F(FormLogoTest, IsOnScreenWhenShowReturns)
{
    load(false);
    logo->show();  // the programs load their windows right after this, without events

    ASSERT_NE(logo->windowHandle(), nullptr);
    EXPECT_TRUE(logo->windowHandle()->isExposed());
    EXPECT_TRUE(logo->testAttribute(Qt::WA_Mapped));
    EXPECT_EQ(afterSplash, 0);
}

// The programs load the window and do other work before it is on screen (and a window
// manager takes its time to map it): the picture still stays its two seconds, counted from
// the moment it shows, with a click allowed to end it or not.
TEST_F(FormLogoTest, StaysTwoSecondsFromTheMomentItIsOnScreen)
{
    for (bool clickEnds : {false, true}) {
        SCOPED_TRACE(clickEnds);
        ExposeClock shown;
        loadWatched(clickEnds, shown);
        QThread::msleep(600);  // busy, no events
        logo->showAndWait();
        ASSERT_TRUE(shown.clock.isValid());
        EXPECT_GE(shown.clock.elapsed(), 2000);
        EXPECT_TRUE(logo->isHidden());
        EXPECT_EQ(afterSplash, 1);
        unloadForNextCase();
    }
}

// A click that comes while the window is still on its way to the screen (a slow display, a
// loaded machine) is a click on the splash: it ends a splash that a click may end at once,
// and the other still stays its two seconds from the moment it shows.
TEST_F(FormLogoTest, AClickWhileTheWindowComesOnScreenIsAClickOnTheSplash)
{
    for (bool clickEnds : {true, false}) {
        SCOPED_TRACE(clickEnds);
        ExposeClock shown;
        loadWatched(clickEnds, shown);
        const testsupport::WhileComingOnScreen clicking(click);
        logo->showAndWait();

        EXPECT_EQ(clicking.windows(), 1);
        EXPECT_TRUE(logo->isHidden());
        EXPECT_FALSE(logo->Timer1->isActive());
        EXPECT_EQ(afterSplash, clickEnds ? 0 : 1);  // ended by the click, or by the timer
        if (!clickEnds) {
            EXPECT_GE(shown.clock.elapsed(), 2000);
        }
        unloadForNextCase();
    }
}

TEST_F(FormLogoTest, WithoutClickActionItStaysItsFullTwoSeconds)
{
    testsupport::waitJustPastAWholeSecond();  // where a coarse timer would end it early
    QElapsedTimer waited;
    waited.start();
    load(false);
    clickOnceShown();
    logo->showAndWait();

    EXPECT_GE(waited.elapsed(), 2000);
    EXPECT_TRUE(logo->isHidden());
    EXPECT_EQ(afterSplash, 1);
}

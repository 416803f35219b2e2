// The slider stand-in: its handler runs for every real change of the value, by code or by
// the user, and a dragged thumb reports only when it is released.
#include "platform/widgets/HScrollBar.h"

#include <gtest/gtest.h>

#include <QTest>

#include <vector>

namespace {

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar.setRange16(0, 15);
        QObject::connect(&bar, &platform::HScrollBar::Change, [this](int16_t v) { changes.push_back(v); });
    }
    platform::HScrollBar bar;
    std::vector<int16_t> changes;
};

TEST_F(SliderTest, CodeArrowsAndKeysRunTheHandlerOnlyForRealChanges)
{
    bar.setValue16(7);
    bar.setValue16(7);
    bar.setValue16(40);                                       // beyond the range: its end
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);  // an arrow clicked
    QTest::keyClick(&bar, Qt::Key_Home);
    QTest::keyClick(&bar, Qt::Key_Home);
    EXPECT_EQ(changes, (std::vector<int16_t> {7, 15, 14, 0}));
    EXPECT_EQ(bar.Value(), 0);
}

TEST_F(SliderTest, DraggedThumbReportsOnRelease)
{
    bar.setSliderDown(true);
    for (int p : {3, 8, 12})
        bar.setSliderPosition(p);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(bar.Value(), 0);
    bar.setSliderDown(false);
    EXPECT_EQ(changes, (std::vector<int16_t> {12}));
    EXPECT_EQ(bar.Value(), 12);
}

TEST(Slider, SixteenBitRange)
{
    platform::HScrollBar bar;
    bar.setRange16(1, 32767);
    bar.setValue16(32767);
    EXPECT_EQ(bar.Min(), 1);
    EXPECT_EQ(bar.Max(), 32767);
    EXPECT_EQ(bar.Value(), 32767);
}

}  // namespace

// Captions whole in their controls: the one-point step down of a cut caption, the button
// whose caption wraps, and the frame whose border runs through its title.
#include "platform/widgets/CaptionFit.h"

#include "platform/widgets/ControlStyle.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QLabel>

namespace {

TEST(CaptionFit, OnlyACutCaptionStepsDownAndOnlyOnce)
{
    QWidget window;
    auto *cut = new QLabel(QStringLiteral("Disply Resolution"), &window);
    auto *whole = new QLabel(QStringLiteral("mm"), &window);
    cut->setGeometry(0, 0, 80, 18);  // a little short of the caption's width
    whole->setGeometry(0, 20, 80, 18);
    const double points = cut->font().pointSizeF();
    ASSERT_FALSE(platform::captionRoom(cut)->fits());

    platform::stepDownCutCaptions(&window);
    platform::stepDownCutCaptions(&window);  // the captions set again: no second step

    EXPECT_EQ(cut->font().pointSizeF(), points - 1);
    EXPECT_TRUE(platform::captionRoom(cut)->fits());
    EXPECT_EQ(whole->font().pointSizeF(), points);
}

// A window that sets its fonts and captions again (its set-up run once more) undoes the
// steps first: a control with a font of its own and one that inherits its window's step down
// from the fonts as given, each time exactly as the first time.
TEST(CaptionFit, FontsSetAgainAfterTheStepsAreUndoneStepDownAsTheFirstTime)
{
    QWidget window;
    QFont given = window.font();
    given.setPointSize(11);
    auto *own = new QLabel(QStringLiteral("Disply Resolution"), &window);
    auto *inheriting = new QLabel(QStringLiteral("Forward Boundary"), &window);
    const auto setUp = [&] {
        platform::undoCaptionSteps(&window);
        window.setFont(given);
        own->setFont(given);
        for (QLabel *label : {own, inheriting})  // a little short of the caption's width
            label->resize(label->fontMetrics().horizontalAdvance(label->text()) - 4, 24);
        platform::stepDownCutCaptions(&window);
        return std::pair(own->font(), inheriting->font());
    };

    const auto first = setUp();
    EXPECT_EQ(first.first.pointSizeF(), 10);
    EXPECT_EQ(first.second.pointSizeF(), 10);
    EXPECT_TRUE(platform::captionRoom(own)->fits());
    for (int again = 0; again < 2; ++again)
        EXPECT_EQ(setUp(), first) << again;

    platform::undoCaptionSteps(&window);
    EXPECT_EQ(own->font(), given);
    given.setPointSize(9);
    window.setFont(given);
    EXPECT_EQ(inheriting->font().pointSizeF(), 9);  // it follows its window again
}

// A control given a font after its step is fitted from that font, and keeps it when the steps
// are undone.
TEST(CaptionFit, AControlGivenAFontAfterItsStepIsFittedFromThatFont)
{
    QWidget window;
    QFont given = window.font();
    given.setPointSize(11);
    auto *label = new QLabel(QStringLiteral("Disply Resolution"), &window);
    label->setFont(given);
    label->resize(label->fontMetrics().horizontalAdvance(label->text()) - 4, 24);
    platform::stepDownCutCaptions(&window);
    ASSERT_EQ(label->font().pointSizeF(), 10);

    label->setFont(given);  // as a window's set-up gives it again
    platform::stepDownCutCaptions(&window);
    EXPECT_EQ(label->font().pointSizeF(), 10);

    QFont larger = given;
    larger.setPointSize(14);
    label->setFont(larger);
    platform::undoCaptionSteps(&window);
    EXPECT_EQ(label->font(), larger);
}

TEST(CaptionFit, ALongButtonCaptionWrapsInsteadOfBeingCut)
{
    const QString caption = QStringLiteral("Position Data Save Window");
    QPushButton plain(caption);
    platform::WrapButton wrapping(caption);
    for (QPushButton *button : {&plain, static_cast<QPushButton *>(&wrapping)})
        button->resize(97, 56);
    EXPECT_FALSE(platform::captionRoom(&plain)->fits());
    const std::optional<platform::CaptionRoom> room = platform::captionRoom(&wrapping);
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->fits()) << room->needed.width() << " x " << room->needed.height();
    EXPECT_GT(room->needed.height(), wrapping.fontMetrics().lineSpacing());  // more than one line
}

// A caption without spaces breaks onto two lines between two words where it can tell them
// apart (a change of script), else at its middle, never before its last character.
TEST(CaptionFit, ASpacelessCaptionBreaksBetweenItsWords)
{
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSize(9);
    const QFontMetrics fm(font);
    const std::pair<const char16_t *, const char16_t *> captions[] = {
        {u"\uFF8E\uFF9F\uFF72\uFF9D\uFF84\uFF83\uFF9E\uFF70\uFF80\u4FDD\u5B58\uFF73\uFF68\uFF9D\uFF84\uFF9E\uFF73",
         u"\uFF8E\uFF9F\uFF72\uFF9D\uFF84\uFF83\uFF9E\uFF70\uFF80\n\u4FDD\u5B58\uFF73\uFF68\uFF9D\uFF84\uFF9E\uFF73"},
        {u"\u4F4D\u7F6E\u70B9\u6570\u636E\u4FDD\u5B58\u7A97\u53E3",
         u"\u4F4D\u7F6E\u70B9\u6570\u636E\n\u4FDD\u5B58\u7A97\u53E3"},
        // Not after the opening bracket: the bracketed words go down whole.
        {u"\u30B8\u30E7\u30B0\u904B\u8EE2(\u30DE\u30A6\u30B9\u30AF\u30EA\u30C3\u30AF)",
         u"\u30B8\u30E7\u30B0\u904B\u8EE2\n(\u30DE\u30A6\u30B9\u30AF\u30EA\u30C3\u30AF)"},
        {u"\u62BC\u4ED8\u3051\u5B8C\u4E86\u5224\u5B9A\u6761\u4EF6",
         u"\u62BC\u4ED8\u3051\n\u5B8C\u4E86\u5224\u5B9A\u6761\u4EF6"},
    };
    for (const auto &[caption, shown] : captions) {
        const QString text = QString::fromUtf16(caption);
        const int width = fm.horizontalAdvance(text) * 3 / 4;
        EXPECT_EQ(platform::twoLineCaption(fm, text, width), QString::fromUtf16(shown)) << width;
        EXPECT_EQ(platform::twoLineCaption(fm, text, fm.horizontalAdvance(text)), text) << "fits on one line";
    }
    EXPECT_EQ(platform::twoLineCaption(fm, QStringLiteral("Position Data Save Window"), 60),
              QStringLiteral("Position Data Save Window"));  // wraps at its spaces
}

// The first row below a frame's top edge that its border darkens, right of the title.
int borderRow(QGroupBox &frame)
{
    QImage image(frame.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    frame.render(&image);
    for (int y = 0; y < image.height(); ++y)
        if (qGray(image.pixel(image.width() - 20, y)) < 230)
            return y;
    return -1;
}

// With the programs' control style (the test main installs it): the first row of controls
// sits 240 to 300 twips (16 to 20 pixels) below a frame's top, so the border must run above
// it, through the title, in the Latin and the CJK faces.
TEST(ControlStyle, AFrameBorderRunsThroughItsTitleAboveTheFirstRow)
{
    QGroupBox frame(QString::fromUtf16(u"\u62BC\u4ED8\u3051\u65B9\u5411"));  // a Japanese title
    frame.resize(200, 80);
    const std::pair<const char *, int> faces[] = {
        {"Liberation Sans", 8}, {"Noto Sans CJK JP", 9}, {"Noto Sans CJK JP", 11}};
    for (const auto &[family, points] : faces) {
        QFont font(QString::fromLatin1(family));
        font.setPointSize(points);
        font.setBold(points == 11);
        frame.setFont(font);
        const QRect title = platform::frameSubRect(&frame, QStyle::SC_GroupBoxLabel);
        const int border = borderRow(frame);
        EXPECT_GE(border, title.top()) << family << ' ' << points;
        EXPECT_LE(border, title.bottom()) << family << ' ' << points;
        EXPECT_LT(border, 16) << family << ' ' << points;
        EXPECT_EQ(platform::frameSubRect(&frame, QStyle::SC_GroupBoxFrame).top(), border) << family << ' ' << points;
    }
}

}  // namespace

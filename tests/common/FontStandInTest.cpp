// The face names of the windows are drawn with installed families of close metrics, not
// with the system's fallback face.
#include "platform/widgets/Fonts.h"

#include "tests/support/TestSupport.h"
#include "common/ProgramTexts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

namespace {

namespace PT = common::ProgramTexts;

// The first stand-in family that is installed; empty when none is.
QString installedStandIn(const QString &name)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : platform::standInFamilies(name))
        if (installed.contains(family))
            return family;
    return {};
}

TEST(FontStandIn, EveryNameOfTheTableResolvesToAnInstalledStandIn)
{
    for (const platform::FontStandIn &entry : platform::fontStandIns()) {
        const QString name = QString::fromUtf16(entry.name);
        const QString expected = installedStandIn(name);
        EXPECT_FALSE(expected.isEmpty()) << "no stand-in of " << name.toStdString() << " is installed";
        EXPECT_EQ(QFontInfo(QFont(name)).family(), expected) << name.toStdString();
    }
}

// Every language's shared fonts and the design font of the controls without one.
TEST(FontStandIn, TheFacesOfEveryLanguageAndTheDesignFaceResolve)
{
    const int16_t codes[] = {PT::LangEnglish, PT::LangJapanese,   PT::LangChinese,
                             PT::LangKorean,  PT::LangChinesePrc, PT::LangDecimalComma};
    for (int16_t code : codes) {
        PT::SharedFonts fonts;
        PT::setUpFonts(fonts, PT::languageRow(code));
        const QString face = fonts.FontFaceName.isEmpty() ? platform::designFace() : fonts.FontFaceName;
        const QString expected = installedStandIn(face);
        ASSERT_FALSE(expected.isEmpty()) << code << " " << face.toStdString() << " has no stand-in";
        for (const QFont *font : {&fonts.FontLarge, &fonts.FontLargeBold, &fonts.FontSmall, &fonts.FontSmallBold})
            EXPECT_EQ(QFontInfo(*font).family(), expected) << code;
    }
    EXPECT_EQ(QFontInfo(QGuiApplication::font()).family(), installedStandIn(platform::designFace()));
    EXPECT_EQ(QGuiApplication::font().pointSize(), platform::DesignPoints);
}

}  // namespace

// The per-user decimal separator, the system language and the program folder.
#include "platform/core/Locale.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace platform;

namespace {

// The separator lives in a file under testHome that other tests also use, so removing it first
// starts from the unset state, where "." is reported. plexoHome must equal testHome, or the path
// built here would point at a different file.
TEST(DecimalSeparator, IsOneSharedValueInTheUsersFolder)
{
    const QString file = QDir(testsupport::testHome()).filePath(QStringLiteral("decimal-separator"));
    QFile::remove(file);
    EXPECT_EQ(plexoHome(), testsupport::testHome());
    EXPECT_EQ(decimalSeparator(), ".");  // never set

    // A successful set writes the file at once and also updates the value held in memory.
    ASSERT_TRUE(setDecimalSeparator(QStringLiteral(",")));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(decimalSeparator(), ",");

    // Another program changes it: the value in use stays until the program reads it again
    // (at start, in the setup dialog), never a file read per use.
    QFile other(file);
    // Writing the file directly, as another program would, leaves the cached "," in use until
    // rereadDecimalSeparator loads ";" from the file.
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    other.write(";");
    other.close();
    EXPECT_EQ(decimalSeparator(), ",");
    rereadDecimalSeparator();
    EXPECT_EQ(decimalSeparator(), ";");

    // Values the system would refuse leave the setting alone.
    for (const char *bad : {"", "1", "....", "\n"})
        EXPECT_FALSE(setDecimalSeparator(QString::fromLatin1(bad))) << bad;
    // Each rejected value (empty, a digit, several characters, a newline) returned false and left
    // ";" in place.
    EXPECT_EQ(decimalSeparator(), ";");

    // Ending on "." leaves the shared file at the default for the tests that follow.
    ASSERT_TRUE(setDecimalSeparator(QStringLiteral(".")));
    EXPECT_EQ(decimalSeparator(), ".");
}

TEST(SystemLanguage, LocaleNamesMapToLanguageIdentifiers)
{
    struct Case {
        const char *name;
        int id;
    };
    // Names are matched on language and region; the encoding after "." and the modifier after "@"
    // are ignored, and "-" works like "_". A known language with an unlisted region takes that
    // language's default, as de_BE does. C, POSIX, C.UTF-8 and unknown names fall back to 1033.
    const Case cases[] = {
        {"ja_JP.UTF-8", 1041},
        {"ja", 1041},
        {"zh_CN.GB18030", 2052},
        {"zh", 2052},
        {"zh_TW.Big5", 1028},
        {"zh_HK", 3076},
        {"ko_KR.eucKR", 1042},
        {"it_IT@euro", 1040},
        {"de_DE.UTF-8", 1031},
        {"de_AT", 3079},
        {"de_BE", 1031},
        {"en_US", 1033},
        {"en_GB.ISO-8859-1", 2057},
        {"en-GB", 2057},
        {"fr_FR", 1036},
        {"fr_CA", 3084},
        {"es_ES", 3082},
        {"es_MX", 2058},
        {"pt_BR", 1046},
        {"pt_PT", 2070},
        {"ru_RU", 1049},
        {"C", 1033},
        {"POSIX", 1033},
        {"C.UTF-8", 1033},
        {"xx_YY", 1033},
        {"", 1033},
    };
    for (const Case &c : cases)
        EXPECT_EQ(langIdFromLocaleName(QString::fromLatin1(c.name)), c.id) << c.name;
}

TEST(SystemLanguage, FollowsTheLocaleVariablesInOrder)
{
    const char *names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // A null QByteArray marks a variable that was unset, so the restore loop unsets it again
    // rather than leaving it set but empty.
    QByteArray saved[3];
    for (int i = 0; i < 3; ++i)
        saved[i] = qgetenv(names[i]);

    struct Case {
        const char *lcAll, *lcMessages, *lang;
        int id;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. An empty value is skipped like an unset
    // one, and with all three empty the result is 1033.
    const Case cases[] = {
        {"ja_JP.UTF-8", "de_DE", "fr_FR", 1041},
        {"", "de_DE", "fr_FR", 1031},  // empty counts as unset
        {"", "", "zh_CN.UTF-8", 2052},
        {"", "", "", 1033},
    };
    for (const Case &c : cases) {
        const char *values[] = {c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 3; ++i)
            qputenv(names[i], values[i]);
        EXPECT_EQ(systemDefaultLangId(), c.id) << c.lcAll << "/" << c.lcMessages << "/" << c.lang;
    }
    for (int i = 0; i < 3; ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
}

TEST(ProgramFolder, IsTheExecutablesFolderUnlessSet)
{
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
    // A set folder replaces the executable's folder, and a null QString clears it again.
    setProgramFolder(QStringLiteral("/some/where"));
    EXPECT_EQ(programFolder(), "/some/where");
    setProgramFolder(QString());
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
}

}  // namespace

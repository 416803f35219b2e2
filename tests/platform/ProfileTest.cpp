// Profile (INI) files: reading and writing one key.
#include "platform/core/Profile.h"

#include "tests/platform/FileFault.h"
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    // Some tests switch the ANSI code page, so it is set back to 1033 after each test to keep the
    // next one from inheriting it.
    void TearDown() override { setAnsiCodePageForLanguage(1033); }

    // Each test gets a fresh temporary folder, so it starts with no settings file.
    QString ini() const { return dir.filePath(QStringLiteral("zelqo.ini")); }
    QByteArray content() const
    {
        QFile f(ini());
        // The "<missing>" marker keeps an absent file from comparing equal to any expected
        // content, including empty content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void setContent(const QByteArray &bytes) const
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QString get(const char *section, const char *key, int size = 255) const
    {
        // The default "ERROR" tells a missing key apart from an empty value. size acts as a buffer
        // length, so at most size - 1 characters come back: 255 gives 254 of the 300 'v's, 2 gives
        // "j" and 1 gives "".
        return getPrivateProfileString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("ERROR"),
                                       size, ini());
    }
    bool put(const char *section, const char *key, const QString &value) const
    {
        return writePrivateProfileString(QString::fromLatin1(section), QString::fromLatin1(key), value, ini());
    }

    QTemporaryDir dir;
};

TEST_F(ProfileTest, FindsSectionsAndKeysWhateverTheirCase)
{
    // The content mixes CRLF, LF and bare CR line ends, blanks around section and key names, and a
    // key before any section. The explicit length 13 keeps the bytes after the embedded NUL in the
    // file.
    setContent("LANG=TOP\r\n"  // before any section: in none
               "; [Config] in a comment\n"
               "[Other]\r\nLANG=SC\r\n"
               "  [ config ]  \r\n"
               ";LANG=commented\r\n"
               "  lang = jp  \r\n"
               "Quoted=\"  two words \"\r\n"
               "Single='x'\r\n"
               "Empty=\r\n"
               "NoEquals\r\n" +
               QByteArray("Nul=JP\0rest\r\n", 13) + "Long=" + QByteArray(300, 'v') +
               "\r\n"
               "[CONFIG]\r\nLANG=second\r\nExtra=found\r\n"
               "[Last]\rCR=only\r");
    struct Case {
        const char *section, *key;
        QString expected;
    };
    const Case cases[] = {
        {"Config", "LANG", "jp"},  // the value keeps its case
        {"CONFIG", "Lang", "jp"},
        {"Other", "lang", "SC"},
        {"Config", "Quoted", "  two words "},  // one pair of quotes removed
        {"Config", "single", "x"},
        {"Config", "Empty", ""},
        {"Config", "NoEquals", "ERROR"},
        {"Config", "Extra", "found"},            // a second section of the same name
        {"Config", "Long", QString(254, u'v')},  // cut to the buffer less one
        {"Config", "Nul", "JP"},                 // a buffer's text ends at a NUL
        {"Last", "CR", "only"},
        {"Config", "Missing", "ERROR"},
        {"Nowhere", "LANG", "ERROR"},
    };
    // Each failing case reports its section and key.
    for (const Case &c : cases)
        EXPECT_EQ(get(c.section, c.key), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(get("Config", "LANG", 2), "j");
    EXPECT_EQ(get("Config", "LANG", 1), "");
    EXPECT_EQ(get("Config", "Missing", 4), "ERR");  // the default is cut too
}

TEST_F(ProfileTest, MissingFileGivesTheDefaultAndCreatesNothing)
{
    EXPECT_EQ(get("Config", "LANG"), "ERROR");
    // A read must not create the file it failed to find.
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(ProfileTest, WritingChangesOnlyTheKeysLine)
{
    const QByteArray before = "; settings\n"
                              "[Config]\n"
                              "  Lang = JP   \n"
                              "HPOSITION=1\n"
                              "\n"
                              "; next section\n"
                              "[Other]\r\n"
                              "x=1";
    setContent(before);
    // The section and key match whatever their case. Only the key's line is rewritten: its blanks
    // are dropped, its LF is kept, and every other byte stays as it was.
    ASSERT_TRUE(put("CONFIG", "lang", "EU"));
    QByteArray expected = before;
    expected.replace("  Lang = JP   \n", "  Lang = EU\n");
    EXPECT_EQ(content(), expected);

    // A new key follows the section's last key; a new section goes at the end.
    ASSERT_TRUE(put("config", "HINPOS", "0"));
    // The new key goes straight after HPOSITION, before the blank line and the comment, and ends
    // in CRLF even though its neighbours end in LF.
    expected.replace("HPOSITION=1\n", "HPOSITION=1\nHINPOS=0\r\n");
    EXPECT_EQ(content(), expected);
    ASSERT_TRUE(put("Setup", "DISFILE", "1"));
    // The file's last line had no line end, so a CRLF is added before the new section.
    expected += "\r\n[Setup]\r\nDISFILE=1\r\n";
    EXPECT_EQ(content(), expected);
    EXPECT_EQ(get("Config", "HINPOS"), "0");
    EXPECT_EQ(get("SETUP", "disfile"), "1");
}

TEST_F(ProfileTest, AByteOrderMarkStaysBeforeTheFirstSection)
{
    // The byte order mark stays at the front. The changed line keeps its bare CR, while the added
    // key ends in CRLF.
    setContent("\xEF\xBB\xBF[Config]\rLANG=JP\r");
    EXPECT_EQ(get("config", "lang"), "JP");
    ASSERT_TRUE(put("Config", "LANG", "EU"));
    ASSERT_TRUE(put("Config", "HINPOS", "1"));
    EXPECT_EQ(content(), "\xEF\xBB\xBF[Config]\rLANG=EU\rHINPOS=1\r\n");
}

TEST_F(ProfileTest, WritingCreatesTheFile)
{
    ASSERT_TRUE(put("Config", "LANG", "JP"));
    EXPECT_EQ(content(), "[Config]\r\nLANG=JP\r\n");
    // An empty value keeps the key, which then reads back as "" rather than as the default.
    ASSERT_TRUE(put("Config", "LANG", ""));
    EXPECT_EQ(get("Config", "LANG"), "");
}

TEST_F(ProfileTest, AFailedWriteLeavesTheFileAsItWas)
{
    const QByteArray before = "[Config]\r\nLANG=JP\r\n";
    setContent(before);
    {
        // While diskFull is in scope, the write cannot fit. Afterwards the old content is intact
        // and no other file is left in the folder.
        testsupport::FileSizeLimit diskFull(8);
        EXPECT_FALSE(put("Config", "LANG", "EU"));
    }
    EXPECT_EQ(content(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"zelqo.ini"});

    // A folder that does not exist.
    EXPECT_FALSE(writePrivateProfileString("Config", "LANG", "EU", dir.filePath("none/zelqo.ini")));
}

TEST_F(ProfileTest, RefusesWhatWouldNotReadBackAsWritten)
{
    const QByteArray before = "[Config]\r\nLANG=JP\r\n";
    setContent(before);
    struct Case {
        const char *section, *key;
        QString value;
    };
    // Each of these would read back differently: a value holding line breaks, a ']' in the
    // section, an '=' or leading ';' in the key, a blank key, or an empty section.
    const Case cases[] = {
        {"Config", "LANG", "EU\r\n[Config]\r\nHINPOS=1"},  // a value that would add lines
        {"Con]fig", "LANG", "x"},
        {"Config", "LA=NG", "x"},
        {"Config", ";LANG", "x"},
        {"Config", " ", "x"},
        {"", "LANG", "x"},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(put(c.section, c.key, c.value)) << c.section << "/" << c.key;
    // None of the refused writes touched the file.
    EXPECT_EQ(content(), before);
}

TEST_F(ProfileTest, FileIsInTheAnsiCodePage)
{
    setAnsiCodePageForLanguage(1041);
    const QString value = QString::fromUtf8("日本語");
    ASSERT_TRUE(put("Config", "Title", value));
    // Language 1041 selects the code page these bytes are written in, and reading decodes them
    // back to the same text.
    EXPECT_EQ(content(), "[Config]\r\nTitle=\x93\xfa\x96\x7b\x8c\xea\r\n");
    EXPECT_EQ(get("config", "TITLE"), value);
}

}  // namespace

// The program-text machinery the three programs share: the string table and its message
// tables, the language choice, the decimal-comma mode and the four fonts.
#include "common/ProgramTexts.h"

#include "tests/support/TestSupport.h"
#include "common/StringTable.h"
#include "platform/core/Locale.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

namespace {

namespace PT = common::ProgramTexts;
using common::StringTable;
using common::TextRange;

// Every test here reads this one fixture. StringTable::at hands back the same object for the same
// path, as the end of the first test checks, so the file is read only once.
const StringTable &smallTable()
{
    return StringTable::at(testsupport::fixture("strings/small_table.txt"));
}

using testsupport::runtimeErrorOf;

TEST(StringTable, ReadsEntriesWithEscapesAndSkipsBadLines)
{
    const StringTable &table = smallTable();
    EXPECT_EQ(table.text(1), "Eins");
    // Entry 2 is written with escapes in the fixture, and they are decoded to a tab, a newline, a
    // backslash and a non-ASCII letter.
    EXPECT_EQ(table.text(2), QString::fromUtf16(u"a\tb\nc\\d\u00e9"));
    EXPECT_EQ(table.text(4003), "Three");  // the repeated line does not replace it
    // Id 7 is present but holds the empty text. Ids 5, 6 and 8 are absent, so contains() is false
    // for them and text() raises.
    EXPECT_EQ(table.text(7), "");
    for (int id : {5, 6, 8})  // unclosed quote, unknown escape, no such line
        EXPECT_FALSE(table.contains(id)) << id;
    // A lookup of an absent id raises ErrResourceNotFound instead of returning an empty string, so
    // callers cannot mistake a bad line for an empty entry.
    EXPECT_EQ(runtimeErrorOf([&] { table.text(6); }), platform::ErrResourceNotFound);
    // The same path gives the same table, read once.
    EXPECT_EQ(&StringTable::at(testsupport::fixture("strings/small_table.txt")), &table);
}

TEST(StringTable, AMissingFileGivesAnEmptyTable)
{
    // An unreadable path is not an error when the table is built: it yields a table with no
    // entries, and each later lookup raises.
    const StringTable &table = StringTable::at(testsupport::fixture("strings/no_such_table.txt"));
    EXPECT_FALSE(table.contains(1));
    EXPECT_EQ(runtimeErrorOf([&] { table.text(1); }), platform::ErrResourceNotFound);
}

TEST(TextRange, FillsItsRangeFromOneBlockAndKeepsTheLowerIndexesEmpty)
{
    // As the checks below show, this range answers indexes 0 to 3. load fills indexes 1 to 3 from
    // the chosen block and leaves index 0 empty.
    TextRange texts(0, 1, 3);
    texts.load(smallTable(), PT::EnglishBase);
    EXPECT_EQ(texts[0], "");
    EXPECT_EQ(texts[1], "One");
    // Index 3 under EnglishBase reads "Three", the text that the first test found under id 4003.
    EXPECT_EQ(texts[3], "Three");
    // Indexes outside the range raise ErrSubscript, on both sides.
    for (int n : {-1, 4})
        EXPECT_EQ(runtimeErrorOf([&] { (void)texts[n]; }), platform::ErrSubscript) << n;

    // Loading another block replaces the texts. Index 1 now reads "Eins", the text of id 1, so the
    // Japanese block starts at id 0.
    texts.load(smallTable(), PT::JapaneseBase);
    EXPECT_EQ(texts[1], "Eins");
    // clear empties the texts but keeps the range, so index 1 still reads without error.
    texts.clear();
    EXPECT_EQ(texts[1], "");

    // A range reaching past the block's texts raises the table's error.
    TextRange longer(2, 2, 4);
    // The English block has no text at index 4, so load raises the table's ErrResourceNotFound
    // instead of leaving that index empty.
    EXPECT_EQ(runtimeErrorOf([&] { longer.load(smallTable(), PT::EnglishBase); }), platform::ErrResourceNotFound);
}

TEST(ProgramTexts, LanguageFromTheSettingAndTheSwitches)
{
    struct Case {
        const char *lang;
        QStringList arguments;
        int16_t code;
    };
    // Each row gives a setting, the command-line arguments and the code expected after both are
    // applied. The switches come second and override the setting: "SC" with "-E" ends at 1033.
    // "jp" and "" give 1033, and "ERROR" gives the system's 1042. "-E -J" is one argument that
    // splits into two switches, and the later one wins with 1041.
    const Case cases[] = {
        {"ERROR", {}, 1042},  // no setting: the system's language
        {"JP", {}, 1041},         {"SC", {}, 1028},
        {"EU", {}, 1040},         {"jp", {}, 1033},
        {"", {}, 1033},           {"REPAIR", {}, 1040},
        {"SC", {"-E"}, 1033},     {"", {"-E -J"}, 1041},
        {"JP", {"-i"}, 1040},     {"JP", {"-JP", "/E", "file.eep"}, 1041},
        {"EU", {"  -c  "}, 1028},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lang << " " << c.arguments.join(u'|').toStdString());
        PT::Language lang;
        // 1042 appears in no other row's setting, so the "ERROR" row shows that the system
        // language was taken.
        lang.SystemLangId = 1042;
        // ";" marks the saved separator as untouched. Only the REPAIR setting replaces it, with
        // ".".
        lang.SavedDecimalSep = QStringLiteral(";");
        PT::applyLangSetting(lang, QString::fromLatin1(c.lang));
        // The switches come from commandTokens, so one argument holding blanks acts as several
        // switches.
        PT::applySwitches(lang, PT::commandTokens(c.arguments));
        EXPECT_EQ(lang.LanguageCode, c.code);
        EXPECT_EQ(lang.SavedDecimalSep, QString::fromLatin1(c.lang) == u"REPAIR" ? "." : ";");
    }
}

TEST(ProgramTexts, AProgramMayGiveItsOwnSwitches)
{
    const PT::Switch onlyEnglish[] = {{u"-E", PT::LangEnglish}};
    PT::Language lang;
    lang.LanguageCode = PT::LangJapanese;
    // Neither "-J" nor "-C" is in the table given, so the language stays Japanese.
    PT::applySwitches(lang, {"-J", "-C"}, onlyEnglish);
    EXPECT_EQ(lang.LanguageCode, PT::LangJapanese);
    // Lower-case "-e" matches the table's "-E".
    PT::applySwitches(lang, {"-e"}, onlyEnglish);
    EXPECT_EQ(lang.LanguageCode, PT::LangEnglish);
}

TEST(ProgramTexts, CommandLineSplitsAtEverySingleBlank)
{
    EXPECT_EQ(PT::commandTokens({}), QStringList());
    EXPECT_EQ(PT::commandTokens({"-E", "-J"}), (QStringList {"-E", "-J"}));
    // Two blanks give an empty token between "a" and "b". Empty tokens are not dropped here.
    EXPECT_EQ(PT::commandTokens({"a  b"}), (QStringList {"a", "", "b"}));
}

TEST(ProgramTexts, DecimalCommaModeSetsTheCommaAndWritesTheSavedSeparatorBackOnce)
{
    // Starting from a known separator makes the value that readSystemLocale saves, and later
    // writes back, predictable.
    ASSERT_TRUE(platform::setDecimalSeparator(QStringLiteral(".")));
    PT::Language lang;
    PT::readSystemLocale(lang);
    EXPECT_EQ(lang.SavedDecimalSep, ".");

    lang.LanguageCode = PT::LangEnglish;  // other languages leave the separator alone
    // Only LangDecimalComma changes the system separator, so English leaves "." in place.
    PT::enterDecimalCommaMode(lang);
    EXPECT_EQ(platform::decimalSeparator(), ".");

    lang.LanguageCode = PT::LangDecimalComma;
    PT::enterDecimalCommaMode(lang);
    EXPECT_EQ(platform::decimalSeparator(), ",");
    // The write-back restores the "." saved by readSystemLocale.
    PT::writeBackDecimalSeparator(lang);
    EXPECT_EQ(platform::decimalSeparator(), ".");

    // A second write-back does not undo a change made since.
    ASSERT_TRUE(platform::setDecimalSeparator(QStringLiteral(";")));
    // The saved value is written back only once. The second call leaves the ";" set after the
    // first write-back.
    PT::writeBackDecimalSeparator(lang);
    EXPECT_EQ(platform::decimalSeparator(), ";");
    // Puts the separator back for later tests.
    platform::setDecimalSeparator(QStringLiteral("."));
}

TEST(ProgramTexts, FontsFollowTheLanguageRow)
{
    struct Case {
        int16_t code;
        QString face;
        int16_t charSet;
        int32_t base;
    };
    // Each row gives a language code, the expected face name, the character set and the base of
    // the text block. 1031 has no row of its own among these and gets the same as 1033: no face,
    // character set 1 and the English base 4000.
    const Case cases[] = {
        {1041, QString::fromUtf16(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"), 128, 0},
        {1028, QString::fromUtf16(u"\u5B8B\u4F53"), 134, 2000},
        // Korean and Chinese (PRC): their own faces, the English texts.
        {1042, QString::fromUtf16(u"\uAD74\uB9BC"), 129, 4000},
        {2052, QString::fromUtf16(u"\u65B0\u7D30\u660E\u9AD4"), 136, 4000},
        {1033, QString(), 1, 4000},
        {1031, QString(), 1, 4000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const PT::LanguageRow row = PT::languageRow(c.code);
        EXPECT_EQ(row.face, c.face);
        EXPECT_EQ(row.charSet, c.charSet);
        EXPECT_EQ(row.base, c.base);
        PT::SharedFonts fonts;
        PT::setUpFonts(fonts, row);
        EXPECT_EQ(fonts.FontFaceName, c.face);
        EXPECT_EQ(fonts.FontCharSet, c.charSet);
        // With an empty face name there is no family to compare, so the family is checked only for
        // named faces.
        if (!c.face.isEmpty()) {
            EXPECT_EQ(fonts.FontLargeBold.family(), c.face);
        }
        // The sizes and weights are the same for every language: 11 points for the large fonts, 9
        // for the small, and bold only where the name says so.
        EXPECT_EQ(fonts.FontLarge.pointSize(), 11);
        EXPECT_TRUE(fonts.FontLargeBold.bold());
        EXPECT_EQ(fonts.FontSmall.pointSize(), 9);
        EXPECT_FALSE(fonts.FontSmall.bold());
        EXPECT_TRUE(fonts.FontSmallBold.bold());
    }
}

}  // namespace

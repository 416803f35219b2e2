/*
 * Chooses the program's language code, decimal separator and fonts, keeping the state in a shared
 * Language record. readSystemLocale fills SystemLangId and SavedDecimalSep; applyLangSetting falls
 * back on the first, and writeBackDecimalSeparator restores the second. enterDecimalCommaMode sets
 * DecimalSepChanged, so the restore happens only after it. languageRow gives the face and text
 * block of a code, and setUpFonts turns a row into the four shared fonts.
 */
#include "common/ProgramTexts.h"

#include "common/ModuleLib.h"
#include "platform/core/Locale.h"

#include <QGuiApplication>

namespace common::ProgramTexts {

LanguageRow languageRow(int16_t code)
{
    switch (code) {
    case LangJapanese:  // "ＭＳ Ｐゴシック"
        return {QString::fromUtf16(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"), 128, JapaneseBase};
    case LangChinese:  // "宋体"
        return {QString::fromUtf16(u"\u5B8B\u4F53"), 134, ChineseBase};
    // Korean and Chinese (PRC) have faces of their own but no text block: they show the
    // English texts rather than windows without any text.
    case LangKorean:  // "굴림"
        return {QString::fromUtf16(u"\uAD74\uB9BC"), 129, EnglishBase};
    case LangChinesePrc:  // "新細明體"
        return {QString::fromUtf16(u"\u65B0\u7D30\u660E\u9AD4"), 136, EnglishBase};
    // Every other code gets an empty face, which makeFont replaces with the application's default
    // family.
    default: return {QString(), 1, EnglishBase};
    }
}

void readSystemLocale(Language &lang)
{
    // The preset means an empty separator from the platform still leaves ".".
    lang.SavedDecimalSep = QStringLiteral(".");
    lang.SystemLangId = platform::systemDefaultLangId();
    platform::rereadDecimalSeparator();  // as the system holds it now
    const QString sep = platform::decimalSeparator();
    if (!sep.isEmpty())
        lang.SavedDecimalSep = sep;
}

void applyLangSetting(Language &lang, const QString &value)
{
    // Values compare exactly: "jp" is not "JP" and falls through to English.
    if (value == u"ERROR") {  // no file or no key: the system's language
        lang.LanguageCode = lang.SystemLangId;
    } else if (value == u"REPAIR") {  // decimal-comma mode that leaves "." behind
        lang.LanguageCode = LangDecimalComma;
        // Forcing "." here makes the later restore write "." whatever the system had.
        lang.SavedDecimalSep = QStringLiteral(".");
    } else if (value == u"JP") {
        lang.LanguageCode = LangJapanese;
    } else if (value == u"SC") {
        lang.LanguageCode = LangChinese;
    } else if (value == u"EU") {
        lang.LanguageCode = LangDecimalComma;
    } else {
        lang.LanguageCode = LangEnglish;
    }
}

QStringList commandTokens(const QStringList &arguments)
{
    // The arguments are joined and split again on single blanks. An argument holding blanks gives
    // several tokens, and a double blank gives an empty token, which applySwitches skips.
    return ModuleLib::SplitText(arguments.join(u' '), QStringLiteral(" "));
}

void applySwitches(Language &lang, const QStringList &tokens, std::span<const Switch> switches)
{
    for (const QString &token : tokens) {
        if (!token.startsWith(u'-'))
            continue;
        const QString upper = token.toUpper();
        for (const Switch &sw : switches)
            if (upper == QStringView(sw.token))
                lang.LanguageCode = sw.code;
    }
}

void enterDecimalCommaMode(Language &lang)
{
    if (lang.LanguageCode != LangDecimalComma)
        return;
    lang.DecimalSepChanged = true;
    platform::setDecimalSeparator(QStringLiteral(","));
}

void writeBackDecimalSeparator(Language &lang)
{
    if (lang.LanguageCode != LangDecimalComma || !lang.DecimalSepChanged)
        return;
    // The flag is cleared before restoring, so a second call does nothing.
    lang.DecimalSepChanged = false;
    platform::setDecimalSeparator(lang.SavedDecimalSep);
}

namespace {

QFont makeFont(const QString &face, int points, bool bold)
{
    QFont font(face.isEmpty() ? QGuiApplication::font().family() : face, points);
    font.setBold(bold);
    return font;
}

}  // namespace

void setUpFonts(SharedFonts &fonts, const LanguageRow &row)
{
    fonts.FontFaceName = row.face;
    fonts.FontCharSet = row.charSet;
    fonts.FontLarge = makeFont(row.face, 11, false);
    fonts.FontLargeBold = makeFont(row.face, 11, true);
    fonts.FontSmall = makeFont(row.face, 9, false);
    fonts.FontSmallBold = makeFont(row.face, 9, true);
}

}  // namespace common::ProgramTexts

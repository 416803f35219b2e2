#pragma once
// The language machinery the three programs share: the language chosen from the settings
// file, the command-line switches and the system's language; the decimal-comma mode with
// the saved system decimal separator and its write-back; the four shared fonts. Each
// program calls the steps in its own start order and fills its own message tables
// (common/StringTable.h) from the block languageRow() names.
#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

namespace common::ProgramTexts {

// Language codes (the system's language identifiers).
constexpr int16_t LangJapanese = 1041;
constexpr int16_t LangChinese = 1028;  // Simplified Chinese texts
constexpr int16_t LangKorean = 1042;
constexpr int16_t LangChinesePrc = 2052;
constexpr int16_t LangEnglish = 1033;
constexpr int16_t LangDecimalComma = 1040;  // English texts, "," as decimal separator

// Bases of the language blocks of a string table.
constexpr int32_t JapaneseBase = 0;
constexpr int32_t ChineseBase = 2000;
constexpr int32_t EnglishBase = 4000;

// Face, character set and text block of a language code.
struct LanguageRow {
    QString face;         // "" = the default face
    int16_t charSet = 0;  // character-set number
    int32_t base = 0;     // block of texts
};
LanguageRow languageRow(int16_t code);

// The language state every program keeps for its whole run.
struct Language {
    int16_t SystemLangId = 0;
    int16_t LanguageCode = 0;
    QString SavedDecimalSep = QStringLiteral(".");
    bool DecimalSepChanged = false;  // "," set and not yet written back
};

// The system's language and the decimal separator in force at start ("." when none).
void readSystemLocale(Language &lang);

// The language named by key LANG of the settings file (as CIniFileAcc::Item reads it,
// "ERROR" when missing), compared as a whole and case-sensitively.
void applyLangSetting(Language &lang, const QString &value);

// The command line split at every single blank: consecutive blanks give empty tokens,
// an empty command line gives none.
QStringList commandTokens(const QStringList &arguments);

// A command-line switch and the language it chooses.
struct Switch {
    const char16_t *token = nullptr;  // upper case, compared with the whole token in upper case
    int16_t code = 0;
};
inline constexpr Switch StandardSwitches[] = {
    {u"-C", LangChinese}, {u"-I", LangDecimalComma}, {u"-E", LangEnglish}, {u"-J", LangJapanese}};

// The switches among the tokens (those starting with "-"); the last one wins. Other
// tokens, file names and empty ones included, are ignored.
void applySwitches(Language &lang, const QStringList &tokens, std::span<const Switch> switches = StandardSwitches);

// In the decimal-comma mode, sets "," as the system decimal separator (for every program
// of the user, not only this one).
void enterDecimalCommaMode(Language &lang);

// In the decimal-comma mode, puts the separator saved at start back, once after it was
// changed. Every orderly way out of a program calls it.
void writeBackDecimalSeparator(Language &lang);

// The four fonts every window of a program takes its fonts from.
struct SharedFonts {
    QFont FontLarge, FontLargeBold, FontSmall, FontSmallBold;  // 11 pt, 11 pt bold, 9 pt, 9 pt bold
    QString FontFaceName;                                      // face of the language ("" = the default face)
    int16_t FontCharSet = 0;                                   // character-set number of the four fonts
};
void setUpFonts(SharedFonts &fonts, const LanguageRow &row);

// The usual run of the steps above for a program that reads its settings and switches in
// one go: the language from the settings file's LANG value and the command line, the
// decimal-comma mode, and the fonts of that language. Returns the language's row, whose
// base names the block of texts to load.
template <class State>  // a Language and SharedFonts, as each program's state is
LanguageRow settleLanguage(State &state, const QString &langSetting, const QStringList &arguments)
{
    applyLangSetting(state, langSetting);
    applySwitches(state, commandTokens(arguments));
    enterDecimalCommaMode(state);
    const LanguageRow row = languageRow(state.LanguageCode);
    setUpFonts(state, row);
    return row;
}

}  // namespace common::ProgramTexts

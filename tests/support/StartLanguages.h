#pragma once
// The language a program starts in, from its settings (LANG in zelqo.ini), its switches and
// the system's locale, and the fonts that go with it: the cases every program's start
// goes through alike, each program showing its own texts of the language.
#include "tests/support/TestSupport.h"
#include "common/ProgramTexts.h"
#include "common/Translations.h"
#include "platform/core/Locale.h"
#include "platform/core/MsgBox.h"
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace testsupport {

// Which of a program's text sets shows.
enum class StartTexts { English, Japanese, Chinese };

// A few of a program's texts that tell which set shows: one message, one caption and Qt's
// own Cancel; a program's table of them holds one per set, in StartTexts' order.
struct ShownTexts {
    QString message;
    QString caption;
    QString cancel;
};
using ShownTextsTable = std::array<ShownTexts, 3>;

struct StartLanguageCase {
    const char *what;
    const char *systemLocale;
    std::optional<QByteArray> lang;  // no value: no zelqo.ini
    QStringList arguments;
    int16_t languageCode;
    StartTexts texts;
    QString face;
    int16_t charSet;
};

inline std::vector<StartLanguageCase> startLanguageCases()
{
    using enum StartTexts;
    const QString gothic = "ＭＳ Ｐゴシック", song = "宋体";
    return {
        {"no settings, Japanese system", "ja_JP.UTF-8", {}, {}, 1041, Japanese, gothic, 128},
        {"no settings, German system", "de_DE.UTF-8", {}, {}, 1031, English, "", 1},
        {"no settings, Italian system", "it_IT.UTF-8", {}, {}, 1040, English, "", 1},
        {"LANG in lower case", "ja_JP.UTF-8", "jp", {}, 1033, English, "", 1},
        {"LANG empty", "ja_JP.UTF-8", "", {}, 1033, English, "", 1},
        {"LANG=JP", "en_US.UTF-8", "JP", {}, 1041, Japanese, gothic, 128},
        {"LANG=SC", "en_US.UTF-8", "SC", {}, 1028, Chinese, song, 134},
        {"LANG=EU", "ja_JP.UTF-8", "EU", {}, 1040, English, "", 1},
        {"-E then -J", "en_US.UTF-8", {}, {"-E", "-J"}, 1041, Japanese, gothic, 128},
        {"-j then -E", "ja_JP.UTF-8", {}, {"-j", "-E"}, 1033, English, "", 1},
        {"-e over LANG=SC", "en_US.UTF-8", "SC", {"-e"}, 1033, English, "", 1},
        {"-JP and /E ignored", "en_US.UTF-8", "SC", {"-JP", "/E"}, 1028, Chinese, song, 134},
        {"-JP and /J ignored", "en_US.UTF-8", "SC", {"-JP", "/J"}, 1028, Chinese, song, 134},
        {"file name ignored", "en_US.UTF-8", "JP", {"data.eep"}, 1041, Japanese, gothic, 128},
        {"-i", "en_US.UTF-8", {}, {"-i"}, 1040, English, "", 1},
        {"-i over LANG=JP", "en_US.UTF-8", "JP", {"-i"}, 1040, English, "", 1},
        {"only blanks", "en_US.UTF-8", "JP", {"", "", ""}, 1041, Japanese, gothic, 128},
        {"empty tokens, -c", "en_US.UTF-8", "JP", {"", "-c", ""}, 1028, Chinese, song, 134},
        // Korean and Chinese (PRC) keep their own faces and show the English texts.
        {"no settings, Korean system", "ko_KR.UTF-8", {}, {}, 1042, English, "굴림", 129},
        {"no settings, PRC system", "zh_CN.UTF-8", {}, {}, 2052, English, "新細明體", 136},
    };
}

// While it lives, an English system's locale that a test may change; when it ends, the
// locale as it was before, "." in force, and the English code page and texts.
class StartLanguageScope {
public:
    StartLanguageScope() : hadLcAll_(qEnvironmentVariableIsSet("LC_ALL")), savedLcAll_(qgetenv("LC_ALL"))
    {
        qputenv("LC_ALL", "en_US.UTF-8");
    }
    ~StartLanguageScope()
    {
        if (hadLcAll_)
            qputenv("LC_ALL", savedLcAll_);
        else
            qunsetenv("LC_ALL");
        platform::setDecimalSeparator(QStringLiteral("."));
        platform::setAnsiCodePageForLanguage(1033);
        common::Translations::install(common::ProgramTexts::EnglishBase);
    }
    StartLanguageScope(const StartLanguageScope &) = delete;
    StartLanguageScope &operator=(const StartLanguageScope &) = delete;

private:
    bool hadLcAll_;
    QByteArray savedLcAll_;
};

// The settings file with its LANG line.
inline void writeLangSetting(const QString &settingsFile, const QByteArray &value)
{
    QFile f(settingsFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Config]\r\nLANG=" + value + "\r\n");
}

// Before a case's start: its settings file (or none), the system's locale, "." in force.
inline void arrangeStart(const StartLanguageCase &c, const QString &settingsFile)
{
    QFile::remove(settingsFile);
    if (c.lang)
        writeLangSetting(settingsFile, *c.lang);
    qputenv("LC_ALL", c.systemLocale);
    platform::setDecimalSeparator(QStringLiteral("."));
}

// After it, what every program shows alike: Qt's own texts in the language, the decimal
// comma of its mode, and files in the system's code page whatever the texts' language.
inline void expectStartedAlike(const StartLanguageCase &c, const ShownTexts &texts)
{
    EXPECT_EQ(platform::buttonText(platform::vbCancel), texts.cancel);
    EXPECT_EQ(platform::decimalSeparator(), c.languageCode == 1040 ? "," : ".");
    EXPECT_EQ(platform::ansiCodePageName(), codePageOfLocale(c.systemLocale));
}

}  // namespace testsupport

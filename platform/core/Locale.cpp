/*
 * Keeps the per-user folder, the shared decimal separator and the language identifier lookup. The
 * separator is read from a small file under plexoHome() into a process-wide cache tied to the
 * PLEXO_HOME value, so decimalSeparator reads the file once until rereadDecimalSeparator or
 * setDecimalSeparator clears the cache. setDecimalSeparator then writes the file through
 * replaceFile. Locale names from the environment are cut down to a language and a region and
 * looked up in a fixed table, with US English as the fallback. Tests can point the program folder
 * elsewhere through a static value.
 */
#include "platform/core/Locale.h"

#include "platform/core/FileReplace.h"
#include "platform/core/MessageText.h"
#include "platform/core/ReadFile.h"
#include "platform/core/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

const QString kSeparatorFile = QStringLiteral("decimal-separator");
// Counted in UTF-16 units, as QString::size counts them.
constexpr qsizetype kMaxSeparatorLength = 3;
// Room for the longest separator in UTF-8 and a line end, with some to spare.
constexpr qsizetype kSeparatorFileLimit = 64;

QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

QString separatorPath()
{
    return QDir(plexoHome()).filePath(kSeparatorFile);
}

// Digits in any script, as QChar::isDigit sees them, are refused, along with control characters.
bool isValidSeparator(const QString &sep)
{
    if (sep.isEmpty() || sep.size() > kMaxSeparatorLength)
        return false;
    return std::none_of(sep.begin(), sep.end(),
                        [](QChar c) { return c.isDigit() || c.category() == QChar::Other_Control; });
}

struct LangEntry {
    const char *name = nullptr;  // language, or language_REGION
    int16_t id = 0;
};

// Locale names to the desktop's language identifiers. A bare language stands for its
// main region.
constexpr LangEntry kLanguages[] = {
    {"af", 1078},     {"ar", 1025},     {"ar_AE", 14337}, {"ar_EG", 3073}, {"ar_SA", 1025}, {"be", 1059},
    {"bg", 1026},     {"bn", 1093},     {"ca", 1027},     {"cs", 1029},    {"cy", 1106},    {"da", 1030},
    {"de", 1031},     {"de_AT", 3079},  {"de_CH", 2055},  {"de_DE", 1031}, {"de_LI", 5127}, {"de_LU", 4103},
    {"el", 1032},     {"en", 1033},     {"en_AU", 3081},  {"en_CA", 4105}, {"en_GB", 2057}, {"en_IE", 6153},
    {"en_IN", 16393}, {"en_NZ", 5129},  {"en_SG", 18441}, {"en_US", 1033}, {"en_ZA", 7177}, {"es", 3082},
    {"es_AR", 11274}, {"es_CL", 13322}, {"es_CO", 9226},  {"es_ES", 3082}, {"es_MX", 2058}, {"es_US", 21514},
    {"et", 1061},     {"eu", 1069},     {"fa", 1065},     {"fi", 1035},    {"fr", 1036},    {"fr_BE", 2060},
    {"fr_CA", 3084},  {"fr_CH", 4108},  {"fr_FR", 1036},  {"fr_LU", 5132}, {"ga", 2108},    {"gl", 1110},
    {"he", 1037},     {"hi", 1081},     {"hr", 1050},     {"hu", 1038},    {"hy", 1067},    {"id", 1057},
    {"is", 1039},     {"it", 1040},     {"it_CH", 2064},  {"it_IT", 1040}, {"ja", 1041},    {"ja_JP", 1041},
    {"ka", 1079},     {"kk", 1087},     {"ko", 1042},     {"ko_KR", 1042}, {"lt", 1063},    {"lv", 1062},
    {"mk", 1071},     {"ms", 1086},     {"nb", 1044},     {"nl", 1043},    {"nl_BE", 2067}, {"nl_NL", 1043},
    {"nn", 2068},     {"no", 1044},     {"pl", 1045},     {"pt", 1046},    {"pt_BR", 1046}, {"pt_PT", 2070},
    {"ro", 1048},     {"ru", 1049},     {"sk", 1051},     {"sl", 1060},    {"sq", 1052},    {"sr", 9242},
    {"sv", 1053},     {"sv_FI", 2077},  {"sw", 1089},     {"ta", 1097},    {"th", 1054},    {"tr", 1055},
    {"uk", 1058},     {"ur", 1056},     {"vi", 1066},     {"zh", 2052},    {"zh_CN", 2052}, {"zh_HK", 3076},
    {"zh_MO", 5124},  {"zh_SG", 4100},  {"zh_TW", 1028},
};
constexpr int16_t kEnglishUs = 1033;

// An exact, case-sensitive match, so callers give the language in lower case and the region in
// upper case. A result of 0 means the name is not in the table.
int16_t lookUpLanguage(const QString &name)
{
    const QByteArray key = name.toLatin1();
    const auto it =
        std::find_if(std::begin(kLanguages), std::end(kLanguages), [&](const LangEntry &e) { return key == e.name; });
    return it == std::end(kLanguages) ? 0 : it->id;
}

}  // namespace

QString plexoHome()
{
    QString home = qEnvironmentVariable("PLEXO_HOME");
    if (home.isEmpty())
        home = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                   .filePath(QStringLiteral("plexo"));
    QDir().mkpath(home);
    return home;
}

namespace {

// The separator the file holds, else "." with problem naming the file when it is there but
// cannot be read whole.
QString readSeparatorFile(QString &problem)
{
    FileReadError error;
    const std::optional<FileHead> head = readFileHead(separatorPath(), kSeparatorFileLimit, error);
    // A file that fills the limit has not been read whole, so it is reported rather than used.
    if (head && !head->whole)
        error.reason = messageText("It holds more than %1 bytes.").arg(kSeparatorFileLimit);
    problem = head && head->whole ? QString() : thereButUnreadableText(separatorPath(), error);
    if (!head || !head->whole)
        return QStringLiteral(".");
    QString sep = QString::fromUtf8(head->bytes);
    // Trailing CR and LF are dropped, so "," followed by a line end reads as ",". Content that is
    // not a valid separator gives "." and leaves problem empty.
    while (sep.endsWith(u'\n') || sep.endsWith(u'\r'))
        sep.chop(1);
    return isValidSeparator(sep) ? sep : QStringLiteral(".");
}

// The separator as last read or set, for the folder it was read from.
struct SeparatorCache {
    QString home;
    QString value;
    QString problem;
    bool valid = false;
};

SeparatorCache &separatorCache()
{
    static SeparatorCache cache;
    return cache;
}

}  // namespace

QString decimalSeparator()
{
    SeparatorCache &cache = separatorCache();
    const QString home = qEnvironmentVariable("PLEXO_HOME");
    // Keyed by the raw PLEXO_HOME value, not by plexoHome(). Changing the variable therefore makes
    // the next call read the file in the new folder.
    if (!cache.valid || cache.home != home) {
        cache.value = readSeparatorFile(cache.problem);
        cache.home = home;
        cache.valid = true;
    }
    return cache.value;
}

void rereadDecimalSeparator()
{
    separatorCache().valid = false;
}

QString decimalSeparatorProblem()
{
    decimalSeparator();
    return separatorCache().problem;
}

bool setDecimalSeparator(const QString &sep)
{
    if (!isValidSeparator(sep))
        return false;
    // The cache is cleared before the write, whatever the write's result, so the next use reads
    // what the file then holds.
    rereadDecimalSeparator();
    return replaceFile(separatorPath(), sep.toUtf8());
}

int16_t langIdFromLocaleName(const QString &localeName)
{
    // language[_REGION][.codeset][@modifier]
    QString name = localeName.section(u'@', 0, 0).section(u'.', 0, 0);
    // Example: "de_AT@euro" becomes "de_AT". "ja-jp.UTF-8" becomes "ja_jp", then the language "ja"
    // and the region "JP".
    name.replace(u'-', u'_');
    const QString language = name.section(u'_', 0, 0).toLower();
    const QString region = name.section(u'_', 1, 1).toUpper();
    // A region missing from the table falls back to the language alone, so "pt_XX" looks up "pt".
    if (!region.isEmpty())
        if (const int16_t id = lookUpLanguage(language + u'_' + region))
            return id;
    const int16_t id = lookUpLanguage(language);
    return id ? id : kEnglishUs;  // C, POSIX and unknown languages
}

int16_t systemDefaultLangId()
{
    // Only the first non-empty variable counts. LC_ALL=C with LANG=de_DE gives US English.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return langIdFromLocaleName(value);
    }
    return kEnglishUs;
}

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    // Without a QCoreApplication the executable's folder is not available, so the current folder
    // is returned.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void setProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

}  // namespace platform

/*
 * Text helpers for splitting, searching and path handling, built on QString. caseOf maps the
 * comparison modes to Qt case sensitivity, and InStrLast returns 1-based positions while the Qt
 * calls inside work 0-based.
 */
#include "common/ModuleLib.h"

#include <algorithm>
#include <limits>

namespace common::ModuleLib {

namespace {

Qt::CaseSensitivity caseOf(int32_t compare)
{
    return compare == CompareText ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Index (0-based) of sought in text from index from, or -1. An empty sought is found at
// every position inside the text, never past its end.
qsizetype find(const QString &text, const QString &sought, qsizetype from, Qt::CaseSensitivity cs)
{
    const qsizetype at = text.indexOf(sought, from, cs);
    // Qt finds an empty sought at a from equal to the text's size; turning that into -1 also ends
    // the InStrLast loop.
    return at >= text.size() ? -1 : at;
}

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

qsizetype lastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

}  // namespace

QStringList SplitText(const QString &text, const QString &delimiter, int32_t limit, int32_t compare)
{
    if (text.isEmpty())
        return {};
    if (delimiter.isEmpty() || limit == 0 || text.size() < delimiter.size())
        return {text};
    // A negative limit becomes INT32_MAX, so splitting stops only when no delimiter is left.
    const int64_t maxSplits = limit < 0 ? std::numeric_limits<int32_t>::max() : limit;
    const Qt::CaseSensitivity cs = caseOf(compare);
    QStringList pieces;
    qsizetype pos = 0;
    // pieces.size() counts the delimiters split at so far: limit 1 with "a,b,c" on "," gives "a"
    // and then the rest "b,c".
    for (qsizetype at = text.indexOf(delimiter, pos, cs); at >= 0 && pieces.size() < maxSplits;
         at = text.indexOf(delimiter, pos, cs)) {
        pieces << text.mid(pos, at - pos);
        pos = at + delimiter.size();
    }
    pieces << text.mid(pos);
    return pieces;
}

int32_t InStrLast(const QString &text, const QString &sought, int32_t limit, int32_t compare)
{
    if (limit > text.size())
        return 0;
    // This is the last 1-based start whose match still ends by position limit: limit 5 and sought
    // length 2 give 4.
    const qsizetype lastStart = limit < 0 ? text.size() : limit - sought.size() + 1;  // 1-based
    const Qt::CaseSensitivity cs = caseOf(compare);
    int32_t found = 0;
    // Searching on from at + 1 lets matches overlap: "aa" in "aaa" is found at 1 and 2, giving 2.
    for (qsizetype at = find(text, sought, 0, cs); at >= 0 && at + 1 <= lastStart; at = find(text, sought, at + 1, cs))
        found = static_cast<int32_t>(at + 1);
    return found;
}

QString GetDirName(const QString &path)
{
    QString s = trimBlanks(path);
    qsizetype sep = lastSeparator(s);
    // Any "." in the path, even in a folder name, makes the last part count as a file, which is
    // cut off below.
    if (!s.contains(u'.') && sep != s.size() - 1) {
        // No file part: the path names a folder. Keep the separator style it uses.
        s += sep >= 0 ? s.at(sep) : QChar(u'/');
        sep = s.size() - 1;
    }
    if (sep >= 0)
        return s.left(sep + 1);
    const qsizetype colon = s.indexOf(u':');
    return colon >= 0 ? s.left(colon + 1) : s;
}

}  // namespace common::ModuleLib

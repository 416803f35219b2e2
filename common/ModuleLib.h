#pragma once
// Text helpers of the editor and the command tool.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace common::ModuleLib {

// Comparison modes of the text helpers.
constexpr int32_t CompareBinary = 0;    // exact, character by character
constexpr int32_t CompareText = 1;      // ignoring case
constexpr int32_t CompareDefault = -1;  // SplitText: exact

// The pieces of text between the occurrences of delimiter, in order: adjacent delimiters
// give an empty piece, a trailing delimiter an empty last piece. An empty text gives no
// piece; an empty delimiter or a limit of 0 gives the whole text as one piece. With a
// limit n >= 0 at most n delimiters are split at; -1 (or any negative) is no limit.
QStringList SplitText(const QString &text, const QString &delimiter, int32_t limit = -1,
                      int32_t compare = CompareDefault);

// 1-based position of the last occurrence of sought that lies wholly within the first
// limit characters of text (the whole text when limit is negative); 0 when there is
// none or limit exceeds the text's length. Occurrences may overlap.
int32_t InStrLast(const QString &text, const QString &sought, int32_t limit = -1, int32_t compare = CompareBinary);

// The folder part of a path with its trailing separator ("/" or "\"), case kept:
// " /data/Axis1.eep" -> "/data/"; a path without any "." names a folder and gets a
// separator appended ("/data/X" -> "/data/X/", never a second one). Without a separator
// the part up to and including the first ":" ("c:file.eep" -> "c:"), else the trimmed
// path itself; a blank path gives an empty text.
QString GetDirName(const QString &path);

}  // namespace common::ModuleLib

/*
 * Finds and sets keys in profile-file text while leaving every other line byte for byte as it was.
 * splitLines turns the content into lines that keep their own line ends, parse classifies each as
 * a header, an entry or other text, and lookUp and assignLines walk those lines, tracking whether
 * the current section has the wanted name. join turns the lines back into bytes. Names match
 * without surrounding spaces and tabs, and whatever their case. The isWritable checks refuse text
 * that parse would read back differently.
 */
#include "platform/core/IniText.h"

#include "platform/core/TextFile.h"

#include <vector>

namespace platform::ini {

namespace {

// One line as it stands: its bytes and its own line end ("" for a last line without one).
struct Line {
    QByteArray text;
    QByteArray end;
};

enum class Kind { Other, Section, Entry };

// What a line is: a section header "[name]", an entry "key=value", or anything else
// (a comment, a blank line, text without "=").
struct Parsed {
    Kind kind = Kind::Other;
    QString name;              // section or key name, without surrounding blanks
    qsizetype valueStart = 0;  // entries: where the value begins, after "=" and blanks
};

const QByteArray kCrLf("\r\n");

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmedBlanks(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && isBlank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && isBlank(bytes.back()))
        bytes.chop(1);
    return bytes.toByteArray();
}

// Example: "a\r\nb\rc" gives ("a", CR LF), ("b", CR) and ("c", no end). Content that ends in a
// line end gives no empty last line, and empty content gives no lines.
std::vector<Line> splitLines(const QByteArray &content)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c != '\r' && c != '\n')
            continue;
        const bool crLf = c == '\r' && i + 1 < content.size() && content[i + 1] == '\n';
        lines.push_back({content.mid(start, i - start), crLf ? kCrLf : QByteArray(1, c)});
        if (crLf)
            ++i;
        start = i + 1;
    }
    if (start < content.size())
        lines.push_back({content.mid(start), QByteArray()});
    return lines;
}

QByteArray join(const std::vector<Line> &lines)
{
    QByteArray out;
    for (const Line &line : lines)
        out += line.text + line.end;
    return out;
}

// Example: " Size = 12" has "=" at index 6, the key "Size" and valueStart 8. A first non-blank "["
// always makes a header, even with an "=" in it, and without a "]" the name runs to the line end.
// A first non-blank ";" makes a comment.
Parsed parse(const QByteArray &text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    Parsed p;
    if (i < text.size() && text[i] == '[') {
        const qsizetype close = text.indexOf(']', i + 1);
        const qsizetype end = close < 0 ? text.size() : close;
        p.kind = Kind::Section;
        p.name = fromAnsi(trimmedBlanks(QByteArrayView(text).sliced(i + 1, end - i - 1)));
        return p;
    }
    const qsizetype equals = text.indexOf('=', i);
    if (i >= text.size() || text[i] == ';' || equals < 0)
        return p;
    p.kind = Kind::Entry;
    p.name = fromAnsi(trimmedBlanks(QByteArrayView(text).sliced(i, equals - i)));
    p.valueStart = equals + 1;
    while (p.valueStart < text.size() && isBlank(text[p.valueStart]))
        ++p.valueStart;
    return p;
}

// Names are compared without the blanks around them, as the lines are read.
QString trimmedBlanks(const QString &name)
{
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && (name[first] == u' ' || name[first] == u'\t'))
        ++first;
    while (last > first && (name[last - 1] == u' ' || name[last - 1] == u'\t'))
        --last;
    return name.mid(first, last - first);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray entryValue(const QByteArray &text, qsizetype valueStart)
{
    QByteArray value = trimmedBlanks(QByteArrayView(text).sliced(valueStart));
    // Quotes come off only as a matching pair, so a lone quote or different quotes at the two ends
    // stay in the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

bool hasLineBreakOrNul(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(u'\0'));
}

QByteArray assignLines(const QByteArray &content, const QString &section, const QString &key, const QByteArray &value)
{
    const QString wantedSection = trimmedBlanks(section);
    const QString wantedKey = trimmedBlanks(key);
    std::vector<Line> lines = splitLines(content);
    bool inSection = false;
    bool inFirstSection = false;
    std::optional<size_t> insertAfter;  // the last entry (or the header) of the first section
    // Entries in every section of the wanted name are searched, so a key found in a later section
    // of that name is rewritten there. Only insertion keeps to the first such section.
    for (size_t i = 0; i < lines.size(); ++i) {
        const Parsed p = parse(lines[i].text);
        if (p.kind == Kind::Section) {
            inSection = sameName(p.name, wantedSection);
            inFirstSection = inSection && !insertAfter;
            if (inFirstSection)
                insertAfter = i;
        } else if (p.kind == Kind::Entry && inSection) {
            if (sameName(p.name, wantedKey)) {
                // The bytes up to valueStart stay, so "Size = 12" set to 14 becomes "Size = 14".
                // Anything after the old value on that line is replaced.
                lines[i].text = lines[i].text.left(p.valueStart) + value;
                return join(lines);
            }
            // Blank and comment lines never move the insertion point, so a new entry lands right
            // after the section's last entry.
            if (inFirstSection)
                insertAfter = i;
        }
    }
    // The added line uses the key as given, blanks included. Only matching uses the trimmed name.
    const Line entry {toAnsi(key) + '=' + value, kCrLf};
    if (insertAfter) {
        // A last line without a line end gets CR LF, or the new line would be joined onto it.
        if (lines[*insertAfter].end.isEmpty())
            lines[*insertAfter].end = kCrLf;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAfter + 1), entry);
    } else {
        if (!lines.empty() && lines.back().end.isEmpty())
            lines.back().end = kCrLf;
        lines.push_back({'[' + toAnsi(section) + ']', kCrLf});
        lines.push_back(entry);
    }
    return join(lines);
}

}  // namespace

std::optional<QByteArray> lookUp(const QByteArray &content, const QString &section, const QString &key)
{
    const QString wantedSection = trimmedBlanks(section);
    const QString wantedKey = trimmedBlanks(key);
    bool inSection = false;
    for (const Line &line : splitLines(withoutByteOrderMark(content).toByteArray())) {
        const Parsed p = parse(line.text);
        if (p.kind == Kind::Section)
            inSection = sameName(p.name, wantedSection);
        else if (p.kind == Kind::Entry && inSection && sameName(p.name, wantedKey))
            return entryValue(line.text, p.valueStart);
    }
    return std::nullopt;
}

QByteArray assign(const QByteArray &content, const QString &section, const QString &key, const QByteArray &value)
{
    // A byte-order mark stays where it is, before the first line.
    const QByteArrayView text = withoutByteOrderMark(content);
    const QByteArray mark = content.left(content.size() - text.size());
    return mark + assignLines(text.toByteArray(), section, key, value);
}

bool isWritableSection(const QString &section)
{
    return !trimmedBlanks(section).isEmpty() && !hasLineBreakOrNul(section) && !section.contains(u']');
}

bool isWritableKey(const QString &key)
{
    const QString name = trimmedBlanks(key);
    // An "=" would end the key early, and a leading "[" or ";" would read back as a header or a
    // comment.
    return !name.isEmpty() && !hasLineBreakOrNul(key) && !key.contains(u'=') && !name.startsWith(u'[') &&
        !name.startsWith(u';');
}

bool isWritableValue(const QString &value)
{
    return !hasLineBreakOrNul(value);
}

}  // namespace platform::ini

#include "platform/core/Registry.h"

#include "platform/core/FileReplace.h"
#include "platform/core/Locale.h"
#include "platform/core/MessageText.h"
#include "platform/core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <array>
#include <vector>

namespace platform {

namespace {

struct RootName {
    HKEY root;
    const char *name = nullptr;
};
constexpr std::array<RootName, 4> kRoots = {{
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
    {HKEY_USERS, "HKEY_USERS"},
}};

// The file as its lines, each with its own line end, so that a write gives back every line
// it does not change byte for byte, whatever bytes it holds. A line is read without its
// line end and the blanks before it; one that is neither a key nor a value of a key (a
// comment, a blank line, a line that cannot be read) names nothing and stays in its place.
struct Line {
    QByteArray bytes;  // without its line end
    QByteArray end;    // "\n", "\r\n", or empty for a last line without one
};
using Registry = std::vector<Line>;
struct NamedValue {
    QString name;
    RegValue value;
};

// "ROOT\path" for a valid root and path, else empty.
QString fullKeyPath(HKEY root, const QString &keyPath)
{
    const QStringList parts = keyPath.split(u'\\');
    for (const QString &part : parts)
        if (part.isEmpty() || part.contains(u'\n') || part.contains(u'\r'))
            return QString();
    for (const RootName &r : kRoots)
        if (r.root == root)
            return QString::fromLatin1(r.name) + u'\\' + keyPath;
    return QString();
}

QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\', out += c;
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out + u'"';
}

// Reads a quoted text starting at pos; pos then stands after the closing quote.
std::optional<QString> unquoted(const QString &line, qsizetype &pos)
{
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return out;
        }
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size())
            return std::nullopt;
        const QChar e = line[pos];
        out += e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e;
    }
    return std::nullopt;
}

std::optional<RegValue> parseValue(const QString &text)
{
    if (text.startsWith(u'"')) {
        qsizetype pos = 0;
        const auto value = unquoted(text, pos);
        if (!value || pos != text.size())
            return std::nullopt;
        return RegValue {REG_SZ, *value, 0};
    }
    if (!text.startsWith(QLatin1String("dword:")) || text.size() != 14)
        return std::nullopt;
    bool ok = false;
    const uint32_t number = text.mid(6).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return RegValue {REG_DWORD, QString(), number};
}

std::optional<NamedValue> parseValueLine(const QString &line)
{
    qsizetype pos = 0;
    const auto name = unquoted(line, pos);
    if (!name || pos >= line.size() || line[pos] != u'=')
        return std::nullopt;
    const auto value = parseValue(line.mid(pos + 1));
    if (!value)
        return std::nullopt;
    return NamedValue {*name, *value};
}

// The line without the blanks (and carriage returns) at its end.
QString lineContent(QByteArrayView line)
{
    while (!line.isEmpty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.chop(1);
    return QString::fromUtf8(line);
}

Registry parse(const QByteArray &bytes)
{
    Registry registry;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        if (lf < 0) {
            registry.push_back(Line {bytes.mid(start), {}});
            break;
        }
        const qsizetype cr = lf > start && bytes[lf - 1] == '\r' ? 1 : 0;
        registry.push_back(Line {bytes.mid(start, lf - cr - start), bytes.mid(lf - cr, cr + 1)});
        start = lf + 1;
    }
    return registry;
}

QByteArray serialise(const Registry &registry)
{
    QByteArray bytes;
    for (const Line &line : registry)
        bytes += line.bytes + line.end;
    return bytes;
}

// The key a line opens ("ROOT\path"), or none.
std::optional<QString> keyOf(const Line &line)
{
    const QString text = lineContent(line.bytes);
    if (!text.startsWith(u'[') || !text.endsWith(u']'))
        return std::nullopt;
    return text.mid(1, text.size() - 2);
}

QString valueLine(const QString &name, const RegValue &value)
{
    if (value.type == REG_DWORD)
        return quoted(name) + QStringLiteral("=dword:%1").arg(value.number, 8, 16, QChar(u'0'));
    return quoted(name) + u'=' + quoted(value.text);
}

// The line end that lines added to the file take: that of its first line, else LF.
QByteArray lineEndOf(const Registry &registry)
{
    for (const Line &line : registry)
        if (!line.end.isEmpty())
            return line.end;
    return "\n";
}

// The registry as the file holds it; a missing file is an empty registry. None, with the
// reason, when the file exists and cannot be read whole: a write would lose what it holds.
std::optional<Registry> load(QString *problem = nullptr)
{
    const QString path = registryFile();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Registry {};
    FileReadError error;
    const std::optional<FileHead> head = readFileHead(path, kRegistryFileLimit, error);
    if (head && !head->whole)
        error.reason = messageText("It holds more than %1 bytes.").arg(kRegistryFileLimit);
    if (head && head->whole)
        return parse(head->bytes);
    if (problem)
        *problem = readFailureText(path, error);
    return std::nullopt;
}

// The index of the line that opens the key, or -1.
qsizetype findKey(const Registry &registry, const QString &path)
{
    for (qsizetype i = 0; i < qsizetype(registry.size()); ++i)
        if (const auto key = keyOf(registry[size_t(i)]);
            key && !key->isEmpty() && key->compare(path, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The index of the key's line that sets the value named, or -1.
qsizetype findValue(const Registry &registry, qsizetype key, const QString &name)
{
    for (qsizetype i = key + 1; i < qsizetype(registry.size()) && !keyOf(registry[size_t(i)]); ++i)
        if (const auto value = parseValueLine(lineContent(registry[size_t(i)].bytes));
            value && value->name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Inserts a line after the key's last line that is not blank, with the line end of the
// line it follows (which gets the file's line end when it had none: the last line).
void insertInKey(Registry &registry, qsizetype key, const QByteArray &bytes)
{
    qsizetype after = key;
    for (qsizetype i = key + 1; i < qsizetype(registry.size()) && !keyOf(registry[size_t(i)]); ++i)
        if (!lineContent(registry[size_t(i)].bytes).isEmpty())
            after = i;
    Line &before = registry[size_t(after)];
    Line added {bytes, before.end};
    if (before.end.isEmpty())
        before.end = lineEndOf(registry);
    registry.insert(registry.begin() + after + 1, added);
}

// Adds the key at the end, its block closed by a blank line; the index of its line.
qsizetype appendKey(Registry &registry, const QString &path)
{
    const QByteArray end = lineEndOf(registry);
    if (!registry.empty() && registry.back().end.isEmpty())
        registry.back().end = end;
    registry.push_back(Line {(u'[' + path + u']').toUtf8(), end});
    registry.push_back(Line {{}, end});
    return qsizetype(registry.size()) - 2;
}

// Loads the registry, finds or makes the key and lets change alter it; writes the file
// when anything changed.
template <typename Change> bool update(HKEY root, const QString &keyPath, QString *error, Change change)
{
    const QString path = fullKeyPath(root, keyPath);
    if (path.isEmpty()) {
        if (error)
            *error = platform::messageText("No such key can be made.");
        return false;
    }
    std::optional<Registry> registry = load(error);
    if (!registry)
        return false;
    bool changed = false;
    qsizetype key = findKey(*registry, path);
    if (key < 0) {
        key = appendKey(*registry, path);
        changed = true;
    }
    changed = change(*registry, key) || changed;
    return !changed || replaceFile(registryFile(), serialise(*registry), error);
}

}  // namespace

QByteArray RegValue::data() const
{
    if (type == REG_DWORD) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((number >> (8 * i)) & 0xFF);
        return bytes;
    }
    return toAnsi(text) + '\0';
}

QString registryFile()
{
    return QDir(plexoHome()).filePath(QStringLiteral("registry.txt"));
}

bool regCreateKey(HKEY root, const QString &keyPath, QString *error)
{
    return update(root, keyPath, error, [](Registry &, qsizetype) { return false; });
}

bool regKeyExists(HKEY root, const QString &keyPath)
{
    const QString path = fullKeyPath(root, keyPath);
    std::optional<Registry> registry = load();
    return !path.isEmpty() && registry && findKey(*registry, path) >= 0;
}

bool regSetValue(HKEY root, const QString &keyPath, const QString &name, const RegValue &value, QString *error)
{
    if (value.type != REG_SZ && value.type != REG_DWORD) {
        if (error)
            *error = platform::messageText("A value is text or a 32-bit number.");
        return false;
    }
    return update(root, keyPath, error, [&](Registry &registry, qsizetype key) {
        const qsizetype existing = findValue(registry, key, name);
        if (existing < 0) {
            insertInKey(registry, key, valueLine(name, value).toUtf8());
            return true;
        }
        Line &line = registry[size_t(existing)];
        // The value keeps its name as first written.
        line.bytes = valueLine(parseValueLine(lineContent(line.bytes))->name, value).toUtf8();
        return true;
    });
}

std::optional<RegValue> regQueryValue(HKEY root, const QString &keyPath, const QString &name, RegAccess access)
{
    const QString path = fullKeyPath(root, keyPath);
    if (path.isEmpty())
        return std::nullopt;
    if (access == RegAccess::ReadWrite && QFileInfo::exists(registryFile()) &&
        !writeRefusal(registryFile()).reason.isEmpty())
        return std::nullopt;
    std::optional<Registry> registry = load();
    if (!registry)
        return std::nullopt;
    const qsizetype key = findKey(*registry, path);
    const qsizetype line = key < 0 ? -1 : findValue(*registry, key, name);
    if (line < 0)
        return std::nullopt;
    return parseValueLine(lineContent((*registry)[size_t(line)].bytes))->value;
}

}  // namespace platform

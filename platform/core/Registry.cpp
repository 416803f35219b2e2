#include "platform/core/Registry.h"

#include "platform/core/FileReplace.h"
#include "platform/core/Locale.h"
#include "platform/core/MessageText.h"
#include "platform/core/RuntimeError.h"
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

// Each item keeps its line as the file held it (empty once changed), so that a write gives
// back every other line as it was, whatever bytes it holds. A line that names no value (a
// comment, a line that cannot be read) is kept in its place and names nothing.
struct NamedValue {
    QString name;
    RegValue value;
    QByteArray line;
    bool namesValue = false;
};
struct Key {
    QString path;  // root name and key path, as first written
    QByteArray line;
    std::vector<NamedValue> values;
};
using Registry = std::vector<Key>;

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
        return RegValue{REG_SZ, *value, 0};
    }
    if (!text.startsWith(QLatin1String("dword:")) || text.size() != 14)
        return std::nullopt;
    bool ok = false;
    const uint32_t number = text.mid(6).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return RegValue{REG_DWORD, QString(), number};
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
    return NamedValue{*name, *value, {}, true};
}

// The line without its line end (LF or CR LF) and the blanks before it.
QByteArray lineContent(QByteArrayView line)
{
    while (!line.isEmpty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.chop(1);
    return line.toByteArray();
}

Registry parse(const QByteArray &bytes)
{
    Registry registry;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QByteArray line = lineContent(raw);
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(u'[') && text.endsWith(u']')) {
            registry.push_back(Key{text.mid(1, text.size() - 2), line, {}});
            continue;
        }
        if (line.isEmpty())
            continue;  // blank lines part the keys when written
        if (registry.empty())
            registry.push_back(Key{});  // the lines before the first key
        std::optional<NamedValue> value = parseValueLine(text);
        if (!value || registry.back().path.isEmpty())
            value = NamedValue{QString(), RegValue{}, {}, false};
        value->line = line;
        registry.back().values.push_back(*value);
    }
    return registry;
}

QString valueLine(const NamedValue &v)
{
    if (v.value.type == REG_DWORD)
        return quoted(v.name) + QStringLiteral("=dword:%1").arg(v.value.number, 8, 16, QChar(u'0'));
    return quoted(v.name) + u'=' + quoted(v.value.text);
}

QByteArray serialise(const Registry &registry)
{
    QByteArray bytes;
    for (const Key &key : registry) {
        if (!key.path.isEmpty() || !key.line.isEmpty())
            bytes += (key.line.isEmpty() ? (u'[' + key.path + u']').toUtf8() : key.line) + '\n';
        for (const NamedValue &v : key.values)
            bytes += (v.line.isEmpty() ? valueLine(v).toUtf8() : v.line) + '\n';
        bytes += '\n';
    }
    return bytes;
}

// The registry as the file holds it; a missing file is an empty registry. None, with the
// reason, when the file exists and cannot be read whole: a write would lose what it holds.
std::optional<Registry> load(QString *problem = nullptr)
{
    const QString path = registryFile();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Registry{};
    auto fail = [&](const QString &why) {
        if (problem)
            *problem = platform::messageText("%1 cannot be read: %2").arg(visibleText(path), why);
        return std::nullopt;
    };
    if (!info.isFile())
        return fail(platform::messageText("it is not a regular file."));
    int number = 0;
    const std::optional<FileHead> head = readFileHead(path, kRegistryFileLimit, &number);
    if (!head)
        return fail(RuntimeError(number).description() + u'.');
    if (!head->whole)
        return fail(platform::messageText("it holds more than %1 bytes.").arg(kRegistryFileLimit));
    return parse(head->bytes);
}

Key *findKey(Registry &registry, const QString &path)
{
    for (Key &key : registry)
        if (key.path.compare(path, Qt::CaseInsensitive) == 0)
            return &key;
    return nullptr;
}

NamedValue *findValue(Key &key, const QString &name)
{
    for (NamedValue &v : key.values)
        if (v.namesValue && v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

// Loads the registry, finds or makes the key and lets change alter it; writes the file
// when anything changed.
template <typename Change>
bool update(HKEY root, const QString &keyPath, QString *error, Change change)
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
    Key *key = findKey(*registry, path);
    if (!key) {
        registry->push_back(Key{path, {}, {}});
        key = &registry->back();
        changed = true;
    }
    changed = change(*key) || changed;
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

QString registryFile() { return QDir(plexoHome()).filePath(QStringLiteral("registry.txt")); }

bool regCreateKey(HKEY root, const QString &keyPath, QString *error)
{
    return update(root, keyPath, error, [](Key &) { return false; });
}

bool regKeyExists(HKEY root, const QString &keyPath)
{
    const QString path = fullKeyPath(root, keyPath);
    std::optional<Registry> registry = load();
    return !path.isEmpty() && registry && findKey(*registry, path);
}

bool regSetValue(HKEY root, const QString &keyPath, const QString &name, const RegValue &value, QString *error)
{
    if (value.type != REG_SZ && value.type != REG_DWORD) {
        if (error)
            *error = platform::messageText("A value is text or a 32-bit number.");
        return false;
    }
    return update(root, keyPath, error, [&](Key &key) {
        if (NamedValue *existing = findValue(key, name))
            *existing = NamedValue{existing->name, value, {}, true};
        else
            key.values.push_back(NamedValue{name, value, {}, true});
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
    Key *key = findKey(*registry, path);
    NamedValue *value = key ? findValue(*key, name) : nullptr;
    if (!value)
        return std::nullopt;
    return value->value;
}

}  // namespace platform

#include "platform/core/Registry.h"

#include "platform/core/FileReplace.h"
#include "platform/core/Locale.h"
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
    const char *name;
};
constexpr std::array<RootName, 4> kRoots = {{
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
    {HKEY_USERS, "HKEY_USERS"},
}};

struct NamedValue {
    QString name;
    RegValue value;
};
struct Key {
    QString path;  // root name and key path, as first written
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
    return NamedValue{*name, *value};
}

Registry parse(const QStringList &lines)
{
    Registry registry;
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);  // a file saved with CR LF line ends
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            registry.push_back(Key{line.mid(1, line.size() - 2), {}});
            continue;
        }
        if (registry.empty())
            continue;  // a value before any key, a comment or a blank line
        if (auto value = parseValueLine(line))
            registry.back().values.push_back(*value);
    }
    return registry;
}

QByteArray serialise(const Registry &registry)
{
    QString text;
    for (const Key &key : registry) {
        text += u'[' + key.path + QStringLiteral("]\n");
        for (const NamedValue &v : key.values) {
            text += quoted(v.name) + u'=';
            if (v.value.type == REG_DWORD)
                text += QStringLiteral("dword:%1").arg(v.value.number, 8, 16, QChar(u'0'));
            else
                text += quoted(v.value.text);
            text += u'\n';
        }
        text += u'\n';
    }
    return text.toUtf8();
}

// The registry as the file holds it; a missing file is an empty registry. None when the
// file exists and cannot be read.
std::optional<Registry> load()
{
    QFile file(registryFile());
    if (!file.exists())
        return Registry{};
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return parse(QString::fromUtf8(bytes).split(u'\n'));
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
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

// Loads the registry, finds or makes the key and lets change alter it; writes the file
// when anything changed.
template <typename Change>
bool update(HKEY root, const QString &keyPath, Change change)
{
    const QString path = fullKeyPath(root, keyPath);
    if (path.isEmpty())
        return false;
    std::optional<Registry> registry = load();
    if (!registry)
        return false;
    bool changed = false;
    Key *key = findKey(*registry, path);
    if (!key) {
        registry->push_back(Key{path, {}});
        key = &registry->back();
        changed = true;
    }
    changed = change(*key) || changed;
    return !changed || replaceFile(registryFile(), serialise(*registry));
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

bool regCreateKey(HKEY root, const QString &keyPath)
{
    return update(root, keyPath, [](Key &) { return false; });
}

bool regKeyExists(HKEY root, const QString &keyPath)
{
    const QString path = fullKeyPath(root, keyPath);
    std::optional<Registry> registry = load();
    return !path.isEmpty() && registry && findKey(*registry, path);
}

bool regSetValue(HKEY root, const QString &keyPath, const QString &name, const RegValue &value)
{
    if (value.type != REG_SZ && value.type != REG_DWORD)
        return false;
    return update(root, keyPath, [&](Key &key) {
        if (NamedValue *existing = findValue(key, name))
            existing->value = value;
        else
            key.values.push_back(NamedValue{name, value});
        return true;
    });
}

std::optional<RegValue> regQueryValue(HKEY root, const QString &keyPath, const QString &name)
{
    const QString path = fullKeyPath(root, keyPath);
    std::optional<Registry> registry = load();
    if (path.isEmpty() || !registry)
        return std::nullopt;
    Key *key = findKey(*registry, path);
    NamedValue *value = key ? findValue(*key, name) : nullptr;
    if (!value)
        return std::nullopt;
    return value->value;
}

}  // namespace platform

#include "common/StringTable.h"

#include "platform/core/RuntimeError.h"

#include <QFile>
#include <QStringView>
#include <map>

namespace common {

namespace {

// Undoes the escapes of the data file: \n, \t, \\ and \uXXXX. False on a malformed escape.
bool unescape(QStringView raw, QString &out)
{
    out.clear();
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c != u'\\') {
            out.append(c);
            continue;
        }
        if (++i >= raw.size())
            return false;
        switch (raw[i].unicode()) {
        case u'n': out.append(u'\n'); break;
        case u't': out.append(u'\t'); break;
        case u'\\': out.append(u'\\'); break;
        case u'u': {
            const QStringView digits = raw.mid(i + 1, 4);
            bool ok = false;
            const ushort code = digits.toUShort(&ok, 16);
            if (!ok || digits.size() != 4)
                return false;
            out.append(QChar(code));
            i += 4;
            break;
        }
        default: return false;
        }
    }
    return true;
}

// One entry line: id, tab, text in double quotes. False when the line is not one.
bool parseEntry(QStringView line, int &id, QString &text)
{
    const qsizetype tab = line.indexOf(u'\t');
    if (tab <= 0)
        return false;
    bool ok = false;
    id = line.left(tab).toInt(&ok);
    const QStringView quoted = line.mid(tab + 1);
    if (!ok || quoted.size() < 2 || !quoted.startsWith(u'"') || !quoted.endsWith(u'"'))
        return false;
    return unescape(quoted.mid(1, quoted.size() - 2), text);
}

QHash<int, QString> loadTable(const QString &path)
{
    QHash<int, QString> table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("String table %s cannot be read", qUtf8Printable(path));
        return table;
    }
    const QString all = QString::fromUtf8(file.readAll());
    int lineNo = 0;
    for (QStringView line : QStringView(all).split(u'\n')) {
        ++lineNo;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        int id = 0;
        QString text;
        if (!parseEntry(line, id, text) || table.contains(id)) {
            qWarning("String table %s, line %d: malformed or repeated entry skipped", qUtf8Printable(path), lineNo);
            continue;
        }
        table.insert(id, text);
    }
    return table;
}

}  // namespace

const StringTable &StringTable::at(const QString &path)
{
    // Node-based, so references handed out stay valid as tables are added.
    static std::map<QString, StringTable> tables;
    auto it = tables.find(path);
    if (it == tables.end())
        it = tables.emplace(path, StringTable(path)).first;
    return it->second;
}

StringTable::StringTable(const QString &path) : entries_(loadTable(path)) {}

QString StringTable::text(int id) const
{
    const auto it = entries_.constFind(id);
    if (it == entries_.constEnd())
        throw platform::RuntimeError(
            platform::ErrResourceNotFound, QStringLiteral("Resource with identifier '%1' not found").arg(id));
    return it.value();
}

TextRange::TextRange(int lowest, int first, int last)
    : lowest_(lowest), first_(first), last_(last), texts_(static_cast<size_t>(last - lowest + 1))
{
}

void TextRange::load(const StringTable &table, int32_t base)
{
    for (int n = first_; n <= last_; ++n)
        texts_[static_cast<size_t>(n - lowest_)] = table.text(base + n);
}

void TextRange::clear()
{
    for (QString &t : texts_)
        t.clear();
}

const QString &TextRange::operator[](int n) const
{
    if (n < lowest_ || n > last_)
        throw platform::RuntimeError(platform::ErrSubscript);
    return texts_[static_cast<size_t>(n - lowest_)];
}

}  // namespace common

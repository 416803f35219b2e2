#include "editor/EditorStrings.h"

#include "platform/core/RuntimeError.h"

#include <QFile>
#include <QHash>
#include <QStringView>
#include <QtGlobal>

// The table lives in the editor's resources; the editor is a static library, so its
// resources are registered by hand before the first read. Q_INIT_RESOURCE must be used
// at global scope.
static void registerEditorResources()
{
    Q_INIT_RESOURCE(editor);
}

namespace editor::EditorStrings {

namespace {

const char *const TablePath = ":/strings/editor_strings.txt";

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

QHash<int, QString> loadTable()
{
    registerEditorResources();
    QHash<int, QString> table;
    QFile file(QString::fromLatin1(TablePath));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Editor string table %s cannot be read", TablePath);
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
            qWarning("Editor string table, line %d: malformed or repeated entry skipped", lineNo);
            continue;
        }
        table.insert(id, text);
    }
    return table;
}

const QHash<int, QString> &table()
{
    static const QHash<int, QString> loaded = loadTable();
    return loaded;
}

}  // namespace

QString text(int id)
{
    const auto it = table().constFind(id);
    if (it == table().constEnd())
        throw platform::RuntimeError(
            platform::ErrResourceNotFound, QStringLiteral("Resource with identifier '%1' not found").arg(id));
    return it.value();
}

bool contains(int id) { return table().contains(id); }

}  // namespace editor::EditorStrings

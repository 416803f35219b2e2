/*
 * Reads a table file's text once per path and parses it one language block at a time, only when an
 * id in that block is first asked for. StringTable::at keeps every table in a static map for the
 * whole run, and text() goes through block() to the block's hash of entries. Each new block scans
 * the whole source again and keeps only the lines whose id falls in that block. TextRange copies
 * the ids base+n of one block into its own vector, so the program reads its texts by n.
 */
#include "common/StringTable.h"

#include "platform/core/MessageText.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"

#include <QStringView>

#include <map>

namespace common {

namespace {

// Undoes the escapes of the data file: \n, \t, \\ and \uXXXX. False on a malformed escape.
bool unescape(QStringView raw, QString &out)
{
    // Text without a backslash has no escapes and is copied unchanged.
    if (!raw.contains(u'\\')) {
        out = raw.toString();
        return true;
    }
    out.clear();
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c != u'\\') {
            out.append(c);
            continue;
        }
        // A backslash at the very end of the text has nothing to escape and is malformed.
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

// The text of an entry line (after its id and tab), in double quotes. False when the
// line has none.
bool entryText(QStringView line, QString &text)
{
    // Without a tab, indexOf gives -1 and mid(0) takes the whole line; the quote checks then
    // decide.
    const QStringView quoted = line.mid(line.indexOf(u'\t') + 1);
    if (quoted.size() < 2 || !quoted.startsWith(u'"') || !quoted.endsWith(u'"'))
        return false;
    return unescape(quoted.mid(1, quoted.size() - 2), text);
}

// The block of an id: ids base..base+1999 of a language (negative ids below block 0).
int blockOf(int id)
{
    // Rounds toward minus infinity, so negative ids get blocks of their own: 4123 gives 2, -1 and
    // -2000 give -1, and -2001 gives -2.
    return id >= 0 ? id / StringTable::BlockSize : -1 - (-1 - id) / StringTable::BlockSize;
}

// The id of an entry line (digits, then a tab), without reading its text. False when the
// line has none.
bool leadingId(QStringView line, int &id)
{
    const qsizetype tab = line.indexOf(u'\t');
    bool ok = false;
    // The id needs at least one character before the tab; a line that starts with a tab counts as
    // unnumbered.
    if (tab > 0)
        id = line.left(tab).toInt(&ok);
    return ok;
}

QString readText(const QString &path)
{
    constexpr qsizetype MaxTableBytes = qsizetype(16) << 20;
    platform::FileReadError error;
    const std::optional<platform::FileHead> file = platform::readFileHead(path, MaxTableBytes, error);
    // A file read only in part counts as a failure too, and the table stays empty, so every text()
    // on it throws.
    if (!file || !file->whole) {
        if (file)
            error.reason = platform::messageText("It is larger than a string table can be.");
        qWarning("%s", qUtf8Printable(platform::readFailureText(path, error)));
        return {};
    }
    return QString::fromUtf8(file->bytes);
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

StringTable::StringTable(const QString &path) : path_(path), source_(readText(path)) { }

const StringTable::Entries &StringTable::block(int id) const
{
    const int wanted = blockOf(id);
    if (const auto found = blocks_.find(wanted); found != blocks_.end())
        return found->second;
    // Lines without an id belong to no block, so only the first scan warns about them; later block
    // scans would otherwise repeat the same warnings.
    const bool firstRead = blocks_.empty();  // lines without an id are reported once
    // Creating the map entry before the scan also caches a block that has no lines, so it is never
    // scanned again.
    Entries &entries = blocks_[wanted];
    int lineNo = 0;
    for (QStringView line : QStringView(source_).split(u'\n')) {
        ++lineNo;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        int lineId = 0;
        const bool numbered = leadingId(line, lineId);
        if (numbered && blockOf(lineId) != wanted)
            continue;
        QString text;
        // A repeated id keeps the first text found and warns about each later one.
        if (!numbered || !entryText(line, text) || entries.contains(lineId)) {
            if (numbered || firstRead)
                qWarning("String table %s, line %d: malformed or repeated entry skipped", qUtf8Printable(path_),
                         lineNo);
            continue;
        }
        entries.insert(lineId, text);
    }
    return entries;
}

QString StringTable::text(int id) const
{
    const Entries &entries = block(id);
    const auto it = entries.constFind(id);
    if (it == entries.constEnd())
        throw platform::RuntimeError(platform::ErrResourceNotFound,
                                     QStringLiteral("Resource with identifier '%1' not found").arg(id));
    return it.value();
}

TextRange::TextRange(int lowest, int first, int last)
    : lowest_(lowest), first_(first), last_(last), texts_(static_cast<size_t>(last - lowest + 1))
{
}

void TextRange::load(const StringTable &table, int32_t base)
{
    load(table, base, first_, last_);
}

void TextRange::load(const StringTable &table, int32_t base, int from, int to)
{
    // The range is checked before any entry is written, so a refused call changes nothing; from >
    // to loads nothing.
    if (from < first_ || to > last_)
        throw platform::RuntimeError(platform::ErrSubscript);
    for (int n = from; n <= to; ++n)
        texts_[static_cast<size_t>(n - lowest_)] = table.text(base + n);
}

void TextRange::clear()
{
    // Entries are emptied, but the vector keeps its size, so indexing stays valid.
    for (QString &t : texts_)
        t.clear();
}

const QString &TextRange::operator[](int n) const
{
    // The check starts at lowest, not first, so the indexes below first give empty text.
    if (n < lowest_ || n > last_)
        throw platform::RuntimeError(platform::ErrSubscript);
    return texts_[static_cast<size_t>(n - lowest_)];
}

}  // namespace common

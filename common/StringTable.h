#pragma once
// A program's string table, and the message tables that programs fill from one of its
// language blocks.
//
// The table is a text file (normally a resource) of entry lines "id<TAB>"text"" with the
// escapes \n, \t, \\ and \uXXXX; empty lines and lines starting with "#" are skipped. Its
// language blocks share one numbering: id = base + n with base 0 (Japanese), 2000
// (Simplified Chinese) or 4000 (English). Each block is read at the first look into it: a
// program reads only the block of its language.
#include <QHash>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace common {

class StringTable {
public:
    // The table in the file at path, read once and kept for the run. A file that cannot
    // be read gives an empty table; malformed or repeated lines are skipped with a warning.
    static const StringTable &at(const QString &path);

    explicit StringTable(const QString &path);

    // Text of an id; an id the table does not hold raises platform::RuntimeError 326.
    QString text(int id) const;
    bool contains(int id) const { return block(id).contains(id); }

    static constexpr int BlockSize = 2000;  // ids of one language block

private:
    using Entries = QHash<int, QString>;
    // The entries of the block that holds id, read from the file's text at the first call.
    const Entries &block(int id) const;

    QString path_;
    QString source_;  // the file's text
    mutable std::map<int, Entries> blocks_;
};

// A program's copy of its texts: entries first..last, filled from one language block;
// indexes lowest..first-1 exist and stay empty (message 0 of a message table).
class TextRange {
public:
    TextRange(int lowest, int first, int last);

    // Entry n := text base + n for n = first..last, in ascending order.
    void load(const StringTable &table, int32_t base);
    // The same for the entries from..to only (within first..last).
    void load(const StringTable &table, int32_t base, int from, int to);
    void clear();

    // Entry n; an index outside lowest..last raises platform::RuntimeError 9.
    const QString &operator[](int n) const;

    int first() const { return first_; }
    int last() const { return last_; }

private:
    int lowest_ = 0, first_ = 0, last_ = 0;
    std::vector<QString> texts_;
};

}  // namespace common

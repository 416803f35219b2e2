#pragma once
// The editor's string table: three language blocks under one numbering, built into the program.
#include "common/StringTable.h"

#include <QString>

namespace editor::EditorStrings {

// The table itself; text(id) raises platform::RuntimeError 326 for an id it does not hold.
const common::StringTable &table();

// Text of an id: base + n with base 0 (Japanese), 2000 (Simplified Chinese) or 4000
// (English) and n = 1..438.
inline QString text(int id)
{
    return table().text(id);
}
inline bool contains(int id)
{
    return table().contains(id);
}

}  // namespace editor::EditorStrings

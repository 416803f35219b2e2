#pragma once
// The editor's string table: three language blocks under one numbering, built into the program.
#include <QString>

namespace editor::EditorStrings {

// Text of an id: base + n with base 0 (Japanese), 2000 (Simplified Chinese) or 4000
// (English) and n = 1..438. An id the table does not hold raises platform::RuntimeError.
QString text(int id);
bool contains(int id);

}  // namespace editor::EditorStrings

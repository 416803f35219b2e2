#pragma once
// The command tool's string table: three language blocks under one numbering, built into
// the program (entries base + 1 to base + 374, base 0, 2000 or 4000).
#include "common/StringTable.h"

namespace cmdtool::CmdToolStrings {

const common::StringTable &table();

}  // namespace cmdtool::CmdToolStrings

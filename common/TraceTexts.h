#pragma once
// The trace window's texts that every program shows alike, kept once for all of them in the
// shared trace table: the title and the unit of a current trace.
#include "common/StringTable.h"

#include <cstdint>

namespace common::trace {

// The shared trace table (a resource of this library).
const StringTable &sharedTexts();

// Puts the shared texts of the language block at base (0, 2000 or 4000) into a program's
// trace texts, over what its own table holds there.
void loadSharedTexts(TextRange &messages, int32_t base);

}  // namespace common::trace

#pragma once
// The extra device word kept beside an axis's parameters (the last line of an EEP file):
// where it lives on the actuator, the direct commands that write it, and the two lead
// bytes it holds.
#include "common/ActuatorData.h"
#include "common/MemoryMap.h"

#include <QStringList>

#include <cstdint>

namespace common::ExtParamWord {

// Actuator types 1 to 88 keep the word at 0xFFD48, every other type at 0xFFD46.
constexpr int32_t AddressNarrow = kMemExtWord;
constexpr int32_t AddressWide = kMemLeadWord;
bool isNarrowType(int32_t type);
int32_t addressOf(int32_t type);

// The direct commands that send the word: "MOD1W" with bits 31..24 for types 1 to 88;
// "MOD1W" with bits 15..8 and "MOD2W" with bits 23..16 for the others. Each byte is two
// upper-case hexadecimal digits followed by "0000".
QStringList commandsFor(int32_t type, ExtParam word);

// Sends the word to the axis straight through the bus library: its commands with
// cmd_unform, then "V5" with memcmd_form3, stopping at the first failed call.
enum class SendResult { Sent, CommandFailed, StoreFailed };
SendResult send(int32_t axis, int32_t type, ExtParam word);

// The lead multiplier and divisor bytes.
struct LeadBytes {
    int multiplier = 0;
    int divisor = 0;
};
// Types 1..88 keep the multiplier in bits 31..24 and have no divisor; every other type keeps
// the multiplier in bits 15..8 and the divisor in bits 23..16.
LeadBytes leadBytesOf(int32_t type, ExtParam word);
// The word at 0xFFD46 read as the wide layout whatever the type: multiplier bits 15..8,
// divisor bits 23..16.
LeadBytes wideLeadBytes(ExtParam word);

}  // namespace common::ExtParamWord

#pragma once
// What an actuator keeps through power cycles: the parameter block, 16 points and the
// three device words. Persisted per actuator in PLEXO_HOME (StateFile.h).
#include "Words.h"

#include <array>
#include <cstdint>

namespace qlnk {

using std::size_t;
using Words = std::array<int32_t, kWords>;

struct StoredData {
    Words params {};
    std::array<Words, kPoints> points {};
    int32_t leadWord = 0;    // 0xFFD46: lead multiplier bits 15..8, divisor bits 23..16
    int32_t extWord = 0;     // 0xFFD48: the extra word of types 1..88 (bits 31..24)
    int32_t orgRetWord = 0;  // 0xFFD4B: turnover selection in bits 31..30
    bool operator==(const StoredData &) const = default;
};

enum class TypeKind { Pulse, Linear, Rotary, Pusher };
TypeKind typeKind(int type);

// A plausible data set for a new actuator of this type.
StoredData defaultStoredData(int type);

}  // namespace qlnk

#pragma once
// What an actuator type code says about an axis: its family, the pitch that its lead and the
// two lead bytes give, and the pusher end margin. The editor and the command tool read the
// axis the same way; each hands in the lead bytes it holds for the axis.
#include "common/ExtParamWord.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace common::ParamInterpretation {

enum class Family { AnyType, Rotary, Linear, Pusher };

// Code 0 is Any Type; 1, 2, 88 and 89 are rotary; below 133 the codes with low hexadecimal
// digit 0..9 are linear, A..F pusher; from 133 up every code is a pusher code. Codes
// outside 0..255 have no family (they have no table entries).
std::optional<Family> familyOf(int32_t type);

// The pitch of a rotary, linear or pusher type as the pitch box shows it: the formula of
// the type's group written as general number text with the separator in force, or for the
// pusher family the lead itself (read as the table's constant). Nothing for type 0, a code
// without a family, or lead bytes that leave no pitch (a zero byte a formula divides by, or
// a pitch of 0).
std::optional<QString> pitchTextOf(int32_t type, ExtParamWord::LeadBytes bytes);

// End margin in pulses of a pusher type: 15 for low digit B, 7 for C, E and F, else 0.
int16_t pusherMarginOf(int32_t type);

}  // namespace common::ParamInterpretation

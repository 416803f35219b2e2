#pragma once
// What the type code and the extra device word say about an axis: its family, the two lead
// bytes, the pitch and the pusher end margin.
#include <QString>
#include <cstdint>
#include <optional>

namespace editor::ParamInterpretation {

enum class Family { AnyType, Rotary, Linear, Pusher };

// Code 0 is Any Type; 1, 2, 88 and 89 are rotary; below 133 the codes with low hexadecimal
// digit 0..9 are linear, A..F pusher; from 133 up every code is a pusher code. Codes
// outside 0..255 have no family (they have no table entries).
std::optional<Family> familyOf(int32_t type);

// The pitch of a rotary, linear or pusher type as the pitch box shows it: the formula of
// the type's group written as general number text, or for the pusher family the lead
// itself (read as the table's constant, written with the separator in force). Nothing when the lead bytes leave no pitch (a zero divisor byte, or a pitch of 0).
std::optional<QString> pitchTextOf(int32_t type, int32_t extParam);

// End margin in pulses of a pusher type: 15 for low digit B, 7 for C, E and F, else 0.
int16_t pusherMarginOf(int32_t type);

}  // namespace editor::ParamInterpretation

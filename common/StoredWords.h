#pragma once
// The bits of a stored word and the range a value must fit to be stored, as the point and
// parameter models of the editor and the command tool read and write them.
#include "platform/core/RuntimeError.h"

#include <cstdint>

namespace common {

// True when any bit of the mask is set in the word.
constexpr bool anyBit(int32_t word, int32_t mask)
{
    return (word & mask) != 0;
}

// The word with the mask's bits set or cleared.
constexpr int32_t withBits(int32_t word, int32_t mask, bool on)
{
    return on ? (word | mask) : (word & ~mask);
}

// The word's own bits while its control shows what it showed when the word was read (the
// user left it as it was), else the control's: a save keeps bits no control shows.
constexpr int32_t editedBits(int32_t word, int32_t mask, bool shown, bool asRead)
{
    return shown == asRead ? word : withBits(word, mask, shown);
}

// The value when it lies in lo..hi; a value that does not fit its word is refused with
// RuntimeError 6 (overflow).
inline int32_t fitting(int64_t value, int64_t lo, int64_t hi)
{
    if (value < lo || value > hi)
        throw platform::RuntimeError(platform::ErrOverflow);
    return static_cast<int32_t>(value);
}

}  // namespace common

// The family, pitch and end margin of an actuator type code.
#include "common/ParamInterpretation.h"

#include "common/Tables.h"
#include "platform/core/Numeric.h"

#include <cmath>

namespace common::ParamInterpretation {

namespace {

using common::ExtParamWord::LeadBytes;

bool inRange(int32_t v, int32_t lo, int32_t hi)
{
    return v >= lo && v <= hi;
}

// The lead of a type, read as the constant it is ("." whatever the separator in force).
double leadOf(int32_t type)
{
    return platform::cDblInvariant(Tables::GetLead(static_cast<int16_t>(type)));
}

std::optional<double> rotaryPitch(int32_t type, LeadBytes b)
{
    // Every rotary formula divides by the multiplier, and type 89 also divides by the divisor, so
    // a zero there gives no pitch.
    if (b.multiplier == 0 || (type == 89 && b.divisor == 0))
        return std::nullopt;
    // Type 2 gives hundredths made whole by vbInt: multiplier 7 gives 360 / 7 * 100 = 5142.857...,
    // so 5142.
    if (type == 2)
        return platform::vbInt(360.0 / b.multiplier * 100);
    if (type == 89)
        return 360.0 / b.multiplier / b.divisor * 100;
    return 360.0 / b.multiplier;
}

std::optional<double> linearPitch(int32_t type, LeadBytes b)
{
    const double lead = leadOf(type);
    if (inRange(type, 3, 6))
        return (lead * b.multiplier + 256 * (type - 3)) / 10;
    const bool dividedGroup = inRange(type, 96, 105) || inRange(type, 112, 121) || inRange(type, 128, 132);
    if (dividedGroup && b.divisor == 0)
        return std::nullopt;
    if (inRange(type, 96, 99))
        return (lead * b.multiplier + 256 * (type - 96)) / b.divisor;
    // This is the same formula as for 96..99, with its 256 steps counted from 100.
    if (inRange(type, 100, 103))
        return (lead * b.multiplier + 256 * (type - 100)) / b.divisor;
    // The rest of the divided group (104, 105, 112..121, 128..132) gives lead x multiplier /
    // divisor x 10.
    if (dividedGroup)
        return lead * b.multiplier / b.divisor * 10;
    return lead * b.multiplier;
}

}  // namespace

std::optional<Family> familyOf(int32_t type)
{
    if (!Tables::HasEntry(type))
        return std::nullopt;
    if (type == 0)
        return Family::AnyType;
    if (type == 1 || type == 2 || type == 88 || type == 89)
        return Family::Rotary;
    // 0x25 (37) has low digit 5 and is linear; 0x2B (43) has low digit B and is a pusher code.
    if (type < 133 && type % 16 <= 9)
        return Family::Linear;
    return Family::Pusher;
}

std::optional<QString> pitchTextOf(int32_t type, LeadBytes bytes)
{
    const std::optional<Family> family = familyOf(type);
    if (!family || *family == Family::AnyType)
        return std::nullopt;
    if (*family == Family::Pusher)
        return platform::cStr(leadOf(type));  // in the notation the pitch box is read in
    const std::optional<double> pitch = *family == Family::Rotary ? rotaryPitch(type, bytes) : linearPitch(type, bytes);
    // A formula can give 0, for example lead x multiplier with a zero multiplier; such a pitch is
    // dropped like a non-finite one.
    if (!pitch || *pitch == 0 || !std::isfinite(*pitch))
        return std::nullopt;
    return platform::cStr(*pitch);
}

int16_t pusherMarginOf(int32_t type)
{
    // Only the low hexadecimal digit counts: 0x1B (27) gives 15, and 0x2C (44) gives 7.
    switch (type % 16) {
    case 0xB: return 15;
    case 0xC:
    case 0xE:
    case 0xF: return 7;
    default: return 0;
    }
}

}  // namespace common::ParamInterpretation

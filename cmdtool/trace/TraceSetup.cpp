/*
 * Pure rules behind the trace set-up panel: a model text picks the current address, a recorded
 * address picks the kind option, and list indices map to dividers and back. None of the functions
 * keeps any state; they read only the constant lists.
 */
#include "cmdtool/trace/TraceSetup.h"

#include <algorithm>

namespace cmdtool::traceset {

namespace {

template <size_t N> int indexIn(const std::array<int32_t, N> &list, double value)
{
    // Exact equality after widening to double, so a fractional value never matches.
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : int(it - list.begin());
}

}  // namespace

CurrentQuantity currentQuantityOf(const QString &modelText)
{
    // Only the first three characters decide; any other model falls back to the first current
    // address.
    const QString model = modelText.left(3);
    if (model == u"303" || model == u"305")
        return {common::kMemCurrent2, QStringLiteral("000FFDFA")};
    if (model == u"306")
        return {common::kMemCurrent3, QStringLiteral("000FFDFE")};
    return {common::kMemCurrent1, QStringLiteral("000FFDF6")};
}

Kind kindOf(const QString &addressText, const QString &currentAddressText)
{
    // Position is tested first, so it wins should the current address text equal it.
    if (addressText == u"00007400")
        return Kind::Position;
    if (addressText == currentAddressText)
        return Kind::Current;
    return Kind::Velocity;
}

// Velocity and current take one sample every (n + 1) x 0.5 ms over 600 samples, position
// over 300: for one trace time the position divider is twice as fine.
std::optional<int32_t> dividerFor(Kind kind, int k)
{
    if (k < 0 || k >= int(TraceTimes.size()))
        return std::nullopt;
    // For 300 ms n is 0 (position 1); for 38400 ms n is 127 (position 255).
    const int32_t n = TraceTimes[size_t(k)] / 300 - 1;
    return kind == Kind::Position ? 2 * n + 1 : n;
}

int indexOfTime(double periodMs)
{
    // A period of 25 ms gives 300, index 0; 12.5 ms gives 150, found nowhere, so -1.
    return indexIn(TraceTimes, 12 * periodMs);
}
int indexOfVelocityScale(int32_t scale)
{
    return indexIn(VelocityScales, scale);
}
int indexOfPositionScale(int32_t scale)
{
    return indexIn(PositionScales, scale);
}

// Only the recorded address and the mode differ by kind: 4 for position, 2 for the others.
std::array<SvmemWrite, 3> setWrites(Kind kind, int32_t divider, int32_t currentAddress)
{
    switch (kind) {
    case Kind::Position:
        return {{{TraceAddressWord, PositionAddress}, {TraceDividerWord, divider}, {TraceModeWord, 4}}};
    case Kind::Current: return {{{TraceAddressWord, currentAddress}, {TraceDividerWord, divider}, {TraceModeWord, 2}}};
    case Kind::Velocity: break;
    }
    return {{{TraceAddressWord, VelocityAddress}, {TraceDividerWord, divider}, {TraceModeWord, 2}}};
}

}  // namespace cmdtool::traceset

#pragma once
// The rules of the command tool's trace set-up: the actuator words of its trace recorder,
// the entries of the set-up panel's lists, the divider for a trace time, the current
// address of a model and the three words that Set writes.
#include "common/MemoryMap.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace cmdtool::traceset {

// Words of the actuator's trace recorder.
constexpr int32_t TraceAddressWord = common::kMemTraceAddress;  // what is recorded
constexpr int32_t TraceDividerWord = common::kMemTraceDivider;  // one sample every (n + 1) x 0.5 ms
constexpr int32_t TraceModeWord = common::kMemTraceMode;
constexpr int32_t FirstSnapshotWord = common::kMemLivePoint + 4;  // 0x7C04..0x7C08: table rows 1 to 5
constexpr int SnapshotCount = 5;
constexpr int32_t TraceBufferWord = common::kMemTraceBuffer;  // sample i at TraceBufferWord + i
constexpr int32_t ModelCodeWord = common::kMemModelCode;
constexpr int32_t PositionAddress = common::kMemPosition;
constexpr int32_t VelocityAddress = common::kMemVelocity;

// What the actuator records: the index of the kind option.
enum class Kind { Velocity = 0, Position = 1, Current = 2 };

// The lists' entries, index 0 first.
constexpr std::array<int32_t, 4> VelocityScales {500, 1000, 2500, 5000};  // r/min
constexpr std::array<int32_t, 10> PositionScales {100, 500, 1000, 5000, 10000, 50000, 100000, 500000, 1000000, 5000000};
constexpr std::array<int32_t, 8> TraceTimes {300, 600, 1200, 2400, 6000, 12000, 24000, 38400};  // ms

// The motor-current quantity of a model, by the first three digits of its model text.
struct CurrentQuantity {
    int32_t address = 0;
    QString text;  // 8 hexadecimal digits
};
CurrentQuantity currentQuantityOf(const QString &modelText);

// The kind a trace address names: position, the model's current, anything else velocity.
Kind kindOf(const QString &addressText, const QString &currentAddressText);

// The divider that records the trace time of list index k for the kind; nothing for an
// index outside the list.
std::optional<int32_t> dividerFor(Kind kind, int k);

// The list index of a value, or -1 when the list has no such entry.
int indexOfTime(double periodMs);  // the entry of 12 divisions of the period
int indexOfVelocityScale(int32_t scale);
int indexOfPositionScale(int32_t scale);

// The three writes of Set, in their order: trace address, divider, mode.
struct SvmemWrite {
    int32_t address = 0;
    int32_t value = 0;
    bool operator==(const SvmemWrite &) const = default;
};
std::array<SvmemWrite, 3> setWrites(Kind kind, int32_t divider, int32_t currentAddress);

}  // namespace cmdtool::traceset

#pragma once
// The data set of one actuator: parameter block, points and the extra device word.
#include <array>
#include <cstdint>

namespace common {

constexpr int kWordsPerBlock = 32;
constexpr int kPointCount = 16;
constexpr int kActuatorTypeWord = 0x17;  // parameter word 23: the actuator type code

// 32 item numbers (0..31 in order) followed by 32 values: the record the bus library's
// parameter and point transfers take and the EEP file stores.
struct DataBlock {
    std::array<int32_t, kWordsPerBlock> item {};
    std::array<int32_t, kWordsPerBlock> value {};
    bool operator==(const DataBlock &) const = default;
};
static_assert(sizeof(DataBlock) == 64 * sizeof(int32_t), "a block is 64 32-bit words");

struct ParamBlock : DataBlock {
    bool operator==(const ParamBlock &) const = default;
};
struct PointBlock : DataBlock {
    bool operator==(const PointBlock &) const = default;
};
using PointTable = std::array<PointBlock, kPointCount>;
using ExtParam = int32_t;

// The whole data set, so that a read can fill a fresh copy and hand it over only when
// it succeeded.
struct ActuatorDataSet {
    ParamBlock params;
    PointTable points;
    ExtParam extParam = 0;
    bool operator==(const ActuatorDataSet &) const = default;
};

// ActuatorType: parameter word 23, the actuator type code (0..255 in valid data).
inline int32_t actuatorType(const ParamBlock &params)
{
    return params.value[kActuatorTypeWord];
}

// Notation of the editor's grids (the list index of the notation combo).
enum DisplayMode : int16_t { DisplayHex = 0, DisplayDecimal = 1, DisplayUser = 2 };

// How a word is written to a grid cell and read back.
enum ValueType : int {
    PlainWord = 0,
    PositionWord = 1,
    VelocityWord = 2,
    AccelWord = 3,
    ByteWord = 4,
    ShortWord = 5,
    LongWord = 6,
    TimeWord = 7,
    PushSpeedWord = 8,
};

}  // namespace common

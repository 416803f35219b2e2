#pragma once
// The actuator's memory words that the programs read and write (read_svmem, write_svmem).
#include <cstdint>

namespace common {

constexpr int32_t kMemModelCode = 0x6800;     // the model code
constexpr int32_t kMemTraceAddress = 0x6C02;  // trace recorder: the word recorded
constexpr int32_t kMemTraceDivider = 0x6C03;  // trace recorder: one sample every (n + 1) x 0.5 ms
constexpr int32_t kMemTraceState = 0x6C04;    // trace recorder: 1 armed or recording, else -1
constexpr int32_t kMemTraceMode = 0x6C05;     // trace recorder: 1200 / mode samples
constexpr int32_t kMemAlarmAddress = 0x7009;
constexpr int32_t kMemPosition = 0x7400;  // actual position
constexpr int32_t kMemVelocity = 0x7401;  // actual velocity
constexpr int32_t kMemHomingCode = 0x7806;
constexpr int32_t kMemLivePoint = 0x7C00;    // 0x7C00..0x7C1F: the point record of the motion in force
constexpr int32_t kMemLeadWord = 0xFFD46;    // lead multiplier and divisor; the extra word of most types
constexpr int32_t kMemExtWord = 0xFFD48;     // the extra word of types 1 to 88
constexpr int32_t kMemOrgRetWord = 0xFFD4B;  // turnover selection
constexpr int32_t kMemCurrent1 = 0xFFDF6;    // motor current, by model
constexpr int32_t kMemCurrent2 = 0xFFDFA;
constexpr int32_t kMemCurrent3 = 0xFFDFE;
constexpr int32_t kMemTraceBuffer = 0x10000000;  // trace sample i at kMemTraceBuffer + i

}  // namespace common

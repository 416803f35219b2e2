#pragma once
// Word numbers, memory addresses and units of a virtual actuator.
#include <cstdint>

namespace qlnk {

constexpr int kWords = 32;
constexpr int kPoints = 16;

// Parameter words.
enum Param : int {
    P_CNTM = 0x00,
    P_CNTL = 0x01,
    P_LIMM = 0x02,
    P_LIML = 0x03,
    P_ZONM = 0x04,
    P_ZONL = 0x05,
    P_ORG = 0x06,
    P_FPIO = 0x08,
    P_OVCM = 0x0A,
    P_OACC = 0x0B,
    P_INP = 0x0D,
    P_VCMD = 0x0E,
    P_ACMD = 0x0F,
    P_SPOW = 0x10,
    P_DPOW = 0x11,
    P_PLG0 = 0x12,
    P_MXAC = 0x13,
    P_MPIO = 0x16,
    P_TYPE = 0x17,
    P_ODPW = 0x19,
    P_ZRCT = 0x1B,
    P_PVCM = 0x1C,
};

// Point words.
enum PointWord : int {
    W_PCMD = 0,
    W_FLGP = 1,
    W_INP = 3,
    W_VCMD = 4,
    W_ACMD = 5,
    W_SPOW = 6,
    W_DPOW = 7,
    W_PLG0 = 8,
    W_MXAC = 9,
    W_SMOD = 10,
};

// Point option bits (MXAC) and item flags (FLGP).
enum : int32_t {
    MX_MAXACC = 0x01,
    MX_PUSH = 0x02,
    MX_PUSH_REVERSE = 0x04,
    MX_RELATIVE = 0x08,
    MX_ENDLESS_CCW = 0x10,
    MX_ENDLESS_CW = 0x20,
    MX_FORCED_HOMING = 0x80,
    FL_SPEED = 0x40,
};

// Memory addresses.
enum : uint32_t {
    A_LIVE_PARAMS = 0x0000,   // 0x0000..0x001F: the parameter words in use
    A_POINT_TARGET = 0x0400,  // stored target of the point last addressed
    A_MODEL = 0x6800,
    A_TRACE_ADDRESS = 0x6C02,
    A_TRACE_DIVIDER = 0x6C03,
    A_TRACE_STATE = 0x6C04,
    A_TRACE_MODE = 0x6C05,
    A_ALARM_ADDRESS = 0x7009,
    A_POSITION = 0x7400,
    A_VELOCITY = 0x7401,
    A_HOMING_CODE = 0x7806,
    A_LIVE_POINT = 0x7C00,  // 0x7C00..0x7C1F: the point record of the motion in force
    A_LEAD_WORD = 0xFFD46,
    A_EXT_WORD = 0xFFD48,
    A_ORGRET_WORD = 0xFFD4B,
    A_CURRENT_1 = 0xFFDF6,
    A_CURRENT_2 = 0xFFDFA,
    A_CURRENT_3 = 0xFFDFE,
    A_TRACE_BUFFER = 0x10000000,
};

constexpr int kTraceCapacity = 1200;  // sample words 0x10000000 .. 0x100004AF
constexpr int kFullCurrent = 4000;    // motor current of 100 %

// Motor units: velocity in 0.2 r/min, acceleration in 0.1 r/min/ms; positions in pulses.
inline double velocityToPulsesPerMs(double v, int ppr)
{
    return v * 0.2 * ppr / 60000.0;
}
inline double accelToPulsesPerMs2(double a, int ppr)
{
    return a * 0.1 * ppr / 60000.0;
}
inline double pulsesPerMsToVelocity(double v, int ppr)
{
    return v * 60000.0 / (0.2 * ppr);
}

}  // namespace qlnk

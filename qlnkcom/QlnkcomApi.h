#pragma once
// The exported C interface of libqlnkcom.so: the bus functions the programs call by name
// (listed in QlnkcomCalls.def), and the test interface (sim_*) that only the tests use.
// Every argument and result is 32 bits wide unless it is a buffer; 1 means success.
#include <stdint.h>

#if defined(__GNUC__)
#define QLNK_API __attribute__((visibility("default")))
#else
#define QLNK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// ---- Bus functions, one line each in QlnkcomCalls.def --------------------------------
#define QLNK_CALL(result, name, params) QLNK_API result name params;
#include "QlnkcomCalls.def"
#undef QLNK_CALL

// ---- Test interface ------------------------------------------------------------------
// What sim_axis_state reports of one actuator. Flags are -1 (set) or 0.
typedef struct SimAxisState {
    int32_t answers;  // the axis answers on the open port
    int32_t power, servo, run, homed, pfin, moving, staged, rejected;
    int32_t alarmCode, alarmAddress;
    int32_t position, command, velocity, current;
    int32_t traceState;
    int32_t params[32];      // stored parameter block
    int32_t liveParams[32];  // parameter words in use
    int32_t points[16][32];  // stored points
    int32_t ffd46, ffd48, ffd4b;
} SimAxisState;

// Back to the state of a freshly loaded library: bus closed, faults and log cleared,
// real clock, default bus file, no actuator in memory. Files are left alone.
QLNK_API void sim_reset(void);
// Use this bus file instead of the one in PLEXO_HOME (NULL or "" = back to the default).
QLNK_API void sim_set_bus_file(const char *path);
// Hand-set clock in milliseconds (no wire delay while it is set); a negative value goes
// back to the real clock.
QLNK_API void sim_set_clock(int32_t ms);
// Call number n (1 = the next one) of the named function fails; 0 cancels.
QLNK_API void sim_fail_call(const char *function, int32_t n);
// Every call addressed to the axis fails (on != 0) while the axis still answers the scan.
QLNK_API void sim_fail_axis(int32_t axis, int32_t on);
// The axis stops answering (dropped != 0), or answers again.
QLNK_API void sim_drop_axis(int32_t axis, int32_t dropped);
// Opening: 0 normal, 1 opening fails (state 2), 2 opening never succeeds (state 1).
QLNK_API void sim_set_open_mode(int32_t mode);
// Main power of an axis of the open port (on by default).
QLNK_API int32_t sim_set_power(int32_t axis, int32_t on);
// Raise an alarm with its code (1..255) and address on an axis of the open port.
QLNK_API int32_t sim_set_alarm(int32_t axis, int32_t code, int32_t address);
// The call log, one line per call ("read_point(1,5) = 1"), NUL-terminated; returns the
// length of the whole log, which may exceed size - 1.
QLNK_API int32_t sim_call_log(char *buffer, int32_t size);
QLNK_API void sim_clear_call_log(void);
// The modelled wire time of the frames of the calls in the log, in microseconds: what the
// calls take on the line alone, without the library's or the program's own work.
QLNK_API int32_t sim_wire_time_us(void);
// Problems the library reported (unreadable state files, bus file lines), one per line.
QLNK_API int32_t sim_messages(char *buffer, int32_t size);
// One actuator's state; works also for a port that is not open (stored data from its
// file). Returns 1, or 0 when the bus file names no such axis.
QLNK_API int32_t sim_axis_state(const char *port, int32_t axis, SimAxisState *state);

#ifdef __cplusplus
}
#endif

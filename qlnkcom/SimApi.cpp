// The exported test interface (sim_*): faults, clock, state and log for the tests.
#include "Library.h"
#include "QlnkcomApi.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace qlnk;

namespace {

Library &lib()
{
    return Library::instance();
}

// Copies at most size - 1 bytes and always terminates when a buffer is given, but returns the
// whole length capped at INT32_MAX, so a result of size or more shows truncation. A 10-character
// log with size 4 gives 3 characters, the NUL and 10. A null buffer or a size of 0 copies nothing
// and only measures.
int32_t copyText(const std::string &text, char *buffer, int32_t size)
{
    if (buffer && size > 0) {
        size_t n = std::min(text.size(), size_t(size - 1));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return int32_t(std::min(text.size(), size_t(INT32_MAX)));
}

}  // namespace

// Each sim_* function holds the library's mutex for its whole body, so it never interleaves with
// other code holding that mutex.
#define LOCKED std::lock_guard<std::mutex> guard(lib().mutex())

void sim_reset(void)
{
    LOCKED;
    lib().reset();
}

void sim_set_bus_file(const char *path)
{
    LOCKED;
    lib().setBusFile(path);
}

void sim_set_clock(int32_t ms)
{
    LOCKED;
    lib().setClock(ms);
}

void sim_fail_call(const char *function, int32_t n)
{
    LOCKED;
    lib().failCall(function, n);
}

void sim_fail_axis(int32_t axis, int32_t on)
{
    LOCKED;
    lib().failAxis(axis, on != 0);
}

void sim_drop_axis(int32_t axis, int32_t dropped)
{
    LOCKED;
    lib().dropAxis(axis, dropped != 0);
}

void sim_set_open_mode(int32_t mode)
{
    LOCKED;
    // Any mode outside 0..2 becomes 0, normal opening.
    lib().setOpenMode(mode >= 0 && mode <= 2 ? mode : 0);
}

int32_t sim_set_power(int32_t axis, int32_t on)
{
    LOCKED;
    // The result is 1 only when withAxis returns true.
    return lib().withAxis(axis, [&](Actuator &a, double now) { a.setPower(on != 0, now); }) ? 1 : 0;
}

int32_t sim_set_alarm(int32_t axis, int32_t code, int32_t address)
{
    LOCKED;
    // The code is checked before any axis is touched, so 0 or 256 changes nothing and returns 0.
    if (code < 1 || code > 255)
        return 0;
    return lib().withAxis(axis, [&](Actuator &a, double now) { a.raiseAlarm(code, address, now); }) ? 1 : 0;
}

int32_t sim_call_log(char *buffer, int32_t size)
{
    LOCKED;
    return copyText(lib().callLog(), buffer, size);
}

void sim_clear_call_log(void)
{
    LOCKED;
    lib().clearCallLog();
}

int32_t sim_wire_time_us(void)
{
    LOCKED;
    // Clamped rather than wrapped: a total past INT32_MAX microseconds, about 35.8 minutes, reads
    // as INT32_MAX.
    return int32_t(std::min<int64_t>(lib().wireMicros(), INT32_MAX));
}

int32_t sim_messages(char *buffer, int32_t size)
{
    LOCKED;
    return copyText(lib().messages(), buffer, size);
}

int32_t sim_axis_state(const char *port, int32_t axis, SimAxisState *state)
{
    LOCKED;
    if (!state)
        return 0;
    // Zeroed first, so every field axisState does not set reads as 0, as does the whole struct on
    // a 0 result.
    std::memset(state, 0, sizeof *state);
    return lib().axisState(port, axis, *state) ? 1 : 0;
}

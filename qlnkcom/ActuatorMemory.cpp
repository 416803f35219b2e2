// Memory words of an actuator and its trace recorder.
#include "Actuator.h"

#include "HotPath.h"

#include <algorithm>

namespace qlnk {

namespace {

bool isCurrentAddress(uint32_t address)
{
    return address == A_CURRENT_1 || address == A_CURRENT_2 || address == A_CURRENT_3;
}

}  // namespace

// These words depend on the moment asked; recordTrace reads them at each sample's own time.
QLNK_HOT bool Actuator::readMotionWord(uint32_t address, double now, int32_t &value) const
{
    if (address == A_POSITION)
        value = position(now);
    else if (address == A_VELOCITY)
        value = velocity(now);
    else if (isCurrentAddress(address))
        value = current(now);
    else if (address >= A_LIVE_POINT && address < A_LIVE_POINT + kWords)
        value = livePoint_[address - A_LIVE_POINT];
    else if (address == A_ALARM_ADDRESS)
        value = alarmAddress_;
    else if (address == A_HOMING_CODE)
        value = live_[P_ORG];
    else
        return false;
    return true;
}

QLNK_HOT bool Actuator::readWord(uint32_t address, double now, int32_t &value) const
{
    // Motion words are tried first and take precedence over all the ranges below.
    if (readMotionWord(address, now, value))
        return true;
    if (address < A_LIVE_PARAMS + kWords)
        value = live_[address];
    else if (address == A_POINT_TARGET)
        value = stored_.points[size_t(selectedPoint_)][W_PCMD];
    else if (address == A_MODEL)
        value = int32_t((uint32_t(config_.model) << 16) | config_.firmware);
    else if (address == A_TRACE_ADDRESS)
        value = trace_.address;
    else if (address == A_TRACE_DIVIDER)
        value = trace_.divider;
    else if (address == A_TRACE_STATE)
        value = trace_.state;
    else if (address == A_TRACE_MODE)
        value = trace_.mode;
    else if (address == A_LEAD_WORD)
        value = stored_.leadWord;
    else if (address == A_EXT_WORD)
        value = stored_.extWord;
    else if (address == A_ORGRET_WORD)
        value = stored_.orgRetWord;
    else if (address >= A_TRACE_BUFFER && address < A_TRACE_BUFFER + kTraceCapacity)
        value = trace_.samples[address - A_TRACE_BUFFER];
    else if (auto it = registers_.find(address); it != registers_.end())
        value = it->second;
    else
        return false;
    return true;
}

bool Actuator::writeWord(uint32_t address, int32_t value, double)
{
    if (address < A_LIVE_PARAMS + kWords) {
        live_[address] = value;
        return true;
    }
    return writeTraceWord(address, value);
}

// 0x6C02 address, 0x6C03 divider 0..255, 0x6C05 mode: 1, 2 or 4 arms the recorder for
// the next accepted motion (1200 / mode samples), 0 switches it off. The state word is
// non-negative only while a recording is pending.
bool Actuator::writeTraceWord(uint32_t address, int32_t value)
{
    if (address == A_TRACE_ADDRESS) {
        // Any address is accepted here; recordTrace records 0 when the address cannot be read.
        trace_.address = value;
    } else if (address == A_TRACE_DIVIDER && value >= 0 && value <= 255) {
        trace_.divider = value;
    } else if (address == A_TRACE_MODE && (value == 0 || value == 1 || value == 2 || value == 4)) {
        // Writing the mode resets the recorder and clears the buffer: with a capacity of 1200,
        // mode 4 wants 300 samples, and mode 0 leaves it idle with state -1.
        trace_.mode = value;
        trace_.armed = value != 0;
        trace_.recording = false;
        trace_.state = value != 0 ? 1 : -1;
        trace_.wanted = value != 0 ? kTraceCapacity / value : 0;
        trace_.recorded = 0;
        std::fill(trace_.samples.begin(), trace_.samples.end(), 0);
    } else {
        return false;
    }
    return true;
}

QLNK_HOT void Actuator::recordTrace(double now)
{
    if (!trace_.recording)
        return;
    // Samples are due every (divider + 1) x 0.5 ms from the start (divider 3 gives one every 2
    // ms); each call catches up on all the samples due by now.
    double period = (trace_.divider + 1) * 0.5;
    while (trace_.recorded < trace_.wanted) {
        double t = trace_.startMs + trace_.recorded * period;
        if (t > now)
            return;
        int32_t v = 0;
        uint32_t source = uint32_t(trace_.address);
        // Other words are read at now, not at the sample time, addresses from the trace buffer up
        // are not read, and anything unreadable records 0.
        if (!readMotionWord(source, t, v) && !(source < A_TRACE_BUFFER && readWord(source, now, v)))
            v = 0;
        trace_.samples[size_t(trace_.recorded++)] = v;
    }
    // Once every wanted sample is taken, the recording ends and the state word returns to -1.
    trace_.recording = false;
    trace_.state = -1;
}

}  // namespace qlnk

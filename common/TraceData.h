#pragma once
// What a program keeps of its traces for its whole run, whether or not the trace window is
// loaded: the three sample arrays, the set-up of each channel, the full scales and the
// set-up panel's saved choices.
#include <QString>

#include <array>
#include <cstdint>

namespace common::trace {

// Entries 0..1200 of a sample array are used; entry 1201 holds the end marker of a full one.
constexpr int SampleLines = 1201;
constexpr int ArraySize = 1202;
constexpr int ChannelCount = 3;  // R, G, B
constexpr int TableRows = 11;    // rows 0..10 of a channel table

// A sample entry that holds no data; the first one ends a channel's data.
inline QString noData()
{
    return QStringLiteral("--------");
}

// Trace addresses: what a trace records.
inline QString positionAddress()
{
    return QStringLiteral("00007400");
}
inline QString velocityAddress()
{
    return QStringLiteral("00007401");
}

// The trace address and the divider field of one channel, 8 hexadecimal characters each.
struct ChannelSetup {
    QString address = velocityAddress();
    QString divider = QStringLiteral("00000000");
    bool operator==(const ChannelSetup &) const = default;
};

using SampleArray = std::array<QString, ArraySize>;

struct TraceData {
    std::array<SampleArray, ChannelCount> Trace;  // TraceR, TraceG, TraceB
    std::array<ChannelSetup, ChannelCount> Setup;
    double PosFullScale = 0;  // pulses; 0 until the window first loads
    double VelFullScale = 0;  // r/min
    // The set-up panel of the command tool: its list indices at the last Set and the
    // divider it wrote.
    int16_t SavedVelIndex = 0, SavedPosIndex = 0, SavedTimeIndex = 0;
    double SetDivider = 0;
    float Period = 0;  // ms per time division of the drawing on screen

    // Every entry of the three arrays "--------".
    void clearSamples();
};

inline void TraceData::clearSamples()
{
    for (SampleArray &array : Trace)
        array.fill(noData());
}

}  // namespace common::trace

#pragma once
// Opening the bus on a port, shared by the programs: the bounded loop of tries, the axis
// flags handed to the library, the scan of the answering axes and the report of a
// library that cannot be bound.
#include "platform/core/Progress.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace common::buslib {

// An opening that has not succeeded after this long counts as failed.
constexpr int OpenTimeoutMs = 10000;
// Between two tries the window events run for this long, so that a library that keeps
// refusing does not take the whole processor.
constexpr int OpenRetryPauseMs = 5;

// Axis flags of init_qlnk_config: entries 0..15 are -1, the requested axis (0..15) 0;
// entry 16 is 0. axis -1 requests none.
std::array<int32_t, 17> axisFlagsFor(int16_t axis);

// The progress bar of an opening runs from 0 to this many steps; the program shows its
// values on its own bar.
constexpr int OpenBarSteps = 16383;

// Opens the bus on the port and scans it: true when the library reports the connection
// ready and at least one of axes 0..15 answered. axis: the axis to request (0..15) or -1;
// reopenFirst: a connection was closed before, so reopen_qlnk comes first. The bar is
// shown, grows by one step per failed try until it is full, ends full (success) or empty
// and is hidden; showBar (when given) is called after every change. Window events run
// at the start, after every failed try and at the end. The connection is not closed here.
bool openBusAndScan(int16_t axis, const QString &port, bool reopenFirst, std::array<int32_t, 17> &axisFlags,
                    const platform::ProgressSink &showBar);

// Tries init_qlnk_config on the port until it answers 1, get_qlnk_state reports that the
// opening failed, or OpenTimeoutMs have passed. After every failed try afterFailedTry
// runs (when given), then window events for OpenRetryPauseMs.
void openWithRetries(const QByteArray &port, std::array<int32_t, 17> &axisFlags,
                     const std::function<void()> &afterFailedTry);

// The axes 0..15 that answered the scan of the open bus, ascending, one upper-case
// hexadecimal digit each. The answer array starts as "no answer" everywhere.
QStringList answeringAxes();

// What is missing when the library or one of its functions could not be bound, once:
// the first call after the problem returns it and marks it reported, later calls (and
// every call while all is well) return an empty text.
QString takeUnreportedBindError();

// For tests: the clock (milliseconds) that bounds the opening, and the pause between two
// tries (given the pause's milliseconds); empty = the real ones.
void setOpenClockForTests(std::function<int64_t()> clock);
void setOpenPauseForTests(std::function<void(int ms)> pause);

}  // namespace common::buslib

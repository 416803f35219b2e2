#pragma once
// The editor's bus connection: opening the port with its axis scan, and closing it.
#include "common/buslib/BusOpening.h"
#include "platform/core/Progress.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace editor::ModuleBus {

struct State {
    QString ComPortName;       // "COM1".."COM9", or empty when offline
    bool OfflineMode = false;  // "Offline" was chosen
    // Handed to the library's open: entries 0..15 are -1, or 0 for a requested axis;
    // entry 16 stays 0.
    std::array<int32_t, 17> AxisFlags {};
};

State &state();
void reset();  // for tests

// An open that has not succeeded after this long counts as failed; between two attempts
// the window events run for this long.
using common::buslib::OpenTimeoutMs;
using common::buslib::OpenRetryPauseMs;

// Opens the bus on the port and scans it. True when the connection is ready and at least
// one of axes 0..15 answered. The bar (when given) grows by one step per failed attempt.
// axis: the axis to request, 0..15, or -1 for none.
bool EditorOpenBusAndScan(int16_t axis, const QString &port, const platform::ProgressSink &progress);

// Ends the connection, opened or not; the next open first calls reopen_qlnk.
void EditorCloseBus();

// The axes that answered the scan of the open bus, as one upper-case hex digit each.
QStringList AnsweringAxes();

// When the bus library or one of its functions could not be found, says so once in a
// message box naming the library; afterwards (and when all is well) does nothing.
void ReportLibraryProblem();

// For tests: the clock (milliseconds) that bounds the open, and the pause between two
// attempts (given the pause's milliseconds); empty = the real ones.
void setClockForTests(std::function<int64_t()> clock);
void setPauseForTests(std::function<void(int ms)> pause);

}  // namespace editor::ModuleBus

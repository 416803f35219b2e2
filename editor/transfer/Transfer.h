#pragma once
// Upload and download of the editor's data set to one axis on the bus. Plain routines over
// the bus library; the windows around them are in FormMainTransfer.cpp.
#include "common/ActuatorData.h"
#include "platform/core/Progress.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace editor::Transfer {

struct State {
    // Set by the progress window's Cancel; a running transfer stops at its next event turn.
    bool TransferAbort = false;
};

State &state();
void reset();  // for tests

// The progress bar of a transfer: 1 after the parameter block, n + 1 after point n.
constexpr int BarSteps = 16;

// Reads the axis into a fresh data set: the data set when every call succeeded, nothing
// on a failed call or a Cancel. The progress (when given) is 1 after the parameters and
// n + 1 after point n, of BarSteps; hidden at the end.
std::optional<common::ActuatorDataSet> UploadAxis(int16_t axis, const platform::ProgressSink &progress);

// Sends the data set to the axis: the extra word's commands, "V5", the parameter block,
// points 0 to 15. Stops at the first failed call or at a Cancel; false then.
bool DownloadAxis(int16_t axis, const common::ActuatorDataSet &data, const platform::ProgressSink &progress);

}  // namespace editor::Transfer

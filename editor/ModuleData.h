#pragma once
// The editor's data set of one actuator and the notation of its grids: one instance for
// the whole run, reached by every window and module.
#include "common/ActuatorData.h"

#include <QString>

namespace editor::ModuleData {

struct State {
    // ParamBlock, PointTable and ExtParam. Replaced whole by a successful file read or
    // upload; otherwise written word by word by the grids and dialogs.
    common::ActuatorDataSet DataSet;
    common::DisplayMode DisplayMode = common::DisplayHex;
    // The current EEP document (shown in the status bar) and the CSV dialogs' file name.
    QString DocumentPath;
    QString CsvPath;
};

State &state();
void reset();  // for tests: back to the values at program start

}  // namespace editor::ModuleData

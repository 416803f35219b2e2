#pragma once
// The command tool's start, the one place that knows every window: it hands the windows'
// reactions down to the program module, the bus wrappers and the port dialog, runs the
// start routine and the event loop, and unloads the windows at the exit.
#include <QStringList>

class QApplication;

namespace cmdtool::Startup {

// Registers the windows' side of the lower files: the loaded command window (frames,
// poll, point buttons), the port dialog's hand-over to the command window, and what a
// failure report and the exit do to the windows.
void ConnectWindows();

// The start routine: language, decimal separator, fonts and texts, the actuator-type
// tables, the splash (the routine waits for its end), then the port dialog.
void CommandToolMain(const QStringList &arguments);

// Runs the command tool: the windows connected, the start routine, then the event loop
// until no window is loaded. The saved decimal separator is written back however the run
// ends.
int run(QApplication &app);

}  // namespace cmdtool::Startup

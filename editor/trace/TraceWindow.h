#pragma once
// The editor's trace window: the shared trace window in its viewer configuration, on the
// editor's texts and fonts, with the editor's traces for the run.
#include "common/ui/FrmTrace.h"
#include "common/TraceData.h"
#include "platform/widgets/Forms.h"

namespace editor {

platform::FormInstance<common::ui::FrmTrace> &frmTrace();
common::trace::TraceData &traceData();

// The main window's Trace command: shows the window, not modal; the first show loads it,
// and a window that was loaded here asks for a trace file at once.
void ShowTraceWindow();

}  // namespace editor

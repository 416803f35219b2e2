/*
 * Keeps one trace data store and one trace window for the editor, and shows that window on
 * request. The window is built on first use in the viewer configuration, wired to the shared trace
 * data and the editor's messages and state.
 */
#include "editor/trace/TraceWindow.h"

#include "editor/ModuleMain.h"

namespace editor {

common::trace::TraceData &traceData()
{
    static common::trace::TraceData data;
    return data;
}

platform::FormInstance<common::ui::FrmTrace> &frmTrace()
{
    static platform::FormInstance<common::ui::FrmTrace> instance([] {
        ModuleMain::State &st = ModuleMain::state();
        return new common::ui::FrmTrace(
            {common::ui::TraceConfiguration::Viewer, &traceData(), &st.Messages, &st, nullptr});
    });
    return instance;
}

void ShowTraceWindow()
{
    // Read before get() builds the window, so only the show that builds it opens a trace file.
    const bool loading = !frmTrace().isLoaded();
    common::ui::FrmTrace *trace = frmTrace().get();
    platform::showForm(trace);
    trace->raise();
    trace->activateWindow();
    if (loading)
        trace->RdFile_Click();
}

}  // namespace editor

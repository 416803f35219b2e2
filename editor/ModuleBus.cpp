/*
 * Thin editor wrappers over the bus library. The open passes on the module's AxisFlags and whether
 * EditorFirstOpen is 0; closing sets it back to 0 for the next open. State is one static instance,
 * and reset also clears both test hooks.
 */
#include "editor/ModuleBus.h"

#include "editor/ModuleMain.h"
#include "common/buslib/BusOpening.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/core/MessageText.h"
#include "platform/core/MsgBox.h"

namespace editor::ModuleBus {

State &state()
{
    static State st;
    return st;
}

void reset()
{
    // The test clock and pause are kept in the library, so reset has to clear them there as well.
    state() = State {};
    common::buslib::setOpenClockForTests(nullptr);
    common::buslib::setOpenPauseForTests(nullptr);
}

void setClockForTests(std::function<int64_t()> clock)
{
    common::buslib::setOpenClockForTests(std::move(clock));
}
void setPauseForTests(std::function<void(int ms)> pause)
{
    common::buslib::setOpenPauseForTests(std::move(pause));
}

bool EditorOpenBusAndScan(int16_t axis, const QString &port, const platform::ProgressSink &progress)
{
    return common::buslib::openBusAndScan(axis, port, ModuleMain::state().EditorFirstOpen == 0, state().AxisFlags,
                                          progress);
}

void EditorCloseBus()
{
    common::buslib::close_qlnk_brk();
    ModuleMain::state().EditorFirstOpen = 0;
}

QStringList AnsweringAxes()
{
    return common::buslib::answeringAxes();
}

void ReportLibraryProblem()
{
    const QString problem = common::buslib::takeUnreportedBindError();
    // An empty text means no problem is waiting, so no box is shown.
    if (problem.isEmpty())
        return;
    platform::msgBox(problem + QStringLiteral("\n\n") + platform::messageText("The editor goes on without the bus."),
                     platform::vbExclamation);
}

}  // namespace editor::ModuleBus

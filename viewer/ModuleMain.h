#pragma once
// The trace viewer Wavlens: its start routine, its program-wide state and its end. The
// viewer is the trace window in its viewer configuration, run as a program of its own.
#include "common/ui/FormLogo.h"
#include "common/ui/FrmTrace.h"
#include "common/ProgramTexts.h"
#include "common/StringTable.h"
#include "common/TraceData.h"
#include "common/TraceTextIds.h"
#include "platform/widgets/Forms.h"

#include <QStringList>

class QApplication;

namespace viewer::ModuleMain {

// The language state and the four fonts (common/ProgramTexts.h), the trace window's texts
// and the traces of the run.
struct State : common::ProgramTexts::Language, common::ProgramTexts::SharedFonts {
    common::TextRange Messages {0, common::trace::TextId::First, common::trace::TextId::Last};
    common::trace::TraceData Trace;
};

State &state();
void reset();  // for tests: back to the values before the start routine

// Entries 240..313 of the string table's block at base (0, 2000 or 4000).
void LoadTraceMessages(int32_t base);

// The start routine: language and decimal separator, fonts and texts, the splash window,
// and the trace window loaded hidden; the splash shows it 2 seconds later. No file named
// on the command line is opened.
void ViewerMain(const QStringList &arguments);

// Runs the viewer until its trace window is closed. The saved decimal separator is
// written back however the run ends.
int run(QApplication &app);

platform::FormInstance<common::ui::FormLogo> &formLogo();
platform::FormInstance<common::ui::FrmTrace> &frmTrace();

}  // namespace viewer::ModuleMain

#pragma once
// The editor's program-wide language state, its texts and what it keeps between actions.
// The start routine is in editor/Startup.h.
#include "common/ProgramTexts.h"
#include "common/StringTable.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace editor::ModuleMain {

using common::ProgramTexts::LangDecimalComma;

// The language state and the four fonts (common/ProgramTexts.h), the editor's texts and
// what it keeps between actions.
struct State : common::ProgramTexts::Language, common::ProgramTexts::SharedFonts {
    common::TextRange Messages {0, 1, 350};      // message n (1..350); 0 stays empty
    common::TextRange Captions {351, 351, 438};  // caption n (351..438)
    common::TextRange Reasons {501, 501, 505};   // reason n (501..505): why a value is refused
    int16_t EditorFirstOpen = 0;                 // True = -1
    QString PointCopyBuffer, ParamCopyBuffer;
    int16_t PointCopyMode = 0, ParamCopyMode = 0;  // the notation (DisplayMode) each copy was made in
};

State &state();
void reset();  // for tests: back to the values before the start routine

// Message n (1..350; 0 is empty), caption n (351..438) and reason n (501..505); anything
// else raises platform::RuntimeError 9. The five text-size names (captions 377..381) in order.
const QString &message(int n);
QString caption(int n);
QString reason(int n);
QStringList textSizeNames();

void LoadEditorStrings(const int32_t &base);

// In the decimal-comma mode, puts the system decimal separator saved at start back,
// once after it was changed. Every orderly way out calls it.
void WriteBackDecimalSeparator();

// For tests: called with the step's number after each numbered step of the start routine
// (Startup::EditorMain); reset() removes it.
void setStepHook(std::function<void(int step)> hook);
// The start routine reports each numbered step here.
void stepDone(int step);

}  // namespace editor::ModuleMain

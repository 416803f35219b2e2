#pragma once
// The command tool's program-wide state, its start routine, the report of a failed bus
// call and the orderly exit.
#include "common/ProgramTexts.h"
#include "common/StringTable.h"
#include "platform/core/Numeric.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QApplication;

namespace cmdtool::MainModule {

using platform::kFalse;
using platform::kTrue;

// ExitState: how far an exit has gone.
constexpr int16_t ExitRunning = 0;    // no exit in progress
constexpr int16_t ExitAsking = 1;     // the exit question is shown
constexpr int16_t ExitDeferred = 2;   // asked for inside a busy scope; asked when it ends
constexpr int16_t ExitConfirmed = 3;  // the windows are being unloaded
constexpr int16_t ExitDone = 4;       // everything is closed

// The language state and the four fonts (common/ProgramTexts.h), the texts and what the
// command tool keeps between actions.
struct State : common::ProgramTexts::Language, common::ProgramTexts::SharedFonts {
    int32_t CurrentAxis = -1;   // -1: no axis yet
    int16_t FirstOpen = kTrue;  // no connection was closed yet
    int16_t ExitState = ExitRunning;
    int16_t TimerBusy = kFalse;  // True while a busy scope is held
    QString ModelText;
    QString ComPortName;
    common::TextRange Messages{0, 1, 350};      // message n (1..350); 0 stays empty
    common::TextRange Captions{351, 351, 374};  // caption n (351..374)

    int busyDepth = 0;             // nested busy scopes
    bool failureReported = false;  // ShowCommError has acted on this connection
};

State &state();
void reset();  // for tests: back to the values before the start routine

// Message n (1..350) or caption n (351..374) of the chosen language; any other n raises
// platform::RuntimeError 9.
QString text(int n);

// Messages 1..350 and captions 351..374 from entries base + n of the string table (base
// 0 Japanese, 2000 Simplified Chinese, 4000 English).
void LoadCommandToolStrings(int32_t base);

// Held by every loop that lets window events run (the poll tick, the opening loop, the
// file transfers, the live trace), however it ends. While one is held TimerBusy is True
// and an exit request is deferred (ExitState 2); when the outermost one ends with a
// deferred request, the request is queued to run once the stack has unwound.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

// Reports a failed bus call with its code ("#" and four digits), closes the bus, hides
// the command window and shows a fresh port dialog. Acts once per connection: until the
// next successful opening further failures do nothing; also nothing once an exit has
// been confirmed.
void ShowCommError(const QString &code);
// The next successful opening lets ShowCommError act again.
void ConnectionOpened();
// True while the connection is open for calls: no failure has closed it since it opened
// and no exit has been confirmed.
bool ConnectionUsable();

// Asks whether to end the program and ends it in order. Returns the close request's
// cancel flag: true = the program goes on (cancelled, deferred, or the question is
// already up), false = it has ended now or had ended before.
bool RequestExit();

// The last n characters of value's upper-case hexadecimal digits behind eight "F"
// (negative values, two's complement) or eight "0": (255, 8) -> "000000FF",
// (-2, 8) -> "FFFFFFFE", (4660, 2) -> "34". n of 0 or less gives an empty text.
QString ToHexDigits(int32_t value, int16_t n);

// The start routine: language, decimal separator, fonts and texts, the actuator-type
// tables, the splash (the routine waits for its end), then the port dialog.
void CommandToolMain(const QStringList &arguments);

// Runs the command tool: the start routine, then the event loop until no window is
// loaded. The saved decimal separator is written back however the run ends.
int run(QApplication &app);

// Writes the system decimal separator saved at start back, once, in the decimal-comma
// mode.
void WriteBackDecimalSeparator();

}  // namespace cmdtool::MainModule

#pragma once
// The command tool's program-wide state and texts, the bus connection (its opening, its
// closing and the report of a failed call) and the orderly exit. What these do to the
// windows is handed in by the start routine (Startup.h).
#include "common/ProgramTexts.h"
#include "common/StringTable.h"
#include "platform/core/Numeric.h"
#include "platform/core/Progress.h"

#include <QString>

#include <cstdint>
#include <functional>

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
    common::TextRange Messages {0, 1, 350};      // message n (1..350); 0 stays empty
    common::TextRange Captions {351, 351, 374};  // caption n (351..374)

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

// Opens the bus on port ("COM1".."COM9") and scans it; true when the connection is ready
// and at least one axis answered. axis: the axis to request, or -1. The bar (when given)
// shows the tries. The opening holds a busy scope; it gives up after 10 seconds.
bool OpenBusAndScan(int16_t axis, const QString &port, const platform::ProgressSink &progress);

// Ends the connection, open or not; the next opening first calls reopen_qlnk.
void CloseBus();

// Reports a failed bus call with its code ("#" and four digits), closes the bus, hides
// the command window and shows a fresh port dialog (the window reactions below). Acts once per connection: until the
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

// What a failure report and the exit do to the windows beyond the command window's poll;
// registered by the start routine. A reaction not registered does nothing.
struct WindowReactions {
    std::function<void()> showPortDialogAgain;  // after a failure report
    std::function<void()> unloadAllWindows;     // once the exit is confirmed
};
void setWindowReactions(WindowReactions reactions);

// The last n characters of value's upper-case hexadecimal digits behind eight "F"
// (negative values, two's complement) or eight "0": (255, 8) -> "000000FF",
// (-2, 8) -> "FFFFFFFE", (4660, 2) -> "34". n of 0 or less gives an empty text.
QString ToHexDigits(int32_t value, int16_t n);

// Writes the system decimal separator saved at start back, once, in the decimal-comma
// mode.
void WriteBackDecimalSeparator();

}  // namespace cmdtool::MainModule

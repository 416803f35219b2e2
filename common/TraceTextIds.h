#pragma once
// The trace window's texts: message n of the program's message table (entries 240..313 of
// each program's string table). The comments give the English texts.

namespace common::trace::TextId {

constexpr int First = 240;
constexpr int Last = 313;

constexpr int TraceDisplay = 240;   // "Trace Display" (caption, print banner)
constexpr int MenuTraceSet = 241;   // "Trace Set(&D) "
constexpr int MenuWaveClear = 242;  // "Wave Clear(&C)"
constexpr int MenuFileRead = 243;   // "File Read(&L)"
constexpr int MenuFileWrite = 244;  // "File Write(&S)"
constexpr int MenuPrint = 245;      // "Print(&P)"
constexpr int MenuTraceEnd = 246;   // "Trace End(&X)"
constexpr int FileFilter = 247;     // "Trace Data Files (*.trc)|*.trc"
constexpr int TraceStart = 250;     // "Trace start"
constexpr int TraceStop = 251;      // "Trace stop"
constexpr int MaxValue = 252;       // "Max value"
constexpr int TimeCaption = 253;    // "Time"
constexpr int SetButton = 254;      // "Set"
constexpr int CloseButton = 255;    // "Close"
constexpr int FirstRowLabel = 260;  // "Title  ", "1.VCMD" .. "7." (260..267)
constexpr int LastRowLabel = 267;
constexpr int FirstChannelTitle = 268;   // "Title(R)", "Title(G)", "Title(B)"
constexpr int ErrorTitle = 274;          // "Error"
constexpr int KindCurrent = 277;         // "(Current)"
constexpr int CurrentTitle = 278;        // "*** Current Trace ***    Time[ms]"
constexpr int CurrentUnit = 279;         // "[ % ]"
constexpr int PositionTitle = 280;       // "*** Position Trace ***   Time[ms]"
constexpr int Minus = 281;               // "(-)"
constexpr int PulseUnit = 282;           // "[ pulse ]"
constexpr int Plus = 283;                // "(+)"
constexpr int VelocityTitle = 284;       // "*** Velocity Trace ***   Time [ms]"
constexpr int VelocityUnit = 288;        // "[r/min]"
constexpr int MsUnit = 289;              // "[ms]"
constexpr int DataErrorTitle = 290;      // "Data error"
constexpr int DataError = 291;           // "Error of the Trace data !"
constexpr int BadFileTitle = 292;        // "Finish the Trace"
constexpr int BadFile = 293;             // "Trace data not found ."
constexpr int PastEndTitle = 294;        // "Finish the Trace"
constexpr int PastEnd = 295;             // "Trace data not found ."
constexpr int OtherErrorTitle = 296;     // "Finish the Trace"
constexpr int KindVelocity = 306;        // "(Velocity)"
constexpr int KindPosition = 307;        // "(Position)"
constexpr int TraceDataChanged = 308;    // "Trace data changed."
constexpr int DriveAgain = 309;          // "Position drive again before Trace"
constexpr int CautionTitle = 310;        // "Caution ! "
constexpr int CannotRead = 311;          // "Trace data can't be read ."
constexpr int CannotReadTitle = 312;     // "Error:File data read"
constexpr int SettingTimeChanged = 313;  // "Setting time is changed. So, screen is initialized."

}  // namespace common::trace::TextId

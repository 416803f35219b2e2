#pragma once
// Ids of the command tool's texts: message n (1..350) and caption n (351..374), both
// entry base + n of the command tool's string table. The comments give the English texts.

namespace cmdtool::StringId {

// Messages: communication failures and the exit question.
constexpr int MsgAbnormalComm = 108;         // "Abnormal comm." (title of failure boxes)
constexpr int MsgCommunicationError = 125;   // "Communication error", followed by "(" code ")"
constexpr int MsgCheckPortAndAxis = 126;     // "Make sure communication port selection and axis number"
constexpr int MsgError = 132;                // "Error"
constexpr int MsgFailedToOpenPort = 162;     // "Failed in opening communication port."
constexpr int MsgProgramTitle = 198;         // "ZELQO"
constexpr int MsgExitQuestion = 199;         // "Exit ZELQO"

// Messages: the port dialog.
constexpr int MsgSetUpCommunication = 200;   // "Set up Communication" (its title)
constexpr int MsgPort = 202;                 // "Port"
constexpr int MsgSet = 206;                  // "Set"
constexpr int MsgStop = 207;                 // "Stop"
constexpr int MsgWaitForAWhile = 208;        // "Wait for a while."
constexpr int MsgSearchingForAxis = 209;     // "Searching for Axis number."
constexpr int MsgSelectThePort = 210;        // "Select the Port number that connect with the Plexo-BUS."

// Captions: the setup dialog.
constexpr int CapSetupPointEditor = 356;     // "Setup for Position data editor"
constexpr int CapHidePosition = 357;         // "Hide Position item"; 358..362 the other items
constexpr int CapDontTeach = 363;            // "Don't replace the target position as the actual position"
constexpr int CapUnchangeablePoints = 364;   // "The position to be unchangeable"
constexpr int CapUnexecutablePoints = 365;   // "The position to be unexecutable in main screen"
constexpr int CapSyncAxes = 366;             // "Define axes to move at the same time in main screen"
constexpr int CapSetupMenuBar = 367;         // "Setup for Menu Bar"
constexpr int CapDisableFileMenu = 368;      // "Disable File menu"
constexpr int CapDisableSetupMenu = 369;     // "Disable Setup menu"
constexpr int CapLoadDefaults = 370;         // "Load defaults"

// The ranges of the table.
constexpr int LastMessage = 350;
constexpr int FirstCaption = 351;
constexpr int LastCaption = 374;

}  // namespace cmdtool::StringId

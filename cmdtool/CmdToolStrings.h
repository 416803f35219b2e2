#pragma once
// Numbers of the command tool's texts: message n is entry base + n of its string table
// (base 0 Japanese, 2000 Simplified Chinese, 4000 English), captions 351..374 likewise.
namespace cmdtool::Msg {

// Port dialog
constexpr int SetUpCommunication = 200;  // the dialog's title
constexpr int Port = 202;
constexpr int Set = 206;
constexpr int Stop = 207;
constexpr int WaitForAWhile = 208;
constexpr int SearchingForAxis = 209;
constexpr int SelectThePort = 210;
constexpr int FailedInOpeningPort = 162;

// Communication failures and exit
constexpr int AbnormalComm = 108;        // title of the failure boxes
constexpr int CommunicationError = 125;  // followed by "(" code ")"
constexpr int CheckPortAndAxis = 126;
constexpr int Error = 132;
constexpr int ProgramTitle = 198;        // "ZELQO"
constexpr int ExitQuestion = 199;

// Captions of the setup dialog
constexpr int SetupPointEditor = 356;
constexpr int HidePosition = 357;        // ... to 362, one per hidden item
constexpr int DontTeach = 363;
constexpr int UnchangeablePoints = 364;
constexpr int UnexecutablePoints = 365;
constexpr int SyncAxes = 366;
constexpr int SetupMenuBar = 367;
constexpr int DisableFileMenu = 368;
constexpr int DisableSetupMenu = 369;
constexpr int LoadDefaults = 370;

// Ranges of the table
constexpr int FirstMessage = 1;
constexpr int LastMessage = 350;
constexpr int FirstCaption = 351;
constexpr int LastCaption = 374;

}  // namespace cmdtool::Msg

#pragma once
// Ids of the editor's texts: message n (1..350) is Messages[n], caption n (351..438) is
// ModuleMain::caption(n), reason n (501..505) is ModuleMain::reason(n); each comes from
// entry base + n of the editor's string table.
// The comments give the English texts.

namespace editor::StringId {

// Messages: the point dialog's push row and pushing directions.
constexpr int MsgStopCurrent = 54;         // "Stop current"
constexpr int MsgPusherForceCommand = 57;  // "PusherForceCommand"
constexpr int MsgForwardSide = 71;         // "Forward side"
constexpr int MsgReverseSide = 72;         // "Reverse side"
constexpr int MsgPusherForwardSide = 73;   // "Forward side" (pusher)
constexpr int MsgPusherReverseSide = 74;   // "Reverse side" (pusher)

// Messages: the point dialog.
constexpr int MsgPushEndCondition = 1;      // "Push end detect condition"
constexpr int MsgPushJudgeSpeed = 2;        // "Speed to judge"
constexpr int MsgPushConfirmTime = 3;       // "Time to confirm"
constexpr int MsgPositionNo = 46;           // "Position No."
constexpr int MsgPositionRow = 50;          // "Position(current)"
constexpr int MsgInposRow = 51;             // "At position width"
constexpr int MsgSpeedRow = 52;             // "SpeedCommand"
constexpr int MsgAccelRow = 53;             // "AccelarationCommand"
constexpr int MsgGainRow = 56;              // "Servo gain"
constexpr int MsgDelay = 59;                // "Delay"
constexpr int MsgEndlessRotation = 64;      // "Endless Rotation"
constexpr int MsgMaxAcceleration = 66;      // "Max. Accelaration"
constexpr int MsgRelative = 67;             // "Relative"
constexpr int MsgPusherValid = 68;          // "Pusher valid"
constexpr int MsgPusherPositioning = 69;    // "Pusher positioning"
constexpr int MsgPushingDirection = 70;     // "Pushing direction"
constexpr int MsgProgressNext = 76;         // "Progress Next"
constexpr int MsgJoggingMode = 78;          // "Jogging mode"
constexpr int MsgSavePositionData = 84;     // "Save position data"
constexpr int MsgPositionAboveRange = 100;  // "Position data setting is limited at max. value ..."
constexpr int MsgPositionAboveTitle = 101;  // "Position data is abnormal."
constexpr int MsgPositionBelowRange = 102;  // "Position data setting is limited at min. value ..."
constexpr int MsgPositionBelowTitle = 103;  // "Position data is abnormal."
constexpr int MsgForcedHoming = 344;        // "Enable forced homing in advance"

// Messages: the parameter dialog.
constexpr int MsgActuatorType = 60;             // "Type of actuater"
constexpr int MsgTypeLinear = 61;               // "Linear"
constexpr int MsgTypeRotary = 62;               // "Rotary"
constexpr int MsgTypeAny = 63;                  // "Any Type"
constexpr int MsgSave = 83;                     // "Save"
constexpr int MsgClose = 133;                   // "Close"
constexpr int MsgSettingErrorTitle = 159;       // "Setting error"
constexpr int MsgSettingError = 160;            // "Setting data error ! "
constexpr int MsgIlkCancels = 224;              // "*ILK performs the cancellation of positioning"
constexpr int MsgDisplayResolution = 225;       // "Disply Resolution"
constexpr int MsgHomeForwardEnd = 226;          // "Forward End"
constexpr int MsgHomeReverseEnd = 227;          // "Reverse End"
constexpr int MsgPitch = 228;                   // "Pitch"
constexpr int MsgUnit = 229;                    // "Unit"
constexpr int MsgPerMotorRevolution = 230;      // "/ Motor Revolution"
constexpr int MsgMotorResolution = 231;         // "Motor Resolution"
constexpr int MsgCoordinateSystem = 232;        // "Coordinate System"
constexpr int MsgForwardStrokeLimit = 233;      // "Forward Stroke Limit"
constexpr int MsgReverseStrokeLimit = 234;      // "Reverse Stroke Limit"
constexpr int MsgHoming = 235;                  // "Homing"
constexpr int MsgTotalStroke = 236;             // "Total Stroke"
constexpr int MsgZoneBoundary = 237;            // "ZONE Boundary"
constexpr int MsgForwardBoundary = 238;         // "Forward Boundary"
constexpr int MsgReverseBoundary = 239;         // "Reverse Boundary"
constexpr int MsgFirstHomeChoice = 320;         // " Current position immediately " .. 324
constexpr int MsgLastHomeChoice = 324;          // " Stopper for -"
constexpr int MsgPulseUnit = 325;               // "[pulse]"
constexpr int MsgHomingProfile = 326;           // " Homing Profile"
constexpr int MsgHomeVelocity = 327;            // "Velocity"
constexpr int MsgHomeAcceleration = 328;        // "Accelaration"
constexpr int MsgHomeCurrentLimit = 329;        // "Current Limitter in Homing"
constexpr int MsgIlkConfiguration = 332;        // "*ILK Configuration"
constexpr int MsgUltimateDeceleration = 333;    // "Ultimate Deceleration"
constexpr int MsgProgrammedDeceleration = 334;  // "Programmed Deceleration"
constexpr int MsgPioMode = 335;                 // "PIO Mode"
constexpr int MsgFirstPioMode = 336;            // "Standard", "Air Mode1", "Air Mode2"
constexpr int MsgFeedbackType = 339;            // "Feedback Type"
constexpr int MsgIncremental = 340;             // "Incremental"
constexpr int MsgAbsolute = 341;                // "Absolute"
constexpr int MsgTurnoverDistance = 342;        // "Turnover Distance"
constexpr int MsgPusherVelocity = 343;          // "Velocity in pusher positioning"
constexpr int MsgBackupPm = 345;                // "Backup PM1,PM2,PM4,PM8"
constexpr int MsgDetectBackupAlarm = 346;       // "Detect Incomplete Backup Alarm"
constexpr int MsgAlarmClearFromPio = 347;       // "Allow Clearing Alarm from PIO"

// Captions: the main window's menus.
constexpr int CapMenuFile = 351;             // "File(&F)"
constexpr int CapMenuOpen = 352;             // "Open(&O)..."
constexpr int CapMenuSaveAs = 353;           // "SaveAs(&S)..."
constexpr int CapMenuCsvExport = 354;        // "ExportTo CSV(&E)..."
constexpr int CapMenuPrint = 355;            // "Print(&P)..."
constexpr int CapMenuExit = 356;             // "Exit(&X)"
constexpr int CapMenuTransfer = 357;         // "Transfer(&T)"
constexpr int CapMenuUpload = 358;           // "Upload(&U)..."
constexpr int CapMenuDownload = 359;         // "Download(&D)..."
constexpr int CapMenuEdit = 360;             // "Edit(&E)"
constexpr int CapMenuCopy = 361;             // "Copy(&C)"
constexpr int CapMenuPaste = 362;            // "Paste(&P)"
constexpr int CapMenuEasyEdit = 363;         // "Easy Edit(&S)"
constexpr int CapMenuWindow = 364;           // "Window(&W)"
constexpr int CapMenuPositionData = 365;     // "PositionData(&G)"
constexpr int CapMenuSystemParameter = 366;  // "SystemParameter(&M)"
constexpr int CapMenuHelp = 367;             // "Help(&H)"
constexpr int CapMenuHelpContents = 368;     // "Help(&M)"
constexpr int CapMenuVersion = 369;          // "VersionInfo(&V)..."
constexpr int CapMenuTrace = 437;            // "Trace screen(&T)"
constexpr int CapMenuCsvImport = 438;        // "ImportFrom CSV(&I)"

// Captions: the print preview and the grids.
constexpr int CapClose = 370;               // "Close(&C)"
constexpr int CapPrinterSetup = 371;        // "PrinterSetup(&S)"
constexpr int CapHeader = 372;              // "Header(&H)"
constexpr int CapFooter = 373;              // "Footer(&F)"
constexpr int CapMenuView = 374;            // "View(&V)"
constexpr int CapRowWidthAdjustment = 375;  // "RowWidth Adjustment"
constexpr int CapTextSize = 376;            // "TextSize"
constexpr int CapFirstTextSize = 377;       // "Smallest" .. "Largest" (377..381)
constexpr int CapTextSizeCount = 5;
constexpr int CapPrintTitle = 382;             // "VKM-4JR Print"
constexpr int CapPrintPositionData = 383;      // "Position Data"
constexpr int CapPrintSystemParameters = 384;  // "System Parameters"
constexpr int CapCancel = 385;                 // "Cancel"
constexpr int CapPoint = 386;                  // "Point"
constexpr int CapPositionData = 389;           // "Position Data"
constexpr int CapSystemParameters = 390;       // "System Parameters"
constexpr int CapAxisNumber = 391;             // "AxisNumber"
constexpr int CapNotation = 392;               // "Notation"

// Captions: the port dialog and the notation list.
constexpr int CapDialogCancel = 393;         // "Cancel" (header and footer dialog)
constexpr int CapOffline = 394;              // "Offline"
constexpr int CapHexadecimal = 399;          // "Hexadecimal"
constexpr int CapDecimal = 400;              // "Decimal"
constexpr int CapApplicationOriented = 401;  // "Application Oriented"
constexpr int CapSelectPort = 402;           // "Select the COM Port name that connected to actuators"

// Captions: the toolbar's tool tips.
constexpr int CapTipOpen = 406;      // "Open the file"
constexpr int CapTipSave = 407;      // "Save the file as ..."
constexpr int CapTipPrint = 408;     // "Print the data"
constexpr int CapTipUpload = 409;    // "Upload from actuators"
constexpr int CapTipDownload = 410;  // "Download to actuators"
constexpr int CapTipCopy = 411;      // "Copy"
constexpr int CapTipPaste = 412;     // "Paste"

// Captions: files, errors and transfers.
constexpr int CapEepFilter = 426;          // "EEP files (*.eep)|*.eep"
constexpr int CapSystemError = 427;        // "System Error :"
constexpr int CapInvalidFileFormat = 428;  // "Invalid file data format."
constexpr int CapUploading = 429;          // "Uploading..."
constexpr int CapPreparingDownload = 430;  // "Now, Preparing the data to download."
constexpr int CapDownloading = 431;        // "Downloading..."
constexpr int CapDownloadDone = 433;       // "Download was completed."
constexpr int CapUploadFailed = 434;       // "Upload was failed."
constexpr int CapDownloadFailed = 435;     // "Download was failed."
constexpr int CapPasteMismatch = 436;      // "It can't paste, because data type is mismatch"

// Reasons: why a value typed into a box is refused.
constexpr int RsnTypeMismatch = 501;      // "Type mismatch"
constexpr int RsnOverflow = 502;          // "Overflow"
constexpr int RsnNegative = 503;          // "Negative value"
constexpr int RsnDecimalSeparator = 504;  // "Type mismatch, the decimal separator is "%1""
constexpr int RsnLargerThan = 505;        // "Larger than %1"

}  // namespace editor::StringId

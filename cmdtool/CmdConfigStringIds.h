#pragma once
// Message numbers of the point data editor and the configuration panel.
namespace cmdtool::StringId {

constexpr int MsgPositionDataEditor = 41;    // "Position data editor"
constexpr int MsgPositionNo = 46;            // "Position No."
constexpr int MsgPositionCurrent = 50;       // "Position(current)"
constexpr int MsgStopCurrent = 54;           // "Stop current"
constexpr int MsgPusherForceCommand = 57;    // "PusherForceCommand"
constexpr int MsgPositionCommand = 58;       // "PositionCommand"
constexpr int MsgLinear = 61;                // "Linear"; 62 "Rotary", 63 "Any Type"
constexpr int MsgForwardSide = 71;           // "Forward side"
constexpr int MsgReverseSide = 72;           // "Reverse side"
constexpr int MsgPusherForwardSide = 73;     // "Forward side" of the pusher family
constexpr int MsgPusherReverseSide = 74;     // "Reverse side" of the pusher family
constexpr int MsgSelectEditMode = 75;        // "Select edit mode of position editor"
constexpr int MsgReplaceByActual = 76;       // "Do you want to replace the target position ..."
constexpr int MsgSave = 83;                  // "Save"
constexpr int MsgSavePositionData = 84;      // "Save position data"
constexpr int MsgSettingError = 159;         // "Setting error"
constexpr int MsgSettingDataError = 160;     // "Setting data error ! "
constexpr int MsgForwardEnd = 226;           // "Forward End"; 227 "Reverse End"
constexpr int MsgHoming = 235;               // "Homing"
constexpr int MsgHomeImmediate = 320;        // " Current position immediately "; 321..324 the others
constexpr int MsgIncremental = 340;          // "Incremental"; 341 "Absolute"

}  // namespace cmdtool::StringId

#pragma once
// The command window's state record: everything the window keeps about its work on the
// current axis. The drive controls post requests here, the command sequencer carries them
// out, the panels read and write the scale, limits and blocks. Every member is zero, 0.0
// or empty when the window is created; CmdOut_Init sets the values noted beside them.
// Integer members are 16-bit, Long members 32-bit. Flags marked -1/0 use -1 for true,
// flags marked 1/0 use 1.
#include "common/ActuatorData.h"

#include <QString>

#include <cstdint>

namespace cmdtool {

struct CmdOutState {
    // Sequencer and requests.
    int16_t SeqPhase = 0;        // 0, 1, 3 moves; 2 requests; 4 or more the status poll (Init: 4)
    int16_t MoveAbsRequest = 0;  // -1/0: an absolute move to MoveTarget is pending
    double MoveTarget = 0;       // pulses of the pending absolute or jog move; last command position shown (Init: 1600)
    int16_t PointMoveRequest = 0;   // -1/0: a move to point PointMoveNumber is pending
    int16_t PointMoveNumber = 0;    // point 0..15 of the pending move; the point the editor opens on
    int16_t TeachRequest = 0;       // -1/0: open the point data editor view on PointMoveNumber
    int16_t AlarmClearRequest = 0;  // 1 asked, 2 done, -1 failed, 0 reported
    int16_t ServoOnRequest = 0;     // as AlarmClearRequest
    int16_t ServoOffRequest = 0;    // as AlarmClearRequest
    int16_t HomingRequest = 0;      // 1 asked, 0 done
    int16_t AutoRunState = 0;       // 0 none, 1 started by Start, 2 a step's point move posted and awaited
    QString AutoSequenceText;       // the sequence being run (copy of the CmbP3 text)
    int16_t AutoSequenceIndex = 0;  // 1-based position of the character last taken; 0 before the first
    QString AutoPresetIndex;        // list index of the chosen CmbP3 entry as decimal text (Init: "0")

    // Flags of the last status poll, 1/0.
    int16_t PowerFlag = 0;
    int16_t RunFlag = 0;
    int16_t HomedFlag = 0;
    int16_t PfinFlag = 0;
    int16_t AlarmFlag = 0;

    // Jog buttons and command slider.
    int16_t JogMultiplier = 0;   // 1, 10 or 100 (Init: 1)
    float JogStepPulses = 0;     // factor of the repeated small jog steps (Init: 4)
    int16_t JogSmallRepeat = 0;  // +5/-5 while a small jog button is held, counted toward +1/-1
    int16_t JogLargeRepeat = 0;  // state of the large jog buttons, 0 when released
    float ThumbMouseX = 0;       // twips, stored when the thumb is pressed and while it moves
    float ThumbMouseY = 0;
    int16_t ThumbDragging = 0;  // 1/0: the thumb CmdTop is held down
    double MarkerLeftMin = 0;   // twips: SlideTable's left edge at StrokeMin (Init: 1560)
    double MarkerLeftMax = 0;   // twips: SlideTable's left edge at StrokeMax (Init: 5970)

    // Axis scale.
    double CmdPitch = 0;          // display units per motor revolution (Init: 2.5); never 0 after Init
    double CmdResolution = 0;     // pulses per motor revolution (Init: 800); never 0 after Init
    double CmdUnitsPerPulse = 0;  // CmdPitch / CmdResolution (Init: 0.003125)
    double CmdPulsesPerUnit = 0;  // 1 / CmdUnitsPerPulse (Init: 320)

    // Stroke, zones and editor sliders (pulses).
    int32_t StrokeMin = 0;  // Init: 1600
    int32_t StrokeMax = 0;  // Init: 17600
    int32_t MaxStroke = 0;  // the actuator type's total stroke (Init: 160000)
    int32_t ZoneMin = 0;
    int32_t ZoneMax = 0;
    double PositionSliderSpan = 0;    // pulses covered by HScroll2(0), range 0..32767 (Init: 16000)
    double PositionSliderOffset = 0;  // pulse value at the left end of HScroll2(0) (Init: 1600)
    double InposSliderSpan = 0;       // pulses covered by HScroll2(1), range 0..32767 (Init: 16000)

    // Actuator configuration.
    common::ParamBlock ParamBlock;  // the 32 system parameters as last read or about to be written
    int16_t HomingCode = 0;         // parameter 6 (ORG) of the last read
    int16_t PusherFamily = 0;       // -1/0: the actuator type belongs to the pusher family
    int16_t PusherMargin = 0;       // 0, 7 or 15 pulses
    int32_t RotaryAxis = 0;         // 1/0: the soft limits enclose the whole counter range
    int16_t ModelNumber = 0;        // first four hexadecimal digits of ModelText
    int16_t FirmwareVersion = 0;    // last four hexadecimal digits of ModelText
    int32_t MpioWork = 0;           // working copies of parameters 22 (MPIO) and 8 (FPIO)
    int32_t FpioWork = 0;

    // Point data editor.
    common::PointBlock PointBlock;  // the point being edited; the transfer buffer of the EEP transfers
    int32_t PointItemFlags = 0;     // word 1 (FLGP) of the point last read
    int16_t EditMode = 0;           // 0: take the current command position as target; -1: the stored target
    int16_t PusherWasSet = 0;       // -1/0: the pusher option was switched on
    int16_t TurnCount = 0;          // whole counter turns of the position shown in Text6
    int16_t SliderUpdateLock = 0;   // 1/0: the editor's text handlers move the sliders themselves

    // Window.
    int16_t AxisListOpen = 0;  // -1/0: ComboAxis dropped down and the poll timer stopped

    // EEP file transfer.
    QString TransferErrorText;       // text of the last file error box of a transfer or the drive list
    QString TransferPointText;       // two hexadecimal digits of the point section being read or compared
    int32_t TransferPointIndex = 0;  // point counter 0..15 of the upload and the verify
    QString TransferInLine;          // the item last read from the file; in the upload the 8-digit value text
    QString TransferOutLine;         // in the upload, the two hexadecimal digits that start the value line
};

}  // namespace cmdtool

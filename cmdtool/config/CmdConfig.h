#pragma once
// The point data editor and the configuration panel of the command window on the live
// axis: the bus calls of their handlers (reading a point and the configuration, loading
// the position row, saving a point, writing the configuration). Each call that fails is
// reported with its code through the communication-error report and ends the handler.
#include "cmdtool/CmdOutState.h"
#include "cmdtool/config/ConfigModel.h"
#include "cmdtool/config/PointEditorModel.h"

#include <cstdint>
#include <functional>

namespace cmdtool {

// The two views' state, sharing the display units.
struct CmdConfig {
    explicit CmdConfig(CmdOutState &s) : state(s), editor(s, units), panel(s, editor, units) { }
    CmdConfig(const CmdConfig &) = delete;
    CmdConfig &operator=(const CmdConfig &) = delete;

    CmdOutState &state;
    DisplayUnits units;
    PointEditorModel editor;
    ConfigModel panel;
    int16_t point = 0;  // the point chosen in cmbptload
    // The window's command monitor and slider thumb (PcmdMonit), shown a command position
    // in pulses; without a window the command position only goes into MoveTarget.
    std::function<void(double &)> showCommandPosition;
};

// Reads the parameter block and the device words of the current axis, fills the panel
// and refreshes the editor from the point last read. False after a reported failure.
bool ReadActuatorConfig(CmdConfig &c);
// Reads point c.point of the current axis, then the configuration. True with no axis.
bool PointRead(CmdConfig &c);
// The position row for the edit mode in force: the stored target or the current command.
bool LoadEditPosition(CmdConfig &c);
// The point list: reads the point; while the editor is shown asks for the edit mode
// (unless DISTEACH) and loads the position row.
bool ChoosePoint(CmdConfig &c, int16_t point, bool editorShown);
// An axis chosen: reads the point; while the editor is shown, loads the position row for
// the edit mode in force.
bool AxisChosen(CmdConfig &c, bool editorShown);
// The edit mode a point editor opens in: -1 (target position) when DISTEACH is set,
// else the user's answer to the question (Yes: 0, the current position command).
int16_t AskEditMode();
// The editor's Save: clamps, checks, asks, writes. True when the point was written.
bool SavePoint(CmdConfig &c);
// The panel's Save: checks everything, reads the axis's block again, then the homing-and-
// load sequence. True when the configuration was written and loaded.
bool SaveConfiguration(CmdConfig &c);
// The sequence itself over the block of the axis (the panel's words set on it).
bool WriteActuatorConfig(CmdConfig &c, const common::ParamBlock &axisBlock);

}  // namespace cmdtool

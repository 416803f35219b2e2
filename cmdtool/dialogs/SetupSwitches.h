#pragma once
// The command tool's switches in section Config of zelqo.ini (hidden items and protected
// points of the point editor, hidden point buttons, axes that move together, disabled
// menus). Each reader reads the file afresh and needs no window; the setup dialog edits them.
#include <QString>

#include <cstdint>

namespace cmdtool::SetupSwitches {

inline const QString kSection = QStringLiteral("Config");

// The hexadecimal digit that numbers a key of a family: 0..9, A..F.
QString digit(int n);
// The key of a numbered family ("DISPOINT" 10: "DISPOINTA"), or empty for a number
// outside 0..15.
QString numberedKey(const char *prefix, int64_t n);

// True when key strKey of Config reads exactly "1" (blanks around the value dropped).
bool GetINIValue(const QString &strKey);
// False when point PtNum may not be changed (DISPOINTn is "1").
bool GetPointEnable(int16_t PtNum);
// False when point button PtNum is hidden (DISEXEPOINTn is "1").
bool GetExePointEnable(int16_t PtNum);
// True when Axis moves together with the current axis (SYNCAXISn is "1").
bool IsSyncAxis(int32_t Axis);

}  // namespace cmdtool::SetupSwitches

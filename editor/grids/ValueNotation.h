#pragma once
// The two conversions between a stored word and the text of its grid cell, in the notation
// both grids share (ModuleData::state().DisplayMode): hexadecimal, decimal or user units.
#include <QString>

#include <cstdint>

namespace editor {

// The cell text of a word of the given value type (common::ValueType). Hexadecimal and
// decimal ignore the type; user units go through the axis scaling. Changes nothing.
// A word outside the range its user-units form was made for (a velocity beyond 16 bits,
// a push speed beyond -2048..2047) is shown as the value it stands for.
QString FormatValue(int valueType, int32_t value);

// The word a cell text stands for. The text must be a number of the notation in force,
// written with the decimal separator in force, and its value must fit the type's width:
// 32 bits for positions, plain and long words, 16 bits for velocities, accelerations,
// short words, times and push speeds (in user units too), 0..255 for byte words.
// Raises platform::RuntimeError 13 for a text that is not such a number and 6 for a value
// that does not fit (11 while the axis has no pitch).
int32_t ParseValue(int valueType, const QString &text);

}  // namespace editor

#pragma once
// The rules of the cell editor laid over the grids' current cell, without a window: which
// keys it takes in each notation, how long its text may grow in each column or row, and how
// clicks, double clicks and Enter on a grid change whether it is shown (EditActive).
#include "common/ActuatorData.h"

#include <QChar>
#include <QString>

#include <cstdint>

namespace editor::CellEditing {

// The grid kind the handlers pass along with a grid.
enum GridKind : int { PointGridKind = 0, ParamGridKind = 1 };

// Virtual-key codes the editor reacts to.
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;
constexpr int KeyBackspace = 8;
constexpr int KeyMainMinus = 189;
constexpr int KeyPadMinus = 109;
constexpr int KeyPadDecimal = 110;

// What the key filter depends on: the notation, the decimal separator in force and the
// language of the program.
struct KeyRules {
    common::DisplayMode mode = common::DisplayHex;
    QString decimalSep = QStringLiteral(".");
    int16_t languageCode = 0;
};

// A character that may be typed in the current notation: hexadecimal digits in hexadecimal,
// digits in decimal, digits and a decimal separator (IsSeparatorKey) in user units. In
// Japanese the full-width digits count too (they arrive narrowed, see TypedChar).
bool IsValueKey(QChar c, const KeyRules &rules);
// A decimal separator typed in user units: "." or "," whichever is in force, or the
// separator in force. The one not in force lands in the cell like any other character, so
// that reading the cell back refuses it and names the separator, never dropped to make the
// number 10 or 100 times larger. Typed on a grid it starts an edit, as a digit does, so
// that ".5" reads 0.5.
bool IsSeparatorKey(QChar c, const KeyRules &rules);
// The character the keypad's decimal key types: the separator in force, as a numeric keypad
// does in a region that writes a decimal comma ("." for a separator of several characters).
QChar KeypadDecimalChar(const QString &decimalSep);
// A minus key (main keyboard or keypad) where the notation allows a sign.
bool IsMinusKey(int keyCode, common::DisplayMode mode);
// The character a value key inserts: upper case, and in Japanese the half-width form.
QChar TypedChar(QChar c, int16_t languageCode);
// The character a key pressed on a grid starts an edit with (digits, keypad digits, letters,
// the keypad's decimal key as KeypadDecimalChar; a null character for every other key),
// before IsValueKey decides.
QChar GridKeyChar(int keyCode, const QString &decimalSep);

// Maximum length of the editor's text by point-grid column and by parameter-grid row. The
// parameter grid leaves the limit as it was outside rows 1..25 (`previous`). 0 = no limit.
int PointEditorLimit(int col, common::DisplayMode mode);
int ParamEditorLimit(int row, common::DisplayMode mode, int previous);
// Whether one more typed character fits: the limit counts the text that stays after the
// typed character replaced the selection. Text already longer is never cut.
bool TypingFits(int length, int selectedLength, int limit);

// --- EditActive ------------------------------------------------------------------------------

struct Cell {
    int row = 0;
    int col = 0;
    friend bool operator==(const Cell &, const Cell &) = default;
};

constexpr bool IsDataCell(Cell cell)
{
    return cell.row > 0 && cell.col > 0;
}

// A click: on a data cell the editor is shown exactly when the clicked cell is the one
// remembered from the previous click; a click on a heading changes nothing.
int16_t ActiveAfterClick(int16_t active, Cell mouse, Cell current, Cell remembered);

// A double click either runs Easy Edit or shows the editor (or neither).
struct DoubleClickStep {
    bool easyEdit = false;
    int16_t active = 0;
};
// Point grid: the point-number column of a point row runs Easy Edit, another column of a
// point row shows the editor, the heading row does nothing. Parameter grid: a data cell
// shows the editor, a heading or a name runs Easy Edit.
DoubleClickStep OnDoubleClick(GridKind kind, int16_t active, Cell mouse);

// Enter on a grid.
struct EnterStep {
    int16_t active = 0;
    bool moveDown = false;     // the current row moves down one row
    bool focusEditor = false;  // the editor is shown and gets the focus, its text selected
};
// Hidden editor: it is shown and focused. Shown editor: the cursor moves down unless at the
// last row; the point grid hides the editor as it moves, the parameter grid keeps it shown.
EnterStep OnGridEnter(GridKind kind, int16_t active, int row, int lastRow);

}  // namespace editor::CellEditing

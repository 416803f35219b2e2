/*
 * Holds the cell editor's rules as pure functions over plain values: which characters each
 * notation accepts, how keypad and full-width keys turn into typed characters, how long the text
 * may be per point column or parameter row, and how clicks, double clicks and Enter change the
 * editor's active flag. The window code passes in the notation, separator, language, cells and key
 * codes, then applies what comes back. Nothing here keeps state between calls.
 */
#include "editor/grids/CellEditing.h"

#include "common/ProgramTexts.h"

#include <array>
#include <utility>

namespace editor::CellEditing {

namespace {

using Limits = std::pair<int, int>;  // hexadecimal, decimal or user units

// Point grid columns 0..14; columns 0 and 14 (and any other) take the short limit.
constexpr Limits OtherColumnLimits {1, 2};
// Indexed by point-grid column. Each pair is the hexadecimal limit, then the decimal or user-units
// limit: column 1 allows 8 characters in hex and 11 otherwise.
constexpr std::array<Limits, 14> PointLimits = {{
    OtherColumnLimits,
    {8, 11},
    {2, 3},
    {8, 11},
    {4, 5},
    {3, 4},
    {2, 3},
    {2, 3},
    {1, 2},
    {2, 3},
    {2, 3},
    {4, 5},
    {4, 5},
    {4, 5},
}};
// Parameter grid rows 1..25 (index 0 unused). OTIM (row 23) is a 16-bit word: 4 hexadecimal
// digits or a sign and 5 decimal digits.
constexpr std::array<Limits, 26> ParamLimits = {{
    {0, 0}, {8, 11}, {8, 11}, {8, 11}, {8, 11}, {8, 11}, {8, 11}, {1, 2}, {2, 3}, {2, 3}, {2, 2}, {4, 5},  {3, 4},
    {2, 3}, {8, 11}, {4, 5},  {3, 4},  {2, 3},  {2, 3},  {1, 2},  {2, 3}, {2, 3}, {2, 3}, {4, 6}, {8, 11}, {4, 5},
}};

// Decimal and user units share the second value, so {4, 5} gives 4 in hex and 5 in either other
// notation.
int pick(Limits limits, common::DisplayMode mode)
{
    return mode == common::DisplayHex ? limits.first : limits.second;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
// The ten full-width digits are contiguous code points, so one range check covers them all.
bool isWideDigit(QChar c)
{
    return c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19;
}

// A digit of the language: the full-width digits are digits in Japanese.
bool isDigit(QChar c, int16_t languageCode)
{
    return isAsciiDigit(c) || (languageCode == common::ProgramTexts::LangJapanese && isWideDigit(c));
}

bool isHexLetter(QChar c)
{
    return (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

}  // namespace

// Lower-case hex letters pass as well; TypedChar later turns them upper case.
bool IsValueKey(QChar c, const KeyRules &rules)
{
    switch (rules.mode) {
    case common::DisplayHex: return isHexLetter(c) || isDigit(c, rules.languageCode);
    case common::DisplayUser: return IsSeparatorKey(c, rules) || isDigit(c, rules.languageCode);
    case common::DisplayDecimal: return isDigit(c, rules.languageCode);
    }
    // Reached only for a mode value outside the three handled cases.
    return false;
}

bool IsSeparatorKey(QChar c, const KeyRules &rules)
{
    // QString(c) is one character long, so a separator of several characters never matches here,
    // while '.' and ',' still do.
    return rules.mode == common::DisplayUser && (c == u'.' || c == u',' || rules.decimalSep == QString(c));
}

QChar KeypadDecimalChar(const QString &decimalSep)
{
    return decimalSep.size() == 1 ? decimalSep.front() : QChar(u'.');
}

bool IsMinusKey(int keyCode, common::DisplayMode mode)
{
    // Hexadecimal has no sign, so neither minus key is taken there.
    if (mode == common::DisplayHex)
        return false;
    return keyCode == KeyMainMinus || keyCode == KeyPadMinus;
}

QChar TypedChar(QChar c, int16_t languageCode)
{
    const char16_t code = c.unicode();
    // Full-width forms U+FF01..U+FF5E are the ASCII characters 0x21..0x7E moved up.
    if (languageCode == common::ProgramTexts::LangJapanese && code >= 0xFF01 && code <= 0xFF5E)
        c = QChar(char16_t(code - 0xFF01 + 0x21));
    // A Japanese full-width 'a' (U+FF41) becomes 0x61 'a' through the shift, then 'A' through
    // toUpper.
    return c.toUpper();
}

QChar GridKeyChar(int keyCode, const QString &decimalSep)
{
    constexpr int PadZero = 96, PadNine = 105;
    // These key codes equal their ASCII characters, so they map straight across; letters always
    // arrive upper case.
    if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z'))
        return QChar(char16_t(keyCode));
    // Keypad digits 96..105 map to '0'..'9': key code 101 gives '0' + 5 = '5'.
    if (keyCode >= PadZero && keyCode <= PadNine)
        return QChar(char16_t('0' + keyCode - PadZero));
    if (keyCode == KeyPadDecimal)
        return KeypadDecimalChar(decimalSep);
    return QChar();
}

int PointEditorLimit(int col, common::DisplayMode mode)
{
    // A negative column, or one past the table such as 14, takes OtherColumnLimits: 1 character in
    // hex, 2 otherwise.
    const bool listed = col >= 0 && col < int(PointLimits.size());
    return pick(listed ? PointLimits[size_t(col)] : OtherColumnLimits, mode);
}

int ParamEditorLimit(int row, common::DisplayMode mode, int previous)
{
    // Row 0 (the heading) and rows past 25 keep whatever limit was set before.
    if (row < 1 || row >= int(ParamLimits.size()))
        return previous;
    return pick(ParamLimits[size_t(row)], mode);
}

bool TypingFits(int length, int selectedLength, int limit)
{
    // With text "1234", 2 characters selected and a limit of 4: 4 - 2 + 1 = 3 fits. With nothing
    // selected: 5 does not fit. A limit of 0 or less always fits.
    return limit <= 0 || length - selectedLength + 1 <= limit;
}

// --- EditActive ------------------------------------------------------------------------------

int16_t ActiveAfterClick(int16_t active, Cell mouse, Cell current, Cell remembered)
{
    if (!IsDataCell(mouse))
        return active;
    // -1 shows the editor and 0 hides it.
    return current == remembered ? int16_t(-1) : int16_t(0);
}

DoubleClickStep OnDoubleClick(GridKind kind, int16_t active, Cell mouse)
{
    if (kind == PointGridKind) {
        // Heading row of the point grid: the flag is left as it was and no Easy Edit runs.
        if (mouse.row < 1)
            return {false, active};
        return mouse.col == 0 ? DoubleClickStep {true, active} : DoubleClickStep {false, -1};
    }
    return IsDataCell(mouse) ? DoubleClickStep {false, -1} : DoubleClickStep {true, active};
}

EnterStep OnGridEnter(GridKind kind, int16_t active, int row, int lastRow)
{
    // A hidden editor (0) becomes shown (-1) and focused without moving.
    if (!active)
        return {-1, false, true};
    // On the last row the editor stays as it is and nothing moves.
    if (row >= lastRow)
        return {active, false, false};
    // The point grid hides the editor as the row moves; the parameter grid keeps the current flag.
    return {kind == PointGridKind ? int16_t(0) : active, true, false};
}

}  // namespace editor::CellEditing

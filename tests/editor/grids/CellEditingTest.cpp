// The cell editor's rules without a window: the key filter, the length limits and how the
// grid events change EditActive.
#include "editor/grids/CellEditing.h"

#include "common/ProgramTexts.h"

#include <gtest/gtest.h>

namespace {

using namespace editor::CellEditing;
using common::DisplayDecimal;
using common::DisplayHex;
using common::DisplayMode;
using common::DisplayUser;

// Language codes fed to KeyRules and TypedChar. True and False are the int16_t values of
// EditActive: -1 means the editor is shown and 0 that it is hidden, as ActiveAfterClick,
// OnDoubleClick and OnGridEnter return them.
constexpr int16_t English = common::ProgramTexts::LangEnglish;
constexpr int16_t Japanese = common::ProgramTexts::LangJapanese;
constexpr int16_t DecimalComma = common::ProgramTexts::LangDecimalComma;
constexpr int16_t True = -1, False = 0;

// Full-width forms of "5" and "a". They count as value characters only under the Japanese texts,
// and there TypedChar turns them into narrow ones.
const QChar WideFive(char16_t(0xFF15));
const QChar WideA(char16_t(0xFF41));

// Each row asks IsValueKey whether one typed character enters the cell under a notation, a
// separator and a language. Hexadecimal takes 0-9 and a-f in either case; decimal takes digits
// only; user units take digits and both "." and ",". The minus sign is never a value character,
// because IsMinusKey decides it by key code. A mode past the three notations takes nothing.
TEST(CellEditKeys, ValueCharactersByNotationSeparatorAndLanguage)
{
    struct Case {
        DisplayMode mode;
        const char *sep;
        int16_t language;
        QChar c;
        bool taken;
    } cases[] = {
        {DisplayHex, ".", English, u'a', true},
        {DisplayHex, ".", English, u'f', true},
        {DisplayHex, ".", English, u'F', true},
        {DisplayHex, ".", English, u'0', true},
        {DisplayHex, ".", English, u'9', true},
        {DisplayHex, ".", English, u'g', false},
        {DisplayHex, ".", English, u'G', false},
        {DisplayHex, ".", English, u'.', false},
        {DisplayHex, ".", English, u'-', false},
        {DisplayDecimal, ".", English, u'7', true},
        {DisplayDecimal, ".", English, u'.', false},
        {DisplayDecimal, ".", English, u'a', false},
        {DisplayDecimal, ".", English, u'-', false},
        {DisplayUser, ".", English, u'.', true},
        {DisplayUser, ".", English, u'5', true},
        {DisplayUser, ".", English, u',', true},
        {DisplayUser, ".", English, u'e', false},
        {DisplayUser, ".", English, u' ', false},
        // A fraction is typed with the separator in force; the other separator lands in the
        // cell too, to be refused when the cell is read, never dropped.
        {DisplayUser, ",", DecimalComma, u',', true},
        {DisplayUser, ",", DecimalComma, u'.', true},
        {DisplayDecimal, ",", DecimalComma, u',', false},
        {DisplayHex, ",", DecimalComma, u',', false},
        {DisplayUser, "'", English, u'\'', true},
        {DisplayDecimal, "'", English, u'\'', false},
        // Full-width digits are digits of the Japanese texts only.
        {DisplayDecimal, ".", Japanese, WideFive, true},
        {DisplayDecimal, ".", English, WideFive, false},
        {DisplayHex, ".", Japanese, WideA, false},
        {DisplayMode(3), ".", English, u'5', false},
    };
    // The character is traced by its code point, so a failing full-width row can still be told
    // apart in the output.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " sep " << c.sep << " lang " << c.language << " char U+"
                                        << std::hex << int(c.c.unicode()));
        EXPECT_EQ(IsValueKey(c.c, KeyRules {c.mode, QString::fromLatin1(c.sep), c.language}), c.taken);
    }
}

// Letters arrive upper-case in every language, and full-width characters are narrowed only under
// the Japanese texts: under English, WideFive comes back unchanged.
TEST(CellEditKeys, TypedCharactersArriveUpperCaseAndNarrowInJapanese)
{
    EXPECT_EQ(TypedChar(u'a', English), QChar(u'A'));
    EXPECT_EQ(TypedChar(u'7', English), QChar(u'7'));
    EXPECT_EQ(TypedChar(WideFive, Japanese), QChar(u'5'));
    EXPECT_EQ(TypedChar(WideA, Japanese), QChar(u'A'));
    EXPECT_EQ(TypedChar(WideFive, English), WideFive);
}

// IsMinusKey works on key codes, not characters. Both minus keys, on the main keyboard and the
// keypad, count in decimal and user units and never in hexadecimal.
TEST(CellEditKeys, MinusKeysOnlyWhereASignIsAllowed)
{
    for (DisplayMode mode : {DisplayHex, DisplayDecimal, DisplayUser}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(IsMinusKey(KeyMainMinus, mode), mode != DisplayHex);
        EXPECT_EQ(IsMinusKey(KeyPadMinus, mode), mode != DisplayHex);
        EXPECT_FALSE(IsMinusKey('-', mode));  // the character code is not a key code
        EXPECT_FALSE(IsMinusKey(KeyEnter, mode));
    }
}

// Which key pressed on a grid starts an edit, and with which character, per notation.
TEST(CellEditKeys, KeysOnTheGridThatStartAnEdit)
{
    // Mirrors how a key pressed on the grid picks the first character of an edit. GridKeyChar maps
    // the key code under the separator, and IsValueKey filters the result by notation. Failing
    // that, a minus key starts the edit with "-", and an empty result means no edit starts.
    auto startsWith = [](int keyCode, DisplayMode mode, const QString &sep) -> QString {
        const QChar c = GridKeyChar(keyCode, sep);
        if (!c.isNull() && IsValueKey(c, KeyRules {mode, sep, English}))
            return QString(c);
        return IsMinusKey(keyCode, mode) ? QStringLiteral("-") : QString();
    };
    // Expected starting text per key code for hexadecimal, decimal, user units with "." and user
    // units with ",". For example, key 110 gives "." or "," only in user units, and 189 gives "-"
    // everywhere but hexadecimal.
    struct Case {
        int keyCode;
        const char *hex, *decimal, *user, *userComma;
    } cases[] = {
        {'0', "0", "0", "0", "0"},
        {'9', "9", "9", "9", "9"},
        {'A', "A", "", "", ""},
        {'F', "F", "", "", ""},
        {'G', "", "", "", ""},
        {96, "0", "0", "0", "0"},  // keypad digits
        {97, "1", "1", "1", "1"},
        {105, "9", "9", "9", "9"},
        {46, "", "", "", ""},  // Delete
        // "." and "," on the main keyboard carry no character in their key codes (their
        // typed character starts the edit); the keypad's decimal key is the separator in force.
        {190, "", "", "", ""},
        {188, "", "", "", ""},
        {110, "", "", ".", ","},
        {189, "", "-", "-", "-"},
        {109, "", "-", "-", "-"},
        {KeyEnter, "", "", "", ""},
        {37, "", "", "", ""},  // an arrow key
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyCode);
        const QString point = QStringLiteral("."), comma = QStringLiteral(",");
        EXPECT_EQ(startsWith(c.keyCode, DisplayHex, point), QString::fromLatin1(c.hex));
        EXPECT_EQ(startsWith(c.keyCode, DisplayDecimal, point), QString::fromLatin1(c.decimal));
        EXPECT_EQ(startsWith(c.keyCode, DisplayUser, point), QString::fromLatin1(c.user));
        EXPECT_EQ(startsWith(c.keyCode, DisplayUser, comma), QString::fromLatin1(c.userComma));
    }
}

// Editor length per point-grid column 0 to 14; user units share the decimal limits. For example,
// column 2 (FLGP) allows 2 hexadecimal characters, and column 4 (VCMD) allows 5 decimal ones, the
// TextInMaxLength the window test sees.
TEST(CellEditLimits, PointGridByColumn)
{
    const int hex[] = {1, 8, 2, 8, 4, 3, 2, 2, 1, 2, 2, 4, 4, 4, 1};
    const int decimal[] = {2, 11, 3, 11, 5, 4, 3, 3, 2, 3, 3, 5, 5, 5, 2};
    for (int col = 0; col <= 14; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(PointEditorLimit(col, DisplayHex), hex[col]);
        EXPECT_EQ(PointEditorLimit(col, DisplayDecimal), decimal[col]);
        EXPECT_EQ(PointEditorLimit(col, DisplayUser), decimal[col]);
    }
}

// The third argument is returned unchanged for rows outside 1 to 25: row 0 gives 7 and row 26
// gives 5. Passing 99 inside the range proves those rows never fall back to it. Index 0 of each
// table is a placeholder, since the loop starts at row 1.
TEST(CellEditLimits, ParameterGridByRowKeepsTheLastLimitOutsideItsRows)
{
    const int hex[] = {0, 8, 8, 8, 8, 8, 8, 1, 2, 2, 2, 4, 3, 2, 8, 4, 3, 2, 2, 1, 2, 2, 2, 4, 8, 4};
    const int decimal[] = {0, 11, 11, 11, 11, 11, 11, 2, 3, 3, 2, 5, 4, 3, 11, 5, 4, 3, 3, 2, 3, 3, 3, 6, 11, 5};
    for (int row = 1; row <= 25; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(ParamEditorLimit(row, DisplayHex, 99), hex[row]);
        EXPECT_EQ(ParamEditorLimit(row, DisplayDecimal, 99), decimal[row]);
        EXPECT_EQ(ParamEditorLimit(row, DisplayUser, 99), decimal[row]);
    }
    EXPECT_EQ(ParamEditorLimit(0, DisplayHex, 7), 7);
    EXPECT_EQ(ParamEditorLimit(26, DisplayDecimal, 5), 5);
}

// The table demands that a new character fits only while the text left after removing the
// selection is shorter than the limit. So {2,1,2} leaves 1 < 2 and fits, while {5,0,2} leaves 5
// and does not. A long text is kept but cannot grow, and limit 0 means no limit.
TEST(CellEditLimits, LimitHoldsBackNewTypingOnlyAndNeverCutsText)
{
    struct Case {
        int length, selected, limit;
        bool fits;
    } cases[] = {
        {1, 0, 2, true},  {2, 0, 2, false},  // FLGP in hexadecimal: two characters
        {2, 1, 2, true},  {2, 2, 2, true},   // typing over a selection
        {5, 0, 2, false}, {5, 5, 2, true},   // a longer text stays, but grows no more
        {40, 0, 0, true},                    // no limit set
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " " << c.selected << " " << c.limit);
        EXPECT_EQ(TypingFits(c.length, c.selected, c.limit), c.fits);
    }
}

// Remembered is the cell of the previous click, {3,4}. Clicking it again shows the editor, and any
// other data cell hides it. A heading keeps the previous state, and a row title leaves a hidden
// editor hidden.
TEST(CellEditActive, ClicksAndDoubleClicks)
{
    const Cell remembered {3, 4};
    struct ClickCase {
        Cell mouse, current;
        int16_t before, after;
    } clicks[] = {
        {{3, 4}, {3, 4}, False, True},                                   // the cell of the previous click: shown
        {{3, 5}, {3, 5}, True, False},                                   // another cell: hidden
        {{0, 4}, {1, 4}, True, True},                                    // a heading changes nothing
        {{0, 4}, {1, 4}, False, False}, {{3, 0}, {3, 1}, False, False},  // a row title neither
    };
    for (const ClickCase &c : clicks)
        EXPECT_EQ(ActiveAfterClick(c.before, c.mouse, c.current, remembered), c.after)
            << c.mouse.row << "," << c.mouse.col << " from " << c.before;

    // Starting from hidden: a double click on a data cell shows the editor. Column 0 sets easyEdit
    // and leaves the editor hidden; in the window this is what opens the point or parameter
    // dialog. The heading row changes nothing.
    struct DoubleCase {
        GridKind kind;
        Cell mouse;
        bool easyEdit;
        int16_t after;  // from False
    } doubles[] = {
        {PointGridKind, {5, 4}, false, True},  {PointGridKind, {5, 0}, true, False},
        {PointGridKind, {0, 4}, false, False}, {PointGridKind, {0, 0}, false, False},
        {ParamGridKind, {5, 1}, false, True},  {ParamGridKind, {5, 0}, true, False},
        {ParamGridKind, {0, 1}, true, False},
    };
    for (const DoubleCase &c : doubles) {
        SCOPED_TRACE(testing::Message() << c.kind << ": " << c.mouse.row << "," << c.mouse.col);
        const DoubleClickStep step = OnDoubleClick(c.kind, False, c.mouse);
        EXPECT_EQ(step.easyEdit, c.easyEdit);
        EXPECT_EQ(step.active, c.after);
    }
}

// With the editor hidden, Enter shows and focuses it. With it shown, the point grid moves down and
// hides it, while the parameter grid moves down and keeps it shown. On the last row neither grid
// moves, and the editor stays shown.
TEST(CellEditActive, EnterOnAGrid)
{
    struct Case {
        GridKind kind;
        int16_t before;
        int row;
        int16_t after;
        bool moveDown, focusEditor;
    } cases[] = {
        {PointGridKind, False, 5, True, false, true},  // shown, focused, text selected
        {PointGridKind, False, 16, True, false, true},
        {PointGridKind, True, 5, False, true, false},   // moves down, hidden
        {PointGridKind, True, 16, True, false, false},  // last row: nothing
        {ParamGridKind, False, 5, True, false, true},
        {ParamGridKind, True, 5, True, true, false},  // moves down, stays shown
        {ParamGridKind, True, 25, True, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " row " << c.row << " from " << c.before);
        // The last argument is the grid's last data row: 16 for points, 25 for parameters.
        const EnterStep step = OnGridEnter(c.kind, c.before, c.row, c.kind == PointGridKind ? 16 : 25);
        EXPECT_EQ(step.active, c.after);
        EXPECT_EQ(step.moveDown, c.moveDown);
        EXPECT_EQ(step.focusEditor, c.focusEditor);
    }
}

}  // namespace

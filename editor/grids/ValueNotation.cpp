/*
 * Converts between a stored word and the text of its grid cell, choosing hexadecimal, user units
 * or decimal from ModuleData::state().DisplayMode on every call. FormatValue writes a word and
 * ParseValue reads a text back by the same mode. Each reader first checks the text's shape, then
 * rounds the value and fits it to the width that widthOf gives the value type. The checks in this
 * file report failures by throwing platform::RuntimeError through typeMismatch or overflow.
 */
#include "editor/grids/ValueNotation.h"

#include "editor/ModuleData.h"
#include "editor/Tables.h"
#include "common/ActuatorData.h"
#include "platform/core/Locale.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

namespace editor {

namespace {

using namespace common;

[[noreturn]] void typeMismatch()
{
    throw platform::RuntimeError(platform::ErrTypeMismatch);
}
[[noreturn]] void overflow()
{
    throw platform::RuntimeError(platform::ErrOverflow);
}

enum class Width { Long, Integer, Byte };

// The range a text must fit when it is read.
Width widthOf(int valueType)
{
    switch (valueType) {
    case VelocityWord:
    case AccelWord:
    case ShortWord:
    case TimeWord:
    case PushSpeedWord: return Width::Integer;
    case ByteWord: return Width::Byte;
    default: return Width::Long;
    }
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QStringView trimmed(const QString &text)
{
    // Only spaces and tabs are trimmed, so any other white space left in the text makes the shape
    // check fail.
    QStringView t(text);
    while (!t.isEmpty() && isBlank(t.front()))
        t = t.mid(1);
    while (!t.isEmpty() && isBlank(t.back()))
        t.chop(1);
    return t;
}

// A decimal number as the user types it: an optional sign, digits and at most one decimal
// separator (the one in force), blanks around it. No exponent, no "&H", no grouping.
void requireDecimalNumber(const QString &text)
{
    const QStringView t = trimmed(text);
    const QString sep = platform::decimalSeparator();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    int digits = 0;
    for (; i < t.size() && isDigit(t[i]); ++i)
        ++digits;
    // The separator is matched as a string and skipped by its length, so a separator of more than
    // one character also works; only the one in force counts, so "1.5" fails where the separator
    // is a comma.
    if (i < t.size() && t.mid(i).startsWith(sep)) {
        for (i += sep.size(); i < t.size() && isDigit(t[i]); ++i)
            ++digits;
    }
    // At least one digit on either side of the separator is needed: "12." and ",5" pass with a
    // comma separator, while "+", "," and "1e3" fail.
    if (digits == 0 || i != t.size())
        typeMismatch();
}

// A whole number rounded from x (halves to even) that must fit the width.
int32_t fitWidth(Width width, double x)
{
    switch (width) {
    case Width::Integer: return platform::cInt(x);
    // The value is rounded to a long before the range check, so 255.4 gives 255 and 255.6 gives
    // 256, which overflows.
    case Width::Byte: {
        const int32_t value = platform::cLng(x);
        if (value < 0 || value > 255)
            overflow();
        return value;
    }
    case Width::Long: break;
    }
    return platform::cLng(x);
}

int32_t fitWidth(int valueType, double x)
{
    return fitWidth(widthOf(valueType), x);
}

int32_t parseHex(int valueType, const QString &text)
{
    // The trimmed text is read as an unsigned 32-bit pattern, and each width then decides what
    // that pattern means.
    const uint32_t u = platform::hexWord(trimmed(text));
    switch (widthOf(valueType)) {
    case Width::Integer:
        // Up to FFFF the digits write a 16-bit word; beyond, a 32-bit word that must fit.
        if (u <= 0xFFFFu)
            return static_cast<int16_t>(static_cast<uint16_t>(u));
        return fitWidth(Width::Integer, static_cast<int32_t>(u));
    case Width::Byte:
        // A byte word takes no sign from hex: "FF" is 255, and "100" (256) overflows.
        if (u > 255)
            overflow();
        return static_cast<int32_t>(u);
    case Width::Long: break;
    }
    // The full bit pattern is kept, so "FFFFFFFF" reads as -1, which is how FormatValue writes -1
    // in hex.
    return static_cast<int32_t>(u);
}

int32_t parseDecimal(int valueType, const QString &text)
{
    requireDecimalNumber(text);
    // The shape check runs first, so cDbl only ever sees a plain decimal number with no grouping,
    // exponent or "&H" prefix.
    return fitWidth(valueType, platform::cDbl(text));
}

int32_t parseUserUnits(int valueType, const QString &text)
{
    requireDecimalNumber(text);
    switch (valueType) {
    // The unscaled position is returned without a width fit, because a position already has the
    // full 32 bits.
    case PositionWord: return Tables::EditorUnScalePosition(text);
    // Velocities and accelerations are 16-bit words whatever the notation.
    case VelocityWord: return fitWidth(Width::Integer, Tables::EditorUnScaleVelocity(text));
    case AccelWord: return fitWidth(Width::Integer, Tables::EditorUnScaleAccell(text));
    // Times are kept in hundredths: "1.25" is stored as 125.
    case TimeWord: return fitWidth(Width::Integer, platform::cDbl(text) * 100);
    // Push speeds are stored as velocities divided by 16, the reverse of the multiplication by 16
    // in formatUserUnits.
    case PushSpeedWord: return fitWidth(Width::Integer, Tables::EditorUnScaleVelocity(text) / 16.0);
    default: return fitWidth(valueType, platform::cDbl(text));
    }
}

QString formatUserUnits(int valueType, int32_t value)
{
    const double v = value;
    switch (valueType) {
    case PositionWord: return Tables::EditorScalePosition(v);
    case VelocityWord: return Tables::EditorScaleVelocity(v);
    case AccelWord: return Tables::EditorScaleAccell(v);
    // Example: the stored time 125 is shown as "1.25", which parseUserUnits reads back as 125.
    case TimeWord: return platform::formatFixed(v / 100, QStringLiteral("##0.00"));
    case PushSpeedWord: return Tables::EditorScaleVelocity(16 * v);
    default: return QString::number(value);
    }
}

}  // namespace

QString FormatValue(int valueType, int32_t value)
{
    switch (ModuleData::state().DisplayMode) {
    // The word is written as its unsigned 32-bit pattern, so a negative word shows in two's
    // complement, and parseHex reads it back to the same value.
    case DisplayHex: return platform::hexText(static_cast<uint32_t>(value));
    case DisplayUser: return formatUserUnits(valueType, value);
    default: return QString::number(value);
    }
}

int32_t ParseValue(int valueType, const QString &text)
{
    switch (ModuleData::state().DisplayMode) {
    case DisplayHex: return parseHex(valueType, text);
    case DisplayUser: return parseUserUnits(valueType, text);
    default: return parseDecimal(valueType, text);
    }
}

}  // namespace editor

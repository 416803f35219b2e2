/*
 * Converts between numbers and text, and between doubles and whole numbers, throwing RuntimeError
 * with an overflow or type-mismatch code when a conversion fails. Parsing trims spaces and tabs
 * and reads an "&H" prefix through hexWord. Other text is rewritten into ASCII for
 * std::from_chars, and outOfRange chooses between overflow and zero. Formatting goes through
 * Decimal15, a 15-significant-digit form of the double, which formatFixed rounds and lays out by a
 * "#"/"0" pattern. cDbl, cStr and formatFixed use the shared decimal separator, while
 * cDblInvariant always uses ".".
 */
#include "platform/core/Numeric.h"

#include "platform/core/Locale.h"
#include "platform/core/RuntimeError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform {

namespace {

[[noreturn]] void overflow()
{
    throw RuntimeError(ErrOverflow);
}
[[noreturn]] void typeMismatch()
{
    throw RuntimeError(ErrTypeMismatch);
}

// Nearest whole number, halves to the even neighbour, whatever the FPU's rounding mode.
double roundHalfEven(double x)
{
    const double down = std::floor(x);
    const double fraction = x - down;  // exact for every finite double
    if (fraction > 0.5)
        return down + 1;
    if (fraction < 0.5)
        return down;
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3, which
    // is odd, so the result is -2.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

template <typename Int> Int toWhole(double x)
{
    if (!std::isfinite(x))
        overflow();
    const double r = roundHalfEven(x);
    // The range check is made on the rounded value. cInt(32767.5) rounds to 32768 and overflows,
    // while cInt(-32768.5) rounds to -32768 and passes.
    if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
        r > static_cast<double>(std::numeric_limits<Int>::max()))
        overflow();
    return static_cast<Int>(r);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexDigit(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    // Clearing bit 0x20 folds "a" to "f" onto "A" to "F". No other value lands in that range.
    const char16_t upper = c.unicode() & ~0x20;
    return upper >= u'A' && upper <= u'F' ? upper - u'A' + 10 : -1;
}

// "&H" and up to eight hexadecimal digits: up to four digits are a 16-bit value, up to
// eight a 32-bit one, so "&HFFFF" and "&HFFFFFFFF" are both -1.
double parseHex(QStringView digits)
{
    const uint32_t value = hexWord(digits);
    // Digits are counted as written, leading zeros included: "&H0000FFFF" has eight and gives
    // 65535, while "&H8000" gives -32768.
    if (digits.size() <= 4)
        return static_cast<int16_t>(static_cast<uint16_t>(value));
    return static_cast<int32_t>(value);
}

// Copies a decimal number with the separator sep into plain ASCII with "." (for
// std::from_chars); false when the text is not such a number.
bool toAsciiNumber(QStringView text, QStringView sep, std::string &out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // A "+" is dropped because std::from_chars takes no leading plus, while a "-" is kept.
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            out += '-';
        ++i;
    }
    int mantissaDigits = 0;
    for (; i < n && isDigit(text[i]); ++i, ++mantissaDigits)
        out += static_cast<char>(text[i].unicode());
    // With an empty separator no fraction is accepted. With ",", "-1,5e3" becomes "-1.5e3", while
    // "1.5" stops at "." and fails because text remains.
    if (!sep.isEmpty() && text.mid(i).startsWith(sep)) {
        out += '.';
        for (i += sep.size(); i < n && isDigit(text[i]); ++i, ++mantissaDigits)
            out += static_cast<char>(text[i].unicode());
    }
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        out += 'e';
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            out += static_cast<char>(text[i++].unicode());
        int exponentDigits = 0;
        for (; i < n && isDigit(text[i]); ++i, ++exponentDigits)
            out += static_cast<char>(text[i].unicode());
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

// The value of a number that std::from_chars reports out of range: too large is an
// overflow, too small is 0.
double outOfRange(const std::string &ascii)
{
    const size_t e = ascii.find('e');
    const std::string mantissa = ascii.substr(0, e);
    long exponent = 0;
    if (e != std::string::npos)
        exponent = std::clamp(std::strtol(ascii.c_str() + e + 1, nullptr, 10), -100000L, 100000L);
    // The first significant digit is found by skipping the sign, the leading zeros and the point.
    // intDigits counts the digits from there to the point. "1e400" gives 1 + 400 > 0, an overflow.
    // "1e-400" gives -399, so the result is 0. "0.0001e-320" gives -4 - 320, also 0.
    const size_t firstNonZero = mantissa.find_first_not_of("+-0.");
    const size_t point = mantissa.find('.');
    const long intDigits =
        static_cast<long>(point == std::string::npos ? mantissa.size() : point) - static_cast<long>(firstNonZero);
    if (firstNonZero != std::string::npos && exponent + intDigits > 0)
        overflow();
    return 0.0;
}

double parseNumber(const QString &text, const QString &sep)
{
    QStringView t(text);
    while (!t.isEmpty() && isBlank(t.front()))
        t = t.mid(1);
    while (!t.isEmpty() && isBlank(t.back()))
        t.chop(1);
    if (t.size() >= 2 && t[0] == u'&' && (t[1] == u'H' || t[1] == u'h'))
        return parseHex(t.mid(2));
    std::string ascii;
    if (!toAsciiNumber(t, sep, ascii))
        typeMismatch();
    double value = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec == std::errc::result_out_of_range)
        return outOfRange(ascii);
    if (ec != std::errc() || end != ascii.data() + ascii.size())
        typeMismatch();
    return value;
}

// A finite double as at most 15 significant decimal digits: digits (no leading zeros,
// "0" for zero) and the power of ten of the first digit.
struct Decimal15 {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decimal15 decimal15(double x)
{
    Decimal15 d;
    d.negative = std::signbit(x);
    char buf[40];
    // Precision 14 in scientific form means 15 significant digits. For 0.1 this gives
    // "1.00000000000000e-01", so the digits are "100000000000000" and the exponent is -1. Zero
    // gives fifteen zeros and exponent 0, and -0.0 sets negative.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr);  // d.dddddddddddddde+XX
    const size_t e = s.find('e');
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    d.exponent = std::stoi(s.substr(e + 1));
    return d;
}

struct FixedPattern {
    int minIntDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool point = false;
};

// Digit patterns of "#" and "0" with at most one ".": "0" forces a digit, "#" prints
// one only when there is one.
FixedPattern parsePattern(const QString &pattern)
{
    FixedPattern p;
    for (QChar c : pattern) {
        // A second "." is no digit and falls through to the error, as does any other character,
        // such as ",".
        if (c == u'.' && !p.point) {
            p.point = true;
        } else if (c == u'0' || c == u'#') {
            const int forced = c == u'0' ? 1 : 0;
            if (p.point) {
                p.minDecimals += forced;
                ++p.maxDecimals;
            } else {
                p.minIntDigits += forced;
            }
        } else {
            throw RuntimeError(ErrInvalidCall, QStringLiteral("Unsupported number pattern: ") + pattern);
        }
    }
    return p;
}

// Rounds the magnitude of d to `decimals` places, halves away from zero.
void roundToDecimals(Decimal15 &d, int decimals)
{
    // Example: 0.125 to 2 places has exponent -1 and keep 2; the next digit is 5, so "12" becomes
    // "13", that is 0.13. For 9.96 to 1 place, the carry turns "99" into "100" with exponent 1,
    // that is 10.0. With keep 0, 0.6 becomes "1" and 0.4 becomes "0".
    const long keep = static_cast<long>(d.exponent) + 1 + decimals;  // digits that stay
    if (keep >= static_cast<long>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits = "0";
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9')
            d.digits[--i] = '0';
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i - 1];
        }
    }
    if (d.digits.empty())
        d.digits = "0";
}

// The digit at the given power of ten.
char digitAt(const Decimal15 &d, int power)
{
    // Example: 12.5 has the digits "125" and exponent 1, so powers 1, 0 and -1 give "1", "2" and
    // "5". Powers outside the digits give '0'.
    const long index = static_cast<long>(d.exponent) - power;
    return index >= 0 && index < static_cast<long>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
}

}  // namespace

QString hexText(uint32_t word)
{
    return QString::number(word, 16).toUpper();
}

QString hexText(uint32_t word, int width)
{
    return hexText(word).rightJustified(width, u'0');
}

uint32_t hexWord(QStringView digits)
{
    if (digits.isEmpty())
        typeMismatch();
    uint32_t value = 0;
    for (QChar c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            typeMismatch();
        // Checked before shifting, so a ninth significant digit overflows, while leading zeros
        // keep the value small and pass.
        if (value > 0x0fffffffu)
            overflow();
        value = value * 16 + static_cast<uint32_t>(d);
    }
    return value;
}

int16_t cInt(double x)
{
    return toWhole<int16_t>(x);
}
int32_t cLng(double x)
{
    return toWhole<int32_t>(x);
}

double vbInt(double x)
{
    return std::floor(x);
}
double vbFix(double x)
{
    return std::trunc(x);
}

double cDbl(const QString &text)
{
    return parseNumber(text, decimalSeparator());
}
double cDblInvariant(const QString &text)
{
    return parseNumber(text, QStringLiteral("."));
}

QString cStr(double x)
{
    if (!std::isfinite(x))
        overflow();
    // This also catches -0.0, which std::to_chars would write as "-0".
    if (x == 0)
        return QStringLiteral("0");
    char buf[40];
    // Gives 15 significant digits in the shorter of fixed and exponent form. 0.1 + 0.2 gives
    // "0.3", and 1e20 gives "1e+20", shown as "1E+20".
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buf, res.ptr - buf);
    text.replace(u'e', u'E');
    const QString sep = decimalSeparator();
    if (sep != QStringLiteral("."))
        text.replace(u'.', sep);
    return text;
}

QString formatFixed(double x, const QString &pattern)
{
    if (!std::isfinite(x))
        overflow();
    const FixedPattern p = parsePattern(pattern);
    Decimal15 d = decimal15(x);
    roundToDecimals(d, p.maxDecimals);

    QString intPart;
    // The loop starts at the higher of the value's first power and the forced digits. 5 with "000"
    // gives "005". 0.5 with "#.#" gets no integer digits, so the text is the separator followed by
    // "5".
    for (int power = std::max(d.exponent, p.minIntDigits - 1); power >= 0; --power)
        intPart += QLatin1Char(digitAt(d, power));
    while (intPart.size() > p.minIntDigits && intPart.startsWith(u'0'))
        intPart.remove(0, 1);
    QString decimals;
    for (int power = -1; power >= -p.maxDecimals; --power)
        decimals += QLatin1Char(digitAt(d, power));
    // Trailing zeros beyond the forced places are removed, but the separator stays whenever the
    // pattern has a point: 3 with "#.##" gives "3" followed by the separator.
    while (decimals.size() > p.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);

    // A value that rounded to all zeros loses its sign, so -0.004 with "0.00" gives "0.00".
    const bool zero = d.digits.find_first_not_of('0') == std::string::npos;
    QString text = d.negative && !zero ? QStringLiteral("-") : QString();
    text += intPart;
    if (p.point)
        text += decimalSeparator() + decimals;
    return text;
}

}  // namespace platform

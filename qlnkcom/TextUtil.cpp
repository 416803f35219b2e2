/*
 * Text helpers shared by the library: line and word splitting, ASCII upper-casing, whole-string
 * decimal and hexadecimal parsing, and fixed-width upper-case hex output. Each parser rejects the
 * whole text on any stray character and writes its result only on success.
 */
#include "TextUtil.h"

#include "HotPath.h"

#include <cctype>

namespace qlnk {

std::vector<std::string_view> splitLines(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);  // a UTF-8 byte-order mark
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        // A CR LF pair ends one line, so "a\r\n\nb" gives a, an empty line and b; a final line end
        // adds no empty line, and empty text gives no lines.
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

std::vector<std::string> splitWords(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        // Runs of these separators give no empty words; '\n' is not among them.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    // Goes through unsigned char, so bytes above 0x7F never reach toupper as negative values.
    for (char &c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool parseDecimal(std::string_view text, long lo, long hi, long &out)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // A bare sign, or more than ten digits, fails before any range check.
    if (i == text.size() || text.size() - i > 10)
        return false;
    long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
    }
    // With lo -100 and hi 100, "-42" gives -42 and "+150" fails the range.
    v = negative ? -v : v;
    if (v < lo || v > hi)
        return false;
    out = v;
    return true;
}

static int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool parseHex(std::string_view text, long &out)
{
    // Eight digits at most, so "FFFFFFFF" gives 4294967295, which callers cast through uint32_t.
    if (text.empty() || text.size() > 8)
        return false;
    unsigned long v = 0;
    for (char c : text) {
        int d = hexValue(c);
        if (d < 0)
            return false;
        v = v * 16 + unsigned(d);
    }
    out = long(v);
    return true;
}

bool parseUpperHex(std::string_view text, uint32_t &out)
{
    // Lower case fails here even though parseHex accepts it: "ff" fails, while "FF" gives 255.
    for (char c : text)
        if (c >= 'a' && c <= 'f')
            return false;
    long v = 0;
    if (!parseHex(text, v))
        return false;
    out = uint32_t(v);
    return true;
}

QLNK_HOT void writeHexDigits(uint32_t value, int digits, char *out)
{
    static const char kDigits[] = "0123456789ABCDEF";
    // Filled from the right, one nibble per place: 0x1234 with 2 digits gives "34", and with 6
    // digits gives "001234".
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        out[i] = kDigits[value & 0xF];
}

std::string hexDigits(uint32_t value, int digits)
{
    std::string out(size_t(digits), '0');
    writeHexDigits(value, digits, out.data());
    return out;
}

std::string hex8(int32_t word)
{
    return hexDigits(uint32_t(word), 8);
}

}  // namespace qlnk

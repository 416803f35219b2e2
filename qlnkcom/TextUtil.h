#pragma once
// Small text helpers of the library: splitting, strict number parsing, hex words.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qlnk {

// The lines of a text: CR LF, LF or CR end a line; a UTF-8 byte-order mark at its start
// is skipped.
std::vector<std::string_view> splitLines(std::string_view text);
std::vector<std::string> splitWords(std::string_view text);
std::string upper(std::string_view text);

// Whole text as a decimal number within [lo, hi] (optional sign).
bool parseDecimal(std::string_view text, long lo, long hi, long &out);
// Whole text as 1..8 hexadecimal digits (either case), taken as an unsigned 32-bit word.
bool parseHex(std::string_view text, long &out);
// Whole text as 1..8 upper-case hexadecimal digits.
bool parseUpperHex(std::string_view text, uint32_t &out);

// Eight upper-case hexadecimal digits of a word (two's complement).
std::string hex8(int32_t word);
std::string hexDigits(uint32_t value, int digits);
// The same digits written to out, which holds them.
void writeHexDigits(uint32_t value, int digits, char *out);

}  // namespace qlnk

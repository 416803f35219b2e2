#pragma once
// The frame texts of the last call, as get_trx_buf hands them out: a transmitted frame
// ">" + axis digit + " " + command, and a received frame "<" + axis digit + " " + "OK",
// "NG" (refused) or "--" (no answer), each followed by its data. At most 31 characters,
// so that a 32-byte buffer always ends with NUL.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qlnk {

constexpr size_t kFrameMax = 31;

enum class Answer { Ok, Refused, NoAnswer };

std::string axisDigit(int axis);  // "0".."F", "-" for the bus itself, "?" for a bad number

// A text of at most kFrameMax characters, formed in place without allocating: what goes
// beyond is cut off. A call's command is formed in one, as a mnemonic and the values sent
// after it: FrameText("RMEM").thenHex8(0x7400) reads "RMEM 00007400".
class FrameText {
public:
    FrameText() = default;
    explicit FrameText(std::string_view text) { append(text); }
    FrameText &append(std::string_view text);
    FrameText &append(char c) { return append(std::string_view(&c, 1)); }
    // " " and the text, a number in decimal, or a word as 8 hexadecimal digits.
    FrameText &then(std::string_view text) { return append(' ').append(text); }
    FrameText &thenDecimal(int32_t value);
    FrameText &thenHex8(int32_t word);
    void clear() { size_ = 0; }
    size_t size() const { return size_; }
    std::string_view view() const { return {text_.data(), size_}; }
    operator std::string_view() const { return view(); }

private:
    std::array<char, kFrameMax> text_ {};
    size_t size_ = 0;
};

struct Frames {
    FrameText transmitted, received;
    // The frames of a call, written over those of the last one.
    void set(int axis, std::string_view command, Answer answer, std::string_view data);
    // Copies a frame into a 32-byte buffer, the rest NUL.
    static void copyOut(const FrameText &frame, char *buffer);
};

}  // namespace qlnk

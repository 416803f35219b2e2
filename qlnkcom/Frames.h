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
    FrameText &thenHex8(int32_t word) { return append(' ').appendHex8(word); }
    FrameText &appendHex8(int32_t word);
    void clear() { size_ = 0; }
    // Control characters and those beyond ASCII as '?'.
    void replaceUnprintable();
    size_t size() const { return size_; }
    std::string_view view() const { return {text_.data(), size_}; }
    operator std::string_view() const { return view(); }

private:
    std::array<char, kFrameMax> text_ {};
    size_t size_ = 0;
};

// The frames of the last call. A call leaves their parts, and the texts are formed only
// when they are read.
class Frames {
public:
    // The frames of a call, written over those of the last one.
    void set(int axis, std::string_view command, Answer answer, std::string_view data);
    // The characters of both frames, as they count in the call's wire time.
    size_t size() const;
    // Copies each frame into a 32-byte buffer (when given), the rest NUL.
    void copyOut(char *received, char *transmitted) const;

private:
    bool set_ = false;  // no call yet: both frames empty
    int axis_ = -1;
    Answer answer_ = Answer::NoAnswer;
    FrameText command_, data_;
};

}  // namespace qlnk

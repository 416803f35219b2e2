#include "Frames.h"

#include "TextUtil.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace qlnk {

namespace {

char axisChar(int axis)
{
    if (axis == -1)
        return '-';
    if (axis < 0 || axis > 15)
        return '?';
    return "0123456789ABCDEF"[axis];
}

// marker, axis digit, " ", first and, when there is one, " " and second: written over the
// frame's text, cut to kFrameMax characters, control characters and those beyond ASCII
// as '?'.
void write(FrameText &frame, char marker, int axis, std::string_view first, std::string_view second)
{
    frame.clear();
    frame.append(marker).append(axisChar(axis)).append(' ').append(first);
    if (!second.empty())
        frame.then(second);
}

bool printable(char c)
{
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
}

}  // namespace

std::string axisDigit(int axis)
{
    return std::string(1, axisChar(axis));
}

FrameText &FrameText::append(std::string_view text)
{
    const size_t n = std::min(text.size(), kFrameMax - size_);
    for (size_t i = 0; i < n; ++i)
        text_[size_ + i] = printable(text[i]) ? text[i] : '?';
    size_ += n;
    return *this;
}

FrameText &FrameText::thenDecimal(int32_t value)
{
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return then(std::string_view(digits, size_t(end - digits)));
}

FrameText &FrameText::thenHex8(int32_t word)
{
    char digits[8];
    writeHexDigits(uint32_t(word), 8, digits);
    return then(std::string_view(digits, 8));
}

void Frames::set(int axis, std::string_view command, Answer answer, std::string_view data)
{
    write(transmitted, '>', axis, command, {});
    write(received, '<', axis, answer == Answer::Ok ? "OK" : answer == Answer::Refused ? "NG" : "--", data);
}

void Frames::copyOut(const FrameText &frame, char *buffer)
{
    std::memset(buffer, 0, kFrameMax + 1);
    std::memcpy(buffer, frame.view().data(), frame.size());
}

}  // namespace qlnk

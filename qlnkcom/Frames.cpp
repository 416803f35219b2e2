#include "Frames.h"

#include "HotPath.h"
#include "TextUtil.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace qlnk {

namespace {

QLNK_HOT char axisChar(int axis)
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
QLNK_HOT void write(FrameText &frame, char marker, int axis, std::string_view first, std::string_view second)
{
    frame.clear();
    frame.append(marker).append(axisChar(axis)).append(' ').append(first);
    if (!second.empty())
        frame.then(second);
    frame.replaceUnprintable();
}

}  // namespace

std::string axisDigit(int axis)
{
    return std::string(1, axisChar(axis));
}

QLNK_HOT FrameText &FrameText::append(std::string_view text)
{
    const size_t n = std::min(text.size(), kFrameMax - size_);
    if (n == 0)
        return *this;  // an empty view may have no characters at all to copy from
    std::memcpy(text_.data() + size_, text.data(), n);
    size_ += n;
    return *this;
}

QLNK_HOT void FrameText::replaceUnprintable()
{
    for (size_t i = 0; i < size_; ++i)
        if (static_cast<unsigned char>(text_[i]) < 0x20 || static_cast<unsigned char>(text_[i]) >= 0x7F)
            text_[i] = '?';
}

FrameText &FrameText::thenDecimal(int32_t value)
{
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return then(std::string_view(digits, size_t(end - digits)));
}

QLNK_HOT FrameText &FrameText::appendHex8(int32_t word)
{
    char digits[8];
    writeHexDigits(uint32_t(word), 8, digits);
    return append(std::string_view(digits, 8));
}

QLNK_HOT void Frames::set(int axis, std::string_view command, Answer answer, std::string_view data)
{
    set_ = true;
    axis_ = axis;
    answer_ = answer;
    command_.clear();
    command_.append(command);
    data_.clear();
    data_.append(data);
}

// Each frame: its marker, axis digit and " " (3), then the command; or "OK", "NG" or "--"
// (2) and, when there are data, " " and the data.
QLNK_HOT size_t Frames::size() const
{
    if (!set_)
        return 0;
    const size_t received = 5 + (data_.size() > 0 ? 1 + data_.size() : 0);
    return std::min(kFrameMax, 3 + command_.size()) + std::min(kFrameMax, received);
}

QLNK_HOT void Frames::copyOut(char *received, char *transmitted) const
{
    FrameText frame;
    const auto copy = [&frame](char *buffer) {
        std::memset(buffer, 0, kFrameMax + 1);
        std::memcpy(buffer, frame.view().data(), frame.size());
    };
    if (received) {
        if (set_)
            write(frame, '<', axis_, answer_ == Answer::Ok ? "OK" : answer_ == Answer::Refused ? "NG" : "--", data_);
        copy(received);
    }
    if (transmitted) {
        if (set_)
            write(frame, '>', axis_, command_, {});
        copy(transmitted);
    }
}

}  // namespace qlnk

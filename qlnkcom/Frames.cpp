#include "Frames.h"

#include <algorithm>
#include <cstring>

namespace qlnk {

std::string axisDigit(int axis)
{
    if (axis == -1)
        return "-";
    if (axis < 0 || axis > 15)
        return "?";
    return std::string(1, "0123456789ABCDEF"[axis]);
}

static std::string limited(std::string frame)
{
    if (frame.size() > kFrameMax)
        frame.resize(kFrameMax);
    for (char &c : frame)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            c = '?';
    return frame;
}

std::string txFrame(int axis, std::string_view command)
{
    return limited(">" + axisDigit(axis) + " " + std::string(command));
}

std::string rxFrame(int axis, Answer answer, std::string_view data)
{
    const char *word = answer == Answer::Ok ? "OK" : answer == Answer::Refused ? "NG" : "--";
    std::string frame = "<" + axisDigit(axis) + " " + word;
    if (!data.empty())
        frame += " " + std::string(data);
    return limited(frame);
}

void Frames::copyOut(const std::string &frame, char *buffer)
{
    std::memset(buffer, 0, kFrameMax + 1);
    std::memcpy(buffer, frame.data(), std::min(frame.size(), kFrameMax));
}

}  // namespace qlnk

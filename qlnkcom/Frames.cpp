#include "Frames.h"

#include <algorithm>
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
// frame's text in place (its storage kept from call to call), cut to kFrameMax characters,
// control characters and those beyond ASCII as '?'.
void write(std::string &frame, char marker, int axis, std::string_view first, std::string_view second)
{
    frame.clear();
    frame += marker;
    frame += axisChar(axis);
    frame += ' ';
    frame += first;
    if (!second.empty()) {
        frame += ' ';
        frame += second;
    }
    if (frame.size() > kFrameMax)
        frame.resize(kFrameMax);
    for (char &c : frame)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            c = '?';
}

}  // namespace

std::string axisDigit(int axis) { return std::string(1, axisChar(axis)); }

void Frames::set(int axis, std::string_view command, Answer answer, std::string_view data)
{
    write(transmitted, '>', axis, command, {});
    write(received, '<', axis, answer == Answer::Ok ? "OK" : answer == Answer::Refused ? "NG" : "--", data);
}

void Frames::copyOut(const std::string &frame, char *buffer)
{
    std::memset(buffer, 0, kFrameMax + 1);
    std::memcpy(buffer, frame.data(), std::min(frame.size(), kFrameMax));
}

}  // namespace qlnk

#pragma once
// The frame texts of the last call, as get_trx_buf hands them out: a transmitted frame
// ">" + axis digit + " " + command, and a received frame "<" + axis digit + " " + "OK",
// "NG" (refused) or "--" (no answer), each followed by its data. At most 31 characters,
// so that a 32-byte buffer always ends with NUL.
#include <cstddef>
#include <string>
#include <string_view>

namespace qlnk {

constexpr size_t kFrameMax = 31;

enum class Answer { Ok, Refused, NoAnswer };

std::string axisDigit(int axis);  // "0".."F", "-" for the bus itself, "?" for a bad number

struct Frames {
    std::string transmitted, received;
    // The frames of a call, written over those of the last one.
    void set(int axis, std::string_view command, Answer answer, std::string_view data);
    // Copies a frame into a 32-byte buffer, the rest NUL.
    static void copyOut(const std::string &frame, char *buffer);
};

}  // namespace qlnk

#pragma once
// The call log of the test interface: one line per call, "read_point(1,5) = 1". Each call
// keeps its raw values (its name, numbers and result); the lines are written only when
// the log is read.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace qlnk {

// A call's arguments as its line shows them: up to three numbers in decimal and a text
// (a quoted one as the caller quoted it) before or after them, joined by commas.
class CallArgs {
public:
    CallArgs() = default;
    CallArgs(std::initializer_list<int32_t> numbers);
    static CallArgs textFirst(std::string text, std::initializer_list<int32_t> numbers = {});
    static CallArgs textLast(std::initializer_list<int32_t> numbers, std::string text);
    void appendTo(std::string &out) const;

private:
    void appendNumbers(std::string &out) const;

    std::array<int32_t, 3> numbers_ {};
    uint8_t count_ = 0;
    bool textFirst_ = false;
    std::string text_;
};

// The newest calls, at most a fixed number of them. The entries are kept in a ring that is
// allocated once and then written over in turn: a call adds its entry without allocating.
class CallLog {
public:
    static constexpr size_t kCapacity = 20000;

    // name has static storage: the log keeps the pointer.
    void add(const char *name, const CallArgs &args, int32_t result);
    std::string text() const;
    void clear()
    {
        entries_.clear();
        oldest_ = 0;
    }

private:
    struct Entry {
        const char *name;
        CallArgs args;
        int32_t result;
    };
    std::vector<Entry> entries_;
    size_t oldest_ = 0;  // once the ring is full, the entry the next call writes over
};

}  // namespace qlnk

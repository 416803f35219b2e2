/*
 * Turns each library call into a compact log entry and writes the text only when the log is read.
 * CallArgs holds up to three numbers and one text along with a flag for where the text goes.
 * CallLog::add stores name, arguments and result in a fixed ring. CallLog::text walks the ring
 * oldest first and formats each entry as name(args) = result.
 */
#include "CallLog.h"

#include "HotPath.h"

#include <charconv>
#include <utility>

namespace qlnk {

namespace {

void appendDecimal(std::string &out, int32_t value)
{
    // Twelve characters hold the longest int32 in decimal, "-2147483648" at eleven, so to_chars
    // always fits and its end pointer bounds the append.
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

QLNK_HOT CallArgs::CallArgs(std::initializer_list<int32_t> numbers)
{
    // Numbers past the third are dropped silently, because the array has room for three.
    for (int32_t n : numbers)
        if (count_ < numbers_.size())
            numbers_[count_++] = n;
}

CallArgs CallArgs::textFirst(std::string text, std::initializer_list<int32_t> numbers)
{
    CallArgs args(numbers);
    args.textFirst_ = true;
    args.text_ = std::move(text);
    return args;
}

CallArgs CallArgs::textLast(std::initializer_list<int32_t> numbers, std::string text)
{
    CallArgs args(numbers);
    args.text_ = std::move(text);
    return args;
}

void CallArgs::appendNumbers(std::string &out) const
{
    for (uint8_t i = 0; i < count_; ++i) {
        if (i > 0)
            out += ',';
        appendDecimal(out, numbers_[i]);
    }
}

void CallArgs::appendTo(std::string &out) const
{
    // If there are no numbers, the text is written alone with no trailing comma, e.g. "" for a
    // bare CallArgs. If textFirst is set, the comma comes between text and numbers, as in
    // "\"V5\",1,0,0".
    if (textFirst_ || count_ == 0) {
        out += text_;
        if (count_ > 0)
            out += ',';
        return appendNumbers(out);
    }
    appendNumbers(out);
    // A text placed after the numbers is skipped when empty, so CallArgs {1, 5} gives "1,5" with
    // no dangling comma.
    if (!text_.empty())
        out.append(1, ',').append(text_);
}

QLNK_HOT void CallLog::add(const char *name, const CallArgs &args, int32_t result)
{
    if (entries_.size() < kCapacity) {
        // The whole ring is reserved on the first add, so later adds never reallocate. clear()
        // keeps that capacity, so this check is skipped after a clear.
        if (entries_.capacity() == 0)
            entries_.reserve(kCapacity);
        entries_.push_back({name, args, result});
        return;
    }
    // Once full, the oldest slot is overwritten and the marker moves on. The 20001st call lands in
    // slot 0 and leaves oldest_ at 1.
    entries_[oldest_] = {name, args, result};
    oldest_ = (oldest_ + 1) % kCapacity;
}

std::string CallLog::text() const
{
    std::string out;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Until the ring fills, oldest_ stays 0, so entries come out in insertion order. After
        // that, the walk starts at oldest_ and wraps past the end.
        const Entry &entry = entries_[(oldest_ + i) % entries_.size()];
        out.append(entry.name).append(1, '(');
        entry.args.appendTo(out);
        out += ") = ";
        appendDecimal(out, entry.result);
        out += '\n';
    }
    return out;
}

}  // namespace qlnk

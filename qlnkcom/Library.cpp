// The call framework: faults, frames, the call log and the wire time.
#include "Library.h"

#include "HotPath.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace qlnk {

namespace {

constexpr size_t kMessageLines = 200;

}  // namespace

QLNK_HOT Reply Reply::done(bool ok, std::string_view data, size_t payload)
{
    Reply r;
    r.answer = ok ? Answer::Ok : Answer::Refused;
    r.result = ok ? 1 : 0;
    if (ok)
        r.data.append(data);
    r.payload = payload;
    return r;
}

QLNK_HOT Reply Reply::value(int32_t result, std::string_view data)
{
    Reply r;
    r.result = result;
    r.data.append(data);
    return r;
}

Reply Reply::noAnswer()
{
    Reply r;
    r.answer = Answer::NoAnswer;
    r.result = 0;
    return r;
}

QLNK_HOT Library &Library::instance()
{
    static Library library;
    return library;
}

// Every call first brings the actuators up to the present moment. Only those that change
// with time are taken: the others are not touched, so that a call after the program's
// sleep does not bring their data back into the caches.
QLNK_HOT double Library::begin()
{
    const auto at = steadyNow();
    line_.callStarts(at);
    const double now = clock_.nowMs(at);
    std::erase_if(changing_, [&](int key) {
        const auto it = actuators_.find(key);
        if (it == actuators_.end())
            return true;
        it->second->advance(now);
        return !it->second->changesWithTime();
    });
    return now;
}

// After anything that may have set the actuator going.
void Library::track(int port, int axis, const Actuator &a)
{
    const int key = port * 16 + axis;
    if (a.changesWithTime() && std::find(changing_.begin(), changing_.end(), key) == changing_.end())
        changing_.push_back(key);
}

QLNK_HOT bool Library::failsNow(const char *name)
{
    if (failAt_.empty())
        return false;  // no fault injected: no look-up by name
    auto it = failAt_.find(name);
    if (it == failAt_.end() || --it->second > 0)
        return false;
    failAt_.erase(it);
    return true;
}

QLNK_HOT void Library::wireWait(size_t bytes)
{
    if (clock_.isManual() || bus_.baud <= 0)
        return line_.noWait();
    auto micros = std::chrono::microseconds(int64_t(bytes) * 10 * 1000000 / bus_.baud);
    wireMicros_ += micros.count();
    line_.waitFrames(micros);
}

QLNK_HOT int32_t Library::finish(const char *name, const CallArgs &args, int axis, std::string_view command,
                                 const Reply &reply)
{
    frames_.set(axis, command, reply.answer, reply.data);
    log_.add(name, args, reply.result);
    wireWait(frames_.size() + reply.payload);
    return reply.result;
}

void Library::report(const std::string &text)
{
    std::fprintf(stderr, "qlnkcom: %s\n", text.c_str());
    messages_.push_back(text);
    while (messages_.size() > kMessageLines)
        messages_.pop_front();
}

QLNK_HOT Actuator *Library::answering(int axis)
{
    if (state_ != Ready || axis < 0 || axis > 15 || droppedAxes_.count(axis))
        return nullptr;
    auto it = actuators_.find(openPort_ * 16 + axis);
    return it == actuators_.end() ? nullptr : it->second.get();
}

QLNK_HOT int32_t Library::axisCall(const char *name, int32_t axis, const CallArgs &args, std::string_view command,
                                   AxisAction action)
{
    double now = begin();
    Actuator *a = answering(axis);
    Reply reply;
    if (failsNow(name) || (a && failingAxes_.count(axis)))
        reply = Reply::done(false);
    else if (!a)
        reply = Reply::noAnswer();
    else {
        reply = storingAction(*a, now, action);
        track(openPort_, axis, *a);
    }
    return finish(name, args, axis, command, reply);
}

// Runs the action; what it stores is written to the actuator's state file at once. When
// that write fails the actuator keeps what it stored before and the call fails.
QLNK_HOT Reply Library::storingAction(Actuator &a, double now, AxisAction action)
{
    Reply reply = action(a, now);
    if (a.takeStoredChanged() && !persist(openPort_, a)) {
        a.restoreStored();
        reply = Reply::done(false);
    }
    return reply;
}

int32_t Library::startStaged(int32_t axis)
{
    double now = begin();
    const CallArgs args {axis};
    if (failsNow("start_preload_command") || (answering(axis) && failingAxes_.count(axis)))
        return finish("start_preload_command", args, axis, "STRT", Reply::done(false));
    if (!answering(axis))
        return finish("start_preload_command", args, axis, "STRT", Reply::noAnswer());
    // Every staged move starts; one that its axis refuses shows there as a rejection and
    // does not hold the others back. The start fails only when no move started at all.
    bool started = false;
    for (int n = 0; n < 16; ++n) {
        Actuator *a = answering(n);
        if (a && a->hasStaged()) {
            started = a->startStaged(now) || started;
            track(openPort_, n, *a);
        }
    }
    return finish("start_preload_command", args, axis, "STRT", Reply::done(started));
}

QLNK_HOT int32_t Library::frames(char *received, char *transmitted)
{
    log_.add("get_trx_buf", {}, 1);
    frames_.copyOut(received, transmitted);
    return 1;
}

std::string Library::messages() const
{
    std::string out;
    for (const std::string &line : messages_)
        out += line + "\n";
    return out;
}

}  // namespace qlnk

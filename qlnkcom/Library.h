#pragma once
// The library's one state: the bus connection, the virtual actuators, the clock, the
// frames of the last call, the call log and the injected faults. The exported functions
// (CApi.cpp, SimApi.cpp) lock mutex() and call in here.
#include "Actuator.h"
#include "BusFile.h"
#include "CallLog.h"
#include "Clock.h"
#include "Frames.h"
#include "FunctionRef.h"
#include "Journal.h"
#include "Line.h"
#include "PortLock.h"
#include "QlnkcomApi.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qlnk {

// What one call answered: the result, how the received frame reads, and the bytes it
// carried beyond its frame texts (for the wire time).
struct Reply {
    Answer answer = Answer::Ok;
    int32_t result = 1;
    FrameText data;  // what the received frame shows of them
    size_t payload = 0;
    static Reply done(bool ok, std::string_view data = {}, size_t payload = 0);
    static Reply value(int32_t result, std::string_view data = {});
    static Reply noAnswer();
};

enum class OpenMode { Normal = 0, Fails = 1, Never = 2 };

// Connection states that get_qlnk_state reports.
enum BusState : int32_t { Closed = 0, Opening = 1, OpenFailed = 2, Ready = 4 };

class Library {
public:
    static Library &instance();
    std::mutex &mutex() { return mutex_; }

    int32_t open(const char *port);
    int32_t state();
    int32_t reopen();
    int32_t close();
    int32_t scan(int16_t *answers);
    int32_t frames(char *received, char *transmitted);
    int32_t startStaged(int32_t axis);

    using AxisAction = FunctionRef<Reply(Actuator &, double now)>;
    // One call addressed to an axis of the open port: faults, frames, log, persistence
    // of what the actuator stored, and the wire time.
    //   name     the call's name as QlnkcomCalls.def declares it; the call log and the
    //            injected faults (sim_fail_call) know the call by it.
    //   args     its arguments as its line in the call log shows them ({1, 5}: "1,5").
    //   command  the command text of its transmitted frame, after the axis digit: a
    //            mnemonic of the call (RPRM, MABS, ...) and the values sent to the actuator,
    //            point numbers and codes in decimal, addresses and words as 8 hexadecimal
    //            digits; a raw command is sent as its own text. FrameText("RMEM").thenHex8(
    //            0x7400) gives the frame ">1 RMEM 00007400". The frame is cut at 31
    //            characters, and its length counts in the call's wire time.
    //   action   what the actuator does; it runs only when the axis answers and no fault is
    //            injected. What it stores is persisted before the call returns; a store
    //            that cannot be written fails the call.
    int32_t axisCall(const char *name, int32_t axis, const CallArgs &args, std::string_view command, AxisAction action);

    // Test interface.
    void reset();
    void setBusFile(const char *path);
    void setClock(int32_t ms);
    void failCall(const char *name, int32_t n);
    void failAxis(int axis, bool on);
    void dropAxis(int axis, bool dropped);
    void setOpenMode(int mode) { openMode_ = OpenMode(mode); }
    bool withAxis(int axis, const std::function<void(Actuator &, double now)> &change);
    std::string callLog() const { return log_.text(); }
    void clearCallLog()
    {
        log_.clear();
        wireMicros_ = 0;
    }
    int64_t wireMicros() const { return wireMicros_; }
    std::string messages() const;
    bool axisState(const char *port, int axis, SimAxisState &out);

private:
    Library() = default;
    ~Library() { flushStores(); }
    double begin();
    bool failsNow(const char *name);
    Reply storingAction(Actuator &a, double now, AxisAction action);
    void track(int port, int axis, const Actuator &a);
    int32_t finish(const char *name, const CallArgs &args, int axis, std::string_view command, const Reply &reply);
    void wireWait(size_t bytes);
    void report(const std::string &text);
    Actuator *answering(int axis);
    void closePort();

    // Files in PLEXO_HOME.
    std::filesystem::path folder() const;
    std::filesystem::path busFilePath() const;
    std::filesystem::path statePath(int port, int axis) const;
    BusConfig loadBus();
    StoredData loadStored(int port, const AxisConfig &config);
    StoredData peekStored(int port, const AxisConfig &config) const;
    bool persist(int port, const Actuator &actuator);
    bool storeFile(const std::filesystem::path &path, const std::string &content, std::string &problem);
    void flushStores();
    std::optional<std::string> settleUnflushed(const std::filesystem::path &path);
    std::optional<std::string> foldLeftJournal(const std::filesystem::path &path);
    void foldJournal(const std::filesystem::path &path, Journal &journal);
    void loadActuators(int port, const PortConfig &config);

    std::mutex mutex_;
    Clock clock_;
    Line line_;
    BusConfig bus_;
    int32_t state_ = Closed;
    int openPort_ = 0;
    PortLock lock_;
    std::map<int, std::unique_ptr<Actuator>> actuators_;  // by port * 16 + axis
    // The keys of the actuators that change with time (moving or recording a trace); each
    // one is taken in after anything that may have set it going.
    std::vector<int> changing_;
    // The journals of the state files stored to since they were last forced to disk; each
    // state file has its durable copy meanwhile.
    std::map<std::filesystem::path, Journal> journals_;
    Frames frames_;
    CallLog log_;
    int64_t wireMicros_ = 0;  // wire time of the calls in log_
    std::deque<std::string> messages_;
    std::string busFileOverride_;
    std::map<std::string, int32_t> failAt_;
    std::set<int> failingAxes_, droppedAxes_;
    OpenMode openMode_ = OpenMode::Normal;
};

}  // namespace qlnk

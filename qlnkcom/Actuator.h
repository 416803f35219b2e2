#pragma once
// One virtual actuator: its stored data, the parameter and point words in use, its
// memory words, direct commands, servo and alarm state, motion and trace recording.
// Everything is evaluated at a moment given by the caller (advance first, then act).
#include "BusFile.h"
#include "Commands.h"
#include "Motion.h"
#include "StoredData.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace qlnk {

struct TraceRecorder {
    int32_t address = A_VELOCITY;  // 0x6C02: the word recorded
    int32_t divider = 0;           // 0x6C03: one sample every (divider + 1) x 0.5 ms
    int32_t mode = 2;              // 0x6C05: samples = 1200 / mode
    int32_t state = -1;            // 0x6C04: 1 armed or recording, else -1 (idle or complete)
    bool armed = false;
    bool recording = false;
    double startMs = 0;
    int wanted = 0;
    int recorded = 0;
    std::vector<int32_t> samples = std::vector<int32_t>(kTraceCapacity, 0);
};

// A move staged by hmove_point / hmove_org, started by start_preload_command.
struct StagedMove {
    enum Kind { Point, Homing } kind;
    int32_t arg;
};

class Actuator {
public:
    Actuator(const AxisConfig &config, const StoredData &stored);

    const AxisConfig &config() const { return config_; }
    void setConfig(const AxisConfig &config) { config_ = config; }
    const StoredData &stored() const { return stored_; }
    void replaceStored(const StoredData &stored) { stored_ = stored; }
    // True once after the stored data changed (the caller persists it).
    bool takeStoredChanged();
    // The stored data as it was before the changes that takeStoredChanged() last reported
    // (the caller could not persist them).
    void restoreStored() { stored_ = storedBefore_; }

    // Brings motion, homing, in-position and the trace up to this moment.
    void advance(double now);

    // Blocks of 32 item numbers followed by 32 values; an item number outside 0..31 is
    // refused.
    bool readParams(int32_t *block) const;
    bool writeParams(const int32_t *block);
    bool readPoint(int point, int32_t *block);
    bool writePoint(int point, const int32_t *block);
    void loadParams();

    bool readWord(uint32_t address, double now, int32_t &value) const;
    bool writeWord(uint32_t address, int32_t value, double now);

    bool directCommand(const DirectCommand &command);
    bool memoryCommand(MemoryCommand command);

    bool servoOn();
    void servoOff(double now);
    bool movePoint(int point, double now);
    bool moveAbs(int32_t target, double now);
    bool home(int code, double now);
    bool stage(StagedMove move);
    bool hasStaged() const { return staged_.has_value(); }
    bool startStaged(double now);
    void followPosition(double now);
    void resetAlarm()
    {
        alarmCode_ = 0;
        alarmAddress_ = 0;
    }
    void raiseAlarm(int code, int32_t address, double now);
    void setPower(bool on, double now);

    // Bytes 0..3: PIO outputs, PIO inputs, alarm code, state bits.
    std::array<uint8_t, 4> statusBytes(double now) const;
    bool power() const { return power_; }
    bool servo() const { return servo_; }
    bool run() const { return servo_ && power_ && alarmCode_ == 0; }
    bool homed() const { return homed_; }
    bool pfin() const { return pfin_; }
    bool moving() const { return motion_.has_value(); }
    // Moving or recording a trace: the only states that advance() changes.
    bool changesWithTime() const { return moving() || trace_.recording; }
    bool rejected() const { return rejected_; }
    int alarmCode() const { return alarmCode_; }
    int32_t alarmAddress() const { return alarmAddress_; }
    int32_t position(double now) const;
    int32_t commandPosition() const { return livePoint_[W_PCMD]; }
    int32_t velocity(double now) const;
    int32_t current(double now) const;
    const TraceRecorder &trace() const { return trace_; }
    const Words &liveParams() const { return live_; }

private:
    Kinematics stateAt(double ms) const;
    int32_t reported(double pos) const;
    bool refuse();
    bool acceptDrive();
    bool homingPossible(int code) const;
    void appendHoming(double from, int code, std::vector<Leg> &legs);
    double haltAt(double now);
    double restingPosition() const;
    Leg pushLeg(const Words &pt, double to, double acc) const;
    double planTarget(double from, double target, int32_t options);
    void startMotion(Motion motion, const Words &livePoint, int point, bool homing, double now);
    void finishMotion();
    void stopMotion(double now);
    void recordTrace(double now);
    bool writeTraceWord(uint32_t address, int32_t value);
    bool readMotionWord(uint32_t address, double now, int32_t &value) const;
    Words paramPointRecord(int32_t target) const;

    AxisConfig config_;
    // The stored data about to change: what it was is kept first, once per change.
    StoredData &storing();

    StoredData stored_;
    StoredData storedBefore_;  // stored_ before its unreported changes
    bool storedChanged_ = false;
    Words live_ {};
    Words livePoint_ {};
    std::map<uint32_t, int32_t> registers_;  // words set with "T4"
    std::optional<uint32_t> leadByte1_, leadByte2_;

    bool power_ = true, servo_ = false, homed_ = false, pfin_ = false, rejected_ = false;
    bool strokePlus_ = false, strokeMinus_ = false;
    int alarmCode_ = 0;
    int32_t alarmAddress_ = 0;
    double pos_ = 0;  // position at rest (pulses)
    std::optional<Motion> motion_;
    int motionPoint_ = -1, lastPoint_ = -1, selectedPoint_ = 0;
    std::optional<StagedMove> staged_;
    TraceRecorder trace_;
};

}  // namespace qlnk

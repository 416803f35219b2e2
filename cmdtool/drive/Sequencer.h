#pragma once
// The command sequencer: one tick of the command window's poll timer. It polls the
// current axis, keeps the monitors up to date and carries out what the drive controls
// posted in the window's state record: servo on and off, alarm clear, homing, point,
// absolute and jog moves (also of synchronised axes), the opening of the point editor and
// the automatic point sequences. It reaches the bus through the wrappers and the window
// through SequencerWindow, so it runs without a window in the tests.
#include "cmdtool/CmdOutState.h"
#include "cmdtool/drive/StatusModel.h"
#include "common/MemoryMap.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace cmdtool {

// What a tick needs of the command window.
class SequencerWindow {
public:
    virtual ~SequencerWindow() = default;

    // The servo monitor frame Frame7: while it is hidden the poll does not run.
    virtual bool monitorShown() const = 0;
    // The poll timer: stopped, or given an interval (set only when it differs).
    virtual void stopTimer() = 0;
    virtual void setTimerInterval(int ms) = 0;

    // Monitors.
    virtual void showTraceState(bool complete) = 0;
    virtual int markerWidth() const = 0;                             // SlideTable, twips
    virtual void placeMarker(int left, const QString &caption) = 0;  // empty caption: kept
    virtual void showActualPosition(int32_t pulses) = 0;             // LblAbs0
    virtual void showStatusBits(const QString &statusText) = 0;      // the 32 lamps
    virtual void showRunLamp(bool run) = 0;
    virtual void showSliderControls(bool shown) = 0;  // marker, thumb, large jog buttons
    // LblAlm0, red or green: the message followed by the suffix (an alarm code, or ":").
    virtual void showAlarm(int message, QStringView suffix, bool alarm) = 0;
    virtual void showAlarmAddress(const QString &text) = 0;  // LblAlmAdr
    // PcmdMonit: MoveTarget := v as a whole number, the command monitor and the thumb.
    virtual void showCommandPosition(double v) = 0;

    // The automatic sequence: the Start/Stop caption follows AutoRunState; the text of
    // CmbP3; the point button of the point being moved to marked.
    virtual void showSequenceRunning(bool running) = 0;
    virtual QString sequenceText() const = 0;
    virtual void markPointButton(int point) = 0;

    // The entries of the axis list ComboAxis (one hexadecimal digit each).
    virtual QStringList axisEntries() const = 0;

    // The teach request: select the point in cmbptload (the list's choice reads it), switch
    // to the point editor view, read the point, load the editor's position. The two reads
    // give false after a communication failure, which has ended the connection.
    virtual bool openPointEditorView(int point) = 0;
    virtual bool pointRead() = 0;
    virtual void loadEditPosition() = 0;

    // Lets pending window events run (the sequence's waits).
    virtual void yield() = 0;
};

class CommandSequencer {
public:
    CommandSequencer(CmdOutState &state, SequencerWindow &window);

    // One tick of Timer2. A tick that starts while another runs (or any busy scope is
    // held) returns at once; a tick that finds an exit asked or confirmed does nothing but
    // pass a deferred exit on. The frame display shows the last frames of its bus calls
    // once, when it ends or yields.
    void tick();

    // Whether a tick runs.
    bool running() const { return running_; }

    // Memory words the sequencer reads.
    static constexpr int32_t kTraceStateWord = common::kMemTraceState;
    static constexpr int32_t kActualPositionWord = common::kMemPosition;
    static constexpr int32_t kCommandPositionWord = common::kMemLivePoint;
    static constexpr int32_t kHomingCodeWord = common::kMemHomingCode;
    static constexpr int32_t kAlarmAddressWord = common::kMemAlarmAddress;
    static constexpr int kIntervalMs = 10;

private:
    enum class Refusal { None, Dropped, Cancelled };
    enum class MoveKind { Point, Absolute, Homing };
    enum class Next { EndTick, NextPass };

    bool skipIdlePass();  // true: a move or request pass with nothing to do was passed over
    bool nothingPosted() const;
    void runTick();
    // One pass of the cycle with phase p; returns whether the pass loop goes on, and then
    // the phase of the next pass in p.
    Next pass(int16_t &p);
    using StatusBytes = std::array<uint8_t, StatusModel::kStatusByteCount>;
    bool statusPoll();  // false: the tick ends (failed status check)
    void takeStatus(const StatusBytes &bytes);
    void pollTraceState();
    void pollActualPosition();
    void pollHoming(bool &skipRest);
    void pollAlarm();
    bool requestPhase();  // false: the tick ends (communication failure)
    void carryOutRequest();
    void homing();
    void movePhase();
    void pointMove();
    bool jogStep();  // false: the phase ends
    void absoluteMove();
    Refusal refusal(MoveKind kind);
    void dropMoves();
    void stopSequence();
    bool reportRequests();  // false: a failure was reported, the tick ends
    Next autoSequence(int16_t &p);
    Next nextPoint(int16_t &p);
    bool yieldAndCheck();  // false: the tick must end (exit, failure, view changed)
    bool sequenceRunning() const { return st_.AutoRunState != 0; }
    bool isSyncAxis(int32_t axis) const;
    QList<int32_t> syncAxes() const;

    CmdOutState &st_;
    SequencerWindow &window_;
    QString statusText_;
    StatusBytes statusBytes_ {};  // the bytes statusText_ was formed from
    int16_t n_ = 0;               // the phase this pass carries out
    bool running_ = false;        // a tick is on the stack
    bool monitorHidden_ = false;  // this tick runs with Frame7 hidden: one request pass only
    bool pointPosted_ = false;    // the sequence posted a point since its start or restart
};

}  // namespace cmdtool

#pragma once
// The command sequencer against the simulated bus on COM1, its clock set by hand: a window
// stand-in that records what the sequencer shows, and helpers that tick the timer with
// the clock advanced 10 ms per tick (and per yield of a sequence).
#include "tests/cmdtool/CmdToolFixture.h"
#include "cmdtool/KvrWrapper.h"
#include "cmdtool/drive/Sequencer.h"
#include "platform/core/Numeric.h"

#include <QFile>

#include <functional>

namespace cmdtooltest {

class FakeDriveWindow : public cmdtool::SequencerWindow {
public:
    explicit FakeDriveWindow(cmdtool::CmdOutState &st) : st_(st) { }

    bool monitorShown() const override { return monitor; }
    void stopTimer() override { timerRunning = false; }
    void setTimerInterval(int ms) override { interval = ms; }
    void showTraceState(bool complete) override { traceComplete = complete ? 1 : 0; }
    int markerWidth() const override { return 525; }
    void placeMarker(int left, const QString &caption) override
    {
        markerLeft = left;
        if (!caption.isEmpty())
            markerCaption = caption;
    }
    void showActualPosition(int32_t pulses) override { actual = pulses; }
    void showStatusBits(const QString &text) override { status = text; }
    void showRunLamp(bool on) override { run = on; }
    void showSliderControls(bool shown) override { slider = shown; }
    void showAlarm(int message, QStringView suffix, bool red) override
    {
        alarm = MM::text(message).append(suffix);
        alarmRed = red;
    }
    void showAlarmAddress(const QString &text) override { alarmAddress = text; }
    void showCommandPosition(double v) override
    {
        st_.MoveTarget = platform::cLng(v);
        commands.append(v);
    }
    void showSequenceRunning(bool on) override { running = on; }
    QString sequenceText() const override { return text; }
    void markPointButton(int point) override { marked = point; }
    QStringList axisEntries() const override { return axes; }
    bool openPointEditorView(int point) override
    {
        editorPoint = point;
        monitor = false;
        return true;
    }
    bool pointRead() override
    {
        ++reads;
        if (!readSucceeds)
            MM::ShowCommError(QStringLiteral("#0601"));
        return readSucceeds;
    }
    void loadEditPosition() override { ++loads; }
    void yield() override
    {
        ++yields;
        if (onYield)
            onYield();
    }

    bool monitor = true;
    bool timerRunning = true;
    int interval = 200;
    int traceComplete = -1;
    int markerLeft = -1;
    QString markerCaption;
    int32_t actual = 0;
    QString status;
    bool run = false;
    bool slider = false;
    QString alarm;
    bool alarmRed = false;
    QString alarmAddress;
    QList<double> commands;
    bool running = false;
    QString text;
    int marked = -1;
    QStringList axes {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    int editorPoint = -1;
    bool readSucceeds = true;
    int reads = 0;
    int loads = 0;
    int yields = 0;
    std::function<void()> onYield;

private:
    cmdtool::CmdOutState &st_;
};

class SequencerTest : public CmdToolTest {
protected:
    void SetUp() override
    {
        CmdToolTest::SetUp();
        ASSERT_TRUE(cmdtool::MainModule::OpenBusAndScan(-1, QStringLiteral("COM1"), nullptr));
        MM::state().CurrentAxis = 0;
        st.SeqPhase = 4;
        st.MoveTarget = 0;
        st.StrokeMin = 0;
        st.StrokeMax = 80000;
        st.MarkerLeftMin = 1560;
        st.MarkerLeftMax = 5970;
        st.JogMultiplier = 1;
        st.JogStepPulses = 4;
        st.CmdPulsesPerUnit = 320;
        st.AutoPresetIndex = QStringLiteral("0");
        sim_clear_call_log();
    }

    // One tick, ms after the last.
    void tick(int ms = 10)
    {
        advance(ms);
        seq.tick();
    }
    void advance(int ms = 10)
    {
        now += ms;
        sim_set_clock(now);
    }
    // Ticks 50 ms apart until done() holds; false when it did not within two minutes.
    bool tickUntil(const std::function<bool()> &done)
    {
        for (int i = 0; i < 2400; ++i) {
            if (done())
                return true;
            tick(50);
        }
        return done();
    }
    // Servo on and homed, as the buttons post it: the axis stands at its origin with the
    // slider shown.
    void servoOnAndHome()
    {
        st.ServoOnRequest = 1;
        ASSERT_TRUE(tickUntil([this] { return st.ServoOnRequest == 0 && st.RunFlag == 1; }));
        st.HomingRequest = 1;
        st.HomedFlag = 0;
        st.MoveTarget = 0;
        ASSERT_TRUE(tickUntil([this] { return st.HomingRequest == 0; }));
        ASSERT_TRUE(tickUntil([this] { return st.HomedFlag == 1 && win.slider && st.PfinFlag == 1; }));
        sim_clear_call_log();
    }
    // The settings file of the program's folder.
    void writeSettings(const QByteArray &lines)
    {
        QFile file(folder.filePath(QStringLiteral("zelqo.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Config]\r\n" + lines);
    }
    // The library calls since the log was cleared, without the frame reads.
    static QStringList busCalls()
    {
        QStringList calls;
        for (const QString &line : callLog())
            if (!line.startsWith(QLatin1String("get_trx_buf")))
                calls.append(line);
        return calls;
    }
    // The calls that move or switch an axis.
    static QStringList motionCalls()
    {
        static const QStringList kinds {"move_", "hmove_", "start_preload", "set_son", "set_soff", "reset_alarm"};
        QStringList calls;
        for (const QString &line : busCalls())
            for (const QString &kind : kinds)
                if (line.startsWith(kind))
                    calls.append(line);
        return calls;
    }

    cmdtool::CmdOutState st;
    FakeDriveWindow win {st};
    cmdtool::CommandSequencer seq {st, win};
    int32_t now = 0;
};

}  // namespace cmdtooltest

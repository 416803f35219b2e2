/*
 * Opens the bus through the library wrappers in a retry loop bounded by time, builds the axis
 * flags, lists the axes that answered, and hands out a bind error once. The clock and the pause
 * between tries sit in two function-local statics that tests can replace. An empty function means
 * the real QElapsedTimer and platform::waitWithEvents are used. openBusAndScan drives
 * openWithRetries and advances its progress bar by one step per failed try.
 */
#include "common/buslib/BusOpening.h"

#include "common/buslib/Qlnkcom.h"
#include "platform/core/Events.h"
#include "platform/core/Numeric.h"

#include <QElapsedTimer>

namespace common::buslib {

namespace {

constexpr int kAxisCount = 16;

std::function<int64_t()> &testClock()
{
    static std::function<int64_t()> clock;
    return clock;
}

std::function<void(int)> &testPause()
{
    static std::function<void(int)> pause;
    return pause;
}

// Window events run while the library gets a moment before the next try.
void pauseBeforeNextTry()
{
    if (testPause())
        testPause()(OpenRetryPauseMs);
    else
        platform::waitWithEvents(OpenRetryPauseMs);
}

// Milliseconds on the clock that bounds the opening.
class OpenTimer {
public:
    OpenTimer() : start_(now()) { }
    bool expired() const { return now() - start_ >= OpenTimeoutMs; }

private:
    static int64_t now()
    {
        if (testClock())
            return testClock()();
        // One shared timer starts on first use. Only differences between readings matter.
        static QElapsedTimer real;
        if (!real.isValid())
            real.start();
        return real.elapsed();
    }
    int64_t start_ = 0;
};

}  // namespace

void setOpenClockForTests(std::function<int64_t()> clock)
{
    testClock() = std::move(clock);
}
void setOpenPauseForTests(std::function<void(int ms)> pause)
{
    testPause() = std::move(pause);
}

std::array<int32_t, 17> axisFlagsFor(int16_t axis)
{
    std::array<int32_t, 17> flags {};
    for (int i = 0; i < kAxisCount; ++i)
        flags[size_t(i)] = i == axis ? 0 : -1;
    return flags;
}

void openWithRetries(const QByteArray &port, std::array<int32_t, 17> &axisFlags,
                     const std::function<void()> &afterFailedTry)
{
    const OpenTimer timer;
    for (;;) {
        // 20, 3, 0, 0: the library's fixed set-up values for this bus.
        if (init_qlnk_config(port.constData(), 20, 3, 0, 0, axisFlags.data()) == kOk)
            return;
        // When get_qlnk_state cannot be bound it also returns this state, so a missing library
        // ends the loop at once instead of retrying for 10 seconds.
        if (get_qlnk_state() == kStateOpenFailed)
            return;
        if (afterFailedTry)
            afterFailedTry();
        pauseBeforeNextTry();
        // The timeout is checked only after the pause, so at least one try always happens.
        if (timer.expired())
            return;
    }
}

bool openBusAndScan(int16_t axis, const QString &port, bool reopenFirst, std::array<int32_t, 17> &axisFlags,
                    const platform::ProgressSink &showBar)
{
    platform::Progress bar {0, OpenBarSteps, 0, false};
    const auto show = [&] {
        if (showBar)
            showBar(bar);
    };
    bar.visible = true;
    show();
    platform::doEvents();

    axisFlags = axisFlagsFor(axis);
    if (reopenFirst)
        reopen_qlnk();
    openWithRetries(port.toLatin1(), axisFlags, [&] {
        if (bar.maximum > bar.value) {
            ++bar.value;
            show();
        }
    });
    // The library's ready state alone is not enough: at least one axis must also have answered the
    // scan.
    const bool ready = get_qlnk_state() == kStateReady && !answeringAxes().isEmpty();

    bar.value = ready ? bar.maximum : bar.minimum;
    show();
    platform::doEvents();
    bar.visible = false;
    show();
    return ready;
}

QStringList answeringAxes()
{
    std::array<int16_t, kAnswerCount> answers;
    // With every entry -1 beforehand, any entry the library leaves untouched counts as no answer.
    // Entry 16 is never read.
    answers.fill(-1);
    get_axes(answers.data());
    QStringList axes;
    for (int i = 0; i < kAxisCount; ++i)
        if (answers[size_t(i)] == 0)
            axes << platform::hexText(uint32_t(i));
    return axes;
}

QString takeUnreportedBindError()
{
    const QString problem = lastBindError();
    // Empty while binding works, and empty again after being reported, until a different error
    // text is recorded.
    if (problem.isEmpty() || bindErrorReported())
        return QString();
    setBindErrorReported(true);
    return problem;
}

}  // namespace common::buslib

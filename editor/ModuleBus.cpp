#include "editor/ModuleBus.h"

#include "common/buslib/Qlnkcom.h"
#include "editor/ModuleMain.h"
#include "platform/core/Events.h"
#include "platform/widgets/MsgBox.h"

#include <QElapsedTimer>
#include <QProgressBar>

namespace editor::ModuleBus {

namespace {

constexpr int kAxisCount = 16;
constexpr int kOpenBarMaximum = 16383;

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

// Window events run while the library gets a moment before the next attempt.
void pauseBeforeNextAttempt()
{
    if (testPause())
        testPause()(OpenRetryPauseMs);
    else
        platform::waitWithEvents(OpenRetryPauseMs);
}

// Milliseconds on the clock that bounds the open.
class OpenTimer {
public:
    OpenTimer() : start_(now()) {}
    bool expired() const { return now() - start_ >= OpenTimeoutMs; }

private:
    static int64_t now()
    {
        if (testClock())
            return testClock()();
        static QElapsedTimer real;
        if (!real.isValid())
            real.start();
        return real.elapsed();
    }
    int64_t start_;
};

void setBar(QProgressBar *bar, int value)
{
    if (bar)
        bar->setValue(value);
}

// One attempt after another until the library answers (ready or opening failed) or the
// time runs out. Window events run for a few milliseconds after every failed attempt.
void tryToOpen(const QByteArray &port, QProgressBar *bar)
{
    State &st = state();
    const OpenTimer timer;
    for (;;) {
        // 20, 3, 0, 0: the library's fixed set-up values for this bus.
        if (buslib::init_qlnk_config(port.constData(), 20, 3, 0, 0, st.AxisFlags.data()) == buslib::kOk)
            return;
        if (buslib::get_qlnk_state() == buslib::kStateOpenFailed)
            return;
        if (bar && bar->value() < bar->maximum())
            setBar(bar, bar->value() + 1);
        pauseBeforeNextAttempt();
        if (timer.expired())
            return;
    }
}

bool anyAxisAnswers()
{
    return !AnsweringAxes().isEmpty();
}

}  // namespace

State &state()
{
    static State st;
    return st;
}

void reset()
{
    state() = State{};
    testClock() = nullptr;
    testPause() = nullptr;
}

void setClockForTests(std::function<int64_t()> clock) { testClock() = std::move(clock); }
void setPauseForTests(std::function<void(int ms)> pause) { testPause() = std::move(pause); }

bool EditorOpenBusAndScan(int16_t axis, const QString &port, QProgressBar *bar)
{
    State &st = state();
    if (bar) {
        bar->setRange(0, kOpenBarMaximum);
        bar->setValue(0);
        bar->setVisible(true);
    }
    platform::doEvents();

    for (int i = 0; i < kAxisCount; ++i)
        st.AxisFlags[size_t(i)] = i == axis ? 0 : -1;
    if (ModuleMain::state().EditorFirstOpen == 0)
        buslib::reopen_qlnk();

    tryToOpen(port.toLatin1(), bar);
    const bool ready = buslib::get_qlnk_state() == buslib::kStateReady && anyAxisAnswers();

    if (bar)
        setBar(bar, ready ? bar->maximum() : bar->minimum());
    platform::doEvents();
    if (bar)
        bar->setVisible(false);
    return ready;
}

void EditorCloseBus()
{
    buslib::close_qlnk_brk();
    ModuleMain::state().EditorFirstOpen = 0;
}

QStringList AnsweringAxes()
{
    std::array<int16_t, buslib::kAnswerCount> answers;
    answers.fill(-1);
    buslib::get_axes(answers.data());
    QStringList axes;
    for (int i = 0; i < kAxisCount; ++i)
        if (answers[size_t(i)] == 0)
            axes << QString::number(i, 16).toUpper();
    return axes;
}

void ReportLibraryProblem()
{
    const QString problem = buslib::lastBindError();
    if (problem.isEmpty() || buslib::bindErrorReported())
        return;
    buslib::setBindErrorReported(true);
    platform::msgBox(problem + QStringLiteral("\n\nThe editor goes on without the bus."),
                     platform::vbExclamation);
}

}  // namespace editor::ModuleBus

// The trace window replaying three full channels (3 x 599 velocity samples), each with its
// grid and labels, one event turn per sample and the screen updates that turn brings.
// BM_ReplayThreeChannels: the replay alone, offscreen. Then the goal: the window's File
// Read of a file of the three channels, from the menu command to the end of the turn that
// paints the last samples, with the display server done with that paint, median of 21, on
// the platform the run names (offscreen unless QT_QPA_PLATFORM says otherwise: "xcb" with a
// DISPLAY for the real window). The window is on screen and active first, and idle for
// more than a display frame before each read, as a window is whose menu a user uses; each
// read must have drawn its last sample. Goal: under 10 ms
// at the median. "--short" makes one pass and judges no goal.
#include "common/ui/FrmTrace.h"
#include "common/ProgramTexts.h"
#include "common/StringTable.h"
#include "common/TraceScreen.h"
#include "common/TraceTextIds.h"
#include "platform/widgets/FileDialog.h"
#include "platform/core/Events.h"
#include "bench/BenchRun.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

namespace T = common::trace;

struct Window {
    common::TextRange messages {0, T::TextId::First, T::TextId::Last};
    common::ProgramTexts::SharedFonts fonts;
    T::TraceData data;
    std::unique_ptr<common::ui::FrmTrace> form;

    Window()
    {
        messages.load(common::StringTable::at(QStringLiteral(PLEXO_SOURCE_DIR "/resources/strings/editor_strings.txt")),
                      common::ProgramTexts::EnglishBase);
        common::ProgramTexts::setUpFonts(fonts, common::ProgramTexts::languageRow(common::ProgramTexts::LangEnglish));
        form = std::make_unique<common::ui::FrmTrace>(
            common::ui::TraceWindowSetup {common::ui::TraceConfiguration::Viewer, &data, &messages, &fonts, nullptr});
        form->show();
        QApplication::processEvents();
    }
    void fill()
    {
        for (int c = 0; c < T::ChannelCount; ++c) {
            data.Setup[size_t(c)] = {T::velocityAddress(), QStringLiteral("00000001")};
            for (int i = 0; i < T::SampleLines; ++i)
                data.Trace[size_t(c)][size_t(i)] = T::hex8(std::lround(20000 * std::sin(i / 40.0 + c)));
        }
    }
    void replayAll()
    {
        for (const char *letter : {"R", "G", "B"}) {
            form->Channel = form->PaintMode = QString::fromLatin1(letter);
            form->StopFlag = 1;
            form->Form_Paint();
            form->StopFlag = 0;
        }
    }
};

Window *theWindow = nullptr;
Window &window()
{
    return *theWindow;
}

void BM_ReplayThreeChannels(benchmark::State &state)
{
    Window &w = window();
    w.fill();
    for (auto _ : state) {
        w.form->clearDrawing();
        w.replayAll();
    }
}

// Shows the window and waits, at most two seconds, until it is on screen and the active
// window; false when it is not by then.
bool onScreenAndActive(QWidget &form)
{
    form.activateWindow();
    QElapsedTimer waited;
    waited.start();
    const auto ready = [&form] { return form.windowHandle()->isExposed() && form.isActiveWindow(); };
    while (!ready() && waited.elapsed() < 2000)
        platform::waitWithEvents(5);
    return ready();
}

// Where the last sample that a velocity drawing draws lands, across (it draws one sample
// less than its counter).
int lastSampleX(common::ui::FrmTrace &form)
{
    const int last = T::sampleCounter(T::TraceKind::Velocity) - 2;
    return int(T::sampleX(float(last) * form.StepMs, form.data().Period, form.units()));
}

// The column of the last sample of the last channel (B) holds its colour.
bool lastSampleDrawn(common::ui::FrmTrace &form)
{
    const QImage drawn = form.drawing();
    for (int y = 0; y < drawn.height(); ++y)
        if (drawn.pixelColor(lastSampleX(form), y) == QColor(0, 0, 255))
            return true;
    return false;
}

// Counts the canvas's paints from start() on; await() runs event turns, after the read has
// returned, until one of them has painted the column of the last sample (at most a second).
class LastSamplesPainted : public QObject {
public:
    explicit LastSamplesPainted(common::ui::FrmTrace &form) : form_(form) { form.canvas()->installEventFilter(this); }
    ~LastSamplesPainted() override { form_.canvas()->removeEventFilter(this); }
    void start()
    {
        counting_ = true;
        done_ = false;
    }
    void await()
    {
        awaiting_ = true;
        QElapsedTimer waited;
        waited.start();
        while (!done_ && waited.elapsed() < 1000)
            QApplication::processEvents();
        awaiting_ = counting_ = false;
    }
    bool done() const { return done_; }
    int paints() const { return paints_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != form_.canvas() || event->type() != QEvent::Paint || !counting_)
            return false;
        ++paints_;
        const QRect lastColumn(lastSampleX(form_), 0, 1, form_.canvas()->height());
        done_ = done_ || (awaiting_ && static_cast<QPaintEvent *>(event)->region().intersects(lastColumn));
        return false;
    }

private:
    common::ui::FrmTrace &form_;
    bool counting_ = false, awaiting_ = false, done_ = false;
    int paints_ = 0;
};

}  // namespace

int main(int argc, char **argv)
{
    const bool shortRun = benchrun::takeShortFlag(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const benchrun::Boxes boxes;
    Window w;
    theWindow = &w;
    benchmark::Initialize(&argc, argv);
    auto *replay =
        benchmark::RegisterBenchmark("BM_ReplayThreeChannels", BM_ReplayThreeChannels)->Unit(benchmark::kMillisecond);
    if (shortRun)
        replay->Iterations(1);
    else
        replay->MinTime(1.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The goal, on the median of a few File Reads: exit code 2 when over it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("three.trc"));
    w.fill();
    w.form->WriteTraceFile(path);
    platform::setFileDialogResponder(
        [&path](const platform::FileDialogCall &) { return std::optional<QString>(path); });
    if (!onScreenAndActive(*w.form)) {
        std::fprintf(stderr, "the trace window did not come on screen as the active window\n");
        return 1;
    }
    const int runs = shortRun ? 1 : 21;
    std::vector<double> ms;
    LastSamplesPainted painted(*w.form);
    for (int run = 0; run < runs; ++run) {
        w.form->clearDrawing();
        platform::waitWithEvents(20);  // idle for more than a display frame, as before a user's command
        QElapsedTimer clock;
        clock.start();
        painted.start();
        w.form->RdFile->trigger();
        painted.await();          // the turn that paints the last samples
        QGuiApplication::sync();  // and the display server done with it
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!painted.done() || !lastSampleDrawn(*w.form)) {
            std::fprintf(stderr, "read %d: the last samples were not drawn and painted\n", run + 1);
            return 1;
        }
    }
    platform::setFileDialogResponder({});
    if (w.data.Trace[T::ChannelCount - 1][T::SampleLines - 1] == T::noData()) {
        std::fprintf(stderr, "the file read did not give three full channels\n");
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("File Read of three channels to the last sample painted (%s): median %.2f ms, min %.2f, max %.2f, "
                "median / goal %.3f (goal: under 10 ms); canvas paints per read %.1f\n",
                qPrintable(QGuiApplication::platformName()), median, ms.front(), ms.back(), median / 10,
                double(painted.paints()) / runs);
    if (boxes.unexpected())
        return 1;
    return median < 10 || shortRun ? 0 : 2;
}

// The trace window replaying three full channels (3 x 599 velocity samples), each with its
// grid and labels, one event turn per sample and the screen updates that turn brings,
// offscreen. Goal: under 10 ms for the three. "--short" makes one pass and judges no goal.
#include "common/ProgramTexts.h"
#include "common/StringTable.h"
#include "common/TraceScreen.h"
#include "common/TraceTextIds.h"
#include "common/ui/FrmTrace.h"
#include "bench/BenchRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

namespace T = common::trace;

struct Window {
    common::TextRange messages{0, T::TextId::First, T::TextId::Last};
    common::ProgramTexts::SharedFonts fonts;
    T::TraceData data;
    std::unique_ptr<common::ui::FrmTrace> form;

    Window()
    {
        messages.load(common::StringTable::at(QStringLiteral(PLEXO_SOURCE_DIR "/resources/strings/editor_strings.txt")),
                      common::ProgramTexts::EnglishBase);
        common::ProgramTexts::setUpFonts(fonts, common::ProgramTexts::languageRow(common::ProgramTexts::LangEnglish));
        form = std::make_unique<common::ui::FrmTrace>(
            common::ui::TraceWindowSetup{common::ui::TraceConfiguration::Viewer, &data, &messages, &fonts, nullptr});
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
Window &window() { return *theWindow; }

void BM_ReplayThreeChannels(benchmark::State &state)
{
    Window &w = window();
    w.fill();
    for (auto _ : state) {
        w.form->clearDrawing();
        w.replayAll();
    }
}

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
    auto *replay = benchmark::RegisterBenchmark("BM_ReplayThreeChannels", BM_ReplayThreeChannels)->Unit(benchmark::kMillisecond);
    if (shortRun)
        replay->Iterations(1);
    else
        replay->MinTime(1.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The goal, on the mean of a few runs: exit code 2 when over it.
    const int Runs = shortRun ? 1 : 20;
    QElapsedTimer clock;
    clock.start();
    for (int run = 0; run < Runs; ++run) {
        w.form->clearDrawing();
        w.replayAll();
    }
    const double ms = clock.nsecsElapsed() / 1e6 / Runs;
    std::printf("three channels replayed in %.2f ms (goal: under 10 ms)\n", ms);
    if (boxes.unexpected())
        return 1;
    return ms < 10 || shortRun ? 0 : 2;
}

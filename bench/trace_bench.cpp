// The trace window replaying three full channels (3 x 599 velocity samples), each with its
// grid and labels, one event turn per sample and the screen updates that turn brings.
// BM_ReplayThreeChannels: the replay alone, offscreen. Then the goal: the window's File
// Read of a file of the three channels, from the menu command to the last sample painted
// (the turn that follows the read), on the platform the run names (offscreen unless
// QT_QPA_PLATFORM says otherwise: "xcb" with a DISPLAY for the real window). Goal: under
// 10 ms at the median. "--short" makes one pass and judges no goal.
#include "common/ProgramTexts.h"
#include "common/StringTable.h"
#include "common/TraceScreen.h"
#include "common/TraceTextIds.h"
#include "common/ui/FrmTrace.h"
#include "bench/BenchRun.h"
#include "platform/widgets/FileDialog.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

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

    // The goal, on the median of a few File Reads: exit code 2 when over it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("three.trc"));
    w.fill();
    w.form->WriteTraceFile(path);
    platform::setFileDialogResponder([&path](const platform::FileDialogCall &) { return std::optional<QString>(path); });
    const int runs = shortRun ? 1 : 21;
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        w.form->clearDrawing();
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        w.form->RdFile->trigger();
        QApplication::processEvents();  // the turn that paints the last samples
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    platform::setFileDialogResponder({});
    if (w.data.Trace[T::ChannelCount - 1][T::SampleLines - 1] == T::noData()) {
        std::fprintf(stderr, "the file read did not give three full channels\n");
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("File Read of three channels to the last sample painted (%s): median %.2f ms, min %.2f, max %.2f, "
                "median / goal %.3f (goal: under 10 ms)\n",
                qPrintable(QGuiApplication::platformName()), median, ms.front(), ms.back(), median / 10);
    if (boxes.unexpected())
        return 1;
    return median < 10 || shortRun ? 0 : 2;
}

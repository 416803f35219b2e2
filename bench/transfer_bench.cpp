// Upload and download of one axis against the simulated bus at its default wire speed.
// The same calls made straight to the library, without the editor around them, take the
// bus's own time; what the editor adds on top of it (the progress window, the event turns,
// the fresh data set) is its overhead, which should stay under 2 %. "--tmpfs" keeps the
// simulated actuators' files in memory, "--short" makes one pass and judges no goal.
#include "editor/transfer/FormMsg.h"
#include "editor/transfer/Transfer.h"
#include "common/ExtParamWord.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/core/Locale.h"
#include "qlnkcom/QlnkcomApi.h"
#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <optional>

namespace {

constexpr int kAxis = 0;  // the default bus's first axis on COM1
int iterations = 3;

using namespace benchtiming;

// The calls of an upload, straight to the library.
void uploadDirect()
{
    Words params = block();
    read_param(kAxis, params.data());
    for (int n = 0; n < 16; ++n) {
        Words point = block();
        read_point(kAxis, n, point.data());
    }
    int32_t ext = 0;
    read_svmem(kAxis, common::ExtParamWord::addressOf(params[32 + common::kActuatorTypeWord]), &ext);
}

// The calls of a download of the data set, straight to the library.
void downloadDirect(const common::ActuatorDataSet &data)
{
    const int32_t type = common::actuatorType(data.params);
    int32_t r1 = 0, r2 = 0;
    for (const QString &command : common::ExtParamWord::commandsFor(type, data.extParam))
        cmd_unform(kAxis, 0, command.toLatin1().constData(), &r1, &r2);
    memcmd_form3("V5", kAxis, 0, 0, &r1, &r2);
    common::ParamBlock params = data.params;
    write_param(kAxis, params.item.data());
    for (int n = 0; n < 16; ++n) {
        common::PointBlock point = data.points[size_t(n)];
        write_point(kAxis, n, point.item.data());
    }
}

Totals uploadTotals, downloadTotals;

// The progress window's bar, as the editor's transfers show their progress on it.
platform::ProgressSink progressBar()
{
    editor::FormMsg *form = editor::formMsg().get();
    form->show();
    return platform::progressOn(form->ProgressBar1);
}

// The axis's data set as the first upload read it.
common::ActuatorDataSet &uploaded()
{
    static common::ActuatorDataSet data;
    return data;
}

void BM_Upload(benchmark::State &state)
{
    const platform::ProgressSink bar = progressBar();
    for (auto _ : state)
        record(state, uploadTotals, uploadDirect,
               [&] { benchmark::DoNotOptimize(editor::Transfer::UploadAxis(kAxis, bar)); });
    finish(state, uploadTotals, "editor_ms");
}

void BM_Download(benchmark::State &state)
{
    const platform::ProgressSink bar = progressBar();
    const common::ActuatorDataSet data = uploaded();
    for (auto _ : state)
        record(state, downloadTotals, [&] { downloadDirect(data); },
               [&] { benchmark::DoNotOptimize(editor::Transfer::DownloadAxis(kAxis, data, bar)); });
    finish(state, downloadTotals, "editor_ms");
}

}  // namespace

int main(int argc, char **argv)
{
    const bool shortRun = benchrun::takeShortFlag(argc, argv);
    std::unique_ptr<QTemporaryDir> home;
    const char *where = useOwnHome(home, argc, argv);
    QApplication app(argc, argv);
    platform::setProgramFolder(QStringLiteral(PLEXO_BIN_DIR));
    const benchrun::Boxes boxes;
    benchmark::Initialize(&argc, argv);
    if (shortRun)
        iterations = 1;
    for (auto *b : {benchmark::RegisterBenchmark("BM_Upload", BM_Upload), benchmark::RegisterBenchmark("BM_Download", BM_Download)})
        b->UseManualTime()->Iterations(iterations)->Unit(benchmark::kMillisecond);

    const bool opened = common::buslib::init_qlnk_config("COM1", 20, 3, 0, 0, nullptr) == common::buslib::kOk;
    const std::optional<common::ActuatorDataSet> first = opened ? editor::Transfer::UploadAxis(kAxis, nullptr) : std::nullopt;
    if (!first) {
        std::fprintf(stderr, "the simulated bus did not open on COM1 (%s)\n",
                     qPrintable(common::buslib::lastBindError()));
        return 1;
    }
    uploaded() = *first;
    benchmark::RunSpecifiedBenchmarks();
    common::buslib::close_qlnk_brk();
    const bool met = printSummary("upload", "editor", uploadTotals, iterations, where)
                     & printSummary("download", "editor", downloadTotals, iterations, where);
    benchmark::Shutdown();
    if (boxes.unexpected() || uploadTotals.mismatches || downloadTotals.mismatches)
        return 1;
    return met || shortRun ? 0 : 2;
}

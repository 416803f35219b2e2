// Upload and download of one axis against the simulated bus at its default wire speed.
// The same calls made straight to the library, without the editor around them, take the
// bus's own time; what the editor adds on top of it (the progress window, the event turns,
// the fresh data set) is its overhead, which should stay under 5 %.
#include "common/ExtParamWord.h"
#include "common/buslib/Qlnkcom.h"
#include "editor/FormMsg.h"
#include "editor/Transfer.h"
#include "platform/core/Locale.h"
#include "bench/BenchTiming.h"
#include "qlnkcom/QlnkcomApi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <optional>

namespace {

constexpr int kAxis = 0;  // the default bus's first axis on COM1
constexpr int kIterations = 3;

using namespace benchtiming;

// The calls of an upload, straight to the library.
void uploadDirect()
{
    Words b = block();
    read_param(kAxis, b.data());
    for (int n = 0; n < 16; ++n)
        read_point(kAxis, n, b.data());
    int32_t ext = 0;
    read_svmem(kAxis, common::ExtParamWord::addressOf(b[32 + common::kActuatorTypeWord]), &ext);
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

QProgressBar *progressBar()
{
    editor::FormMsg *form = editor::formMsg().get();
    form->show();
    return form->ProgressBar1;
}

// The axis's data set as the first upload read it.
common::ActuatorDataSet &uploaded()
{
    static common::ActuatorDataSet data;
    return data;
}

void BM_Upload(benchmark::State &state)
{
    QProgressBar *bar = progressBar();
    for (auto _ : state) {
        const double direct = seconds(uploadDirect);
        const double viaEditor = seconds([&] { benchmark::DoNotOptimize(editor::Transfer::UploadAxis(kAxis, bar)); });
        record(state, uploadTotals, direct, viaEditor);
    }
    finish(state, uploadTotals, "editor_ms");
}

void BM_Download(benchmark::State &state)
{
    QProgressBar *bar = progressBar();
    const common::ActuatorDataSet data = uploaded();
    for (auto _ : state) {
        const double direct = seconds([&] { downloadDirect(data); });
        const double viaEditor = seconds([&] { benchmark::DoNotOptimize(editor::Transfer::DownloadAxis(kAxis, data, bar)); });
        record(state, downloadTotals, direct, viaEditor);
    }
    finish(state, downloadTotals, "editor_ms");
}

BENCHMARK(BM_Upload)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Download)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    useOwnHome(home);
    QApplication app(argc, argv);
    platform::setProgramFolder(QStringLiteral(PLEXO_BIN_DIR));
    benchmark::Initialize(&argc, argv);

    const bool opened = buslib::init_qlnk_config("COM1", 20, 3, 0, 0, nullptr) == buslib::kOk;
    const std::optional<common::ActuatorDataSet> first = opened ? editor::Transfer::UploadAxis(kAxis, nullptr) : std::nullopt;
    if (!first) {
        std::fprintf(stderr, "the simulated bus did not open on COM1 (%s)\n",
                     qPrintable(buslib::lastBindError()));
        return 1;
    }
    uploaded() = *first;
    benchmark::RunSpecifiedBenchmarks();
    buslib::close_qlnk_brk();
    printSummary("upload", "editor", uploadTotals, kIterations);
    printSummary("download", "editor", downloadTotals, kIterations);
    benchmark::Shutdown();
    return 0;
}

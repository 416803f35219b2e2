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
#include "qlnkcom/QlnkcomApi.h"
#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <array>
#include <optional>

namespace {

constexpr int kAxis = 0;  // the default bus's first axis on COM1

using namespace benchtiming;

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

// The progress window's bar, as the editor's transfers show their progress on it.
platform::ProgressSink progressBar()
{
    editor::FormMsg *form = editor::formMsg().get();
    form->show();
    return platform::progressOn(form->ProgressBar1);
}

// The axis's data set as the first upload read it, and the bar the runs show.
struct Uploaded {
    common::ActuatorDataSet data;
    platform::ProgressSink bar;
};
Uploaded &uploaded()
{
    static Uploaded first;
    return first;
}

bool openAndUpload(const QString &, benchrun::Boxes &)
{
    const bool opened = common::buslib::init_qlnk_config("COM1", 20, 3, 0, 0, nullptr) == common::buslib::kOk;
    const std::optional<common::ActuatorDataSet> first =
        opened ? editor::Transfer::UploadAxis(kAxis, nullptr) : std::nullopt;
    if (!first)
        return false;
    uploaded() = {*first, progressBar()};
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    Uploaded &first = uploaded();
    return runTransferBench(
        argc, argv,
        {"editor", "BM_Upload", "BM_Download", openAndUpload, [] { uploadDirect(kAxis); },
         [&first] { benchmark::DoNotOptimize(editor::Transfer::UploadAxis(kAxis, first.bar)); },
         [&first] { downloadDirect(first.data); },
         [&first] { benchmark::DoNotOptimize(editor::Transfer::DownloadAxis(kAxis, first.data, first.bar)); }});
}

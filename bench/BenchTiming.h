#pragma once
// What the transfer benchmarks share: a block of 32 numbered words, a stopwatch, the
// totals of the program's time against the modelled wire time of its frames alone (the
// overhead that should stay under 2 %) and against the same calls made straight to the
// library, the check that both made the same calls, and the program around the runs.
#include "common/ActuatorData.h"
#include "common/ExtParamWord.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/core/Locale.h"
#include "qlnkcom/QlnkcomApi.h"
#include "bench/BenchRun.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace benchtiming {

using Words = std::array<int32_t, 64>;

// 32 item numbers 0..31 followed by 32 zero values.
inline Words block()
{
    Words b {};
    for (int k = 0; k < 32; ++k)
        b[size_t(k)] = k;
    return b;
}

// The calls of an upload of one axis, straight to the library: its parameters, its 16
// points and its extra word.
inline void uploadDirect(int axis)
{
    Words params = block();
    read_param(axis, params.data());
    for (int n = 0; n < 16; ++n) {
        Words point = block();
        read_point(axis, n, point.data());
    }
    int32_t ext = 0;
    read_svmem(axis, common::ExtParamWord::addressOf(params[32 + common::kActuatorTypeWord]), &ext);
}

inline double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

constexpr double kOverheadGoalPercent = 2.0;

struct Totals {
    double frames = 0;  // the modelled wire time of the program's frames alone
    double direct = 0, program = 0;
    int mismatches = 0;  // runs in which the program made other calls than the baseline
    // Over the frames alone: the goal. Over the same calls made straight to the library.
    double overhead() const { return frames > 0 ? (program - frames) / frames * 100.0 : 0; }
    double overDirect() const { return direct > 0 ? (program - direct) / direct * 100.0 : 0; }
};

// The library calls since the last look, with their arguments and results, without the
// frame reads (which cost no wire time); the log is emptied.
inline QStringList takeBusCalls()
{
    const int32_t size = sim_call_log(nullptr, 0);
    QByteArray text(size + 1, '\0');
    sim_call_log(text.data(), size + 1);
    sim_clear_call_log();
    QStringList calls;
    for (const QString &line : QString::fromLatin1(text.constData()).split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1String("get_trx_buf")))
            calls.append(line);
    return calls;
}

// The first call in which two runs differ, or empty when they made the same calls.
inline QString firstDifference(const QStringList &direct, const QStringList &program)
{
    for (qsizetype i = 0; i < std::max(direct.size(), program.size()); ++i)
        if (direct.value(i) != program.value(i))
            return QStringLiteral("from call %1 on: baseline \"%2\", program \"%3\"")
                .arg(i)
                .arg(direct.mid(i, 8).join(QStringLiteral(", ")), program.mid(i, 8).join(QStringLiteral(", ")));
    return {};
}

// Times the baseline and the program's run of the same work, and checks that they made
// the same library calls.
inline void record(benchmark::State &state, Totals &totals, const std::function<void()> &direct,
                   const std::function<void()> &viaProgram)
{
    takeBusCalls();
    const double directSeconds = seconds(direct);
    const QStringList directCalls = takeBusCalls();
    const double programSeconds = seconds(viaProgram);
    totals.frames += sim_wire_time_us() / 1e6;
    const QString difference = firstDifference(directCalls, takeBusCalls());
    if (!difference.isEmpty()) {
        ++totals.mismatches;
        std::fprintf(stderr, "the baseline makes other calls than the program, %s\n", qPrintable(difference));
    }
    totals.direct += directSeconds;
    totals.program += programSeconds;
    state.SetIterationTime(programSeconds);
}

inline void finish(benchmark::State &state, const Totals &totals, const char *programCounter)
{
    state.counters["frames_ms"] = totals.frames * 1000 / double(state.iterations());
    state.counters["bus_ms"] = totals.direct * 1000 / double(state.iterations());
    state.counters[programCounter] = totals.program * 1000 / double(state.iterations());
    state.counters["overhead_%"] = totals.overhead();
}

// One line per transfer: the frames' time alone, the same calls made straight to the
// library, the program's time, and the program's ratio and overhead against the frames
// (the goal) and against the straight calls; true when the goal is met and the calls
// matched.
inline bool printSummary(const char *name, const char *program, const Totals &totals, int iterations, const char *where)
{
    const bool met = totals.overhead() < kOverheadGoalPercent;
    const auto ms = [iterations](double s) { return s * 1000 / iterations; };
    std::printf("%-8s %-7s frames %7.1f ms  calls %7.1f ms  %s %7.1f ms  ratio %.4f  overhead %5.2f %% "
                "(goal < %.0f %%)  over the calls %5.2f %%%s%s\n",
                name, where, ms(totals.frames), ms(totals.direct), program, ms(totals.program),
                totals.frames > 0 ? totals.program / totals.frames : 0.0, totals.overhead(), kOverheadGoalPercent,
                totals.overDirect(), met ? "" : "  ** over the goal **",
                totals.mismatches ? "  ** other calls than the baseline **" : "");
    return met && totals.mismatches == 0;
}

// Before the application is made: offscreen windows unless a platform is named, and a
// PLEXO_HOME of the run's own, where the simulated library makes its default bus at the
// default wire speed; on disk (the system's temporary folder) or, with "--tmpfs", in
// memory (/dev/shm). Returns where it is, for the summary.
inline const char *useOwnHome(std::unique_ptr<QTemporaryDir> &home, int &argc, char **argv)
{
    const bool tmpfs = benchrun::takeFlag(argc, argv, "--tmpfs");
    home = tmpfs ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/plexo-bench-XXXXXX"))
                 : std::make_unique<QTemporaryDir>();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PLEXO_HOME", home->path().toLocal8Bit());
    return tmpfs ? "tmpfs" : "on disk";
}

// One transfer benchmark program: its upload and download, each made by the program and
// straight to the library.
struct TransferBench {
    const char *program;  // its name in the counters and the summary: "editor", "tool"
    const char *uploadName, *downloadName;
    // Once the application is up, before any run: the program ready on the bus, the boxes its
    // runs show expected; false when the bus did not open.
    std::function<bool(const QString &home, benchrun::Boxes &boxes)> prepare;
    std::function<void()> uploadDirect, upload, downloadDirect, download;
};

// The whole program: the runs (one with "--short"), the summary, and the exit code (1 for
// a failure or other calls than the baseline, 2 when over the goal).
inline int runTransferBench(int argc, char **argv, const TransferBench &bench)
{
    const bool shortRun = benchrun::takeShortFlag(argc, argv);
    std::unique_ptr<QTemporaryDir> home;
    const char *where = useOwnHome(home, argc, argv);
    QApplication app(argc, argv);
    platform::setProgramFolder(QStringLiteral(PLEXO_BIN_DIR));
    benchrun::Boxes boxes;
    benchmark::Initialize(&argc, argv);
    const int iterations = shortRun ? 1 : 3;
    const std::string counter = std::string(bench.program) + "_ms";
    Totals uploadTotals, downloadTotals;
    const auto add = [&](const char *name, Totals &totals, const std::function<void()> &direct,
                         const std::function<void()> &viaProgram) {
        benchmark::RegisterBenchmark(name,
                                     [&, direct, viaProgram](benchmark::State &state) {
                                         for (auto _ : state)
                                             record(state, totals, direct, viaProgram);
                                         finish(state, totals, counter.c_str());
                                     })
            ->UseManualTime()
            ->Iterations(iterations)
            ->Unit(benchmark::kMillisecond);
    };
    add(bench.uploadName, uploadTotals, bench.uploadDirect, bench.upload);
    add(bench.downloadName, downloadTotals, bench.downloadDirect, bench.download);
    if (!bench.prepare(home->path(), boxes)) {
        std::fprintf(stderr, "the simulated bus did not open on COM1 (%s)\n",
                     qPrintable(common::buslib::lastBindError()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    common::buslib::close_qlnk_brk();
    const bool met = printSummary("upload", bench.program, uploadTotals, iterations, where) &
        printSummary("download", bench.program, downloadTotals, iterations, where);
    benchmark::Shutdown();
    if (boxes.unexpected() || uploadTotals.mismatches || downloadTotals.mismatches)
        return 1;
    return met || shortRun ? 0 : 2;
}

}  // namespace benchtiming

#pragma once
// What the transfer benchmarks share: a block of 32 numbered words, a stopwatch, and the
// totals of the program's time against the same calls made straight to the library, with
// the overhead that should stay under 5 %.
#include <QByteArray>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace benchtiming {

using Words = std::array<int32_t, 64>;

// 32 item numbers 0..31 followed by 32 zero values.
inline Words block()
{
    Words b{};
    for (int k = 0; k < 32; ++k)
        b[size_t(k)] = k;
    return b;
}

inline double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

struct Totals {
    double direct = 0, program = 0;
    double overhead() const { return direct > 0 ? (program - direct) / direct * 100.0 : 0; }
};

inline void record(benchmark::State &state, Totals &totals, double direct, double viaProgram)
{
    totals.direct += direct;
    totals.program += viaProgram;
    state.SetIterationTime(viaProgram);
}

inline void finish(benchmark::State &state, const Totals &totals, const char *programCounter)
{
    state.counters["bus_ms"] = totals.direct * 1000 / double(state.iterations());
    state.counters[programCounter] = totals.program * 1000 / double(state.iterations());
    state.counters["overhead_%"] = totals.overhead();
}

inline void printSummary(const char *name, const char *program, const Totals &totals, int iterations)
{
    std::printf("%-8s bus %8.1f ms  %s %8.1f ms  overhead %5.2f %%  (goal < 5 %%)%s\n", name,
                totals.direct * 1000 / iterations, program, totals.program * 1000 / iterations, totals.overhead(),
                totals.overhead() < 5.0 ? "" : "  ** over the goal **");
}

// Before the application is made: offscreen windows unless a platform is named, and a
// PLEXO_HOME of the run's own, where the simulated library makes its default bus at the
// default wire speed.
inline void useOwnHome(const QTemporaryDir &home)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PLEXO_HOME", home.path().toLocal8Bit());
}

}  // namespace benchtiming

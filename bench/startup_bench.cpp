// Start of each program, as a whole process, to its first window on screen: from the
// process's start to the first window exposed and painted (PLEXO_EXIT_AT_FIRST_WINDOW ends
// the process right there), against a bare Qt Widgets window built the same way (a
// QApplication and one shown window). Each round starts every program paired with a bare
// window's start next to it (the pair's order alternating from round to round), so that
// both see the same load; a program's figure is the median of its per-round ratios to its
// pair's bare window. One round not counted first. Windows offscreen unless
// QT_QPA_PLATFORM says otherwise ("xcb" with a DISPLAY for real windows); PLEXO_HOME is a
// folder of the run's own with "." as the decimal separator and an English system locale,
// as the tests start the programs. Goal: each program's median ratio at most 1.3.
// "--short" makes one round and judges no goal; "--runs N" sets the rounds (default 21).
#include "platform/core/Locale.h"
#include "bench/BenchRun.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr double kGoalRatio = 1.3;
constexpr unsigned kTimeoutSeconds = 20;  // a program that never shows a window

struct Program {
    const char *name;
    std::string path;
    std::vector<double> ms;      // the program's starts
    std::vector<double> ratios;  // each start over its paired bare window's start
};

volatile pid_t running = 0;

void killRunning(int)
{
    if (running > 0)
        kill(running, SIGKILL);
}

double nowMs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Starts the program with its output thrown away and waits for its end: the time in
// milliseconds, or a negative value when it could not start or did not end with code 0.
double timeOneStart(const std::string &path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
    pid_t pid = 0;
    const double start = nowMs();
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    running = pid;
    alarm(kTimeoutSeconds);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    const double ms = nowMs() - start;
    alarm(0);
    running = 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// The ground the programs find, as in the tests: a PLEXO_HOME of the run's own with "."
// as the decimal separator, an English system locale, and the exit at the first window.
bool prepareGround(const QTemporaryDir &home)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "QT_QPA_PLATFORM=xcb needs a DISPLAY\n");
        return false;
    }
    qputenv("PLEXO_HOME", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("PLEXO_EXIT_AT_FIRST_WINDOW", "1");
    return platform::setDecimalSeparator(QStringLiteral("."));
}

// A program's start and a bare window's start, one right after the other (the bare one
// first when bareFirst); nothing when either did not start and end at its first window.
struct Pair {
    double program;
    double bare;
};
std::optional<Pair> timePair(const std::string &program, const std::string &bare, bool bareFirst)
{
    Pair pair {};
    for (int i = 0; i < 2; ++i) {
        const bool isBare = (i == 0) == bareFirst;
        const std::string &path = isBare ? bare : program;
        const double ms = timeOneStart(path);
        if (ms < 0) {
            std::fprintf(stderr, "%s did not start and end at its first window\n", path.c_str());
            return std::nullopt;
        }
        (isBare ? pair.bare : pair.program) = ms;
    }
    return pair;
}

}  // namespace

int main(int argc, char **argv)
{
    const bool shortRun = benchrun::takeShortFlag(argc, argv);
    const int runs = shortRun ? 1 : std::max(1, benchrun::takeCount(argc, argv, "--runs", 21));
    const QTemporaryDir home;
    if (!home.isValid() || !prepareGround(home))
        return 1;
    std::signal(SIGALRM, killRunning);

    const std::string bin = PLEXO_BIN_DIR;
    const std::string bare = STARTUP_BARE;
    std::vector<double> bareMs;
    std::vector<Program> programs {{"vkm-4jr", bin + "/vkm-4jr", {}, {}},
                                   {"zelqo", bin + "/zelqo", {}, {}},
                                   {"wavlens", bin + "/wavlens", {}, {}}};
    for (int round = shortRun ? 1 : 0; round <= runs; ++round)  // round 0 is not counted
        for (Program &program : programs) {
            const std::optional<Pair> pair = timePair(program.path, bare, round % 2 == 1);
            if (!pair)
                return 1;
            if (round > 0) {
                program.ms.push_back(pair->program);
                program.ratios.push_back(pair->program / pair->bare);
                bareMs.push_back(pair->bare);
            }
        }

    std::printf("Start to the first window (%s), %d rounds: bare window median %.1f ms (min %.1f, max %.1f)\n",
                qgetenv("QT_QPA_PLATFORM").constData(), runs, benchrun::median(bareMs),
                *std::min_element(bareMs.begin(), bareMs.end()), *std::max_element(bareMs.begin(), bareMs.end()));
    bool met = true;
    for (const Program &program : programs) {
        const double ratio = benchrun::median(program.ratios);
        met = met && ratio <= kGoalRatio;
        std::printf("%-8s %6.1f ms (min %.1f, max %.1f)  ratio %.2f (rounds %.2f to %.2f; goal: at most %.1f)%s\n",
                    program.name, benchrun::median(program.ms), *std::min_element(program.ms.begin(), program.ms.end()),
                    *std::max_element(program.ms.begin(), program.ms.end()), ratio,
                    *std::min_element(program.ratios.begin(), program.ratios.end()),
                    *std::max_element(program.ratios.begin(), program.ratios.end()), kGoalRatio,
                    shortRun                  ? "  (short run: no goal judged)"
                        : ratio <= kGoalRatio ? ""
                                              : "  ** over the goal **");
    }
    return met || shortRun ? 0 : 2;
}

// Start of each program, as a whole process, to its first window on screen: from the
// process's start to the first window exposed and painted (PLEXO_EXIT_AT_FIRST_WINDOW ends
// the process right there), against a bare Qt Widgets window built the same way (a
// QApplication and one shown window). Rounds of the four in turn, after one round not
// counted; the median of each. Windows offscreen unless QT_QPA_PLATFORM says otherwise
// ("xcb" with a DISPLAY for real windows); PLEXO_HOME is a folder of the run's own with
// "." as the decimal separator and an English system locale, as the tests start the
// programs. Goal: each program within 1.3 times the bare window's median.
// "--short" makes one round and judges no goal; "--runs N" sets the rounds (default 21).
#include "bench/BenchRun.h"
#include "platform/core/Locale.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr double kGoalRatio = 1.3;
constexpr unsigned kTimeoutSeconds = 20;  // a program that never shows a window

struct Program {
    const char *name;
    std::string path;
    std::vector<double> ms;
};

volatile pid_t running = 0;

void killRunning(int)
{
    if (running > 0)
        kill(running, SIGKILL);
}

double nowMs()
{
    timespec t{};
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
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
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

int runsAsked(int &argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--runs") {
            const int runs = std::atoi(argv[i + 1]);
            std::copy(argv + i + 2, argv + argc + 1, argv + i);
            argc -= 2;
            return runs;
        }
    return 21;
}

}  // namespace

int main(int argc, char **argv)
{
    const bool shortRun = benchrun::takeShortFlag(argc, argv);
    const int runs = shortRun ? 1 : std::max(1, runsAsked(argc, argv));
    const QTemporaryDir home;
    if (!home.isValid() || !prepareGround(home))
        return 1;
    std::signal(SIGALRM, killRunning);

    const std::string bin = PLEXO_BIN_DIR;
    std::vector<Program> programs{{"bare window", STARTUP_BARE, {}},
                                  {"vkm-4jr", bin + "/vkm-4jr", {}},
                                  {"zelqo", bin + "/zelqo", {}},
                                  {"wavlens", bin + "/wavlens", {}}};
    for (int round = shortRun ? 1 : 0; round <= runs; ++round)  // round 0 is not counted
        for (Program &program : programs) {
            const double ms = timeOneStart(program.path);
            if (ms < 0) {
                std::fprintf(stderr, "%s did not start and end at its first window\n", program.path.c_str());
                return 1;
            }
            if (round > 0)
                program.ms.push_back(ms);
        }

    const double bare = benchrun::median(programs[0].ms);
    std::printf("Start to the first window (%s), median of %d: bare window %.1f ms (min %.1f, max %.1f)\n",
                qgetenv("QT_QPA_PLATFORM").constData(), runs, bare,
                *std::min_element(programs[0].ms.begin(), programs[0].ms.end()),
                *std::max_element(programs[0].ms.begin(), programs[0].ms.end()));
    bool met = true;
    for (size_t i = 1; i < programs.size(); ++i) {
        const Program &program = programs[i];
        const double ratio = benchrun::median(program.ms) / bare;
        met = met && ratio <= kGoalRatio;
        std::printf("%-8s %6.1f ms (min %.1f, max %.1f)  ratio %.2f (goal: at most %.1f)%s\n", program.name,
                    benchrun::median(program.ms), *std::min_element(program.ms.begin(), program.ms.end()),
                    *std::max_element(program.ms.begin(), program.ms.end()), ratio, kGoalRatio,
                    shortRun ? "  (short run: no goal judged)" : ratio <= kGoalRatio ? "" : "  ** over the goal **");
    }
    return met || shortRun ? 0 : 2;
}

#pragma once
// What every benchmark program shares: the short run that the test suite makes of it
// ("--short": one pass, no goal judged) and message boxes answered as the tests answer
// them, so that a benchmark never waits on a box nobody sees.
#include "platform/core/MsgBox.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace benchrun {

// Takes an option of the benchmark's own out of the arguments; true when it was there.
inline bool takeFlag(int &argc, char **argv, const char *flag)
{
    bool found = false;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], flag) == 0)
            found = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return found;
}

inline bool takeShortFlag(int &argc, char **argv)
{
    return takeFlag(argc, argv, "--short");
}

// Takes an option of the benchmark's own with a number ("--runs 9") out of the arguments;
// the number, or fallback when the option is not there.
inline int takeCount(int &argc, char **argv, const char *option, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0) {
            const int count = std::atoi(argv[i + 1]);
            std::copy(argv + i + 2, argv + argc + 1, argv + i);
            argc -= 2;
            return count;
        }
    return fallback;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Boxes whose text starts with an expected prefix get their default answer; any other box
// is printed, answered by default and counted, and the run then fails.
class Boxes {
public:
    explicit Boxes(QStringList expected = {}) : expected_(std::move(expected))
    {
        platform::setMsgBoxResponder([this](const platform::MsgBoxCall &call) {
            bool known = false;
            for (const QString &prefix : expected_)
                known = known || call.text.startsWith(prefix);
            if (!known) {
                ++unexpected_;
                std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(call.text));
            }
            return platform::defaultResult(call.style);
        });
    }
    ~Boxes() { platform::setMsgBoxResponder({}); }
    Boxes(const Boxes &) = delete;
    Boxes &operator=(const Boxes &) = delete;

    // Boxes of this text expected from here on.
    void expect(const QString &prefix) { expected_.append(prefix); }
    int unexpected() const { return unexpected_; }

private:
    QStringList expected_;
    int unexpected_ = 0;
};

}  // namespace benchrun

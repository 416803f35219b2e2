#pragma once
// Progress as plain values: code without windows says how far it is, and the window that
// shows it sets its bar from them (platform/widgets/ProgressBar.h).
#include <functional>

namespace platform {

struct Progress {
    int minimum = 0;
    int maximum = 100;
    int value = 0;
    bool visible = true;
};

// Told every change; an empty sink shows nothing.
using ProgressSink = std::function<void(const Progress &)>;

}  // namespace platform

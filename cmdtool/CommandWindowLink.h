#pragma once
// The command window as the program module, the bus wrappers and the other windows reach
// it without knowing the window: the window implements this link, and the start routine
// registers how the loaded one is found. While none is loaded (or none is registered) the
// lookup gives null and the callers leave the window alone.
#include <QString>

#include <functional>

namespace cmdtool {

class CommandWindowLink {
public:
    virtual ~CommandWindowLink() = default;
    // The poll timer stops.
    virtual void stopTimer() = 0;
    // A running automatic point sequence stops.
    virtual void stopAutoSequence() = 0;
    // The frame display: the last received and transmitted frames.
    virtual void showFrames(const QString &received, const QString &transmitted) = 0;
    // Back to the Point Drive view with its poll, the window shown.
    virtual void backToDriveView() = 0;
    // Point button point (0..15) shown or hidden.
    virtual void showPointButton(int point, bool shown) = 0;
};

// How the loaded command window is found; registered by the start routine.
void setCommandWindowLookup(std::function<CommandWindowLink *()> lookup);
// The loaded command window, or null.
CommandWindowLink *loadedCommandWindow();

// The command window's poll pauses and a running automatic sequence ends, when a command
// window is loaded.
void stopCommandWindow();

}  // namespace cmdtool

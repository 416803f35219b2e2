#pragma once
#include <QString>

#include <functional>

namespace platform {

// Held while the program waits with window events running under a handler: a modal box or
// dialog, a yield, a window's display wait. What must not happen under such a handler
// (destroying an unloaded window whose code may still be on the stack) waits for the end
// of the outermost wait.
class NestedWait {
public:
    NestedWait();
    ~NestedWait();
    NestedWait(const NestedWait &) = delete;
    NestedWait &operator=(const NestedWait &) = delete;
};

// Runs work now when no nested wait is held, else when the outermost one ends.
void afterNestedWaits(std::function<void()> work);

// Lets pending window events run (timers, paints, clicks) and returns.
void doEvents();
// Lets window events run as they come for about ms milliseconds, without keeping a core busy.
void waitWithEvents(int ms);

// Positions and sizes in twips at 15 twips per pixel.
constexpr int twipsToPixels(int twips)
{
    return twips / 15;
}
constexpr int pixelsToTwips(int pixels)
{
    return pixels * 15;
}

}  // namespace platform

#pragma once
#include <QString>

namespace platform {

// Lets pending window events run (timers, paints, clicks) and returns.
void doEvents();
// Lets window events run as they come for about ms milliseconds, without keeping a core busy.
void waitWithEvents(int ms);

// Positions and sizes in twips at 15 twips per pixel.
constexpr int twipsToPixels(int twips) { return twips / 15; }
constexpr int pixelsToTwips(int pixels) { return pixels * 15; }

}  // namespace platform

#pragma once
// A way for a start-up measurement to end a program at its first window: with
// PLEXO_EXIT_AT_FIRST_WINDOW set (to anything but empty), the process ends with code 0 as
// soon as its first top-level window has been exposed and has painted, printing nothing
// and running no teardown (what is measured is the start, not the end). Without the
// variable nothing is installed and nothing changes.
namespace platform {

// Reads the variable at its first call and starts the watch when it is set. Called by
// the window registry when a window is first loaded.
void exitAtFirstWindowWhenAsked();

}  // namespace platform

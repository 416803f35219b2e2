#pragma once
// The system beep, and a count of the beeps for tests.
namespace platform {

void beep();
// How many beeps the program has sounded so far.
int beepCount();

}  // namespace platform

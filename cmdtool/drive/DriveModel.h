#pragma once
// What the jog buttons and the command slider of the Point Drive panel post, worked out
// without a window. Positions of the thumb are left edges in twips inside the slider
// track; travel is the track's width less the thumb's (the thumb at 0 stands for
// StrokeMin, at travel for StrokeMax). None of these calls the bus.
#include "cmdtool/CmdOutState.h"

namespace cmdtool::DriveModel {

// Index 0 "<" or 1 ">", swapped when the stroke runs backward.
int direction(const CmdOutState &s, int index);

// A small jog button pressed: a step of JogMultiplier pulses, then repeats while held.
void smallJogPress(CmdOutState &s, int index);
// A large jog button pressed: one display unit (CmdPulsesPerUnit pulses).
void largeJogPress(CmdOutState &s, int index);

// The thumb dragged from thumbLeft by mouseX - ThumbMouseX (twips): its new left edge,
// held within 0..travel, and the target at that place; limitTarget keeps the target
// within the stroke (a drag), the release does not.
int dragThumb(CmdOutState &s, int thumbLeft, double mouseX, int travel, bool limitTarget);

// A click on the track beside the thumb: one display unit taken as twips toward the
// click, held within 0..travel; returns the thumb's new left edge and posts its target.
int trackClick(CmdOutState &s, int thumbLeft, int travel);

}  // namespace cmdtool::DriveModel

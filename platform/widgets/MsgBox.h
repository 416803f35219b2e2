#pragma once
// The window of the message boxes (platform/core/MsgBox.h): each program installs it at its
// start, before its first box.
#include "platform/core/MsgBox.h"

namespace platform {

// From now on a box without a responder is shown, modal, and answers the button pressed.
void installMsgBoxWindow();

}  // namespace platform

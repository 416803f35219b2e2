#pragma once
// The command tool's wrappers over the bus library: each wrapper makes one library call,
// shows the call's frames in the command window and returns the call's result unchanged.
// The connection is opened and closed by the program module (MainModule.h).
#include "common/ActuatorData.h"

#include <QString>

#include <cstdint>

namespace cmdtool::KvrWrapper {

// Shows the last received and transmitted frames in the command window (characters 2 to
// 31 of each buffer, up to its first NUL), when that window is loaded.
void ShowTrxBuffers();

// While one lives, the frames of the calls made meanwhile are kept and only the last ones
// are shown, when it ends or at ShowHeldFrames(): a tick that makes several calls without
// letting the screen update redraws the frame display at most once, and not at all when
// its last frames are those already shown.
class FrameDisplayHold {
public:
    FrameDisplayHold();
    ~FrameDisplayHold();
    FrameDisplayHold(const FrameDisplayHold &) = delete;
    FrameDisplayHold &operator=(const FrameDisplayHold &) = delete;
};
void ShowHeldFrames();

// When the bus library or one of its functions could not be bound, says so once.
void ReportLibraryProblem();

int32_t LoadParam(int32_t axis);
int32_t ReadParam(int32_t axis, common::ParamBlock &block);
int32_t WriteParam(int32_t axis, common::ParamBlock &block);
int32_t ReadPoint(int32_t axis, int32_t point, common::PointBlock &block);
int32_t WritePoint(int32_t axis, int32_t point, common::PointBlock &block);
int32_t ReadSvmem(int32_t axis, int32_t address, int32_t &value);
int32_t WriteSvmem(int32_t axis, int32_t address, int32_t &value);
int32_t MoveAbs(int32_t axis, int32_t target);
int32_t MovePoint(int32_t axis, int32_t point);
int32_t HmovePoint(int32_t axis, int32_t point);
int32_t MoveOrg(int32_t axis, int32_t code);
int32_t HmoveOrg(int32_t axis, int32_t code);
int32_t StartPreloadCommand(int32_t axis);
int32_t FollowPosition(int32_t axis);
int32_t CheckStatus(int32_t axis);
int32_t SetSon(int32_t axis);
int32_t SetSoff(int32_t axis);
int32_t ResetAlarm(int32_t axis);

}  // namespace cmdtool::KvrWrapper

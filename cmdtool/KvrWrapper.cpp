/*
 * Wraps each bus library call so that its frames reach the command window. After every call,
 * ShowTrxBuffers copies the library's receive and transmit buffers into one shared record and
 * marks them pending. The pending frames go to the loaded window at once when no FrameDisplayHold
 * is alive. Otherwise they wait, and only the last ones are shown when the outermost hold ends.
 * FrameText keeps each buffer's converted text, so a buffer that has not changed is not converted
 * again. ReportLibraryProblem shows any bind failure the library has not yet reported.
 */
#include "cmdtool/KvrWrapper.h"

#include "cmdtool/CommandWindowLink.h"
#include "common/buslib/BusOpening.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/core/MsgBox.h"
#include "platform/core/TextFile.h"

#include <array>

namespace cmdtool::KvrWrapper {

namespace {

namespace buslib = common::buslib;

using FrameBuffer = std::array<char, buslib::kFrameBufferSize>;

// The frame of a buffer as shown: from its second character up to the first NUL, at most
// to its 31st character.
QString frameText(const FrameBuffer &buffer)
{
    // Starts at index 1 and counts at most kFrameBufferSize - 2 characters, so the last byte is
    // never read, whether or not a NUL comes first.
    const QByteArray shown(buffer.data() + 1, qstrnlen(buffer.data() + 1, buslib::kFrameBufferSize - 2));
    return platform::fromAnsi(shown);
}

// One library call, then the frame display; the result goes back unchanged.
template <class Call> int32_t wrapped(Call call)
{
    // The frames are read after the call whatever it returned, so a failed call's frames are shown
    // too.
    const int32_t result = call();
    ShowTrxBuffers();
    return result;
}

}  // namespace

namespace {

// A frame buffer and its text, formed again only when the buffer changed.
struct FrameText {
    FrameBuffer buffer {};
    QString text;
    const QString &of(const FrameBuffer &b)
    {
        // The isNull test catches the first use: the stored buffer starts all zero and could equal
        // the first buffer passed in, which would leave the text never formed.
        if (b != buffer || text.isNull()) {
            buffer = b;
            text = frameText(b);
        }
        return text;
    }
};

// The buffers as the library filled them: read after every call, turned into text only
// when they are shown.
struct HeldFrames {
    // holds counts the FrameDisplayHold objects alive; pending is set when buffers were read but
    // not yet shown.
    int holds = 0;
    bool pending = false;
    FrameBuffer received {}, transmitted {};
    FrameText receivedText, transmittedText;
};

HeldFrames &heldFrames()
{
    static HeldFrames held;
    return held;
}

}  // namespace

void ShowTrxBuffers()
{
    HeldFrames &held = heldFrames();
    // Both buffers are cleared first, so anything the library leaves unwritten reads as NUL rather
    // than as an earlier frame.
    held.received.fill(0);
    held.transmitted.fill(0);
    buslib::get_trx_buf(held.received.data(), held.transmitted.data());
    held.pending = true;
    // With no hold alive, the frames are shown at once; otherwise the last hold's end shows them.
    if (held.holds == 0)
        ShowHeldFrames();
}

void ShowHeldFrames()
{
    HeldFrames &held = heldFrames();
    // A hold that ends with no calls made in it redraws nothing.
    if (!held.pending)
        return;
    // pending is cleared even when no window is loaded, so those frames are dropped, not kept for
    // later.
    held.pending = false;
    if (CommandWindowLink *window = loadedCommandWindow())
        window->showFrames(held.receivedText.of(held.received), held.transmittedText.of(held.transmitted));
}

FrameDisplayHold::FrameDisplayHold()
{
    ++heldFrames().holds;
}

FrameDisplayHold::~FrameDisplayHold()
{
    // Only the end of the outermost of nested holds shows the frames.
    if (--heldFrames().holds == 0)
        ShowHeldFrames();
}

void ReportLibraryProblem()
{
    const QString problem = buslib::takeUnreportedBindError();
    // An empty text means there is nothing new to report.
    if (!problem.isEmpty())
        platform::msgBox(problem, platform::vbExclamation);
}

int32_t LoadParam(int32_t axis)
{
    return wrapped([&] { return buslib::load_param(axis); });
}
int32_t ReadParam(int32_t axis, common::ParamBlock &block)
{
    return wrapped([&] { return buslib::read_param(axis, block); });
}
int32_t WriteParam(int32_t axis, common::ParamBlock &block)
{
    return wrapped([&] { return buslib::write_param(axis, block); });
}
int32_t ReadPoint(int32_t axis, int32_t point, common::PointBlock &block)
{
    return wrapped([&] { return buslib::read_point(axis, point, block); });
}
int32_t WritePoint(int32_t axis, int32_t point, common::PointBlock &block)
{
    return wrapped([&] { return buslib::write_point(axis, point, block); });
}
// value is passed by address, so whatever the library writes there reaches the caller's variable.
int32_t ReadSvmem(int32_t axis, int32_t address, int32_t &value)
{
    return wrapped([&] { return buslib::read_svmem(axis, address, &value); });
}
int32_t WriteSvmem(int32_t axis, int32_t address, int32_t &value)
{
    return wrapped([&] { return buslib::write_svmem(axis, address, &value); });
}
int32_t MoveAbs(int32_t axis, int32_t target)
{
    return wrapped([&] { return buslib::move_abs(axis, target); });
}
int32_t MovePoint(int32_t axis, int32_t point)
{
    return wrapped([&] { return buslib::move_point(axis, point); });
}
int32_t HmovePoint(int32_t axis, int32_t point)
{
    return wrapped([&] { return buslib::hmove_point(axis, point); });
}
int32_t MoveOrg(int32_t axis, int32_t code)
{
    return wrapped([&] { return buslib::move_org(axis, code); });
}
int32_t HmoveOrg(int32_t axis, int32_t code)
{
    return wrapped([&] { return buslib::hmove_org(axis, code); });
}
int32_t StartPreloadCommand(int32_t axis)
{
    return wrapped([&] { return buslib::start_preload_command(axis); });
}
int32_t FollowPosition(int32_t axis)
{
    return wrapped([&] { return buslib::follow_position(axis); });
}
int32_t CheckStatus(int32_t axis)
{
    return wrapped([&] { return buslib::check_status(axis); });
}
int32_t SetSon(int32_t axis)
{
    return wrapped([&] { return buslib::set_son(axis); });
}
int32_t SetSoff(int32_t axis)
{
    return wrapped([&] { return buslib::set_soff(axis); });
}
int32_t ResetAlarm(int32_t axis)
{
    return wrapped([&] { return buslib::reset_alarm(axis); });
}

}  // namespace cmdtool::KvrWrapper

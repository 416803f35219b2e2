/*
 * Reads and writes one axis's parameter block, points and extra parameter word through the bus
 * library, with progress reports and a cancel check between calls. UploadAxis and DownloadAxis
 * each wrap a Progress around the optional sink and take an event turn before starting. They then
 * run readAll or writeAll and hide the bar at the end, whatever the outcome. eventTurn pumps
 * window events and then reads TransferAbort, which the progress window's Cancel sets.
 */
#include "editor/transfer/Transfer.h"

#include "common/ExtParamWord.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/core/Events.h"

namespace editor::Transfer {

namespace {

// The progress of a running transfer; a transfer without a sink (tests, timing runs) skips
// it.
class Progress {
public:
    // Reports value 0 and visible at once, so the bar shows empty before the first bus call.
    explicit Progress(const platform::ProgressSink &sink) : sink_(sink) { tell(); }
    void set(int value)
    {
        shown_.value = value;
        tell();
    }
    void hide()
    {
        shown_.visible = false;
        tell();
    }

private:
    void tell()
    {
        if (sink_)
            sink_(shown_);
    }

    // A reference: the sink must outlive this object, which holds here because both live only for
    // one UploadAxis or DownloadAxis call.
    const platform::ProgressSink &sink_;
    platform::Progress shown_ {0, BarSteps, 0, true};
};

// Lets window events run; false when the user pressed Cancel meanwhile.
bool eventTurn()
{
    // The only place a Cancel is noticed; a bus call already under way runs to its end.
    platform::doEvents();
    return !state().TransferAbort;
}

// A block as it travels: the whole record with item number k = k.
template <class Block> Block withItemNumbers(Block block)
{
    // Overwrites every item number with its index whatever the block held, so the blocks carry 0,
    // 1, 2 and so on.
    for (int k = 0; k < common::kWordsPerBlock; ++k)
        block.item[size_t(k)] = k;
    return block;
}

bool readAll(int16_t axis, common::ActuatorDataSet &fresh, Progress &progress)
{
    if (common::buslib::read_param(axis, fresh.params) != common::buslib::kOk)
        return false;
    progress.set(1);
    if (!eventTurn())
        return false;
    for (int n = 0; n < common::kPointCount; ++n) {
        if (common::buslib::read_point(axis, n, fresh.points[size_t(n)]) != common::buslib::kOk)
            return false;
        // Point 0 reports 1, as the parameter block did; point 3 reports 4.
        progress.set(n + 1);
        if (!eventTurn())
            return false;
    }
    // The extra word's address depends on the actuator type in the parameters just read, so this
    // must follow read_param.
    const int32_t address = common::ExtParamWord::addressOf(common::actuatorType(fresh.params));
    return common::buslib::read_svmem(axis, address, &fresh.extParam) == common::buslib::kOk;
}

bool sendExtParam(int16_t axis, const common::ActuatorDataSet &data)
{
    return common::ExtParamWord::send(axis, common::actuatorType(data.params), data.extParam) ==
        common::ExtParamWord::SendResult::Sent;
}

bool writeAll(int16_t axis, const common::ActuatorDataSet &data, Progress &progress)
{
    // The extra word goes out before the parameter block; if it fails, nothing else is sent.
    if (!sendExtParam(axis, data))
        return false;
    common::ParamBlock params = withItemNumbers(data.params);
    if (common::buslib::write_param(axis, params) != common::buslib::kOk)
        return false;
    progress.set(1);
    if (!eventTurn())
        return false;
    for (int n = 0; n < common::kPointCount; ++n) {
        common::PointBlock point = withItemNumbers(data.points[size_t(n)]);
        if (common::buslib::write_point(axis, n, point) != common::buslib::kOk)
            return false;
        progress.set(n + 1);
        if (!eventTurn())
            return false;
    }
    return true;
}

}  // namespace

State &state()
{
    static State st;
    return st;
}

void reset()
{
    state() = State {};
}

std::optional<common::ActuatorDataSet> UploadAxis(int16_t axis, const platform::ProgressSink &sink)
{
    Progress progress(sink);
    common::ActuatorDataSet fresh;
    fresh.params = withItemNumbers(fresh.params);
    for (common::PointBlock &point : fresh.points)
        point = withItemNumbers(point);
    // The short circuit skips every bus call when Cancel was pressed before the upload began.
    const bool ok = eventTurn() && readAll(axis, fresh, progress);
    // Runs on success, failure and Cancel alike, so the bar never stays shown.
    progress.hide();
    if (!ok)
        return std::nullopt;
    return fresh;
}

bool DownloadAxis(int16_t axis, const common::ActuatorDataSet &data, const platform::ProgressSink &sink)
{
    Progress progress(sink);
    const bool ok = eventTurn() && writeAll(axis, data, progress);
    progress.hide();
    return ok;
}

}  // namespace editor::Transfer

/*
 * Moves one axis' data set over the bus. UploadAxis reads the parameter block, each point block
 * and then the extra device word. DownloadAxis sends the extra word first and then the parameter
 * and point blocks. After each block a Progress wrapper moves the bar and eventTurn lets window
 * events run, so a Cancel that sets TransferAbort stops the transfer at the next block. A failed
 * bus call or an abort ends the transfer with nullopt or false, and the bar is hidden either way.
 */
#include "editor/Transfer.h"

#include "common/ExtParamWord.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/core/Events.h"

#include <QProgressBar>

namespace editor::Transfer {

namespace {

// The bar of a running transfer; a transfer without a bar (tests, timing runs) skips it.
class Progress {
public:
    explicit Progress(QProgressBar *bar) : bar_(bar)
    {
        // With a null bar, every Progress call does nothing.
        if (!bar_)
            return;
        bar_->setMaximum(BarSteps);
        bar_->setValue(0);
        bar_->setVisible(true);
    }
    void set(int value)
    {
        if (bar_)
            bar_->setValue(value);
    }
    void hide()
    {
        if (bar_)
            bar_->setVisible(false);
    }

private:
    QProgressBar *bar_ = nullptr;
};

// Lets window events run; false when the user pressed Cancel meanwhile.
bool eventTurn()
{
    platform::doEvents();
    // TransferCommands' showProgress clears TransferAbort before each transfer; this function only
    // reads it.
    return !state().TransferAbort;
}

// A block as it travels: the whole record with item number k = k.
template <class Block>
Block withItemNumbers(Block block)
{
    // Each word's item number is set to its index, 0..kWordsPerBlock-1. The block is taken by
    // value, so the caller's block is not touched.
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
        progress.set(n + 1);
        if (!eventTurn())
            return false;
    }
    // The extra word's address depends on the actuator type in the parameters just read, which is
    // why that word is read last.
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
    // The extra word goes first: when it cannot be sent, no block is written.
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

void reset() { state() = State{}; }

std::optional<common::ActuatorDataSet> UploadAxis(int16_t axis, QProgressBar *bar)
{
    Progress progress(bar);
    common::ActuatorDataSet fresh;
    fresh.params = withItemNumbers(fresh.params);
    for (common::PointBlock &point : fresh.points)
        point = withItemNumbers(point);
    // An event turn before the first bus call lets a Cancel pressed while the window opened stop
    // the upload; && then skips readAll.
    const bool ok = eventTurn() && readAll(axis, fresh, progress);
    progress.hide();
    if (!ok)
        return std::nullopt;
    return fresh;
}

bool DownloadAxis(int16_t axis, const common::ActuatorDataSet &data, QProgressBar *bar)
{
    Progress progress(bar);
    // As with the upload, && skips every write when the first event turn finds Cancel pressed.
    const bool ok = eventTurn() && writeAll(axis, data, progress);
    progress.hide();
    return ok;
}

}  // namespace editor::Transfer

// Construction, data blocks, direct commands and the status bytes of an actuator.
#include "Actuator.h"

#include "Counter.h"
#include "HotPath.h"

#include <algorithm>
#include <cmath>

namespace qlnk {

Actuator::Actuator(const AxisConfig &config, const StoredData &stored)
    : config_(config), stored_(stored), live_(stored.params)
{
    // Power-up: where an actuator left at rest stands, a short way from its origin (about
    // two seconds at its homing speed, within the soft limits); not homed, servo off.
    pos_ = restingPosition();
    livePoint_ = paramPointRecord(reported(pos_));
}

double Actuator::restingPosition() const
{
    constexpr double kHomingRunMs = 2000;
    const double distance = std::round(velocityToPulsesPerMs(live_[P_OVCM], config_.ppr) * kHomingRunMs);
    return std::clamp(distance, double(live_[P_LIML]), std::max(double(live_[P_LIML]), double(live_[P_LIMM])));
}

StoredData &Actuator::storing()
{
    if (!storedChanged_) {
        storedBefore_ = stored_;
        storedChanged_ = true;
    }
    return stored_;
}

QLNK_HOT bool Actuator::takeStoredChanged()
{
    bool changed = storedChanged_;
    storedChanged_ = false;
    return changed;
}

namespace {

bool itemsValid(const int32_t *block)
{
    for (int k = 0; k < kWords; ++k)
        if (block[k] < 0 || block[k] >= kWords)
            return false;
    return true;
}

void fillValues(const Words &words, int32_t *block)
{
    for (int k = 0; k < kWords; ++k)
        block[kWords + k] = words[size_t(block[k])];
}

void takeValues(const int32_t *block, Words &words)
{
    for (int k = 0; k < kWords; ++k)
        words[size_t(block[k])] = block[kWords + k];
}

}  // namespace

bool Actuator::readParams(int32_t *block) const
{
    if (!itemsValid(block))
        return false;
    fillValues(stored_.params, block);
    return true;
}

bool Actuator::writeParams(const int32_t *block)
{
    if (!itemsValid(block))
        return false;
    takeValues(block, storing().params);
    return true;
}

bool Actuator::readPoint(int point, int32_t *block)
{
    if (point < 0 || point >= kPoints || !itemsValid(block))
        return false;
    fillValues(stored_.points[size_t(point)], block);
    selectedPoint_ = point;
    return true;
}

bool Actuator::writePoint(int point, const int32_t *block)
{
    if (point < 0 || point >= kPoints || !itemsValid(block))
        return false;
    takeValues(block, storing().points[size_t(point)]);
    selectedPoint_ = point;
    return true;
}

void Actuator::loadParams()
{
    live_ = stored_.params;
}

bool Actuator::directCommand(const DirectCommand &command)
{
    switch (command.kind) {
    case DirectCommand::LeadByte1: leadByte1_ = command.value; return true;
    case DirectCommand::LeadByte2: leadByte2_ = command.value; return true;
    case DirectCommand::SetRegister: registers_[command.address] = int32_t(command.value); return true;
    case DirectCommand::OrgReturn: {
        StoredData &stored = storing();
        stored.orgRetWord = int32_t((uint32_t(stored.orgRetWord) & 0x00FFFFFFu) | (command.value << 24));
        return true;
    }
    }
    return false;
}

namespace {

int32_t withByte(int32_t word, uint32_t byte, int shift)
{
    uint32_t w = uint32_t(word) & ~(0xFFu << shift);
    return int32_t(w | (byte << shift));
}

}  // namespace

// "V5": the pending lead bytes go where the upload reads them back. Both bytes (the form
// sent for types outside 1..88) land in bits 15..8 and 23..16 of 0xFFD46; the first byte
// alone (types 1..88) in bits 31..24 of 0xFFD48.
bool Actuator::memoryCommand(MemoryCommand command)
{
    if (command != MemoryCommand::Commit)
        return false;
    if (leadByte2_) {
        StoredData &stored = storing();
        if (leadByte1_)
            stored.leadWord = withByte(stored.leadWord, *leadByte1_, 8);
        stored.leadWord = withByte(stored.leadWord, *leadByte2_, 16);
    } else if (leadByte1_) {
        StoredData &stored = storing();
        stored.extWord = withByte(stored.extWord, *leadByte1_, 24);
    }
    leadByte1_.reset();
    leadByte2_.reset();
    return true;
}

QLNK_HOT std::array<uint8_t, 4> Actuator::statusBytes(double now) const
{
    uint8_t state =
        uint8_t((power_ ? 0x01 : 0) | (servo_ ? 0x02 : 0) | (run() ? 0x04 : 0) | (homed_ ? 0x08 : 0) |
                (staged_ ? 0x10 : 0) | (strokePlus_ ? 0x20 : 0) | (strokeMinus_ ? 0x40 : 0) | (rejected_ ? 0x80 : 0));
    int32_t pos = position(now);
    bool inZone = pos >= live_[P_ZONL] && pos <= live_[P_ZONM];
    int completed = pfin_ && lastPoint_ >= 0 ? lastPoint_ & 0x0F : 0;
    uint8_t outputs = uint8_t(completed | (pfin_ ? 0x10 : 0) | (homed_ ? 0x20 : 0) | (inZone ? 0x40 : 0) |
                              (alarmCode_ == 0 ? 0x80 : 0));
    const uint8_t inputs = 0xE0;  // *INH+, *INH- and *ILK released (active low)
    return {outputs, inputs, uint8_t(alarmCode_), state};
}

}  // namespace qlnk

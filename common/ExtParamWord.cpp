/*
 * Maps the extra device word to bus commands and lead bytes by actuator type. Types 1 to 88 use
 * bits 31..24 alone, and every other type uses bits 15..8 and 23..16; commandsFor and leadBytesOf
 * take their bytes from the same positions. send runs those commands and then the store command
 * through the bus library.
 */
#include "common/ExtParamWord.h"

#include "common/buslib/Qlnkcom.h"
#include "platform/core/Numeric.h"

namespace common::ExtParamWord {

namespace {

int byteAt(ExtParam word, int shift)
{
    // The shift is done unsigned, so a negative word brings no sign bits down: 0x12345678 with
    // shift 24 gives 0x12.
    return static_cast<int>((static_cast<uint32_t>(word) >> shift) & 0xFFu);
}

QString byteCommand(const char *name, ExtParam word, int shift)
{
    return QLatin1String(name) + platform::hexText(uint32_t(byteAt(word, shift)), 2) + QStringLiteral("0000");
}

}  // namespace

bool isNarrowType(int32_t type)
{
    return type >= 1 && type <= 88;
}

int32_t addressOf(int32_t type)
{
    return isNarrowType(type) ? AddressNarrow : AddressWide;
}

QStringList commandsFor(int32_t type, ExtParam word)
{
    if (isNarrowType(type))
        return {byteCommand("MOD1W", word, 24)};
    return {byteCommand("MOD1W", word, 8), byteCommand("MOD2W", word, 16)};
}

SendResult send(int32_t axis, int32_t type, ExtParam word)
{
    int32_t reply1 = 0, reply2 = 0;
    for (const QString &command : commandsFor(type, word)) {
        const QByteArray text = command.toLatin1();
        // A failed command returns at once, so "V5" is not sent after a partial write.
        if (buslib::cmd_unform(axis, 0, text.constData(), &reply1, &reply2) != buslib::kOk)
            return SendResult::CommandFailed;
    }
    if (buslib::memcmd_form3("V5", axis, 0, 0, &reply1, &reply2) != buslib::kOk)
        return SendResult::StoreFailed;
    return SendResult::Sent;
}

LeadBytes leadBytesOf(int32_t type, ExtParam word)
{
    if (isNarrowType(type))
        return {byteAt(word, 24), 0};
    return wideLeadBytes(word);
}

LeadBytes wideLeadBytes(ExtParam word)
{
    return {byteAt(word, 8), byteAt(word, 16)};
}

}  // namespace common::ExtParamWord

// The extra device word: its address by actuator type, the commands that write it and the
// lead bytes read from it.
#include "common/ExtParamWord.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

namespace EW = common::ExtParamWord;

TEST(ExtParamWord, AddressByActuatorType)
{
    for (int32_t type : {1, 2, 87, 88})
        EXPECT_EQ(EW::addressOf(type), 0xFFD48) << type;
    for (int32_t type : {0, 89, 90, 255, -1, 256})
        EXPECT_EQ(EW::addressOf(type), 0xFFD46) << type;
}

TEST(ExtParamWord, ByteOrderAndFormOfTheCommandsByActuatorType)
{
    struct Case {
        int32_t type;
        uint32_t ext;
        QStringList commands;
    } cases[] = {
        {1, 0x01020304, {"MOD1W010000"}},
        {88, 0x01020304, {"MOD1W010000"}},
        {0, 0x01020304, {"MOD1W030000", "MOD2W020000"}},
        {89, 0x01020304, {"MOD1W030000", "MOD2W020000"}},
        {-1, 0x01020304, {"MOD1W030000", "MOD2W020000"}},
        {1, 0xFEDCBA98, {"MOD1WFE0000"}},  // negative words: two's complement, upper case
        {255, 0xFEDCBA98, {"MOD1WBA0000", "MOD2WDC0000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(EW::commandsFor(c.type, int32_t(c.ext)), c.commands);
    }
}

TEST(ExtParamWord, LeadBytesByLayout)
{
    struct Case {
        int32_t type;
        uint32_t ext;
        int multiplier, divisor;
    } cases[] = {
        {88, 0xFF123456, 0xFF, 0},  // narrow: bits 31..24, no divisor
        {1, 0x80000000, 0x80, 0},
        {89, 0xFF123456, 0x34, 0x12},  // wide: bits 15..8 and 23..16
        {0, 0x00040200, 2, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const EW::LeadBytes bytes = EW::leadBytesOf(c.type, int32_t(c.ext));
        EXPECT_EQ(bytes.multiplier, c.multiplier);
        EXPECT_EQ(bytes.divisor, c.divisor);
    }
    // The word at 0xFFD46 read as the wide layout whatever the type.
    const EW::LeadBytes wide = EW::wideLeadBytes(int32_t(0xFF123456u));
    EXPECT_EQ(wide.multiplier, 0x34);
    EXPECT_EQ(wide.divisor, 0x12);
}

}  // namespace

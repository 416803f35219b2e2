// The actuator-type tables: the entries of known codes, the rules by hexadecimal digit,
// and codes without an entry.
#include "common/Tables.h"

#include "tests/support/TestSupport.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace common::Tables;

class TypeTables : public ::testing::Test {
protected:
    // The tables are built before each test and torn down after, so no test sees tables left over
    // from another.
    void SetUp() override { InitTypeTables(); }
    void TearDown() override { reset(); }
};

TEST_F(TypeTables, KnownCodesHaveTheirEntries)
{
    struct Case {
        int16_t code;
        int16_t push;
        const char *stroke;
        const char *lead;
        int16_t speed;
        int16_t accel;
    };
    // Each row gives a code, then its maximum push, stroke text, lead text, maximum speed and
    // maximum acceleration.
    const Case cases[] = {
        {0x00, 100, "1000", "0", 4500, 1000},
        {0x0C, 65, "50", "6", 4500, 1000},
        {0x2E, 100, "150", "8", 2500, 750},
        {0x51, 100, "1000", "1.8850", 4500, 1000},  // the text keeps its trailing zero
        {0x54, 100, "1000", "0.3146", 4500, 1000},  // not the lead of code 0x46
        {0x46, 100, "1000", "0.3142", 4500, 1000},
        {0x28, 100, "1000", "0.4064", 4500, 1000},
        {0xFF, 100, "1750", "8", 2500, 750},
        {0xD0, 100, "1000", "2.5", 4500, 1000},  // low digit 0..9: stroke 1000 whatever H
        {0x9B, 100, "700", "3", 2500, 1000},
        {0x58, 100, "1000", "360", 4500, 1000},  // the rotary codes have 360 degrees
        {0x02, 100, "1000", "360", 4500, 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        EXPECT_EQ(GetMaxPush(c.code), c.push);
        EXPECT_EQ(GetStroke(c.code), QString::fromLatin1(c.stroke));
        EXPECT_EQ(GetLead(c.code), QString::fromLatin1(c.lead));
        EXPECT_EQ(GetMaxSpeed(c.code), c.speed);
        EXPECT_EQ(GetMaxAccel(c.code), c.accel);
    }
}

TEST_F(TypeTables, EveryCodeFollowsTheRulesOfItsDigits)
{
    // For low digits A to F, the stroke is picked by the high digit. For 0x2E, high digit 2 gives
    // "150" and low digit E gives leadByLow[4], "8", which matches the row for 0x2E above.
    const char *strokeByHigh[16] = {"50",  "100", "150", "200", "250",  "300",  "400",  "500",
                                    "600", "700", "800", "900", "1000", "1250", "1500", "1750"};
    // The leads for low digits A to F, indexed by the low digit minus 0xA.
    const char *leadByLow[6] = {"2", "3", "6", "6", "8", "8"};
    for (int16_t code = 0; code < kTypeCodes; ++code) {
        const int low = code % 16;
        SCOPED_TRACE(testing::Message() << "code " << code);
        // For low digits 0 to 9, only the stroke follows a rule. Their leads are checked further
        // down just as positive numbers.
        if (low < 0xA) {
            EXPECT_EQ(GetStroke(code), "1000");
        } else {
            EXPECT_EQ(GetStroke(code), QString::fromLatin1(strokeByHigh[code / 16]));
            EXPECT_EQ(GetLead(code), QString::fromLatin1(leadByLow[low - 0xA]));
        }
        // Every lead is a number written with "."; only Any Type has none.
        bool isNumber = false;
        const double lead = GetLead(code).toDouble(&isNumber);
        EXPECT_TRUE(isNumber && (code == 0 ? lead == 0 : lead > 0)) << GetLead(code).toStdString();
        // 0x0C is the only code in the fixed table with push 65. By this rule every low digit C
        // has 65, and every other code has 100.
        EXPECT_EQ(GetMaxPush(code), low == 0xC ? 65 : 100);
        // Low digits B, E and F give speed 2500. 0x9B therefore has speed 2500 but keeps
        // acceleration 1000, since only E and F drop to 750.
        EXPECT_EQ(GetMaxSpeed(code), (low == 0xB || low >= 0xE) ? 2500 : 4500);
        EXPECT_EQ(GetMaxAccel(code), low >= 0xE ? 750 : 1000);
    }
}

TEST_F(TypeTables, HighRowsNineToFShareTheirLeads)
{
    // For low digits 0 to 9, the rows with high digits A to F reuse the leads of row 9. 0xD0 has
    // "2.5" because 0x90 does.
    for (int16_t low = 0; low <= 9; ++low)
        for (int16_t high = 0xA; high <= 0xF; ++high)
            EXPECT_EQ(GetLead(static_cast<int16_t>(high * 16 + low)), GetLead(static_cast<int16_t>(0x90 + low)));
}

TEST_F(TypeTables, CodesWithoutAnEntryRaiseSubscriptError)
{
    // These codes lie outside 0 to 255, including the int16_t extremes. Each accessor must raise
    // for each of them.
    for (int16_t code : {int16_t {-1}, int16_t {256}, int16_t {-32768}, int16_t {32767}}) {
        SCOPED_TRACE(code);
        try {
            GetLead(code);
            FAIL() << "no error";
        } catch (const platform::RuntimeError &e) {
            // Only GetLead is checked for the exact error number. The other accessors are checked
            // for the error type alone.
            EXPECT_EQ(e.number(), platform::ErrSubscript);
        }
        EXPECT_THROW(GetMaxPush(code), platform::RuntimeError);
        EXPECT_THROW(GetStroke(code), platform::RuntimeError);
        EXPECT_THROW(GetMaxSpeed(code), platform::RuntimeError);
        EXPECT_THROW(GetMaxAccel(code), platform::RuntimeError);
    }
    EXPECT_FALSE(HasEntry(256));
    EXPECT_TRUE(HasEntry(255));
}

TEST(TypeTablesLifetime, EmptyBeforeInitAndRebuiltAlike)
{
    // This test does not use the fixture, so it resets first to start from empty tables, and it
    // ends with reset so that the rebuilt tables do not outlast it.
    reset();
    EXPECT_THROW(GetLead(int16_t {7}), platform::RuntimeError);
    InitTypeTables();
    const QString lead = GetLead(int16_t {0x51});
    // Building the tables a second time gives the same text for the same code.
    InitTypeTables();
    EXPECT_EQ(GetLead(int16_t {0x51}), lead);
    reset();
}

}  // namespace

// What the monitors show: the lamps from the status text, the thumb at the command
// position, the marker at the actual position, the alarm address.
#include "cmdtool/drive/StatusModel.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

namespace SM = cmdtool::StatusModel;
using Lamp = SM::Lamp;

// The lamps that are set; "-" when a lamp is left unchanged.
QString setLamps(const SM::Lamps &lamps)
{
    // Lamps in any other state are left out, so a status with every lamp cleared gives an empty
    // string.
    QStringList set;
    for (int n = 0; n < SM::kLampCount; ++n) {
        if (lamps[size_t(n)] == Lamp::Set)
            set.append(QString::number(n));
        if (lamps[size_t(n)] == Lamp::Unchanged)
            set.append(QStringLiteral("-%1").arg(n));
    }
    return set.join(u' ');
}

TEST(StatusModel, LampsFollowTheStatusText)
{
    struct Case {
        std::array<uint8_t, 4> bytes;  // byte 0 first
        const char *text;
        const char *set;
    };
    // The text runs from byte 3 down to byte 0, and its character pair k drives lamps 8k to 8k+7
    // by bit; in "0A008010" pair 0 (0x0A) sets 1 and 3, pair 2 (0x80) sets 16+7 = 23, pair 3
    // (0x10) sets 24+4 = 28.
    const Case cases[] = {
        {{0, 0, 0, 0x05}, "05000000", "0 2"},
        {{0, 0, 0xB1, 0}, "00B10000", "8 12 13 15"},
        {{0x10, 0x80, 0, 0x0A}, "0A008010", "1 3 23 28"},
        {{0xFF, 0xFF, 0xFF, 0xFF},
         "FFFFFFFF",
         "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31"},
    };
    // Each case checks both directions: the bytes give the text, and the text gives the lamps.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SM::statusText(c.bytes), c.text);
        EXPECT_EQ(setLamps(SM::statusLamps(QString::fromLatin1(c.text))), c.set);
    }
    // A character that is not an upper-case hexadecimal digit leaves its four lamps alone.
    EXPECT_EQ(setLamps(SM::statusLamps(QStringLiteral("0x000000"))), "-0 -1 -2 -3");
}

TEST(StatusModel, BitNames)
{
    EXPECT_EQ(SM::bitName(0), "Main Power on");
    EXPECT_EQ(SM::bitName(3), "ZFIN");
    EXPECT_EQ(SM::bitName(29), "ZFIN");
    EXPECT_EQ(SM::bitName(15), "ALRM bit7");
    EXPECT_EQ(SM::bitName(23), "*ILK");
    EXPECT_EQ(SM::bitName(31), "*ALM");
    // Bits 3 and 29 share one name, and index 32, past the last lamp, gives an empty name.
    EXPECT_EQ(SM::bitName(32), "");
}

TEST(StatusModel, ThumbParksAtTheNearerEndOutsideTheStroke)
{
    struct Case {
        double v;
        int32_t min, max;
        int left;
        bool inStroke;
    };
    // The thumb spans 0..4410 over the stroke, so 9600 in 1600..17600 gives 4410 * 8000 / 16000 =
    // 2205; with min equal to max, 1601 still counts as in the stroke and parks at the right end,
    // while 1602 does not; -5e9, far below any int32_t, parks at 0.
    const Case cases[] = {
        {17600, 1600, 17600, 4410, true}, {17601, 1600, 17600, 4410, false}, {1600, 1600, 17600, 0, true},
        {1599, 1600, 17600, 0, false},    {9600, 1600, 17600, 2205, true},   {1600, 1600, 1600, 0, true},
        {1601, 1600, 1600, 4410, true},   {1602, 1600, 1600, 4410, false},   {-5e9, 0, 80000, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v);
        const SM::ThumbPlace place = SM::thumbPlace(c.v, c.min, c.max, 4410);
        EXPECT_EQ(place.left, c.left);
        EXPECT_EQ(place.inStroke, c.inStroke);
    }
}

TEST(StatusModel, MarkerFollowsTheActualPosition)
{
    struct Case {
        int32_t p;
        int left;
        const char *caption;
    };
    // Marker 525 twips wide: 35 more than its position.
    const Case cases[] = {
        {0, 1595, "<>"}, {80000, 6005, "<>"}, {40000, 3800, "<>"}, {-1, 1595, "?"}, {80001, 6005, "?"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.p);
        // Positions 0..80000 map onto 1560..5970, so 40000 lands midway at 3765 and shows at 3800;
        // -1 and 80001 stay at the nearer end but take the caption "?".
        const SM::MarkerPlace place = SM::markerPlace(c.p, 0, 80000, 1560, 5970, 525);
        EXPECT_EQ(place.left, c.left);
        EXPECT_EQ(place.caption, c.caption);
    }
}

TEST(StatusModel, AlarmAddressShowsCharactersSixToThirteen)
{
    const QString label = QStringLiteral("Address=");
    // The value's hexadecimal text without leading zeros is cut to characters 6 to 13 and padded
    // to eight: "12345678" gives "678", the five-digit "ABCDE" gives only spaces, and -1 as
    // "FFFFFFFF" gives "FFF".
    EXPECT_EQ(SM::alarmAddressText(label, 0x12345678), "Address=678     ");
    EXPECT_EQ(SM::alarmAddressText(label, 0xABCDE), "Address=        ");
    EXPECT_EQ(SM::alarmAddressText(label, 0x123456), "Address=6       ");
    EXPECT_EQ(SM::alarmAddressText(label, -1), "Address=FFF     ");
}

}  // namespace

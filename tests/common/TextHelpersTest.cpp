// Rounding and text helpers shared by the editor and the command tool.
#include "tests/support/TestSupport.h"
#include "common/ModuleLib.h"
#include "common/ModuleMathLib.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

TEST(DecimalRound, RoundsHalvesAwayFromZero)
{
    struct Case {
        double x;
        int16_t n;
        double expected;
    };
    const Case cases[] = {
        {0.5, 0, 1},   {-0.5, 0, -1},  {1.25, 1, 1.3}, {-1.25, 1, -1.3}, {2.5, 0, 3},        {-2.5, 0, -3},
        {-2.4, 0, -2}, {2.4999, 0, 2}, {0, 0, 0},      {37.5, 0, 38},    {1234.5, -2, 1200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " to " << c.n << " places");
        // EXPECT_DOUBLE_EQ allows a few units in the last place, since a computed 1.3 need not
        // match the literal bit for bit.
        EXPECT_DOUBLE_EQ(common::ModuleMathLib::DecimalRound(c.x, c.n), c.expected);
    }
}

TEST(DecimalRound, ZeroAndSmallNegativesGiveAPlainZero)
{
    // A "-0" would show as "-0" in a box.
    for (double x : {0.0, -0.0, -0.4}) {
        const double r = common::ModuleMathLib::DecimalRound(x, 0);
        // -0.0 compares equal to 0.0, so the sign bit is checked on its own.
        EXPECT_EQ(r, 0.0) << x;
        EXPECT_FALSE(std::signbit(r)) << x;
    }
}

TEST(DecimalRound, OverflowRaisesError6)
{
    struct Case {
        double x;
        int16_t n;
    };
    // Both 1e308 scaled by 10^2 and 10^400 lie beyond the range of a double, and 10^-400
    // underflows. Each case must raise ErrOverflow.
    for (const Case &c : {Case {1e308, 2}, Case {-1e308, 2}, Case {1.0, 400}, Case {1.0, -400}}) {
        SCOPED_TRACE(testing::Message() << c.x << " to " << c.n << " places");
        try {
            common::ModuleMathLib::DecimalRound(c.x, c.n);
            // ADD_FAILURE records the failure and lets the loop go on to the remaining cases,
            // where FAIL would leave the test.
            ADD_FAILURE() << "no error raised";
        } catch (const platform::RuntimeError &e) {
            EXPECT_EQ(e.number(), platform::ErrOverflow);
        }
    }
}

TEST(SplitText, SplitsAtEveryDelimiter)
{
    struct Case {
        QString text;
        QString delimiter;
        int32_t limit;
        int32_t compare;
        QStringList expected;
    };
    // The arguments are the text, the delimiter, the split limit (-1 for none) and the comparison
    // (1 ignores case). Empty text gives an empty list, not one empty item. An empty delimiter
    // returns the whole text. A trailing delimiter gives a trailing empty item.
    const Case cases[] = {
        {"", ",", -1, -1, {}},
        {"a,,b,", ",", -1, -1, {"a", "", "b", ""}},
        {"abc", "", -1, -1, {"abc"}},
        {"abc", ",", -1, -1, {"abc"}},
        {"a", "::", -1, -1, {"a"}},                    // text shorter than the delimiter
        {" -J  x", " ", -1, -1, {"", "-J", "", "x"}},  // every single blank splits
        {"a::b::c", "::", -1, -1, {"a", "b", "c"}},
        {"a,b,c", ",", 1, -1, {"a", "b,c"}},  // at most limit splits
        {"a,b,c", ",", 0, -1, {"a,b,c"}},
        {"aXbxc", "x", -1, -1, {"aXb", "c"}},    // exact by default
        {"aXbxc", "x", -1, 1, {"a", "b", "c"}},  // ignoring case
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable("'" + c.text + "' at '" + c.delimiter + "'"));
        EXPECT_EQ(common::ModuleLib::SplitText(c.text, c.delimiter, c.limit, c.compare), c.expected);
    }
}

TEST(InStrLast, FindsTheLastOccurrenceWithinTheLimit)
{
    struct Case {
        QString text;
        QString sought;
        int32_t limit;
        int32_t compare;
        int32_t expected;
    };
    // The result is the 1-based start of the last occurrence that ends within the first limit
    // characters, or 0 if there is none. In "a/b/c" with limit 4, the slash at 4 qualifies. With
    // limit 3, only the one at 2 does. In "abab" with limit 3, the "ab" at 3 would end at 4, so
    // the answer is 1. A limit of 11 on a 10-character text gives 0. An empty search text gives
    // the text's length.
    const Case cases[] = {
        {"c:\\a\\b.eep", "\\", -1, 0, 5},
        {"c:\\a\\b.eep", "\\", 11, 0, 0},  // limit beyond the text
        {"c:\\a\\b.eep", "/", -1, 0, 0},
        {"/home/op/x.eep", "/", -1, 0, 9},
        {"a/b/c", "/", 4, 0, 4},  // occurrence must end within the limit
        {"a/b/c", "/", 3, 0, 2},
        {"abab", "ab", 3, 0, 1},
        {"aaaa", "aa", -1, 0, 3},  // overlapping occurrences
        {"aXbx", "X", -1, 0, 2},
        {"aXbx", "X", -1, 1, 4},  // ignoring case
        {"", "a", -1, 0, 0},
        {"abc", "", -1, 0, 3},  // never past the end of the text
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable("'" + c.sought + "' in '" + c.text + "' limit " + QString::number(c.limit)));
        EXPECT_EQ(common::ModuleLib::InStrLast(c.text, c.sought, c.limit, c.compare), c.expected);
    }
}

TEST(GetDirName, KeepsTheFolderWithItsSeparatorAndCase)
{
    struct Case {
        QString path;
        QString expected;
    };
    // Outer blanks are dropped and the path is cut after its last "/" or "\". A last part without
    // "." counts as a folder and gets a separator of the path's own kind. "file.eep" has no
    // separator and comes back whole. "c:file.eep" keeps "c:".
    const Case cases[] = {
        {"/home/Op/Data/Axis1.EEP ", "/home/Op/Data/"},
        {"  /home/Op/Data", "/home/Op/Data/"},  // no "." : names a folder
        {"/home/Op/Data/", "/home/Op/Data/"},
        {"/home/Op/v1.2", "/home/Op/"},  // a "." is taken for a file name
        {" D:\\X\\Y.EEP", "D:\\X\\"},
        {"C:\\Work\\Data\\Axis1.EEP ", "C:\\Work\\Data\\"},
        {"D:\\X\\Y", "D:\\X\\Y\\"},
        {"/mnt/a\\b/c.eep", "/mnt/a\\b/"},  // the last separator of either kind
        {"c:file.eep", "c:"},
        {"file.eep", "file.eep"},
        {"  ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable("'" + c.path + "'"));
        EXPECT_EQ(common::ModuleLib::GetDirName(c.path), c.expected);
    }
}

}  // namespace

/*
 * Checks the word tables behind the parameter grid and the point grid. For each place in a grid it
 * checks the word number, the heading in raw notation and in user units, the write and read value
 * types, and that looking the word up again returns that very entry. A shared template walks any
 * grid against an expected table of the same length. A last test lists word numbers that neither
 * lookup may find.
 */
#include "common/WordVocabulary.h"

#include <gtest/gtest.h>

using namespace common;

namespace {
// Unit texts passed to userUnitsHeading: a heading that carries a raw unit shows these in its
// place, so "[count]" becomes "[mm]" and "[0.1r/min/ms]" becomes "[G]", while "[msec]" stays as it
// is.
const QString kUnit = QStringLiteral("mm");
const QString kAccel = QStringLiteral("G");

// One row of the parameter grid or one column of the point grid.
struct Expected {
    // The word number the grid entry at this place must carry; the grids skip some numbers, so it
    // is not the place index.
    int word;
    const char *heading;      // in hexadecimal and decimal notation
    const char *userHeading;  // in user units, with "mm" and "G"
    ValueType write, read;
};

// N comes from the grid's std::array, so an expected table with more or fewer rows than the grid
// does not compile, and the loop cannot run past either array.
template <size_t N>
void expectGrid(const std::array<WordInfo, N> &grid, const Expected (&expected)[N], const WordInfo *(*find)(int))
{
    for (size_t i = 0; i < N; ++i) {
        const WordInfo &info = grid[i];
        const Expected &e = expected[i];
        SCOPED_TRACE(e.heading);
        // The place is printed counting from one, as the grid shows it.
        EXPECT_EQ(info.word, e.word) << "place " << i + 1;
        EXPECT_EQ(heading(info), QString::fromLatin1(e.heading));
        EXPECT_EQ(userUnitsHeading(info, kUnit, kAccel), QString::fromLatin1(e.userHeading));
        EXPECT_EQ(info.writeType, e.write);
        EXPECT_EQ(info.readType, e.read);
        // Compares addresses, not values: the lookup must hand back the grid's own entry. If a
        // word were listed twice, its lookup would return the first entry and the second place
        // would fail here.
        EXPECT_EQ(find(info.word), &info);
    }
}
}  // namespace

TEST(WordVocabulary, ParameterGridRowsWithTheirHeadings)
{
    // Word numbers jump from 0x13 to 0x16 and from 0x16 to 0x19. Position, velocity and
    // acceleration words change their unit in user units; byte words and the msec words keep their
    // heading.
    const Expected rows[] = {
        {0x00, "000: CNTM [count]", "000: CNTM [mm]", PositionWord, PositionWord},
        {0x01, "001: CNTL [count]", "001: CNTL [mm]", PositionWord, PositionWord},
        {0x02, "002: LIMM [count]", "002: LIMM [mm]", PositionWord, PositionWord},
        {0x03, "003: LIML [count]", "003: LIML [mm]", PositionWord, PositionWord},
        {0x04, "004: ZONM [count]", "004: ZONM [mm]", PositionWord, PositionWord},
        {0x05, "005: ZONL [count]", "005: ZONL [mm]", PositionWord, PositionWord},
        {0x06, "006: ORG", "006: ORG", ByteWord, ByteWord},
        {0x07, "007: PHSP", "007: PHSP", ByteWord, ByteWord},
        {0x08, "008: FPIO", "008: FPIO", ByteWord, ByteWord},
        {0x09, "009: BRSL", "009: BRSL", ByteWord, ByteWord},
        {0x0A, "00A: OVCM [0.2r/min]", "00A: OVCM [mm/sec]", VelocityWord, VelocityWord},
        {0x0B, "00B: OACC [0.1r/min/ms]", "00B: OACC [G]", AccelWord, AccelWord},
        {0x0C, "00C: RTIM [msec]", "00C: RTIM [msec]", ByteWord, ByteWord},
        {0x0D, "00D: INP [count]", "00D: INP [mm]", PositionWord, PositionWord},
        {0x0E, "00E: VCMD [0.2r/min]", "00E: VCMD [mm/sec]", VelocityWord, VelocityWord},
        {0x0F, "00F: ACMD [0.1r/min/ms]", "00F: ACMD [G]", AccelWord, AccelWord},
        {0x10, "010: SPOW", "010: SPOW", ByteWord, ByteWord},
        {0x11, "011: DPOW", "011: DPOW", ByteWord, ByteWord},
        {0x12, "012: PLG0", "012: PLG0", ByteWord, ByteWord},
        {0x13, "013: MXAC", "013: MXAC", ByteWord, ByteWord},
        {0x16, "016: MPIO", "016: MPIO", ByteWord, ByteWord},
        {0x19, "019: ODPW", "019: ODPW", ByteWord, ByteWord},
        {0x1A, "01A: OTIM [msec]", "01A: OTIM [msec]", ShortWord, ShortWord},
        {0x1B, "01B: ZRCT", "01B: ZRCT", LongWord, LongWord},
        {0x1C, "01C: PVCM [0.2r/min]", "01C: PVCM [mm/sec]", VelocityWord, VelocityWord},
    };
    // findParamWord is passed so that every row's word must also resolve back to that row.
    expectGrid(paramGridWords(), rows, findParamWord);
}

TEST(WordVocabulary, PointGridColumnsWithTheirHeadingsAndHints)
{
    // Column words are small indices with 2 missing. The columns whose write type is PlainWord
    // have ByteWord as their read type, so the two types are checked separately.
    const Expected columns[] = {
        {0, "PCMD [count]", "PCMD [mm]", PositionWord, PositionWord},
        {1, "FLGP", "FLGP", PlainWord, ByteWord},
        {3, "INP [count]", "INP [mm]", PositionWord, PositionWord},
        {4, "VCMD [0.2r/min]", "VCMD [mm/sec]", VelocityWord, VelocityWord},
        {5, "ACMD [0.1r/min/ms]", "ACMD [G]", AccelWord, AccelWord},
        {6, "SPOW", "SPOW", PlainWord, ByteWord},
        {7, "DPOW", "DPOW", PlainWord, ByteWord},
        {8, "PLG0", "PLG0", PlainWord, ByteWord},
        {9, "MXAC", "MXAC", PlainWord, ByteWord},
        {10, "SMOD", "SMOD", PlainWord, ByteWord},
        {11, "STIM [0.01sec]", "STIM [sec]", TimeWord, TimeWord},
        {12, "PSTW [0.01sec]", "PSTW [sec]", TimeWord, TimeWord},
        {13, "PVLM [3.2r/min]", "PVLM [mm/sec]", PushSpeedWord, PushSpeedWord},
    };
    expectGrid(pointGridWords(), columns, findPointWord);
    // Hint caption ids run on from 413, one per column in grid order: column 1 has 413, and column
    // 13 has 425.
    for (size_t i = 0; i < pointGridWords().size(); ++i)
        EXPECT_EQ(pointGridWords()[i].hintCaption, 413 + int(i)) << "column " << i + 1;
}

TEST(WordVocabulary, WordsTheGridsDoNotShowHaveNoEntry)
{
    // Covers the gaps between listed parameter words, the words after the last row, and values
    // outside the range on both sides (32 and -1).
    for (int word : {0x14, 0x15, kActuatorTypeWord, 0x18, 0x1D, 0x1E, 0x1F, 32, -1})
        EXPECT_EQ(findParamWord(word), nullptr) << "parameter " << word;
    // 2 is the gap among the point columns; 14, 20 and 31 lie past the last column, 13.
    for (int word : {2, 14, 20, 31})
        EXPECT_EQ(findPointWord(word), nullptr) << "point word " << word;
}

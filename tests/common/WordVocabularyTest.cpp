#include "common/WordVocabulary.h"

#include <gtest/gtest.h>

using namespace common;

namespace {
const QString kUnit = QStringLiteral("mm");
const QString kAccel = QStringLiteral("G");
}  // namespace

TEST(WordVocabulary, ParameterGridRowsWithTheirHeadings)
{
    struct Row {
        int word;
        const char *heading;
        const char *userHeading;
        ValueType type;
    };
    const Row rows[] = {
        {0x00, "000: CNTM [count]", "000: CNTM [mm]", PositionWord},
        {0x01, "001: CNTL [count]", "001: CNTL [mm]", PositionWord},
        {0x02, "002: LIMM [count]", "002: LIMM [mm]", PositionWord},
        {0x03, "003: LIML [count]", "003: LIML [mm]", PositionWord},
        {0x04, "004: ZONM [count]", "004: ZONM [mm]", PositionWord},
        {0x05, "005: ZONL [count]", "005: ZONL [mm]", PositionWord},
        {0x06, "006: ORG", "006: ORG", ByteWord},
        {0x07, "007: PHSP", "007: PHSP", ByteWord},
        {0x08, "008: FPIO", "008: FPIO", ByteWord},
        {0x09, "009: BRSL", "009: BRSL", ByteWord},
        {0x0A, "00A: OVCM [0.2r/min]", "00A: OVCM [mm/sec]", VelocityWord},
        {0x0B, "00B: OACC [0.1r/min/ms]", "00B: OACC [G]", AccelWord},
        {0x0C, "00C: RTIM [msec]", "00C: RTIM [msec]", ByteWord},
        {0x0D, "00D: INP [count]", "00D: INP [mm]", PositionWord},
        {0x0E, "00E: VCMD [0.2r/min]", "00E: VCMD [mm/sec]", VelocityWord},
        {0x0F, "00F: ACMD [0.1r/min/ms]", "00F: ACMD [G]", AccelWord},
        {0x10, "010: SPOW", "010: SPOW", ByteWord},
        {0x11, "011: DPOW", "011: DPOW", ByteWord},
        {0x12, "012: PLG0", "012: PLG0", ByteWord},
        {0x13, "013: MXAC", "013: MXAC", ByteWord},
        {0x16, "016: MPIO", "016: MPIO", ByteWord},
        {0x19, "019: ODPW", "019: ODPW", ByteWord},
        {0x1A, "01A: OTIM [msec]", "01A: OTIM [msec]", ShortWord},
        {0x1B, "01B: ZRCT", "01B: ZRCT", LongWord},
        {0x1C, "01C: PVCM [0.2r/min]", "01C: PVCM [mm/sec]", VelocityWord},
    };
    const auto &grid = paramGridWords();
    ASSERT_EQ(grid.size(), std::size(rows));
    for (size_t i = 0; i < grid.size(); ++i) {
        const WordInfo &info = grid[i];
        EXPECT_EQ(info.word, rows[i].word) << "row " << i + 1;
        EXPECT_EQ(heading(info), QString::fromLatin1(rows[i].heading));
        EXPECT_EQ(userUnitsHeading(info, kUnit, kAccel), QString::fromLatin1(rows[i].userHeading));
        EXPECT_EQ(info.writeType, rows[i].type) << rows[i].heading;
        EXPECT_EQ(info.readType, rows[i].type) << rows[i].heading;
        EXPECT_EQ(findParamWord(info.word), &info);
    }
}

TEST(WordVocabulary, PointGridColumnsWithTheirHeadingsAndHints)
{
    struct Column {
        int word;
        const char *heading;
        const char *userHeading;
        ValueType write, read;
    };
    const Column columns[] = {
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
    const auto &grid = pointGridWords();
    ASSERT_EQ(grid.size(), std::size(columns));
    for (size_t i = 0; i < grid.size(); ++i) {
        const WordInfo &info = grid[i];
        EXPECT_EQ(info.word, columns[i].word) << "column " << i + 1;
        EXPECT_EQ(heading(info), QString::fromLatin1(columns[i].heading));
        EXPECT_EQ(userUnitsHeading(info, kUnit, kAccel), QString::fromLatin1(columns[i].userHeading));
        EXPECT_EQ(info.writeType, columns[i].write) << columns[i].heading;
        EXPECT_EQ(info.readType, columns[i].read) << columns[i].heading;
        EXPECT_EQ(info.hintCaption, 413 + int(i)) << columns[i].heading;
        EXPECT_EQ(findPointWord(info.word), &info);
    }
}

TEST(WordVocabulary, WordsTheGridsDoNotShowHaveNoEntry)
{
    for (int word : {0x14, 0x15, kActuatorTypeWord, 0x18, 0x1D, 0x1E, 0x1F, 32, -1})
        EXPECT_EQ(findParamWord(word), nullptr) << "parameter " << word;
    for (int word : {2, 14, 20, 31})
        EXPECT_EQ(findPointWord(word), nullptr) << "point word " << word;
}

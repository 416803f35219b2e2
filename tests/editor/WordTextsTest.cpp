// The meanings of the words' bits and codes carry the English texts of their string ids.
#include "editor/EditorStrings.h"
#include "common/WordVocabulary.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

QString english(int id)
{
    return editor::EditorStrings::text(4000 + id);
}

// The endless-rotation bits of MXAC add the direction, which reads the same in every
// language.
QString directionOf(int32_t mxacBit)
{
    if (mxacBit == Mxac::EndlessCcw)
        return QStringLiteral(" CCW");
    if (mxacBit == Mxac::EndlessCw)
        return QStringLiteral(" CW");
    return QString();
}

}  // namespace

TEST(WordTexts, BitMeaningsHaveTheTextsOfTheirIds)
{
    struct Table {
        std::span<const BitMeaning> bits;
        bool mxac;
    };
    for (const Table &table :
         {Table {mxacBits(), true}, Table {smodBits(), false}, Table {fpioBits(), false}, Table {mpioBits(), false}}) {
        for (const BitMeaning &bit : table.bits) {
            SCOPED_TRACE(bit.text);
            const QString suffix = table.mxac ? directionOf(bit.mask) : QString();
            EXPECT_EQ(QString::fromLatin1(bit.text), english(bit.textId) + suffix);
            if (bit.clearTextId != 0) {
                EXPECT_EQ(QString::fromLatin1(bit.clearText), english(bit.clearTextId));
            }
        }
    }
}

TEST(WordTexts, CodeMeaningsHaveTheTextsOfTheirIds)
{
    for (const auto codes : {homingMethods(), pioModes()}) {
        for (const CodeMeaning &code : codes)
            EXPECT_EQ(QString::fromLatin1(code.text), english(code.textId)) << code.code;
    }
}

#include "platform/MsgBox.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MsgBox, DefaultButtonFollowsStyle)
{
    struct Case { int style; int result; };
    const Case cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel | vbInformation, vbOK},
        {vbYesNo | vbDefaultButton2, vbNo},
        {vbYesNoCancel | vbDefaultButton3, vbCancel},
        {vbRetryCancel | vbDefaultButton3, vbRetry},  // no third button: the first one
    };
    for (const Case &c : cases)
        EXPECT_EQ(defaultResult(c.style), c.result) << "style " << c.style;
}

TEST(MsgBox, ResponderRecordsTextStyleAndApplicationTitle)
{
    setApplicationTitle("VKM-4JR");
    testsupport::BoxRecorder boxes;
    boxes.answer(vbNo);
    EXPECT_EQ(msgBox("Overwrite?", vbYesNo | vbQuestion), vbNo);
    EXPECT_EQ(msgBox("Done", vbInformation, "Result"), vbOK);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].title, "VKM-4JR");
    EXPECT_EQ(boxes.calls()[0].style, vbYesNo | vbQuestion);
    EXPECT_EQ(boxes.calls()[1].title, "Result");
}

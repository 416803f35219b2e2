// The point data editor on the default bus: the edit-mode question, clamps and turns, the
// pusher preset, protected points, and saves that keep every word the user left alone.
#include "tests/cmdtool/config/CmdConfigFixture.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/core/MsgBox.h"

using namespace cmdtooltest;
using cmdtool::EditBox;
using cmdtool::PointEditorModel;

namespace {

// Point editor tests on the connected bus. The helpers open the editor on a point, save with an OK
// answer, snapshot a stored point, and rewrite chosen words of a point over the bus.
class PointEditorModelTest : public CmdConfigTest {
protected:
    // Opens the editor on point n of the axis as the point list does, answering the
    // edit-mode question (Yes: teach).
    cmdtool::CmdConfig &openEditor(int32_t axis, int16_t n, int answer)
    {
        cmdtool::CmdConfig &c = connect();
        // The axis is set on the shared MM state; it is not passed to ChoosePoint.
        MM::state().CurrentAxis = axis;
        testsupport::BoxRecorder boxes;
        boxes.answer(answer);
        EXPECT_TRUE(cmdtool::ChoosePoint(c, n, true));
        // Opening must raise exactly one box: the edit-mode question answered above.
        EXPECT_EQ(boxes.calls().size(), 1u);
        return c;
    }

    static bool save(cmdtool::CmdConfig &c)
    {
        testsupport::BoxRecorder boxes;
        boxes.answer(platform::vbOK);
        const bool saved = cmdtool::SavePoint(c);
        // SavePoint must raise exactly one box, message 84, answered OK. The empty check keeps the
        // index from running on a missing call.
        EXPECT_EQ(boxes.calls().size(), 1u);
        if (!boxes.calls().empty()) {
            EXPECT_EQ(boxes.calls()[0].text, MM::text(84));
        }
        return saved;
    }

    static std::array<int32_t, 32> stored(int axis, int n)
    {
        const SimAxisState s = testsupport::axisState("COM1", axis);
        std::array<int32_t, 32> words {};
        std::copy(std::begin(s.points[n]), std::end(s.points[n]), words.begin());
        return words;
    }

    // Read, change, write: only the words the lambda sets differ from what read_point returned. An
    // ASSERT here returns only from this helper, so the calling test goes on after a failed read
    // or write.
    static void writePoint(int axis, int n, const std::function<void(common::PointBlock &)> &change)
    {
        common::PointBlock block;
        for (int i = 0; i < 32; ++i)
            block.item[size_t(i)] = i;
        ASSERT_EQ(common::buslib::read_point(axis, n, block), 1);
        change(block);
        ASSERT_EQ(common::buslib::write_point(axis, n, block), 1);
    }
};

// Answering No gives EditMode -1 and caption 58 with an editable target. Yes gives EditMode 0 and
// caption 50 with the target and the relative box locked. Each block has its own recorder, so box
// counts do not mix.
TEST_F(PointEditorModelTest, TheEditModeQuestionUnlessDisteach)
{
    cmdtool::CmdConfig &c = connect();
    {
        testsupport::BoxRecorder boxes;
        boxes.answer(platform::vbNo);
        ASSERT_TRUE(cmdtool::ChoosePoint(c, 3, true));
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, MM::text(76));
        EXPECT_EQ(boxes.calls()[0].title, MM::text(75));
        EXPECT_EQ(c.state.EditMode, -1);
        EXPECT_EQ(c.editor.PositionCaption, 58);
        EXPECT_EQ(c.editor.Text2[0].text, QString::number(stored(0, 3)[0]));
        EXPECT_TRUE(c.editor.Text4[0].editable);
    }
    {
        testsupport::BoxRecorder boxes;
        boxes.answer(platform::vbYes);
        ASSERT_TRUE(cmdtool::ChoosePoint(c, 4, true));
        EXPECT_EQ(c.state.EditMode, 0);
        EXPECT_EQ(c.editor.PositionCaption, 50);
        EXPECT_FALSE(c.editor.Text4[0].editable);
        EXPECT_FALSE(c.editor.CheckIncre.enabled);
    }
    {
        testsupport::BoxRecorder boxes;  // a point chosen while the editor is hidden: no question
        // Passing false chooses the point without the editor shown, and no question is asked.
        ASSERT_TRUE(cmdtool::ChoosePoint(c, 5, false));
        EXPECT_TRUE(boxes.calls().empty());
    }
    // DISTEACH=1 skips the question and opens as the No answer does.
    writeIni("[Config]\r\nDISTEACH=1\r\n");
    testsupport::BoxRecorder boxes;
    ASSERT_TRUE(cmdtool::ChoosePoint(c, 6, true));
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(c.state.EditMode, -1);
    EXPECT_EQ(c.editor.Text2[0].text, QString::number(stored(0, 6)[0]));
}

// Each typed value is committed and read back clamped. Position and Inpos are compared as raw
// words in Text2[0] and Text2[1], the rest through box().
TEST_F(PointEditorModelTest, TypedValuesAreClamped)
{
    cmdtool::CmdConfig &c = openEditor(0, 1, platform::vbNo);
    PointEditorModel &e = c.editor;
    struct Case {
        EditBox box;
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {EditBox::Position, position(c, 90000), "80000"},  // beyond the end: the end
        {EditBox::Position, position(c, -5), "0"},
        {EditBox::Inpos, position(c, -100), "0"},
        {EditBox::Gain, "40", "15"},
        {EditBox::Force, "-3", "0"},
        {EditBox::Turns, "1500", "999"},
        {EditBox::Time, "400", "327.67"},
        {EditBox::Time, "-1", "0"},
        {EditBox::StpTime, "3", "2.55"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        e.edit(k.box, k.typed);
        EXPECT_TRUE(e.commit(k.box));
        const bool raw = k.box == EditBox::Position || k.box == EditBox::Inpos;
        EXPECT_EQ(raw ? e.Text2[k.box == EditBox::Position ? 0 : 1].text : e.box(k.box).text, k.shown);
    }
    // Text that is not a number gives the box its last value back.
    const QString before = e.Text2[2].text;
    e.edit(EditBox::Speed, "fast");
    EXPECT_FALSE(e.commit(EditBox::Speed));
    EXPECT_EQ(e.Text2[2].text, before);
    // A refused commit keeps the box's stored word; only the text is restored.
    EXPECT_TRUE(e.Text2[2].word.has_value());
}

// Axis 1 runs 0..28799, so a turn is 28800 pulses. 100000 = 3 × 28800 + 13600 appears as 3 in
// Text6 and 13600 in Text2[0]. Point 15 is relative here, and CheckIncre is on.
TEST_F(PointEditorModelTest, ARelativeTargetOnAWrapAroundAxisShowsTurns)
{
    cmdtool::CmdConfig &c = connect();
    MM::state().CurrentAxis = 1;                                            // 0..28799
    writePoint(1, 15, [](common::PointBlock &b) { b.value[0] = 100000; });  // 3 turns and 13600
    testsupport::BoxRecorder boxes;
    boxes.answer(platform::vbNo);
    ASSERT_TRUE(cmdtool::ChoosePoint(c, 15, true));
    EXPECT_TRUE(c.editor.CheckIncre.on);
    EXPECT_TRUE(c.editor.Text6.shown);
    EXPECT_EQ(c.editor.Text6.text, "3");
    EXPECT_EQ(c.editor.Text2[0].text, "13600");
}

// Checking the stopper presets the width to the position of 200000, sets PusherWasSet to -1, hides
// the in-position picture and disables rotation. Unchecking brings back the raw width of position
// 4 and PusherWasSet 0.
TEST_F(PointEditorModelTest, ThePusherPresetAndItsReset)
{
    cmdtool::CmdConfig &c = openEditor(0, 1, platform::vbNo);
    PointEditorModel &e = c.editor;
    e.setCheck(&PointEditorModel::CheckStopper, true);
    EXPECT_EQ(e.Text4[1].text, position(c, 200000));
    EXPECT_EQ(c.state.PusherWasSet, -1);
    EXPECT_FALSE(e.PicPtInp.shown);
    EXPECT_FALSE(e.CheckRotate.enabled);
    e.setCheck(&PointEditorModel::CheckStopper, false);
    QString four = position(c, 4);
    EXPECT_EQ(e.Text2[1].text, QString::number(cmdtool::CmdOutScale::UnScalePosition(c.state, four)));
    EXPECT_EQ(c.state.PusherWasSet, 0);
    // A point read after a pusher point shows its own width.
    ASSERT_TRUE(cmdtool::ChoosePoint(c, 8, false));
    ASSERT_TRUE(cmdtool::ChoosePoint(c, 2, false));
    EXPECT_EQ(e.Text2[1].text, QString::number(stored(0, 2)[3]));
}

TEST_F(PointEditorModelTest, AProtectedPointCannotBeSaved)
{
    // DISPOINT3=1 protects point 3, disabling save and the position and stop items. HVELOCITY=1
    // hides the speed picture but leaves acceleration shown. Choosing point 4 enables save again.
    writeIni("[Config]\r\nDISPOINT3=1\r\nHVELOCITY=1\r\n");
    cmdtool::CmdConfig &c = openEditor(0, 3, platform::vbNo);
    EXPECT_FALSE(c.editor.PtSave.enabled);
    EXPECT_FALSE(c.editor.PicPtPos.enabled);
    EXPECT_FALSE(c.editor.PicPtStp.enabled || c.editor.PicPtStpCond.enabled || c.editor.FrameStopper.enabled);
    EXPECT_FALSE(c.editor.PicPtVel.shown);
    EXPECT_TRUE(c.editor.PicPtAcc.shown);
    ASSERT_TRUE(cmdtool::ChoosePoint(c, 4, false));
    EXPECT_TRUE(c.editor.PtSave.enabled);
}

TEST_F(PointEditorModelTest, AnUneditedSaveKeepsEveryWord)
{
    connect();
    // Only point 0 of axis 0 gets these unusual words. Each listed point of each axis is then
    // opened with No and saved unedited, and all 32 words must match.
    writePoint(0, 0, [](common::PointBlock &b) {
        b.value[6] = 100;  // shown as 56 %
        b.value[4] = 2501;
        b.value[5] = 301;
        b.value[1] = 0x80;  // speed, acceleration and gain rows hidden by the flags
        b.value[13] = 7;
    });
    for (int axis : {0, 1, 2}) {
        for (int16_t n : {0, 8, 14, 15}) {
            SCOPED_TRACE(testing::Message() << "axis " << axis << " point " << n);
            const std::array<int32_t, 32> before = stored(axis, n);
            // The config is taken from cmdOut directly, reusing the single connection made above
            // for every case.
            cmdtool::CmdConfig &c = cmdtool::cmdOut().get()->Config;
            MM::state().CurrentAxis = axis;
            testsupport::BoxRecorder boxes;
            boxes.answer(platform::vbNo);
            ASSERT_TRUE(cmdtool::ChoosePoint(c, n, true));
            ASSERT_TRUE(save(c));
            EXPECT_EQ(stored(axis, n), before);
        }
    }
}

// Point 15 starts relative, with bit 0x08 of word 9 set. A teach save must store the value read at
// 0x7C00 as word 0 and clear that bit.
TEST_F(PointEditorModelTest, ATeachSaveStoresTheCurrentCommandAsAnAbsoluteTarget)
{
    cmdtool::CmdConfig &c = openEditor(0, 15, platform::vbYes);
    ASSERT_EQ(stored(0, 15)[9] & 0x08, 0x08);
    int32_t command = 0;
    ASSERT_EQ(common::buslib::read_svmem(0, 0x7C00, &command), 1);
    ASSERT_TRUE(save(c));
    EXPECT_EQ(stored(0, 15)[0], command);
    EXPECT_EQ(stored(0, 15)[9] & 0x08, 0);
}

TEST_F(PointEditorModelTest, AnAxisChosenInTheEditorSavesThatAxissOwnTarget)
{
    // Opened on axis 0, the editor switches to axis 1 with caption 58. Saving point 2 must leave
    // axis 1's stored words as they were rather than write axis 0's target.
    cmdtool::CmdConfig &c = openEditor(0, 2, platform::vbNo);
    const std::array<int32_t, 32> before = stored(1, 2);
    MM::state().CurrentAxis = 1;
    ASSERT_TRUE(cmdtool::AxisChosen(c, true));
    EXPECT_EQ(c.editor.PositionCaption, 58);
    ASSERT_TRUE(save(c));
    EXPECT_EQ(stored(1, 2), before);
}

TEST_F(PointEditorModelTest, ATargetBeyond32BitsIsRefusedBeforeTheQuestion)
{
    cmdtool::CmdConfig &c = connect();
    MM::state().CurrentAxis = 1;
    testsupport::BoxRecorder boxes;
    boxes.answer(platform::vbNo);
    ASSERT_TRUE(cmdtool::ChoosePoint(c, 15, true));  // relative, wrap-around
    c.editor.edit(EditBox::Turns, "999");
    c.editor.edit(EditBox::Position, position(c, 28000));
    ASSERT_TRUE(c.editor.commit(EditBox::Position));
    // Set after the commit: a range of 0..1073741823 makes a turn 2^30 pulses, so 999 turns come
    // to about 1.07e12, far above INT32_MAX.
    c.state.StrokeMax = 1073741823;  // turns of 2^30 pulses
    c.state.StrokeMin = 0;
    // Clearing boxes and log leaves only SavePoint's effects: one box with message 160 titled 159,
    // no OK question and no write_point.
    boxes.clear();
    sim_clear_call_log();
    EXPECT_FALSE(cmdtool::SavePoint(c));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, MM::text(160));
    EXPECT_EQ(boxes.calls()[0].title, MM::text(159));
    for (const QString &call : callLog())
        EXPECT_FALSE(call.startsWith("write_point")) << call.toStdString();
}

TEST_F(PointEditorModelTest, AFailedReadStopsTheHandler)
{
    cmdtool::CmdConfig &c = connect();
    // The first read_point fails, so ChoosePoint returns false before the edit-mode question.
    sim_fail_call("read_point", 1);
    testsupport::BoxRecorder boxes;
    EXPECT_FALSE(cmdtool::ChoosePoint(c, 2, true));
    ASSERT_EQ(boxes.calls().size(), 1u);  // the failure report, no edit-mode question
    EXPECT_TRUE(boxes.calls()[0].text.contains("#0601"));
}

}  // namespace

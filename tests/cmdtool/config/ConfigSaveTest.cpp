// The configuration Save: its call sequence, each failure and what it leaves, refused saves,
// and saves that keep every word the user left alone.
#include "tests/cmdtool/config/CmdConfigFixture.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/core/MsgBox.h"

using namespace cmdtooltest;
using cmdtool::ConfBox;

namespace {

// Save tests on the connected simulator. connect also turns the servo on for axes 0 to 2, and the
// helpers snapshot stored parameters and reduce the call log to function names.
class ConfigSaveTest : public CmdConfigTest {
protected:
    // Connected, with every axis's servo on (the homing move needs it).
    cmdtool::CmdConfig &connect()
    {
        cmdtool::CmdConfig &c = CmdConfigTest::connect();
        for (int axis : {0, 1, 2})
            EXPECT_EQ(common::buslib::set_son(axis), 1);
        return c;
    }

    // Copies one axis's stored parameter words from the simulator into a fixed array, so whole
    // blocks compare in one EXPECT_EQ.
    static std::array<int32_t, 32> storedParams(int axis)
    {
        const SimAxisState s = testsupport::axisState("COM1", axis);
        std::array<int32_t, 32> words {};
        std::copy(std::begin(s.params), std::end(s.params), words.begin());
        return words;
    }

    // The calls of the log without the frame display's.
    static QStringList busCalls()
    {
        QStringList calls;
        // Drops get_trx_buf entries and cuts each entry at '(' to leave the function name. An
        // entry without '(' stays whole, because QString::left returns the full string for a
        // negative length.
        for (const QString &call : callLog())
            if (!call.startsWith("get_trx_buf"))
                calls << call.left(call.indexOf('('));
        return calls;
    }
};

TEST_F(ConfigSaveTest, SendsItsSequenceInOrder)
{
    cmdtool::CmdConfig &c = connect();
    // Clearing the log first leaves only Save's nine calls, in the order checked.
    sim_clear_call_log();
    ASSERT_TRUE(cmdtool::SaveConfiguration(c));
    EXPECT_EQ(busCalls(),
              QStringList({"read_param", "read_svmem", "read_svmem", "move_org", "follow_position", "cmd_unform",
                           "cmd_unform", "write_param", "load_param"}));
    // Arguments are checked on the raw log, since busCalls strips them. value() yields an empty
    // string for a missing call, so the check fails instead of reading out of range.
    const QStringList log = callLog();
    EXPECT_TRUE(log.filter("cmd_unform").value(0).contains("T40000681E0"));
    EXPECT_TRUE(log.filter("cmd_unform").value(1).contains("W4ORGRET00Z"));
    EXPECT_TRUE(log.filter("move_org").value(0).contains("(0,7)"));
}

// Saving each default axis without edits must leave all 32 stored words as they were.
TEST_F(ConfigSaveTest, AnUneditedSaveOfEachDefaultAxisKeepsEveryWord)
{
    cmdtool::CmdConfig &c = connect();
    for (int axis : {0, 1, 2}) {
        SCOPED_TRACE(axis);
        choose(c, axis, 0);
        const std::array<int32_t, 32> before = storedParams(axis);
        ASSERT_EQ(before[28], 0);  // PVCM 0 stands for 375
        ASSERT_TRUE(cmdtool::SaveConfiguration(c));
        EXPECT_EQ(storedParams(axis), before);
    }
}

TEST_F(ConfigSaveTest, AnotherAxissBlockInTheWindowChangesNothing)
{
    cmdtool::CmdConfig &c = connect();
    choose(c, 1, 0);
    const common::ParamBlock other = c.state.ParamBlock;
    choose(c, 0, 0);
    const std::array<int32_t, 32> before = storedParams(0);
    // Axis 0 is selected but the state holds axis 1's block. Save must still leave axis 0's stored
    // words unchanged.
    c.state.ParamBlock = other;  // as a transfer of another axis would leave it
    ASSERT_TRUE(cmdtool::SaveConfiguration(c));
    EXPECT_EQ(storedParams(0), before);
}

TEST_F(ConfigSaveTest, EditedValuesAreWritten)
{
    cmdtool::CmdConfig &c = connect();
    // Each edit lands in its own word: 120 in Text3 goes to word 25, the committed reverse limit
    // of 60000 to word 2, and the check boxes to bits 0x0C of word 8.
    c.panel.edit(ConfBox::Text3, "120");
    c.panel.edit(ConfBox::TextRvsLimit, position(c, 60000));
    ASSERT_TRUE(c.panel.commit(ConfBox::TextRvsLimit));
    c.panel.CheckILK.on = true;
    c.panel.Option2.on = false;
    c.panel.Option1.on = true;
    c.panel.CmbTurnover.index = 2;
    sim_clear_call_log();
    ASSERT_TRUE(cmdtool::SaveConfiguration(c));
    const std::array<int32_t, 32> after = storedParams(0);
    EXPECT_EQ(after[25], 255);  // 120 % clamped
    EXPECT_EQ(after[2], 60000);
    EXPECT_EQ(after[8] & 0x0C, 0x08);  // *ILK cancels, ultimate deceleration
    // Unedited, the second cmd_unform carries W4ORGRET00Z (see the sequence test); after these
    // edits it must carry 80 in that place.
    EXPECT_TRUE(callLog().filter("cmd_unform").value(1).contains("W4ORGRET80Z"));
}

// Each case fails the nth call of one bus function. Save must return false, show a box holding the
// case's code, and send nothing after the last call of that function except close calls.
TEST_F(ConfigSaveTest, EachFailureStopsTheSequence)
{
    struct Case {
        const char *function;
        int call;
        const char *code;
        const char *last;
    };
    const Case cases[] = {
        {"read_param", 1, "#0507", "read_param"},           {"read_svmem", 1, "#0507", "read_svmem"},
        {"read_svmem", 2, "#0507", "read_svmem"},           {"move_org", 1, "#0516", "move_org"},
        {"follow_position", 1, "#0517", "follow_position"}, {"cmd_unform", 1, "#0520", "cmd_unform"},
        {"cmd_unform", 2, "#0521", "cmd_unform"},           {"write_param", 1, "#0518", "write_param"},
        {"load_param", 1, "#0519", "load_param"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.function << " " << k.call);
        cmdtool::CmdConfig &c = connect();
        sim_clear_call_log();
        sim_fail_call(k.function, k.call);
        testsupport::BoxRecorder boxes;
        EXPECT_FALSE(cmdtool::SaveConfiguration(c));
        ASSERT_FALSE(boxes.calls().empty());
        EXPECT_TRUE(boxes.calls()[0].text.contains(QString::fromLatin1(k.code))) << boxes.calls()[0].text.toStdString();
        const QStringList calls = busCalls();
        ASSERT_FALSE(calls.isEmpty());
        // Nothing after the failing call but the closing of the bus.
        const int failed = int(calls.lastIndexOf(QString::fromLatin1(k.last)));
        for (int i = failed + 1; i < calls.size(); ++i)
            EXPECT_TRUE(calls[i].startsWith("close")) << calls[i].toStdString();
        testsupport::releaseUnloadedWindows();
    }
}

TEST_F(ConfigSaveTest, RefusedSavesSendNothing)
{
    struct Case {
        const char *what;
        std::function<void(cmdtool::CmdConfig &)> change;
    };
    // The reversed limits are set with show rather than edit and commit, because commit refuses
    // them itself (next test). That leaves Save's own check to catch them.
    const Case cases[] = {
        {"not a number", [](cmdtool::CmdConfig &c) { c.panel.edit(ConfBox::TxtHomeVel, "quick"); }},
        {"limits reversed", [](cmdtool::CmdConfig &c) { c.panel.TextFwdLimit.show(c.panel.TextRvsLimit.text); }},
        {"negative turnover", [](cmdtool::CmdConfig &c) { c.panel.edit(ConfBox::TxtTurnover, "-1"); }},
        {"no turnover entry", [](cmdtool::CmdConfig &c) { c.panel.CmbTurnover.index = -1; }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        cmdtool::CmdConfig &c = connect();
        k.change(c);
        sim_clear_call_log();
        testsupport::BoxRecorder boxes;
        EXPECT_FALSE(cmdtool::SaveConfiguration(c));
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, MM::text(160));
        EXPECT_TRUE(busCalls().isEmpty()) << busCalls().join(' ').toStdString();
    }
}

// Committing a forward limit of 90000, above the reverse limit of 80000, is refused with one box.
// StrokeMin and the box text both go back to 0.
TEST_F(ConfigSaveTest, AReversedLimitIsRefusedAtItsCommit)
{
    cmdtool::CmdConfig &c = connect();
    testsupport::BoxRecorder boxes;
    c.panel.edit(ConfBox::TextFwdLimit, position(c, 90000));
    EXPECT_FALSE(c.panel.commit(ConfBox::TextFwdLimit));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(c.state.StrokeMin, 0);
    EXPECT_EQ(c.panel.TextFwdLimit.text, position(c, 0));
}

}  // namespace

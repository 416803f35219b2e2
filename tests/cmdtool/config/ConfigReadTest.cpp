// The configuration read: the default axes on the bus, every group of type codes, bad type
// codes and lead bytes, and the items that the model and firmware allow.
#include "tests/cmdtool/config/CmdConfigFixture.h"
#include "common/Tables.h"
#include "platform/core/Numeric.h"

using namespace cmdtooltest;

namespace {

// Builds the expected pitch text for a type code from common::Tables::GetLead, passed through
// cDblInvariant and cStr, so the expectation follows the table instead of a fixed literal.
QString leadText(int type)
{
    return platform::cStr(platform::cDblInvariant(common::Tables::GetLead(int16_t(type))));
}

// Runs on the connected bus. Axis 0 is read on connect, and choose(c, axis, 0) then switches to
// axes 1 and 2. Each axis's type code decides the unit, kind index, rotary flag, limit rows and
// pusher fields.
TEST_F(CmdConfigTest, EachDefaultAxisIsReadAsItsKind)
{
    cmdtool::CmdConfig &c = connect();
    // Axis 0, type 7: linear millimetres with its limits.
    EXPECT_EQ(c.panel.Text7[1].text, "mm");
    EXPECT_EQ(c.panel.ComboType.index, 0);
    EXPECT_EQ(c.state.RotaryAxis, 0);
    EXPECT_TRUE(c.panel.LimitRowsShown);
    EXPECT_TRUE(c.panel.TextFwdLimit.editable);
    // Both limits are built with the fixture's position helper from the raw values 0 and 80000
    // rather than written as fixed strings.
    EXPECT_EQ(c.panel.TextFwdLimit.text, position(c, 0));
    EXPECT_EQ(c.panel.TextRvsLimit.text, position(c, 80000));
    EXPECT_EQ(c.panel.TxtStopVel.text, cmdtool::CmdOutScale::ScaleVelocity(c.state, 375));  // PVCM 0
    EXPECT_EQ(c.editor.PositionCaption, 50);

    choose(c, 1, 0);  // type 1, multiplier 36: 10 degrees per motor turn, wrapping
    EXPECT_EQ(c.panel.Text7[0].text, "10");
    EXPECT_EQ(c.panel.Text7[1].text, "deg");
    EXPECT_EQ(c.state.RotaryAxis, 1);
    EXPECT_FALSE(c.panel.TextFwdLimit.editable);
    // The wrapping axis tops out at 28799, so one turn is 28800 pulses, the figure the wrap-around
    // point test relies on.
    EXPECT_EQ(c.state.StrokeMax, 28799);

    choose(c, 2, 0);  // type 0x5B: pusher with end margin 15, total stroke instead of limits
    EXPECT_EQ(c.state.PusherFamily, -1);
    EXPECT_EQ(c.state.PusherMargin, 15);
    EXPECT_EQ(c.panel.Text7[0].text, leadText(0x5B));
    EXPECT_TRUE(c.panel.TotalStrokeShown);
    EXPECT_FALSE(c.panel.LimitRowsShown);
    EXPECT_EQ(c.panel.CmbHomeSel.items.size(), 2);
    EXPECT_EQ(c.panel.CmbHomeSel.index, 0);  // the upper end is the farther
    EXPECT_EQ(c.editor.StopFwdCaption, 73);
}

// Each case fills a standalone config from wordsOf(type, leadWord). It checks the shown pitch and
// unit, the kind index, CmdPitch read back from the pitch text, the pusher fields for codes 0x5A
// and up, and ForceCaption, which is 54 only for type 0.
TEST_F(CmdConfigTest, EveryGroupOfTypeCodesGetsItsPitch)
{
    struct Case {
        int32_t type;
        int32_t leadWord;
        QString pitch;
        const char *unit;
        int kind;
        int16_t margin;
    };
    // Type 7 with lead word 0x0300 expects three times the table lead, while the pusher codes with
    // 0x0100 expect the plain lead. The deg and pulse rows give fixed texts.
    const Case cases[] = {
        {0, 0, "800", "pulse", 2, 0},
        {1, 0x2400, "10", "deg", 1, 0},
        {2, 0x2400, "1000", "deg", 1, 0},
        {7, 0x0300, platform::cStr(platform::cDblInvariant(common::Tables::GetLead(7)) * 3), "mm", 0, 0},
        {89, 0x00020400, "4500", "deg", 1, 0},
        {0x5A, 0x0100, leadText(0x5A), "mm", 0, 0},
        {0x5B, 0x0100, leadText(0x5B), "mm", 0, 15},
        {0x5C, 0x0100, leadText(0x5C), "mm", 0, 7},
        {0x5D, 0x0100, leadText(0x5D), "mm", 0, 0},
        {0x5E, 0x0100, leadText(0x5E), "mm", 0, 7},
        {0x5F, 0x0100, leadText(0x5F), "mm", 0, 7},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.type);
        cmdtool::CmdConfig &c = standalone();
        c.panel.fill(wordsOf(k.type, k.leadWord));
        EXPECT_EQ(c.panel.Text7[0].text, k.pitch);
        EXPECT_EQ(c.panel.Text7[1].text, k.unit);
        EXPECT_EQ(c.panel.ComboType.index, k.kind);
        // CmdPitch must equal the shown text parsed with platform::cDbl, which ties the stored
        // number to what is displayed.
        EXPECT_DOUBLE_EQ(c.state.CmdPitch, platform::cDbl(k.pitch));
        EXPECT_EQ(c.state.PusherFamily, k.type >= 0x5A ? -1 : 0);
        if (k.type >= 0x5A) {
            EXPECT_EQ(c.state.PusherMargin, k.margin);
        }
        EXPECT_EQ(c.editor.ForceCaption, k.type == 0 ? 54 : 57);
    }
}

// With the separator set to a comma, code 0x90 with lead word 0 shows 2,5 while CmdPitch stays
// 2.5, so only the display follows the separator.
TEST_F(CmdConfigTest, ThePusherPitchFollowsTheDecimalComma)
{
    // The separator is saved here and put back at the end. Failed EXPECT checks do not return
    // early, so it is still restored, and the ASSERT below returns only when the separator was
    // never changed.
    const QString saved = platform::decimalSeparator();
    ASSERT_TRUE(platform::setDecimalSeparator(QStringLiteral(",")));
    cmdtool::CmdConfig &c = standalone();
    c.panel.fill(wordsOf(0x90, 0));
    EXPECT_EQ(c.panel.Text7[0].text, "2,5");
    EXPECT_DOUBLE_EQ(c.state.CmdPitch, 2.5);
    platform::setDecimalSeparator(saved);
}

// Every case is a code that yields no pitch. fill must raise exactly one box with message 160 and
// keep CmdPitch at 2.5 and CmdUnitsPerPulse at 0.003125, yet still fill the other fields.
TEST_F(CmdConfigTest, NoPitchKeepsThePreviousScaleAndSays160)
{
    struct Case {
        int32_t type;
        int32_t leadWord;
    };
    for (const Case k :
         {Case {7, 0}, Case {1, 0}, Case {89, 0x0400}, Case {96, 0x0100}, Case {300, 0x0100}, Case {-1, 0}}) {
        SCOPED_TRACE(k.type);
        testsupport::BoxRecorder boxes;
        cmdtool::CmdConfig &c = standalone();
        // 1234 is a marker: for codes outside 0..255, fill must leave this maximum untouched.
        c.editor.HScroll2[2].max = 1234;
        c.panel.fill(wordsOf(k.type, k.leadWord));
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, MM::text(160));
        EXPECT_DOUBLE_EQ(c.state.CmdPitch, 2.5);
        EXPECT_DOUBLE_EQ(c.state.CmdUnitsPerPulse, 0.003125);
        if (k.type < 0 || k.type > 255) {  // no table entry: maxima and stroke stay too
            EXPECT_EQ(c.state.MaxStroke, 160000);
            EXPECT_EQ(c.editor.HScroll2[2].max, 1234);
        }
        EXPECT_EQ(c.state.StrokeMax, 80000);  // the rest is filled
        EXPECT_EQ(c.panel.Text3.text, "50");
    }
}

// The zone words 4 and 5 and the stroke words 2 and 3 are set to int32 extremes. Equal strokes of
// 5000 come back as 5000..5001, one apart.
TEST_F(CmdConfigTest, ZonesAndLimitsAtTheEndsOfTheRange)
{
    cmdtool::CmdConfig &c = standalone();
    cmdtool::ConfigWords w = wordsOf(7, 0x0100);
    w.params.value[5] = INT32_MAX;  // ZONL at the top: no room above it
    w.params.value[4] = 0;
    w.params.value[2] = 5000;
    w.params.value[3] = 5000;
    c.panel.fill(w);
    EXPECT_EQ(c.state.ZoneMin, INT32_MAX);
    EXPECT_EQ(c.state.ZoneMax, INT32_MAX);
    EXPECT_EQ(c.state.StrokeMin, 5000);
    EXPECT_EQ(c.state.StrokeMax, 5001);
    // The same words are filled again with both zone words at INT32_MIN. The expected ZoneMax is
    // INT32_MIN plus 11000000.
    w.params.value[5] = INT32_MIN;
    w.params.value[4] = INT32_MIN;
    c.panel.fill(w);
    EXPECT_EQ(c.state.ZoneMin, INT32_MIN);
    EXPECT_EQ(c.state.ZoneMax, -2136483648);
}

// The model sits in the upper 16 bits and the firmware in the lower. For model 0x3008 the table
// turns on PIO from firmware 32, ILK and the turnover box from 36, self control from 48, the
// two-decimal stop time from 49, PM output from 52, alarm clear from 54 and backup alarm from 55.
TEST_F(CmdConfigTest, FirmwareAndModelGateTheItems)
{
    struct Case {
        uint32_t model;
        bool pio, ilk, turnoverBox, turnoverList, pmOut, backupAlarm, alarmClear, selfControl, pushEnd;
    };
    // Model 0x3008 can be absolute; the firmware numbers are decimal.
    constexpr uint32_t m = 0x30080000;
    const Case cases[] = {
        {m | 31, false, false, false, false, false, false, false, false, false},
        {m | 32, true, false, false, false, false, false, false, false, false},
        {m | 35, true, false, false, false, false, false, false, false, false},
        {m | 36, true, true, true, false, false, false, false, false, false},
        {m | 47, true, true, true, false, false, false, false, false, false},
        {m | 48, true, true, true, false, false, false, false, true, false},
        {m | 49, true, true, true, false, false, false, false, true, true},
        {m | 51, true, true, true, false, false, false, false, true, true},
        {m | 52, true, true, true, false, true, false, false, true, true},
        {m | 53, true, true, true, false, true, false, false, true, true},
        {m | 54, true, true, true, false, true, false, true, true, true},
        {m | 55, true, true, true, false, true, true, true, true, true},
        {0x30310004, false, true, false, true, false, false, false, false, false},  // "303": 4 + 32; bits 7..4: 3
        {0x30510004, false, true, false, true, false, false, false, false, false},  // "305": 4 + 32
        {0x30010004, false, false, false, false, false, false, false, false, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.model);
        cmdtool::CmdConfig &c = standalone();
        cmdtool::ConfigWords w = wordsOf(7, 0x0100, k.model);
        w.params.value[22] = 0xF0;  // MPIO: absolute with every backup bit
        c.panel.fill(w);
        c.panel.open();
        common::PointBlock point;
        // A point block with word 1 at 0xF0 goes through editor.refresh, so self control and the
        // stop time are set up before the checks.
        point.value[1] = 0xF0;
        c.editor.refresh(point, 0);
        EXPECT_EQ(c.panel.Frmpio.shown, k.pio);
        EXPECT_EQ(c.panel.CheckILK.shown, k.ilk);
        EXPECT_EQ(c.panel.TxtTurnover.shown, k.turnoverBox);
        EXPECT_EQ(c.panel.CmbTurnover.shown, k.turnoverList);
        // These boxes count only when both shown and checked. MPIO sets every backup bit, so a
        // hidden but checked box still counts as false.
        EXPECT_EQ(c.panel.ChkPMOut.shown && c.panel.ChkPMOut.on, k.pmOut);
        EXPECT_EQ(c.panel.ChkBkupAlm.shown && c.panel.ChkBkupAlm.on, k.backupAlarm);
        EXPECT_EQ(c.panel.ChkAlmClr.shown && c.panel.ChkAlmClr.on, k.alarmClear);
        EXPECT_EQ(c.editor.CheckSelfControl.shown, k.selfControl);
        EXPECT_EQ(c.editor.TxtStpTime.text, k.pushEnd ? "0.00" : "0.0");
        // Bit 0x8 of the upper 16 bits picks feedback index 1. 0x3008 & 0x8 is 8, giving 1, while
        // 0x3031, 0x3051 and 0x3001 give 0.
        EXPECT_EQ(c.panel.CmbFdbkSel.index, (k.model >> 16 & 0x8) ? 1 : 0);
    }
}

}  // namespace

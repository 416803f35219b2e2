// ReadComParam: the family, pitch and unit of every group of type codes, the position
// range, zones, options and homing values, and data it cannot interpret.
#include "common/ParamInterpretation.h"

#include "tests/editor/UnitsFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace common::ParamWord;
using unitstest::UnitsTest;

// Each test writes a parameter block and an extended word into the shared editor module state,
// runs ReadComParam, then inspects tables() and form(). State left by one read can carry into the
// next unless a test resets it.
class ReadComParamTest : public UnitsTest {
protected:
    // ReadComParam takes no arguments and reads its input from ModuleData's DataSet, so both words
    // must be stored there before the call.
    void read(const common::ParamBlock &params, int32_t extParam)
    {
        editor::ModuleData::state().DataSet.params = params;
        editor::ModuleData::state().DataSet.extParam = extParam;
        editor::ReadComParam();
    }
    // The block comes from paramsOfType with only the type code chosen, and every other word keeps
    // that helper's defaults.
    void readType(int32_t type, int32_t extParam) { read(unitstest::paramsOfType(type), extParam); }
};

// Each case is one type code with its extended word, checked for pitch text, unit, coordinate type
// and the fixed resolutions.
TEST_F(ReadComParamTest, EveryGroupOfTypeCodesGetsItsPitchAndUnit)
{
    struct Case {
        int32_t type;
        uint32_t extParam;
        const char *pitch;
        const char *unit;
        int coordinateType;
    };
    // As a worked example, type 99 with 0x00040200 has 2 in bits 15..8 and 4 in bits 23..16. Its
    // formula gives (2 + 768) / 4 = 770 / 4 = 192.5. Type 5 gives (10 + 512) / 10 = 52.2.
    const Case cases[] = {
        {7, 0x01000000, "2", "mm", 0},     // lead 2 times the multiplier
        {5, 0x0A000000, "52.2", "mm", 0},  // (1 x 10 + 256 x 2) / 10
        {16, 0x03000000, "24", "mm", 0},
        {96, 0x00020300, "1.5", "mm", 0},    // bytes from bits 15..8 and 23..16
        {99, 0x00040200, "192.5", "mm", 0},  // (1 x 2 + 256 x 3) / 4
        {100, 0x00050A00, "0.4", "mm", 0},
        {104, 0x00030600, "40", "mm", 0},
        {120, 0x00010100, "317.5", "mm", 0},
        {1, 0x02000000, "180", "deg", 1},
        {88, 0x03000000, "120", "deg", 1},
        {2, 0x07000000, "5142", "deg", 1},   // Int(5142.857...)
        {89, 0x00040200, "4500", "deg", 1},  // 360 / 2 / 4 x 100
        {11, 0, "3", "mm", 0},               // pusher: the lead text itself
        {12, 0, "6", "mm", 0},
        {13, 0, "6", "mm", 0},
        {133, 0, "8", "mm", 0},
    };
    for (const Case &c : cases) {
        // All cases share one body, so the trace tags any failure with its type code.
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        readType(c.type, static_cast<int32_t>(c.extParam));
        // The reference is taken after readType, so it shows the results of this case's read.
        const editor::Tables::UnitSettings &units = tables().Units;
        EXPECT_EQ(units.PitchText, QString::fromLatin1(c.pitch));
        EXPECT_EQ(units.UnitText, QString::fromLatin1(c.unit));
        EXPECT_EQ(tables().AxisScale.UnitText, QString::fromLatin1(c.unit));
        EXPECT_EQ(units.CoordinateType, c.coordinateType);
        // Display resolution 3 and motor resolution 800 hold for every row here. Any Type, tested
        // below, shows 0 decimals instead.
        EXPECT_EQ(units.DisplayResolution, 3);
        EXPECT_EQ(units.MotorResolution, "800");
        EXPECT_DOUBLE_EQ(tables().AxisScale.Pitch, QString::fromLatin1(c.pitch).toDouble());
        EXPECT_EQ(tables().AxisScale.Resolution, 800);
        // Every row has a known family, so all four coordinate controls stay locked. The Any Type
        // test shows the opposite.
        EXPECT_FALSE(form().TypeEditable || form().ResoEditable || form().PitchEditable || form().UnitEditable);
        EXPECT_EQ(form().UnitCaption, QString::fromLatin1(c.unit));
    }
}

// Checks which rows each family shows, the limits handed to the point dialog, and that the pusher
// margin survives reads of other families.
TEST_F(ReadComParamTest, FamiliesShowTheirRowsAndPointDialogLimits)
{
    struct Case {
        int32_t type;
        uint32_t extParam;
        bool pusher, strokeRow, strokeEditable, limitRows, limitsEditable;
        int16_t speedMax, accelMax, pushMax, margin;
        int pushCaption, stopFwdCaption;
    };
    // Type 0 is the only row with editable limit rows and accel max 2047. Types 11, 12 and 0x2E
    // differ from the other pushers in speed max, push max, accel max or margin.
    const Case cases[] = {
        {0, 0, false, false, false, true, true, 22500, 2047, 100, 0, 54, 71},
        {2, 0x07000000, false, true, false, false, false, 22500, 1000, 100, 0, 57, 71},
        {7, 0x01000000, false, false, false, true, false, 22500, 1000, 100, 0, 57, 71},
        {11, 0, true, true, true, false, false, 12500, 1000, 100, 15, 57, 73},
        {12, 0, true, true, true, false, false, 22500, 1000, 65, 7, 57, 73},
        {13, 0, true, true, true, false, false, 22500, 1000, 100, 0, 57, 73},
        {0x2E, 0, true, true, true, false, false, 12500, 750, 100, 7, 57, 73},
        {133, 0, true, true, true, false, false, 22500, 1000, 100, 0, 57, 73},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        readType(c.type, static_cast<int32_t>(c.extParam));
        // PusherFamily is stored as -1 for a pusher and 0 otherwise, so the bool is mapped before
        // the comparison.
        EXPECT_EQ(tables().AxisScale.PusherFamily, c.pusher ? -1 : 0);
        EXPECT_EQ(form().StrokeRowShown, c.strokeRow);
        // Text5 editability is only asserted when the stroke row is shown.
        if (c.strokeRow) {
            EXPECT_EQ(form().Text5.editable, c.strokeEditable);
        }
        EXPECT_EQ(form().LimitRowsShown, c.limitRows);
        // Likewise, the limit text's editability is checked only for rows that show the limits.
        if (c.limitRows) {
            EXPECT_EQ(form().TextFwdLimit.editable, c.limitsEditable);
        }
        const editor::Tables::PointDialogScale &point = tables().PointDialog;
        EXPECT_EQ(point.SpeedMax, c.speedMax);
        EXPECT_EQ(point.AccelMax, c.accelMax);
        EXPECT_EQ(point.PushMax, c.pushMax);
        EXPECT_EQ(point.PushRowCaption, c.pushCaption);
        EXPECT_EQ(point.StopFwdCaption, c.stopFwdCaption);
        // The reverse stop caption is always the forward caption plus one.
        EXPECT_EQ(point.StopRvsCaption, c.stopFwdCaption + 1);
        // The margin is compared only for pushers, because other families leave it untouched, as
        // the last lines of this test show.
        if (c.pusher) {
            EXPECT_EQ(tables().PusherMargin, c.margin);
        }
    }
    // Another family keeps the margin of the last pusher type.
    readType(7, 0x01000000);
    // Type 133 was the last pusher in the loop and its margin is 0, so the linear read still shows
    // 0.
    EXPECT_EQ(tables().PusherMargin, 0);
    // Type 11 sets the margin to 15, and the linear read after it must leave that value in place.
    readType(11, 0);
    readType(7, 0x01000000);
    EXPECT_EQ(tables().PusherMargin, 15);
}

// Type 0 works in raw pulses: the pitch text is the motor resolution, there are no decimals, one
// unit equals one pulse, and every coordinate control is editable.
TEST_F(ReadComParamTest, AnyTypeCountsInPulsesWithEveryCoordinateControlEditable)
{
    readType(0, 0);
    const editor::Tables::UnitSettings &units = tables().Units;
    EXPECT_EQ(units.PitchText, "800");
    EXPECT_EQ(units.UnitText, "pulse");
    EXPECT_EQ(tables().AxisScale.UnitText, "pulse");
    EXPECT_EQ(units.CoordinateType, 2);
    EXPECT_EQ(units.DisplayResolution, 0);
    EXPECT_EQ(tables().AxisScale.UnitsPerPulse, 1);
    EXPECT_TRUE(form().TypeEditable && form().ResoEditable && form().PitchEditable && form().UnitEditable);
    // The limit texts come from the default words of paramsOfType(0) and are shown unscaled in
    // pulses.
    EXPECT_EQ(form().TextFwdLimit.text, "-100");
    EXPECT_EQ(form().TextRvsLimit.text, "40000");
}

// MaxStroke is computed from the pitch derived in this same read: 50 / 6 x 800 = 6666.67, shown as
// 6667.
TEST_F(ReadComParamTest, MaxStrokeUsesThePitchJustDerived)
{
    readType(12, 0);  // stroke "50", pitch 6: 50 / 6 x 800
    EXPECT_EQ(form().MaxStroke, 6667);
    readType(0, 0);  // Any Type keeps it
    EXPECT_EQ(form().MaxStroke, 6667);
}

// Forward and reverse limits and the stroke come either from the counter words CNTL..CNTM or from
// the limit words LIML..LIMM.
TEST_F(ReadComParamTest, PositionRangeFromCounterOrLimitWords)
{
    struct Case {
        int32_t cntm, cntl, limm, liml;
        const char *fwd, *rvs, *stroke;
    };
    // When LIML..LIMM encloses CNTL..CNTM, the counter range is used; otherwise the limit words
    // are. In row 6, LIMM INT32_MAX is clamped to 1073741823, giving a stroke of 1073741823 - (-5)
    // = 1073741828. An empty range such as 5000..5000 shows rvs as fwd + 1.
    const Case cases[] = {
        {1000, 0, 2000, -100, "0", "1000", "1000"},  // the limits enclose the counter range
        {1000, 0, 500, -100, "-100", "500", "600"},
        {6000, 0, 5000, 5000, "5000", "5001", "1"},
        {0, 0, INT32_MAX, INT32_MIN, "0", "1", "1"},
        {10, -10, INT32_MAX, -20, "-10", "10", "20"},
        {10, -10, INT32_MAX, -5, "-5", "1073741823", "1073741828"},
        {2000000000, -2000000000, 2000000000, -2000000000, "-1073741824", "1073741823", "2147483647"},
    };
    for (const Case &c : cases) {
        common::ParamBlock p = unitstest::paramsOfType(0);
        p.value[CNTM] = c.cntm;
        p.value[CNTL] = c.cntl;
        p.value[LIMM] = c.limm;
        p.value[LIML] = c.liml;
        read(p, 0);
        // The trace is set after the read but before the EXPECTs, so it still labels them.
        SCOPED_TRACE(testing::Message() << c.cntm << " " << c.cntl << " " << c.limm << " " << c.liml);
        EXPECT_EQ(form().TextFwdLimit.text, QString::fromLatin1(c.fwd));
        EXPECT_EQ(form().TextRvsLimit.text, QString::fromLatin1(c.rvs));
        EXPECT_EQ(form().Text5.text, QString::fromLatin1(c.stroke));
        // PosMin holds the same forward limit as a number.
        EXPECT_EQ(tables().AxisScale.PosMin, QString::fromLatin1(c.fwd).toInt());
    }
}

// Zone texts are adjusted so that reverse lies above forward. The .word fields and DataSet's ZONM
// keep the raw values.
TEST_F(ReadComParamTest, ZonesShownInOrderWithoutChangingTheWords)
{
    struct Case {
        int32_t zonl, zonm;
        const char *fwd, *rvs;
    };
    // When ZONM is not above ZONL, rvs is shown as fwd + 1, as in 500,100 giving 501. At INT32_MAX
    // rvs equals fwd. When both words are INT32_MIN, rvs is shown as -2147483648 + 11000000 =
    // -2136483648.
    const Case cases[] = {
        {100, 20000, "100", "20000"},
        {0, 0, "0", "1"},
        {500, 100, "500", "501"},
        {INT32_MIN, INT32_MIN, "-2147483648", "-2136483648"},
        {-2136483648, INT32_MIN, "-2136483648", "-2136483647"},
        {INT32_MAX, 0, "2147483647", "2147483647"},
    };
    for (const Case &c : cases) {
        common::ParamBlock p = unitstest::paramsOfType(0);
        p.value[ZONL] = c.zonl;
        p.value[ZONM] = c.zonm;
        read(p, 0);
        SCOPED_TRACE(testing::Message() << c.zonl << " " << c.zonm);
        EXPECT_EQ(form().FwdZoneTxt.text, QString::fromLatin1(c.fwd));
        EXPECT_EQ(form().RvsZoneTxt.text, QString::fromLatin1(c.rvs));
        // The stored words stay raw even when the displayed text was moved.
        EXPECT_EQ(form().FwdZoneTxt.word, c.zonl);
        EXPECT_EQ(form().RvsZoneTxt.word, c.zonm);
        EXPECT_EQ(editor::ModuleData::state().DataSet.params.value[ZONM], c.zonm);
    }
}

// Percent, turnover, velocity and acceleration texts are derived from the homing words of a type 0
// block.
TEST_F(ReadComParamTest, HomingValuesAndPercentages)
{
    common::ParamBlock p = unitstest::paramsOfType(0);
    p.value[ZRCT] = static_cast<int32_t>(0x80000064u);
    p.value[PVCM] = 0;
    p.value[OVCM] = 300;
    p.value[OACC] = 26;
    const struct {
        int32_t odpw;
        const char *percent;
    } percents[] = {{224, "100"}, {112, "50"}, {1, "0"}, {74, "33"}, {INT32_MAX, "958698057"}};
    for (const auto &c : percents) {
        p.value[ODPW] = c.odpw;
        read(p, 0);
        EXPECT_EQ(form().Text3.text, QString::fromLatin1(c.percent)) << c.odpw;
    }
    // After the loop these texts reflect the last read and do not depend on ODPW.
    EXPECT_EQ(form().TxtTurnover.text, "100");
    EXPECT_EQ(form().TxtStopVel.text, editor::Tables::EditorScaleVelocity(375));
    EXPECT_EQ(form().TxtStopVel.text, "1000.00");  // pitch 800: 800 x 375 x 0.2 / 60
    // With pitch 800 and OVCM 300, the same factor as the stop velocity gives 800 x 300 x 0.2 / 60
    // = 800.
    EXPECT_EQ(form().TxtHomeVel.text, "800.00");
    EXPECT_EQ(form().TxtHomeAcc.text, "3");
    EXPECT_EQ(tables().Units.HomeAccelUnit, "r/min/ms");
}

// The MPIO, FPIO and ORG words drive PIO mode, checkbox states and the homing combo for linear
// type 7.
TEST_F(ReadComParamTest, OptionBitsAndHomingMethod)
{
    common::ParamBlock p = unitstest::paramsOfType(7);
    // 0x83 sets bits 0, 1 and 7.
    p.value[MPIO] = 0x83;
    p.value[FPIO] = 0x0C;
    p.value[ORG] = 6;
    // Extended word 0x01000000 gives type 7 a valid pitch, so no units message interrupts the
    // read.
    read(p, 0x01000000);
    EXPECT_EQ(form().PioMode, 1);  // bit 0 wins over bit 1
    EXPECT_EQ(form().CmbFdbkSel.index, 1);
    EXPECT_TRUE(form().ChkPMOut.shown && form().ChkBkupAlm.shown);
    EXPECT_FALSE(form().ChkPMOut.on || form().ChkBkupAlm.on || form().ChkAlmClr.on);
    EXPECT_TRUE(form().CheckILK.on);
    EXPECT_TRUE(form().ProgrammedDecel);
    // ORG 6 selects index 2 of five items, and that item's text is message 322.
    EXPECT_EQ(form().CmbHomeSel.index, 2);
    EXPECT_EQ(form().CmbHomeSel.items.size(), 5);
    EXPECT_EQ(form().CmbHomeSel.items[2], message(322));
    EXPECT_FALSE(form().CurrentLimitRowShown);
    EXPECT_TRUE(form().Frame3Shown);

    // 0x72 sets bits 1, 4, 5 and 6 but not bit 0, so PioMode becomes 2.
    p.value[MPIO] = 0x72;
    p.value[FPIO] = 0;
    p.value[ORG] = 3;
    read(p, 0x01000000);
    EXPECT_EQ(form().PioMode, 2);
    EXPECT_EQ(form().CmbFdbkSel.index, 0);
    EXPECT_FALSE(form().ChkPMOut.shown || form().ChkPMOut.on);
    EXPECT_TRUE(form().ChkAlmClr.on);
    EXPECT_FALSE(form().CheckILK.on || form().ProgrammedDecel);
    EXPECT_EQ(form().CmbHomeSel.index, 0);
    EXPECT_FALSE(form().Frame3Shown);

    // ORG 8 selects index 4, the last item, and this method also shows the current limit row.
    p.value[ORG] = 8;
    read(p, 0x01000000);
    EXPECT_EQ(form().CmbHomeSel.index, 4);
    EXPECT_TRUE(form().CurrentLimitRowShown && form().Frame3Shown);
}

// Each type and extended-word pair lacks usable units. Exactly one message box appears, units fall
// back to pulses with pitch 800, and the block is left unchanged.
TEST_F(ReadComParamTest, DataWithoutUnitsIsReportedOnceAndShownInPulses)
{
    struct Case {
        int32_t type;
        uint32_t extParam;
    };
    // Types 300, -5 and 70000 lie outside 0..255 and have no family. The other cases have a zero
    // in the byte their formula divides by or multiplies with.
    const Case cases[] = {
        {300, 0x01000000},
        {-5, 0x01000000},
        {70000, 0},  // no table entries
        {1, 0},
        {2, 0},
        {89, 0x00000200},  // a zero lead byte divides
        {7, 0},
        {3, 0},  // a zero multiplier gives pitch 0
        {96, 0x00000300},
        {104, 0x00000600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " ext " << c.extParam);
        // Clears unit state so that no earlier successful read can supply units to this case.
        unitstest::resetUnitState();
        const common::ParamBlock p = unitstest::paramsOfType(c.type);
        testsupport::BoxRecorder boxes;
        read(p, static_cast<int32_t>(c.extParam));
        // ASSERT ends the case before calls()[0] is indexed if no box was shown.
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, message(160));
        EXPECT_EQ(boxes.calls()[0].title, message(159));
        EXPECT_EQ(tables().Units.UnitText, "pulse");
        EXPECT_EQ(tables().AxisScale.Pitch, 800);
        EXPECT_EQ(form().TextRvsLimit.text, "40000");
        EXPECT_EQ(editor::ModuleData::state().DataSet.params, p);
    }
}

// Type 4 with extended word 0 has multiplier 0, but the 256 x 1 term keeps the pitch nonzero, so
// no box appears.
TEST_F(ReadComParamTest, ZeroMultiplierWithOffsetStillHasAPitch)
{
    testsupport::BoxRecorder boxes;
    readType(4, 0);  // (1 x 0 + 256 x 1) / 10
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(tables().Units.PitchText, "25.6");
}

// With ',' as the decimal separator, lead constants are still parsed with '.' and only the
// displayed texts use ','.
TEST_F(ReadComParamTest, LeadsAreConstantsWhateverTheSeparator)
{
    // ASSERT keeps the rest of the test from running under the wrong separator.
    ASSERT_TRUE(platform::setDecimalSeparator(","));
    readType(100, 0x00050A00);  // lead "0.2"
    EXPECT_EQ(tables().Units.PitchText, "0,4");
    EXPECT_DOUBLE_EQ(tables().AxisScale.Pitch, 0.4);
    EXPECT_EQ(form().MaxStroke, 2000000);  // "1000" mm at 0.4 mm per 800 pulses
    readType(0x51, 0x01000000);            // lead "1.8850"
    EXPECT_EQ(tables().Units.PitchText, "1,885");
    // The position text goes through EditorScalePosition, so it carries the comma.
    EXPECT_EQ(form().TextRvsLimit.text, editor::Tables::EditorScalePosition(40000));
    EXPECT_TRUE(form().TextRvsLimit.text.contains(u','));
    // A pusher's pitch is its lead: "2.5" is read as the constant and shown as a number.
    for (int32_t type : {0x90, 0xA0, 0xF0}) {
        SCOPED_TRACE(type);
        readType(type, 0);
        EXPECT_EQ(tables().Units.PitchText, "2,5");
        EXPECT_DOUBLE_EQ(tables().AxisScale.Pitch, 2.5);
        EXPECT_EQ(tables().AxisScale.PusherFamily, -1);
    }
}

// These are pure rules checked without the fixture: the family of each type code and each pusher's
// margin.
TEST(ParamInterpretationRules, FamilyLeadBytesAndMargins)
{
    using namespace common::ParamInterpretation;
    EXPECT_EQ(familyOf(0), Family::AnyType);
    for (int32_t t : {1, 2, 88, 89})
        EXPECT_EQ(familyOf(t), Family::Rotary) << t;
    for (int32_t t : {3, 9, 16, 25, 87, 96, 105, 112, 121, 128, 132})
        EXPECT_EQ(familyOf(t), Family::Linear) << t;
    for (int32_t t : {10, 15, 26, 90, 106, 127, 133, 144, 255})
        EXPECT_EQ(familyOf(t), Family::Pusher) << t;
    // Codes above 255 and negative codes have no family, so the optional is empty.
    EXPECT_FALSE(familyOf(256).has_value());
    EXPECT_FALSE(familyOf(-1).has_value());

    const struct {
        int32_t type;
        int16_t margin;
    } margins[] = {{0x0B, 15}, {0x0C, 7}, {0x0E, 7}, {0x0F, 7}, {0x0D, 0}, {0x85, 0}, {0xFB, 15}};
    for (const auto &m : margins)
        EXPECT_EQ(pusherMarginOf(m.type), m.margin) << m.type;
}

}  // namespace

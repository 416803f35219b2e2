// The point dialog's state and routines without a window: the slider scales, the range
// checks, percent and time rounding, MXAC read and store, refused input, and points read
// and saved unedited on a linear, a rotary, a pusher and an any-type axis.
#include "tests/editor/UnitsFixture.h"
#include "tests/support/TestSupport.h"
#include "editor/dialogs/PosEditModel.h"

namespace {

using namespace common::PointWord;
using editor::PosBox;

// A data set of one type. Positions 0..1000 unless the limits are given.
common::ActuatorDataSet axisOf(int32_t type, int32_t extParam, int32_t lo = 0, int32_t hi = 1000)
{
    // Each point's word i starts as i, so any word that a save wrongly changes differs from its
    // starting value and shows up when whole blocks are compared.
    common::ActuatorDataSet data;
    data.params = unitstest::paramsOfType(type);
    data.params.value[common::ParamWord::LIML] = lo;
    data.params.value[common::ParamWord::LIMM] = hi;
    data.extParam = extParam;
    for (int n = 0; n < common::kPointCount; ++n)
        for (int i = 0; i < common::kWordsPerBlock; ++i)
            data.points[size_t(n)].item[size_t(i)] = i;
    return data;
}

// Points in the words the dialog edits, and others it leaves alone.
struct PointWords {
    // The fields follow the order of the brace lists below: position, width, speed, acceleration,
    // force, gain, option bits, SMOD, then the three time and speed words.
    int32_t pcmd, inp, vcmd, acmd, spow, plg0, mxac, smod, stim, pstw, pvlm;
};

void setPoint(common::PointBlock &point, const PointWords &p)
{
    auto &w = point.value;
    w[PCMD] = p.pcmd;
    w[INP] = p.inp;
    w[VCMD] = p.vcmd;
    w[ACMD] = p.acmd;
    w[SPOW] = p.spow;
    w[PLG0] = p.plg0;
    w[MXAC] = p.mxac;
    w[SMOD] = p.smod;
    w[STIM] = p.stim;
    w[PSTW] = p.pstw;
    w[PVLM] = p.pvlm;
    w[FLGP] = 0x40;  // not the dialog's: kept
    // These words lie outside what the dialog edits and get fixed values, so a block compared
    // after a save proves they came back unchanged.
    w[2] = 12345;
    w[DPOW] = 77;
    w[20] = -7;
}

// An ordinary point: absolute 500, width 10.
constexpr PointWords kPlain = {500, 10, 3000, 100, 90, 3, 0x04, 0, 100, 10, 5};

// Each test starts from a reset model on which Form_Load has run, and works on its own data set,
// which read loads and save writes back. The recorder keeps the message boxes shown, so a test can
// count them or answer them.
class PointForm : public unitstest::UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        // The model is one shared instance and is reset first, so state left by an earlier test
        // cannot leak into Form_Load.
        editor::resetPosEditModel();
        pos().Form_Load();
    }
    static editor::PosEditModel &pos() { return editor::posEditModel(); }

    void use(const common::ActuatorDataSet &axis) { data = axis; }
    void read(int n) { pos().ReadPointData(data, static_cast<int16_t>(n)); }
    // Writes into data.points and returns false when the save is refused or the question is
    // cancelled.
    bool save(int n) { return pos().WritePointData(static_cast<int16_t>(n), data.points); }
    // A box typed into and committed.
    static bool enter(PosBox box, const QString &text)
    {
        pos().edit(box, text);
        // Returns false when the commit refuses the text.
        return pos().commit(box);
    }
    // The texts and titles of the warnings shown, as message numbers (100 upper, 102 lower).
    std::vector<int> warnings() const
    {
        std::vector<int> shown;
        // A box counts only when its text and title both equal message n and n + 1. The save
        // question and refusals are not counted.
        for (const auto &call : boxes.calls())
            for (int n : {100, 102})
                if (call.text == message(n) && call.title == message(n + 1))
                    shown.push_back(n);
        return shown;
    }

    common::ActuatorDataSet data;
    testsupport::BoxRecorder boxes;
};

TEST_F(PointForm, SliderScalesOfPositionAndWidth)
{
    use(axisOf(0, 0));  // one pulse per unit, range 0..1000
    read(0);
    // The slider runs from 0 to 32767 over the span: 0..1000 when absolute and -1000..1000 when
    // relative. Mid-slider 16384 is therefore 500 absolute but 0 relative.
    const struct {
        int16_t slider;
        bool relative;
        int32_t position;
    } positions[] = {{16384, false, 500}, {16384, true, 0},     {0, false, 0},
                     {0, true, -1000},    {32767, false, 1000}, {32767, true, 1000}};
    for (const auto &c : positions) {
        pos().HScroll2[0].value = c.slider;
        pos().CheckIncre.on = c.relative;
        EXPECT_EQ(pos().SliderToPosition(), c.position) << c.slider << (c.relative ? " relative" : "");
    }
    // Width uses the span too: 16384 gives half of 1000 and 32767 the whole of it.
    const struct {
        int16_t slider;
        int32_t width;
    } widths[] = {{1, 1}, {16384, 500}, {32767, 1000}};
    for (const auto &c : widths) {
        pos().HScroll2[1].value = c.slider;
        EXPECT_EQ(pos().SliderToInpos(), c.width) << c.slider;
    }
    // Values outside 0..32767 are clamped, and a value inside the range passes through with its
    // fraction.
    EXPECT_EQ(editor::PosEditModel::ClampScroll(40000), 32767);
    EXPECT_EQ(editor::PosEditModel::ClampScroll(-5), 0);
    EXPECT_EQ(editor::PosEditModel::ClampScroll(12.5), 12.5);
}

TEST_F(PointForm, ShowPositionWarnsAndClampsInEachMode)
{
    use(axisOf(0, 0));
    read(0);
    // A position past a limit is clamped to that limit in both boxes, with warning 100 above or
    // 102 below. The slider is (p - low) x 32768 / span, capped at 32767. For 900 relative, (900 +
    // 1000) x 32768 / 2000 = 31129.6, shown as 31130.
    const struct {
        double p;
        int relative;
        const char *raw;
        const char *shown;
        int16_t slider;
        int warning;
    } cases[] = {
        {500, 0, "500", "500", 16384, 0},      {1000, 0, "1000", "1000", 32767, 0},
        {1200, 0, "1000", "1000", 32767, 100}, {-3, 0, "0", "0", 0, 102},
        {900, 1, "900", "900", 31130, 0},      {-1500, 1, "-1000", "-1000", 0, 102},
        {1500, 1, "1000", "1000", 32767, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.p);
        // Cleared for each case, so warnings() sees only the boxes of this call.
        boxes.clear();
        pos().ShowPosition(c.p, c.relative);
        EXPECT_EQ(pos().Text2[0].text, c.raw);
        EXPECT_EQ(pos().Text4[0].text, c.shown);
        EXPECT_EQ(pos().HScroll2[0].value, c.slider);
        EXPECT_EQ(warnings(), c.warning ? std::vector<int> {c.warning} : std::vector<int> {});
    }
}

TEST_F(PointForm, StoreKeepsEachTypesOwnEndMargin)
{
    // Type 91 keeps 15 pulses from each end, so 990 becomes 985 and 5 becomes 15. Type 28 keeps 7,
    // so 995 becomes 993. Type 7 keeps none and only clamps at 1000. A relative 995 on type 91 is
    // left alone. Only a value past the limits itself warns.
    const struct {
        int32_t type;
        double p;
        int relative;
        const char *raw;
        int warning;
    } cases[] = {
        {91, 990, 0, "985", 0},    {91, 1005, 0, "985", 100}, {91, 5, 0, "15", 0},    {91, -3, 0, "15", 102},
        {91, 500, 0, "500", 0},    {91, 995, 1, "995", 0},    {28, 995, 0, "993", 0}, {7, 995, 0, "995", 0},
        {7, 1005, 0, "1000", 100}, {0, 1000, 0, "1000", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.p);
        // A fresh axis for each case, since a case's type sets its margin.
        use(axisOf(c.type, 0x01000000));
        read(0);
        boxes.clear();
        pos().ShowPusherPosition(c.p, c.relative);
        EXPECT_EQ(pos().Text2[0].text, c.raw);
        EXPECT_EQ(warnings(), c.warning ? std::vector<int> {c.warning} : std::vector<int> {});
    }
}

TEST_F(PointForm, ShowInposKeepsTheWidthAndPlacesTheSlider)
{
    // The width is clamped to the span, and a negative width becomes 1. The slider is width x
    // 32768 / span but at least 1. For example, 100 of 10000 gives 327.68, shown as 328, while 1
    // of 100000 gives 0.33 and is raised to 1.
    const struct {
        int32_t span;
        double width;
        const char *raw;
        int16_t slider;
    } cases[] = {
        {10000, 100, "100", 328},       {10000, 1, "1", 3},  {10000, 0, "0", 1},  {10000, -5, "1", 1},
        {10000, 20000, "10000", 32767}, {100000, 1, "1", 1}, {100000, 0, "0", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " of " << c.span);
        use(axisOf(0, 0, 0, c.span));
        read(0);
        pos().ShowInpos(c.width);
        EXPECT_EQ(pos().Text2[1].text, c.raw);
        EXPECT_EQ(pos().Text4[1].text, c.raw);
        EXPECT_EQ(pos().HScroll2[1].value, c.slider);
    }
    // Stored as given: width 1 stays 1 on a span of 100000.
    use(axisOf(0, 0, 0, 100000));
    // Width 1, which the slider cannot show on this span because 1 x 32768 / 100000 rounds to 0.
    setPoint(data.points[0], {5, 1, 3000, 100, 90, 3, 0x04, 0, 0, 0, 0});
    read(0);
    ASSERT_TRUE(save(0));
    EXPECT_EQ(data.points[0].value[INP], 1);
}

TEST_F(PointForm, PercentAndTimesRoundAsShownAndStoreTheirWords)
{
    use(axisOf(17, 0x01000000));  // pitch 10 mm
    // A force word of 180 is 100 %, so 60 reads as 33.3 and is shown as 33. Typing 33 stores 33 x
    // 180 / 100 = 59.4, giving 59, and typing 2 stores 3.6, giving 4. An unedited save keeps the
    // original word, so 60 does not become 59.
    const struct {
        int32_t spow;
        const char *percent;
        const char *typed;
        int32_t stored;
    } forces[] = {{60, "33", "33", 59}, {90, "50", "50", 90}, {180, "100", "100", 180}, {1, "1", "2", 4}};
    for (const auto &c : forces) {
        SCOPED_TRACE(c.spow);
        setPoint(data.points[0], {500, 10, 3000, 100, c.spow, 3, 0x02, 0, 0, 0, 0});
        read(0);
        EXPECT_EQ(pos().Text2[4].text, c.percent);
        ASSERT_TRUE(save(0));
        EXPECT_EQ(data.points[0].value[SPOW], c.spow) << "unedited";
        pos().edit(PosBox::Force, QStringLiteral("7"));  // through another value and back
        enter(PosBox::Force, QString::fromLatin1(c.typed));
        ASSERT_TRUE(save(0));
        EXPECT_EQ(data.points[0].value[SPOW], c.stored) << "typed";
    }

    // With SMOD 1 the time words are read in hundredths of a second: STIM 1234 shows 12.34 and
    // PSTW 5 shows 0.05.
    setPoint(data.points[1], {500, 10, 3000, 100, 90, 3, 0x02, 1, 1234, 5, 7});
    read(1);
    EXPECT_EQ(pos().TextTime.text, "12.34");
    EXPECT_EQ(pos().TxtStpTime.text, "0.05");
    EXPECT_EQ(pos().TxtStpSpeed.text, "3.73");  // 10 x 7 x 16 x 0.2 / 60
    // Typed times are clamped to their word: STIM up to 32767 (327.67 s), PSTW up to 255 (2.55 s),
    // and a negative time gives 0. The speed to judge caps at 255, which is 255 x 10 x 16 x 0.2 /
    // 60 = 136. A typed 100 stores 100 x 60 / 32 = 187.5, giving 188.
    const struct {
        PosBox box;
        const char *typed;
        const char *shown;
        int word;
        int32_t stored;
    } times[] = {
        {PosBox::TextTime, "400", "327.67", STIM, 32767},
        {PosBox::TextTime, "1.50", "1.5", STIM, 150},
        {PosBox::TextTime, "-1", "0", STIM, 0},
        {PosBox::TxtStpTime, "3", "2.55", PSTW, 255},
        {PosBox::TxtStpTime, "-0.5", "0", PSTW, 0},
        {PosBox::TxtStpSpeed, "200", "136.00", PVLM, 255},
        {PosBox::TxtStpSpeed, "100", "100.00", PVLM, 188},
        {PosBox::TxtStpSpeed, "-5", "0.00", PVLM, 0},
    };
    for (const auto &c : times) {
        SCOPED_TRACE(c.typed);
        // The commit clamps the text shown, and the save that follows stores the word.
        enter(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(pos().box(c.box).text, c.shown);
        ASSERT_TRUE(save(1));
        EXPECT_EQ(data.points[1].value[size_t(c.word)], c.stored);
    }
}

TEST_F(PointForm, OptionBitsAreReadAndRebuilt)
{
    use(axisOf(7, 0x01000000));
    // A point without a push (bit 1) reads with the reverse option on, and its save adds bit 2.
    // For example, 0x00 is stored as 0x04 and 0x20 as 0x24.
    const struct {
        int32_t mxac;
        bool incre, rotate, cw, stopper, reverse, accel, home;
        int32_t stored;
    } cases[] = {
        {0x00, false, false, false, false, true, false, false, 0x04},
        {0x40, false, false, false, false, true, false, false, 0x04},  // bit 6 dropped
        {0x0A, true, false, false, true, false, false, false, 0x0A},   // relative push, forward
        {0x06, false, false, false, true, true, false, false, 0x06},
        {0x81, false, false, false, false, true, true, true, 0x85},
        {0x20, false, true, true, false, true, false, false, 0x24},
        {0x30, false, true, false, false, true, false, false, 0x14},  // both: CCW wins
        {0x12, false, true, false, false, true, false, false, 0x14},  // endless loses the push bit
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mxac);
        // SMOD 3 turns on both the self-control and level checks, and the save stores it back as
        // 3.
        setPoint(data.points[2], {500, 10, 3000, 100, 90, 3, c.mxac, 3, 0, 0, 0});
        read(2);
        EXPECT_EQ(pos().CheckIncre.on, c.incre);
        EXPECT_EQ(pos().CheckRotate.on, c.rotate);
        EXPECT_EQ(pos().OptCWRot.on, c.cw);
        EXPECT_EQ(pos().CheckStopper.on, c.stopper);
        EXPECT_EQ(pos().OptionStopRvs.on, c.reverse);
        EXPECT_EQ(pos().CheckAccel.on, c.accel);
        EXPECT_EQ(pos().ChkFrcHome.on, c.home);
        EXPECT_TRUE(pos().CheckSelfControl.on && pos().CheckLevel.on);
        ASSERT_TRUE(save(2));
        EXPECT_EQ(data.points[2].value[MXAC], c.stored);
        EXPECT_EQ(data.points[2].value[SMOD], 3);
    }
}

// One axis of the round trip: its data set and its points with the words a save gives them.
struct AxisCase {
    const char *name;
    common::ActuatorDataSet axis;
    struct Point {
        PointWords words;
        // The option bits and width that the first save gives the point. For a push they are
        // derived from the axis and can differ from what was read.
        int32_t storedMxac;
        int32_t storedInp;
        int32_t storedVcmd = 0;  // 0: as read
    };
    std::vector<Point> points;
};

std::vector<AxisCase> roundTripAxes()
{
    using common::ParamWord::CNTL;
    using common::ParamWord::CNTM;
    // Rotary type 1: 10 degrees per 800 pulses, counting round over 0..28799.
    common::ActuatorDataSet rotary = axisOf(1, 0x24000000, -10, 28809);
    rotary.params.value[CNTL] = 0;
    rotary.params.value[CNTM] = 28799;
    // Push widths are derived on save. On linear, pusher and any-type axes they become 32767, and
    // a relative push on the rotary axis becomes 200000. A forward push at 5000 on the rotary axis
    // runs to 28799 - 5000 = 23799. The pusher's speed of 20000 is stored as 12500.
    return {
        {"linear",
         axisOf(7, 0x01000000, -100, 40000),
         {{{2000, 10, 2501, 101, 60, 3, 0x01, 1, 150, 5, 7}, 0x05, 10},
          {{-50, 4, 1, 1000, 180, 15, 0x88, 2, 32767, 255, 255}, 0x8C, 4},
          {{30000, 500, 22500, 1, 61, 0, 0x02, 0, 1, 0, 0}, 0x02, 32767},
          {{100, 5, 7, 5, 0, 1, 0x0E, 0, 0, 0, 0}, 0x0E, 32767},
          {{1000, 0, 3000, 100, 90, 2, 0x20, 0, 0, 0, 0}, 0x24, 0}}},
        {"rotary",
         rotary,
         {{{64800, 10, 2501, 101, 60, 3, 0x08, 0, 0, 0, 0}, 0x0C, 10},
          {{-7300, 3, 3000, 100, 90, 3, 0x0C, 0, 0, 0, 0}, 0x0C, 3},
          {{1000, 5, 3000, 100, 90, 3, 0x00, 0, 0, 0, 0}, 0x04, 5},
          {{5000, 5, 3000, 100, 90, 3, 0x02, 0, 0, 0, 0}, 0x02, 23799},
          {{100, 5, 3000, 100, 90, 3, 0x0E, 0, 0, 0, 0}, 0x0E, 200000},
          {{3000, 5, 3000, 100, 90, 3, 0x10, 0, 0, 0, 0}, 0x14, 5}}},
        {"pusher",
         axisOf(91, 0, -100, 40000),
         {{{1000, 10, 3000, 100, 180, 3, 0x00, 0, 0, 0, 0}, 0x04, 10},
          {{39000, 10, 2501, 101, 60, 3, 0x02, 0, 0, 0, 0}, 0x02, 32767},
          {{-85, 10, 20000, 100, 90, 3, 0x04, 0, 0, 0, 0}, 0x04, 10, 12500}}},
        {"any type",
         axisOf(0, 0, -100, 40000),
         {{{123, 10, 22500, 2047, 90, 3, 0x81, 0, 0, 0, 0}, 0x85, 10},
          {{-40100, 7, 1, 1, 90, 3, 0x08, 0, 0, 0, 0}, 0x0C, 7},
          {{40000, 0, 3000, 100, 180, 3, 0x06, 0, 0, 0, 0}, 0x06, 32767}}},
    };
}

TEST_F(PointForm, PointsReadAndSavedUneditedKeepTheirWords)
{
    for (const AxisCase &axis : roundTripAxes()) {
        boxes.clear();
        use(axis.axis);
        for (size_t n = 0; n < axis.points.size(); ++n)
            setPoint(data.points[n], axis.points[n].words);
        for (size_t n = 0; n < axis.points.size(); ++n) {
            SCOPED_TRACE(testing::Message() << axis.name << " point " << n);
            // Only the option bits, the width and perhaps the speed may differ from what was read.
            // Every other word, including the fillers from axisOf and setPoint, must come back as
            // it was.
            common::PointBlock expected = data.points[n];
            expected.value[MXAC] = axis.points[n].storedMxac;
            expected.value[INP] = axis.points[n].storedInp;
            if (axis.points[n].storedVcmd)
                expected.value[VCMD] = axis.points[n].storedVcmd;
            read(int(n));
            ASSERT_TRUE(save(int(n)));
            EXPECT_EQ(data.points[n], expected) << "first save";
            // A second save, then a read and a save, must give the same block, so reading a saved
            // point does not move it further.
            ASSERT_TRUE(save(int(n)));
            read(int(n));
            ASSERT_TRUE(save(int(n)));
            EXPECT_EQ(data.points[n], expected) << "saved again and read again";
        }
        // Each of the three saves per point asks its one question. No clamp warning appears,
        // because these points read within their limits.
        EXPECT_EQ(boxes.calls().size(), 3 * axis.points.size()) << "only the questions";
    }
}

TEST_F(PointForm, ReadShowsOnlyThePointRead)
{
    use(axisOf(7, 0x01000000, -100, 40000));
    setPoint(data.points[0], {2000, 10, 3000, 100, 90, 3, 0x04, 0, 0, 0, 0});
    setPoint(data.points[8], {30000, 500, 3000, 100, 90, 3, 0x02, 0, 0, 0, 0});
    read(8);
    // After reading point 8, whose option word has the push bit 0x02, StopperWasValid is -1.
    EXPECT_EQ(pos().StopperWasValid, -1);
    read(0);
    EXPECT_EQ(pos().Text2[1].text, "10") << "not the preset of a cleared push";
    EXPECT_EQ(pos().PointNum(), 0);
    pos().edit(PosBox::Position, QStringLiteral("77"));  // not committed, then read again
    read(0);
    // The uncommitted 77 is dropped by the read. 2000 pulses show as 5.000 mm on this axis.
    EXPECT_EQ(pos().Text4[0].text, "5.000");

    // Clearing "Pusher valid" by hand gives 4 pulses, and "Endless Rotation" can be chosen again.
    read(8);
    // While the push is on, endless rotation cannot be chosen.
    EXPECT_FALSE(pos().CheckRotate.enabled);
    pos().setCheck(&editor::PosEditModel::CheckStopper, false);
    EXPECT_EQ(pos().Text2[1].text, "4");
    EXPECT_TRUE(pos().CheckRotate.enabled);
    EXPECT_TRUE(pos().InposRowShown);
    EXPECT_FALSE(pos().ForceRowShown);
}

TEST_F(PointForm, HiddenStopCurrentKeepsItsWord)
{
    use(axisOf(28, 0));  // a pusher type with a 65 % maximum
    setPoint(data.points[0], {500, 10, 3000, 100, 180, 3, 0x04, 0, 0, 0, 0});
    setPoint(data.points[1], {500, 10, 3000, 100, 180, 3, 0x02, 0, 0, 0, 0});
    // Point 0 has no push, so its force word of 180 is stored as read.
    read(0);
    ASSERT_TRUE(save(0));
    EXPECT_EQ(data.points[0].value[SPOW], 180);
    read(1);
    // The push point's 180 is above this type's maximum, so the read shows 65, and the save stores
    // 65 % of 180, which is 117.
    EXPECT_EQ(pos().Text2[4].text, "65");
    ASSERT_TRUE(save(1));
    EXPECT_EQ(data.points[1].value[SPOW], 117) << "moved into the slider's range by the read";
}

TEST_F(PointForm, SliderBoxesClampAtTheirCommit)
{
    use(axisOf(17, 0x01000000));  // pitch 10, speed up to 22500
    setPoint(data.points[0], kPlain);
    read(0);
    // Speed caps at 22500, which is 750.00 mm/sec here, and 0 is raised to slider 1, shown as
    // 0.03. Gain runs 0..15, and halves go to the even integer: 2.5 gives 2 and 3.5 gives 4. A
    // typed 4.4 keeps its text while its slider takes 4.
    const struct {
        PosBox box;
        int row;
        const char *typed;
        const char *shown;
        int16_t slider;
    } cases[] = {
        {PosBox::Speed, 2, "1000", "750.00", 22500},
        {PosBox::Speed, 2, "0", "0.03", 1},
        {PosBox::Gain, 6, "20", "15", 15},
        {PosBox::Gain, 6, "-3", "0", 0},
        {PosBox::Gain, 6, "2.5", "2", 2},
        {PosBox::Gain, 6, "3.5", "4", 4},
        {PosBox::Gain, 6, "4.4", "4.4", 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(enter(c.box, QString::fromLatin1(c.typed)));
        EXPECT_EQ(pos().box(c.box).text, c.shown);
        EXPECT_EQ(pos().HScroll2[size_t(c.row)].value, c.slider);
    }
    // None of these clamps shows a box.
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(PointForm, UnreadableInputIsRefusedAndNothingStored)
{
    use(axisOf(7, 0x01000000, -100, 40000));
    setPoint(data.points[0], kPlain);
    read(0);
    // At the commit: the box gets its last good text back.
    for (const char *typed : {"abc", "", "-", "99999999999"}) {
        SCOPED_TRACE(typed);
        boxes.clear();
        EXPECT_FALSE(enter(PosBox::Position, QString::fromLatin1(typed)));
        // One refusal box per text: title 159, with text naming the position box by message 50.
        // 500 pulses are 1.250 mm on this axis.
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].title, message(159));
        EXPECT_TRUE(boxes.calls()[0].text.contains(message(50)));
        EXPECT_EQ(pos().Text4[0].text, "1.250");
        EXPECT_EQ(pos().Text2[0].text, "500");
    }
    // At Save: the box is named, keeps its text, and nothing is stored or asked.
    const common::PointTable before = data.points;
    // Neither edit is committed. The save reads both, refuses on the time box, and so does not
    // store the valid speed either.
    pos().edit(PosBox::TextTime, QStringLiteral("x"));
    pos().edit(PosBox::Speed, QStringLiteral("5"));
    boxes.clear();
    EXPECT_FALSE(save(0));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains(message(59)));
    EXPECT_EQ(pos().TextTime.text, "x");
    EXPECT_EQ(data.points, before);
}

TEST_F(PointForm, RotaryTurnsAreCountedIn64BitsAndCheckedAtSave)
{
    common::ActuatorDataSet axis = axisOf(1, 0x24000000, -10, 28809);
    axis.params.value[common::ParamWord::CNTL] = 0;
    // With CNTL 0 and CNTM 1, 2000000001 pulses are 1000000000 turns with 1 pulse left over, which
    // is why the two boxes read that way.
    axis.params.value[common::ParamWord::CNTM] = 1;  // two pulses a turn
    use(axis);
    setPoint(data.points[0], {2000000001, 0, 3000, 100, 90, 3, 0x08, 0, 0, 0, 0});
    read(0);
    EXPECT_EQ(pos().Text6.text, "1000000000");
    EXPECT_EQ(pos().Text2[0].text, "1");
    ASSERT_TRUE(save(0));
    EXPECT_EQ(data.points[0].value[PCMD], 2000000001);

    pos().edit(PosBox::Text6, QStringLiteral("1100000000"));
    boxes.clear();
    const common::PointTable before = data.points;
    // 1100000000 turns x 2 + 1 = 2200000001, which does not fit an int32_t, so the save is refused
    // with an Overflow reason and nothing is stored.
    EXPECT_FALSE(save(0)) << "2200000001 leaves 32 bits";
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, message(160).trimmed() + "\n\nPosition(current) [rev]: \"1100000000\" (Overflow)");
    EXPECT_EQ(data.points, before);
}

TEST_F(PointForm, RotaryPushWidthRunsToTheEndOfItsSide)
{
    common::ActuatorDataSet axis = axisOf(1, 0x24000000, -1000, 40000);
    axis.params.value[common::ParamWord::CNTL] = 1000;  // a range that does not start at 0
    axis.params.value[common::ParamWord::CNTM] = 29799;
    use(axis);
    const struct {
        int32_t pcmd, mxac, inp;
    } cases[] = {{5000, 0x02, 24799}, {5000, 0x06, 4000}, {29799, 0x02, 0}, {1000, 0x06, 0}, {-50, 0x0A, 200000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pcmd << " mxac " << c.mxac);
        setPoint(data.points[0], {c.pcmd, 10, 3000, 100, 90, 3, c.mxac, 0, 0, 0, 0});
        read(0);
        ASSERT_TRUE(save(0));
        EXPECT_EQ(data.points[0].value[INP], c.inp);
        EXPECT_EQ(data.points[0].value[PCMD], c.pcmd);
    }
}

TEST_F(PointForm, CancelStoresNothingButKeepsTheCorrections)
{
    use(axisOf(91, 0, 0, 1000));
    setPoint(data.points[0], kPlain);
    read(0);
    // The commit moves 996 to 1000 - 15 = 985, since type 91 keeps 15 pulses from its upper end.
    enter(PosBox::Position, QStringLiteral("3.735"));  // 996 pulses: inside the margin
    // The save question is answered with Cancel.
    boxes.answer(platform::vbCancel);
    const common::PointTable before = data.points;
    EXPECT_FALSE(save(0));
    EXPECT_EQ(data.points, before);
    // The box keeps the corrected 985, although the cancelled save stored nothing.
    EXPECT_EQ(pos().Text2[0].text, "985");
}

}  // namespace

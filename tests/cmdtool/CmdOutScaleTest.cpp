// The command window's conversions between pulses and display units, and LeedStroke.
#include "cmdtool/CmdOutScale.h"

#include "tests/support/TestSupport.h"
#include "platform/core/Locale.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

namespace {

namespace Scale = cmdtool::CmdOutScale;
using testsupport::runtimeErrorOf;

// Pitch 2.5 at resolution 800, as the window starts.
cmdtool::CmdOutState defaultScale()
{
    cmdtool::CmdOutState s;
    s.CmdPitch = 2.5;
    s.CmdResolution = 800;
    // A lead of 2.5 at 800 pulses gives 320 pulses per unit, so the stroke 5..55 becomes
    // 1600..17600 pulses.
    Scale::LeedStroke(s, 2.5, 5, 55);
    return s;
}

// Sets the platform's decimal separator for one scope and restores the former one on destruction,
// so later tests see it unchanged.
class DecimalSeparator {
public:
    explicit DecimalSeparator(const QString &sep) : saved_(platform::decimalSeparator())
    {
        platform::setDecimalSeparator(sep);
    }
    ~DecimalSeparator() { platform::setDecimalSeparator(saved_); }

private:
    QString saved_;
};

}  // namespace

TEST(CmdOutScale, LeedStrokeDerivesScaleStrokeAndSliders)
{
    const cmdtool::CmdOutState s = defaultScale();
    EXPECT_EQ(s.JogStepPulses, 4.0f);
    // 2.5 / 800 units per pulse, and 800 / 2.5 pulses per unit.
    EXPECT_DOUBLE_EQ(s.CmdUnitsPerPulse, 0.003125);
    EXPECT_DOUBLE_EQ(s.CmdPulsesPerUnit, 320);
    EXPECT_EQ(s.StrokeMin, 1600);
    EXPECT_EQ(s.StrokeMax, 17600);
    EXPECT_EQ(s.PositionSliderOffset, 1600);
    // Both spans are 17600 - 1600.
    EXPECT_EQ(s.PositionSliderSpan, 16000);
    EXPECT_EQ(s.InposSliderSpan, 16000);
    EXPECT_EQ(s.MoveTarget, 1600);
    EXPECT_EQ(s.CmdPitch, 2.5);  // the lead does not change the pitch

    // Ends are rounded up: a whole odd count goes to the next even one (one pulse per
    // unit here, so that the counts are exact).
    struct Case {
        double lower, upper;
        int32_t strokeMin, strokeMax;
    };
    // 1601 is a whole odd count and becomes 1602; 1600.2 is rounded up to 1601 and stays odd;
    // -1601 goes up to the even -1600. The second case leaves the minimum above the maximum.
    const Case cases[] = {{1600, 17600, 1600, 17600}, {1601, 1600.2, 1602, 1601}, {-1600, -1601, -1600, -1600}};
    for (const Case &c : cases) {
        cmdtool::CmdOutState t;
        t.CmdResolution = 1024;
        Scale::LeedStroke(t, 1024, c.lower, c.upper);
        EXPECT_EQ(t.StrokeMin, c.strokeMin) << c.lower;
        EXPECT_EQ(t.StrokeMax, c.strokeMax) << c.upper;
    }
}

TEST(CmdOutScale, LeedStrokeFailuresKeepWhatWasAssigned)
{
    cmdtool::CmdOutState s = defaultScale();
    // A lead of 0 raises division by zero after CmdUnitsPerPulse has already become 0 / 800, and
    // before the stroke is set.
    EXPECT_EQ(runtimeErrorOf([&] { Scale::LeedStroke(s, 0, 5, 55); }), platform::ErrDivisionByZero);
    EXPECT_EQ(s.CmdUnitsPerPulse, 0);
    EXPECT_EQ(s.StrokeMin, 1600);  // not reached

    s = defaultScale();
    // ±5000000 × 320 = ±1.6e9 still fits 32 bits, so both ends and the slider offset are set; the
    // error comes after that and before MoveTarget.
    EXPECT_EQ(runtimeErrorOf([&] { Scale::LeedStroke(s, 2.5, -5000000, 5000000); }), platform::ErrOverflow);
    EXPECT_EQ(s.StrokeMin, -1600000000);
    EXPECT_EQ(s.StrokeMax, 1600000000);
    EXPECT_EQ(s.PositionSliderOffset, -1600000000);
    EXPECT_EQ(s.MoveTarget, 1600);  // not reached

    // 1e9 × 320 = 3.2e11 pulses already overflows the upper end.
    EXPECT_EQ(runtimeErrorOf([&] { Scale::LeedStroke(s, 2.5, 0, 1e9); }), platform::ErrOverflow);
}

TEST(CmdOutScale, PositionsVelocitiesAndAccelerations)
{
    const cmdtool::CmdOutState s = defaultScale();
    struct Position {
        double pulses;
        int resolutionIndex;
        const char *text;
    };
    // The index gives the decimals, 0 to 3, and -1 shows three like 3. At 320 pulses per unit, 160
    // and -160 (±0.5) show as 0, 480 (1.5) as 2, and 80 (0.25) as 0.3.
    const Position positions[] = {{1600, 3, "5.000"}, {1600, 1, "5.0"}, {1600, 0, "5"}, {1600, -1, "5.000"},
                                  {1600, 2, "5.00"},  {160, 0, "0"},    {480, 0, "2"},  {80, 1, "0.3"},
                                  {-80, 1, "-0.3"},   {-160, 0, "0"},   {1, 3, "0.003"}};
    for (const Position &p : positions)
        EXPECT_EQ(Scale::ScalePosition(s, p.pulses, p.resolutionIndex), p.text) << p.pulses << " " << p.resolutionIndex;

    // 200 / 120 ≈ 1.67, and below "100" goes back to 100 × 120 = 12000: one factor of 120 both
    // ways at this scale.
    EXPECT_EQ(Scale::ScaleVelocity(s, 200), "1.67");
    EXPECT_EQ(Scale::ScaleAccell(s, 1000, "mm"), "0.425");
    // Only "mm", in exactly that case, gets the pitch-based conversion; any other unit shows the
    // raw value divided by ten, and UnScaleAccell multiplies by ten.
    for (const char *unit : {"deg", "MM", "pulse", ""})
        EXPECT_EQ(Scale::ScaleAccell(s, 1000, unit), "100") << unit;

    struct Back {
        const char *text;
        const char *unit;
        int32_t (*convert)(const cmdtool::CmdOutState &, QString &, const QString &);
        int32_t value;
    };
    const auto position = [](const cmdtool::CmdOutState &st, QString &t, const QString &) {
        return Scale::UnScalePosition(st, t);
    };
    const auto velocity = [](const cmdtool::CmdOutState &st, QString &t, const QString &) {
        return Scale::UnScaleVelocity(st, t);
    };
    const auto accel = [](const cmdtool::CmdOutState &st, QString &t, const QString &u) {
        return Scale::UnScaleAccell(st, t, u);
    };
    const Back backs[] = {{"5", "", position, 1600},    {"-0.5", "", position, -160}, {"100", "", velocity, 12000},
                          {"0.425", "mm", accel, 1000}, {"100", "deg", accel, 1000},  {"100", "MM", accel, 1000}};
    for (const Back &b : backs) {
        QString text = QString::fromLatin1(b.text);
        EXPECT_EQ(b.convert(s, text, QString::fromLatin1(b.unit)), b.value) << b.text << " " << b.unit;
        // A successful conversion leaves the text as typed.
        EXPECT_EQ(text, b.text);
    }
}

TEST(CmdOutScale, UnScaleTakesAnEmptyTextAsZeroAndRaisesOnBadText)
{
    const cmdtool::CmdOutState s = defaultScale();
    QString empty;
    EXPECT_EQ(Scale::UnScalePosition(s, empty), 0);
    // An empty text is rewritten to "0" and yields 0.
    EXPECT_EQ(empty, "0");
    QString emptyVelocity;
    EXPECT_EQ(Scale::UnScaleVelocity(s, emptyVelocity), 0);
    EXPECT_EQ(emptyVelocity, "0");
    QString emptyAccel;
    EXPECT_EQ(Scale::UnScaleAccell(s, emptyAccel, QStringLiteral("mm")), 0);
    EXPECT_EQ(emptyAccel, "0");

    QString bad = QStringLiteral("abc");
    EXPECT_EQ(runtimeErrorOf([&] { Scale::UnScalePosition(s, bad); }), platform::ErrTypeMismatch);
    // A failed conversion leaves the text unchanged.
    EXPECT_EQ(bad, "abc");
    QString huge = QStringLiteral("1E9");
    // 1e9 units × 320 exceeds 32 bits.
    EXPECT_EQ(runtimeErrorOf([&] { Scale::UnScalePosition(s, huge); }), platform::ErrOverflow);
    // 1e13 pulses are 3.125e10 units, which also overflows.
    EXPECT_EQ(runtimeErrorOf([&] { Scale::ScalePosition(s, 1e13, 0); }), platform::ErrOverflow);

    // With the decimal comma a typed "." is no number; "0,5" is.
    const DecimalSeparator comma(QStringLiteral(","));
    QString point = QStringLiteral("0.5");
    EXPECT_EQ(runtimeErrorOf([&] { Scale::UnScalePosition(s, point); }), platform::ErrTypeMismatch);
    QString half = QStringLiteral("0,5");
    // 0.5 × 320 = 160, and the scaled text uses the comma too.
    EXPECT_EQ(Scale::UnScalePosition(s, half), 160);
    EXPECT_EQ(Scale::ScalePosition(s, 1600, 1), "5,0");
}

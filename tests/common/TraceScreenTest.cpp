// The arithmetic of the trace drawing: hex conversions, time per division, sample values,
// axis labels and the print's date line.
#include "common/TraceScreen.h"

#include "tests/common/TraceTestSupport.h"
#include "tests/support/TestSupport.h"
#include "common/TraceData.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

using namespace common::trace;

TEST(TraceScreen, HexPairToByteDecodesUpperCaseDigitsOnly)
{
    // Only upper-case hex digits count; any other character counts as 0, so "1f" gives 16, "G1"
    // gives 1 and "-5" gives 5.
    const std::pair<const char *, double> cases[] = {{"1F", 31}, {"1f", 16}, {"-5", 5}, {"7", 119}, {"FF", 255},
                                                     {"00", 0},  {"--", 0},  {"", 0},   {"G1", 1}};
    for (const auto &[text, value] : cases)
        EXPECT_EQ(HexPairToByte(QString::fromLatin1(text)), value) << text;
}

TEST(TraceScreen, Hex8ToValueAndSignedSamples)
{
    EXPECT_EQ(Hex8ToValue(QStringLiteral("FFFFFFFF")), 4294967295.0);
    EXPECT_EQ(Hex8ToValue(noData()), 0);
    // Digit by digit as pairs of HexPairToByte: a short text counts blanks, lower case 0.
    EXPECT_EQ(Hex8ToValue(QStringLiteral("1F")), 0x1F000000);
    // The lower-case "f" counts as 0, leaving only the 1 in the low byte.
    EXPECT_EQ(Hex8ToValue(QStringLiteral("0000001f")), 0x10);
    // Only the first eight characters are read; "FF" beyond them is ignored.
    EXPECT_EQ(Hex8ToValue(QStringLiteral("00000012FF")), 0x12);
    struct Case {
        const char *text;
        TraceKind kind;
        double value;
    };
    // Velocity uses only the low four digits as a signed 16-bit value (FFFFFFFF gives -1),
    // position and current take all eight as a signed 32-bit value, e.g. FFFFF060 gives -4000; yet
    // position's 0000FFFF stays 65535.
    const Case cases[] = {
        {"0000FFFF", TraceKind::Velocity, -1},        {"FFFFFFFF", TraceKind::Velocity, -1},
        {"00008000", TraceKind::Velocity, -32768},    {"00007FFF", TraceKind::Velocity, 32767},
        {"0000FFFF", TraceKind::Position, 65535},     {"80000000", TraceKind::Position, -2147483648.0},
        {"7FFFFFFF", TraceKind::Current, 2147483647}, {"FFFFF060", TraceKind::Current, -4000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sampleValue(QString::fromLatin1(c.text), c.kind), c.value) << c.text;
    EXPECT_EQ(hex8(-1), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(hex8(-32768), QStringLiteral("FFFF8000"));
    // A value above the signed 32-bit range makes hex8 raise a runtime error, number 6.
    EXPECT_EQ(testsupport::runtimeErrorOf([] { hex8(4294967295.0); }), 6);
}

TEST(TraceScreen, DivisionTimeAndSampleCounters)
{
    const QString pos = positionAddress(), vel = velocityAddress(), cur = QStringLiteral("000FFDF6");
    struct Case {
        double n;
        QString address;
        float ms;
    };
    // Position gives 12.5 ms times (n + 1) per division, e.g. 255 gives 3200; the other two
    // addresses give 25 times (n + 1). An n outside 0 to 255 gives 25 in both cases shown.
    const Case cases[] = {{0, pos, 12.5f},  {1, pos, 25},   {255, pos, 3200}, {255, vel, 6400},
                          {255, cur, 6400}, {256, pos, 25}, {-1, vel, 25},    {0, vel, 25}};
    for (const Case &c : cases)
        EXPECT_EQ(DivisionTime(c.n, c.address), c.ms) << c.n;
    EXPECT_EQ(sampleCounter(kindOf(pos)), 300);
    EXPECT_EQ(sampleCounter(kindOf(vel)), 600);
    EXPECT_EQ(sampleCounter(kindOf(cur)), 600);
    // A scale of 0 takes the default, 1000 for position and 5000 for velocity.
    EXPECT_EQ(posScaleOf(0), 1000);
    EXPECT_EQ(velScaleOf(0), 5000);
    EXPECT_EQ(posScaleOf(2.5), 2);  // halves to even
    EXPECT_EQ(fullScaleRaw(TraceKind::Current, 1, 1), 4000);
    // Velocity with 5000 gives five times the scale.
    EXPECT_EQ(fullScaleRaw(TraceKind::Velocity, 1, 5000), 25000);
}

// The value labels of a kind, top to bottom, at x = 1.7 u.
QStringList valueLabels(TraceKind kind, int32_t posScale, int32_t velScale)
{
    QStringList texts;
    // y runs from 1.2 to 11.2 in steps of 0.5; the bound 11.3 keeps 11.2 even if the sum of steps
    // drifts slightly. Matching within 1e-9 puts the labels in top-to-bottom order.
    for (double y = 1.2; y < 11.3; y += 0.5)
        for (const Label &l : axisLabels(kind, 13, posScale, velScale, tracetest::messages()))
            if (l.x == 1.7 && std::abs(l.y - y) < 1e-9)
                texts << l.text;
    return texts;
}

TEST(TraceScreen, AxisLabelsByKind)
{
    // Position labels are signed, velocity labels show the size only on both sides, and current
    // replaces "(+)" and "(-)" with a blank.
    EXPECT_EQ(valueLabels(TraceKind::Position, 100, 5000),
              QStringList({" 100 ", " 80 ", " 60 ", "(+)", " 40 ", " 20 ", "  0 ", "-20 ", "-40 ", "(-)", "-60 ",
                           "-80 ", "-100 "}));
    EXPECT_EQ(valueLabels(TraceKind::Velocity, 100, 2500),
              QStringList({" 2500 ", " 2000 ", " 1500 ", "(+)", " 1000 ", " 500 ", "  0 ", " 500 ", " 1000 ", "(-)",
                           " 1500 ", " 2000 ", " 2500 "}));
    EXPECT_EQ(valueLabels(TraceKind::Current, 100, 2500),
              QStringList({" 100 ", " 80 ", " 60 ", " ", " 40 ", " 20 ", "  0 ", " 20 ", " 40 ", " ", " 60 ", " 80 ",
                           " 100 "}));

    const auto labels = axisLabels(TraceKind::Position, 13, 100, 5000, tracetest::messages());
    QStringList times;
    for (const Label &l : labels)
        if (l.y == 0.8)
            times << l.text.trimmed();
    // The second argument of axisLabels, 13, gives time labels at 13 times 1 to 12.
    EXPECT_EQ(times, QStringList({"13", "26", "39", "52", "65", "78", "91", "104", "117", "130", "143", "156"}));
    const auto title = std::find_if(labels.begin(), labels.end(), [](const Label &l) { return l.y == 0.2; });
    ASSERT_NE(title, labels.end());
    EXPECT_TRUE(title->text.startsWith(QStringLiteral("*** Position Trace ***")));
}

TEST(TraceScreen, SamplesLandOnTheGridAndBeyondIt)
{
    const GridUnits g = gridUnits(630, 442);
    EXPECT_EQ(g.u, 37);
    EXPECT_EQ(g.v, 26);
    // Time 0 lies 2 pixels right of the fourth vertical line, and each 13 of time moves one unit
    // right.
    EXPECT_EQ(sampleX(0, 13, g), 3 * 37 + 2);
    EXPECT_EQ(sampleX(13, 13, g), 4 * 37 + 2);
    // Zero is at 6.5 v and full scale at 1.5 v, five units higher.
    EXPECT_EQ(sampleY(0, 100, g), std::floor(6.5 * 26));
    EXPECT_EQ(sampleY(100, 100, g), std::floor(1.5 * 26));
    EXPECT_EQ(sampleY(120, 100, g), std::floor(0.5 * 26));  // one division above the top line
    // Far off the grid, with no overflow.
    EXPECT_LT(sampleY(2147483647.0, 1000, g), -1e6);        // far off the grid, no overflow
}

// The grid's rectangles cover the pixels of its lines drawn with a cosmetic pen, at even
// and odd units (the zero line then falls on a half pixel), and nothing else.
TEST(TraceScreen, GridLinesCoverThePixelsOfTheLinesDrawnWithAPen)
{
    // Even and odd unit sizes, so the grid is checked both where 6.5 v is whole and where it is
    // not.
    for (const QSize client : {QSize(630, 442), QSize(631, 459), QSize(343, 221), QSize(1021, 764)}) {
        const GridUnits g = gridUnits(client.width(), client.height());
        const double u = g.u, v = g.v;
        auto whole = [](double x) { return std::floor(x); };
        QImage drawn(client, QImage::Format_RGB32), filled(client, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        filled.fill(Qt::white);
        QPainter pen(&drawn);
        pen.setPen(QPen(Qt::black, 0));
        // Thirteen vertical lines from 3 u to 15 u, their ends at row 1.5 v and row 11.5 v, each
        // rounded down.
        for (int i = 0; i <= 12; ++i)
            pen.drawLine(QPointF((i + 3) * u, whole(1.5 * v)), QPointF((i + 3) * u, whole(11.5 * v)));
        // Eleven horizontal lines, one per unit from 1.5 v to 11.5 v, at rows rounded down.
        for (int i = 0; i <= 10; ++i)
            pen.drawLine(QPointF(3 * u, whole((i + 1.5) * v)), QPointF(15 * u, whole((i + 1.5) * v)));
        // The zero line is drawn again one pixel lower and not rounded, so with an odd v it falls
        // on a half pixel; the rectangles must cover what the pen inks there.
        pen.drawLine(QPointF(3 * u, 6.5 * v + 1), QPointF(15 * u, 6.5 * v + 1));
        pen.end();
        QPainter fill(&filled);
        for (const QRect &line : gridLines(g))
            fill.fillRect(line, Qt::black);
        fill.end();
        // The images must match pixel for pixel: no pixel missed and none extra.
        EXPECT_TRUE(drawn == filled) << client.width() << 'x' << client.height();
    }
}

TEST(TraceScreen, PrintDateTakesACenturyOnlyBeforeATwoDigitYear)
{
    struct Case {
        const char *text, *format, *printed;
    };
    // Only the yy/MM/dd form gains a century, 99 giving 1999 and 05 giving 2005. A four-digit
    // year, a year at the end and the yy-MM-dd form stay as they are.
    const Case cases[] = {
        {"99/12/31 10:00:00", "yy/MM/dd", "1999/12/31 10:00:00"},
        {"05/01/02 10:00:00", "yy/MM/dd", "2005/01/02 10:00:00"},
        {"2005/01/02 10:00:00", "yyyy/MM/dd", "2005/01/02 10:00:00"},
        {"12/31/99 10:00:00", "MM/dd/yy", "12/31/99 10:00:00"},
        {"05-01-02 10:00:00", "yy-MM-dd", "05-01-02 10:00:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(printDateText(QString::fromLatin1(c.text), QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.printed));
}

}  // namespace

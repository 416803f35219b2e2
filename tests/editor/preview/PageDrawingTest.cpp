// The page layout sums and the drawing of one page, on a surface with fixed text metrics.
#include "editor/preview/PageDrawing.h"

#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

namespace pd = editor::PageDrawing;

// At 10 points every character is 100 twips wide and a line 200 twips high; both scale
// with the size.
class RecordingSurface : public platform::TwipsSurface {
public:
    struct Text {
        double x, y;
        QString text;
    };
    struct Line {
        double x, y, w, h;
    };
    // The size is stored and handed back unchanged.
    double setFontSize(double points) override { return size = points; }
    // The width is 10 twips per point per character of the widest line. For example, "second" at
    // 10 points is 600 wide, and each line is 200 high.
    double textWidth(const QString &text) const override
    {
        qsizetype widest = 0;
        for (const QString &line : text.split(u'\n'))
            widest = std::max(widest, line.size());
        return 10 * size * double(widest);
    }
    double textHeight(const QString &text) const override { return 20 * size * double(text.count(u'\n') + 1); }
    void printLine(double x, double y, const QString &line, const QColor &) override { texts.push_back({x, y, line}); }
    void drawLine(double x, double y, double w, double h) override { lines.push_back({x, y, w, h}); }
    void fillBox(double, double, double, double, const QColor &) override { ++fills; }

    QStringList printed() const
    {
        QStringList all;
        for (const Text &t : texts)
            all << t.text;
        return all;
    }
    // Horizontal rules have no height and vertical rules have no width.
    long count(bool horizontal) const
    {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const Line &l) { return horizontal ? l.h == 0 : l.w == 0; });
    }

    std::vector<Text> texts;
    std::vector<Line> lines;
    int fills = 0;
    double size = 10;
};

// A sheet whose usable height holds ten rows of 300 twips: five table rows on a page.
platform::PrinterSheet smallSheet()
{
    // The offsets, 100 across and 50 down, are the printable area's position on the sheet, and the
    // sheet is larger than that area by 200 and 100.
    platform::PrinterSheet s;
    s.offsetX = 100;
    s.offsetY = 50;
    s.printableWidth = 10000 + 2 * pd::MarginTwips;
    s.printableHeight = 3000 + 2 * pd::MarginTwips;
    s.width = s.printableWidth + 200;
    s.height = s.printableHeight + 100;
    return s;
}

std::vector<std::vector<QString>> grid(int rows, int cols)
{
    // Each cell holds "r<row>c<col>", so a test can tell exactly which cells were printed.
    std::vector<std::vector<QString>> cells(static_cast<size_t>(rows), std::vector<QString>(static_cast<size_t>(cols)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            cells[size_t(r)][size_t(c)] = QStringLiteral("r%1c%2").arg(r).arg(c);
    return cells;
}

struct Page {
    std::vector<std::vector<QString>> cells;
    std::vector<float> ratios {0.25f, 0.25f, 0.5f};
    pd::PageInput in;
    // The input points at this object's own vectors, so a copied Page would still point at the
    // original's.
    explicit Page(int rows, int page = 1, double rate = 1) : cells(grid(rows, 3))
    {
        in.cells = &cells;
        in.ratios = &ratios;
        in.header = QStringLiteral("Head");
        // The footer is followed by the page number, giving for example "Foot 2".
        in.footer = QStringLiteral("Foot ");
        in.rate = rate;
        in.page = page;
        in.sheet = smallSheet();
    }
};

TEST(PageLayout, SumsOfTheFrame)
{
    const platform::PrinterSheet sheet = smallSheet();
    // At rate 0.5 on the paper, the offsets halve to 50 and 25, and the usable area is 10000 by
    // 3000 halved. The printer's frame has no offsets.
    const pd::Frame paper = pd::FrameOf(sheet, 0.5, true);
    EXPECT_DOUBLE_EQ(paper.margin, pd::MarginTwips * 0.5);
    EXPECT_DOUBLE_EQ(paper.xOff, 50);
    EXPECT_DOUBLE_EQ(paper.yOff, 25);
    EXPECT_DOUBLE_EQ(paper.usableWidth, 5000);
    EXPECT_DOUBLE_EQ(paper.usableHeight, 1500);
    const pd::Frame printer = pd::FrameOf(sheet, 1, false);
    EXPECT_EQ(printer.xOff, 0);
    EXPECT_EQ(printer.yOff, 0);
    EXPECT_NEAR(pd::MarginTwips, 283.46, 0.01);

    // Rows of 1.5 th, the nearest whole number (halves to even), less five.
    const struct {
        double height;
        int rows;
    } rowCases[] = {{3000, 5}, {3140, 5}, {3150, 5}, {3450, 7}, {3460, 7}, {1500, 0}};
    // 3000 / 300 gives 10 and so 5 rows. 3150 gives 10.5, which rounds to even 10, so 5. 3450
    // gives 11.5, which rounds to 12, so 7. 1500 gives 5, so none. A text height of zero raises an
    // error.
    for (const auto &c : rowCases)
        EXPECT_EQ(pd::RowsPerPage(c.height, 200), c.rows) << c.height;
    EXPECT_THROW(pd::RowsPerPage(3000, 0), platform::RuntimeError);

    const struct {
        int rows, perPage, pages;
    } pageCases[] = {{4, 5, 1}, {5, 5, 1}, {6, 5, 2}, {10, 5, 2}, {11, 5, 3}, {1, 1, 1}};
    // The page count rounds up: 6 rows at 5 per page need 2 pages, and 11 need 3.
    for (const auto &c : pageCases)
        EXPECT_EQ(pd::PageCount(c.rows, c.perPage), c.pages) << c.rows << " / " << c.perPage;

    // Starting at 300 over a width of 1000, the edges are 300 + 250 = 550, then 550 again for the
    // zero-width column, then 550 + 750 = 1300.
    const std::vector<double> edges = pd::ColumnEdges(300, 1000, {0.25f, 0.0f, 0.75f});
    ASSERT_EQ(edges.size(), 4u);
    EXPECT_DOUBLE_EQ(edges[1], 550);
    EXPECT_DOUBLE_EQ(edges[2], 550);
    EXPECT_DOUBLE_EQ(edges[3], 1300);
}

TEST(PageLayout, RowsAroundOnePageAndAPageBeyondTheCount)
{
    const struct {
        int rows, page, pageCount;
        QStringList present, absent;
    } cases[] = {
        {4, 1, 1, {"r0c0", "r3c2"}, {}},       {5, 1, 1, {"r0c0", "r4c2"}, {}}, {6, 1, 2, {"r0c0", "r4c2"}, {"r5c0"}},
        {6, 2, 2, {"r5c0", "r5c2"}, {"r4c2"}}, {6, 3, 2, {}, {"r0c0", "r5c0"}},  // beyond the count: empty ruled rows
    };
    for (const auto &c : cases) {
        Page p(c.rows, c.page);
        RecordingSurface surface;
        const pd::PageResult result = pd::DrawPage(surface, p.in);
        const QStringList printed = surface.printed();
        SCOPED_TRACE(
            QStringLiteral("%1 rows, page %2: %3").arg(c.rows).arg(c.page).arg(printed.join(u' ')).toStdString());
        // smallSheet holds five table rows per page. Page 2 of six rows shows only row 5, and page
        // 3 lies past the count and shows no cells.
        EXPECT_EQ(result.rowsPerPage, 5);
        EXPECT_EQ(result.pageCount, c.pageCount);
        for (const QString &t : c.present)
            EXPECT_EQ(printed.count(t), 1) << t.toStdString();
        for (const QString &t : c.absent)
            EXPECT_FALSE(printed.contains(t)) << t.toStdString();
        // Every page is ruled for all its rows; header and footer with the page number.
        EXPECT_EQ(surface.count(true), 6);
        EXPECT_TRUE(printed.contains(QStringLiteral("Head")));
        EXPECT_TRUE(printed.contains(QStringLiteral("Foot %1").arg(c.page)));
        EXPECT_EQ(surface.fills, 0);  // the printer has no shaded strips
    }
}

TEST(PageLayout, ColumnsAndCellTextsFitTheirWidths)
{
    Page p(2);
    // The middle column has no width, so none of its cells are printed.
    p.ratios = {0.5f, 0.0f, 0.5f};  // two markers on one spot
    p.cells[1] = {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("hidden"),
                  QString()};
    RecordingSurface surface;
    pd::DrawPage(surface, p.in);
    const QStringList printed = surface.printed();
    EXPECT_FALSE(printed.contains(QStringLiteral("hidden")));
    EXPECT_FALSE(printed.contains(QStringLiteral("r0c1")));
    // Column 0 is 5000 twips wide; the text keeps what fits inside half a "1" on each side.
    const QString cut = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ").left(49);
    EXPECT_TRUE(printed.contains(cut)) << printed.join(u' ').toStdString();
    // The zero-width column's left and right rules coincide.
    std::vector<double> rules;
    for (const auto &l : surface.lines)
        if (l.w == 0 && std::find(rules.begin(), rules.end(), l.x) == rules.end())
            rules.push_back(l.x);
    ASSERT_EQ(rules.size(), 3u);
    // Of the three distinct vertical rule positions, the first and last lie the full usable width
    // apart.
    EXPECT_DOUBLE_EQ(rules[2] - rules[0], 10000);
    EXPECT_EQ(surface.count(false), 3 + 5);  // the first row draws the column rules, every row the right edge
}

TEST(PageLayout, PaperShowsTheStripsAndScalesWithTheRate)
{
    Page atOne(3);
    RecordingSurface printer;
    pd::DrawPage(printer, atOne.in);
    Page half(3, 1, 0.5);
    half.in.onPaper = true;
    half.in.paperWidth = 6000;
    half.in.paperHeight = 2000;
    RecordingSurface paper;
    pd::DrawPage(paper, half.in);
    // On the paper the four unprintable strips are shaded, and the paper's size is halved along
    // with everything else.
    EXPECT_EQ(paper.fills, 4);
    // On the paper the table starts at the printable area's offset plus the margin.
    const auto firstRule = [](const RecordingSurface &s) { return s.lines.front(); };
    EXPECT_DOUBLE_EQ(firstRule(paper).x, 50 + pd::MarginTwips * 0.5);
    EXPECT_DOUBLE_EQ(firstRule(printer).x, pd::MarginTwips);
    // At rate 0.5 the first rule starts at half the sheet's x offset plus half the margin, and it
    // is half as long as on the printer.
    EXPECT_DOUBLE_EQ(firstRule(paper).w * 2, firstRule(printer).w);
}

TEST(PageLayout, NoRowFitsRaisesWithNothingDrawn)
{
    Page p(3);
    // The usable height of 1500 gives no table rows, so DrawPage must raise its error before it
    // prints or rules anything.
    p.in.sheet.printableHeight = 1500 + 2 * pd::MarginTwips;  // five rows: all taken by the bands
    RecordingSurface surface;
    EXPECT_THROW(pd::DrawPage(surface, p.in), platform::RuntimeError);
    EXPECT_TRUE(surface.texts.empty());
    EXPECT_TRUE(surface.lines.empty());
}

TEST(PageLayout, EachHeaderLineIsCutOnItsOwn)
{
    RecordingSurface surface;
    // Each line is cut on its own to the box width. A width of 1000 at 10 points keeps 10
    // characters.
    pd::PrintTextInBox(surface, QStringLiteral("0123456789ABCDEF\r\nsecond\r\nthird"), 0, 0, 1000, 900, 10, true);
    EXPECT_EQ(surface.printed(), (QStringList {"0123456789", "second", "third"}));
    // Centred in the box: three lines of 200 in 900, "second" (600 wide) in 1000.
    EXPECT_DOUBLE_EQ(surface.texts[0].y, 150);
    EXPECT_DOUBLE_EQ(surface.texts[1].y, 350);
    EXPECT_DOUBLE_EQ(surface.texts[1].x, 200);
    RecordingSurface empty;
    // An empty text prints nothing at all.
    pd::PrintTextInBox(empty, QString(), 0, 0, 1000, 300, 10, false);
    EXPECT_TRUE(empty.texts.empty());
}

TEST(ColumnMarkers, StopAtNeighboursAndEdgesAndGiveRatiosSummingToOne)
{
    const std::vector<double> lefts {1000, 2000, 3000};
    const double left = 500, right = 4500;
    const struct {
        size_t marker;
        double to, placed;
    } cases[] = {
        {0, 1500, 1500}, {0, 2500, 2000}, {0, 100, 500},   {1, 2500, 2500},
        {1, 900, 1000},  {1, 3200, 3000}, {2, 5000, 4500}, {2, 1800, 2000},
    };
    // A marker stops at its neighbours, and the end markers stop at the table edges. Marker 0
    // moved to 2500 stops at 2000, marker 0 moved to 100 stops at 500, and marker 2 moved to 1800
    // stops at marker 1's 2000.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(pd::DragMarker(lefts, c.marker, c.to, left, right), c.placed) << c.marker << " to " << c.to;

    // Three markers give four ratios over the width of 4000: (1500 - 500) / 4000 = 0.25, then 0,
    // then 2500 / 4000 = 0.625, then 500 / 4000 = 0.125.
    const std::vector<float> ratios = pd::RatiosFromMarkers({1500, 1500, 4000}, left, right);
    ASSERT_EQ(ratios.size(), 4u);
    EXPECT_FLOAT_EQ(ratios[0], 0.25f);
    EXPECT_FLOAT_EQ(ratios[1], 0.0f);
    EXPECT_FLOAT_EQ(ratios[2], 0.625f);
    EXPECT_FLOAT_EQ(ratios[3], 0.125f);
    EXPECT_NEAR(std::accumulate(ratios.begin(), ratios.end(), 0.0), 1.0, 1e-6);
}

}  // namespace

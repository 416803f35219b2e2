/*
 * Works out the page layout and draws one preview or printed page through a TwipsSurface. FrameOf
 * scales the printer sheet by the rate. LayoutPage sets the font from the base size and the rate,
 * then derives the rows per page and the page count from the height of a "C". DrawPage runs
 * LayoutPage first, then rules the table, fills the cells and prints the header and footer. The
 * surface's font size is state shared by every step, since each width or height measured depends
 * on the last setFontSize call. The marker helpers convert between dragged column boundaries and
 * the ratios the drawing uses.
 */
#include "editor/preview/PageDrawing.h"

#include "platform/core/RuntimeError.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace editor::PageDrawing {

namespace {

// Fill for the paper-picture strips that lie outside the printer's printable area.
const QColor ShadeColour(224, 224, 224);

// The line cut from the right until it fits the width.
QString fitLine(const TwipsSurface &surface, QString line, double width)
{
    // Measures with the surface's current font, so the caller must set the size first; a line
    // whose first character alone is too wide ends up empty.
    while (!line.isEmpty() && surface.textWidth(line) > width)
        line.chop(1);
    return line;
}

// The column count comes from the ratios, not the cells; a row with fewer cells shows empty text
// in the rest, through cellText.
int columnCount(const PageInput &in)
{
    return int(in.ratios->size());
}
int rowCount(const PageInput &in)
{
    return int(in.cells->size());
}

QString cellText(const PageInput &in, int row, int col)
{
    const std::vector<QString> &cells = (*in.cells)[size_t(row)];
    return size_t(col) < cells.size() ? cells[size_t(col)] : QString();
}

}  // namespace

Frame FrameOf(const PrinterSheet &sheet, double rate, bool onPaper)
{
    Frame f;
    f.margin = MarginTwips * rate;
    // Off the paper picture the offsets stay 0, so the drawing starts at the surface's origin.
    if (onPaper) {
        f.xOff = sheet.offsetX * rate;
        f.yOff = sheet.offsetY * rate;
    }
    f.printableWidth = sheet.printableWidth * rate;
    f.printableHeight = sheet.printableHeight * rate;
    // A margin is taken off each side of the printable area.
    f.usableWidth = f.printableWidth - 2 * f.margin;
    f.usableHeight = f.printableHeight - 2 * f.margin;
    return f;
}

int RowsPerPage(double usableHeight, double th)
{
    // The negated test also rejects NaN.
    if (!(th > 0))
        throw platform::RuntimeError(platform::ErrDivisionByZero);
    // For example, usableHeight 15000 and th 240 give 15000 / 360 = 41.67, which rounds to 42;
    // less 5 that is 37 table rows.
    const double rows = std::nearbyint(usableHeight / (1.5 * th));  // halves go to the even neighbour
    if (!(std::fabs(rows) < 1e9))
        throw platform::RuntimeError(platform::ErrOverflow);
    return int(rows) - 5;
}

int PageCount(int rows, int rowsPerPage)
{
    if (rowsPerPage < 1)
        throw platform::RuntimeError(platform::ErrDivisionByZero);
    // Rounds up any fraction above about 1e-9: 38 rows at 37 a page give 1.027, so 2 pages; 37
    // rows give exactly 1; 0 rows give 0 pages.
    return int(std::floor(double(rows) / rowsPerPage + 0.999999999));
}

std::vector<double> ColumnEdges(double x0, double width, const std::vector<float> &ratios)
{
    // There is one more edge than ratios: ratios {0.25, 0.75} with x0 100 and width 400 give {100,
    // 200, 500}.
    std::vector<double> edges {x0};
    double sum = 0;
    for (float r : ratios) {
        sum += r;
        edges.push_back(x0 + width * sum);
    }
    return edges;
}

double DragMarker(const std::vector<double> &lefts, size_t i, double c, double left, double right)
{
    // With lefts {200, 300}, L 100, R 500 and i 0, c 350 stops at the neighbour, 300, and c 50 is
    // raised to 100; a marker may sit exactly on its neighbour.
    const bool last = i + 1 == lefts.size();
    if (last && c >= right)
        return right;
    if (!last && c >= lefts[i + 1])
        return lefts[i + 1];
    const double floor = i == 0 ? left : lefts[i - 1];
    return c > floor ? c : floor;
}

std::vector<float> RatiosFromMarkers(const std::vector<double> &lefts, double left, double right)
{
    // Each marker closes one column and R closes the last, so lefts {200, 300} over 100..500 give
    // 0.25, 0.25 and 0.5.
    const double w = right - left;
    std::vector<float> ratios;
    double previous = left;
    for (double x : lefts) {
        ratios.push_back(float((x - previous) / w));
        previous = x;
    }
    ratios.push_back(float((right - previous) / w));
    return ratios;
}

PageResult LayoutPage(TwipsSurface &surface, const PageInput &in)
{
    const Frame f = FrameOf(in.sheet, in.rate, in.onPaper);
    // Every later measurement on this surface uses this font, so rowsPerPage matches the text size
    // at this rate.
    surface.setFontSize(in.baseTextSize * in.rate);
    PageResult result;
    result.rowsPerPage = RowsPerPage(f.usableHeight, surface.textHeight(QStringLiteral("C")));
    if (result.rowsPerPage < 1)  // no table row fits
        throw platform::RuntimeError(platform::ErrInvalidCall);
    result.pageCount = PageCount(rowCount(in), result.rowsPerPage);
    return result;
}

double DrawPrintableArea(TwipsSurface &surface, const PageInput &in)
{
    const double r = in.rate, s = in.paperWidth, t = in.paperHeight;
    const PrinterSheet &sh = in.sheet;
    // The four strips lie left of, above, right of and below the printable area, placed from the
    // sheet's offsets and printable size scaled by the rate; the value returned equals FrameOf's
    // xOff on paper.
    surface.fillBox(0, 0, sh.offsetX * r, t, ShadeColour);
    surface.fillBox(0, 0, s, sh.offsetY * r, ShadeColour);
    surface.fillBox((sh.printableWidth + sh.offsetX) * r, 0, s, t, ShadeColour);
    surface.fillBox(0, (sh.printableHeight + sh.offsetY) * r, s, t, ShadeColour);
    return sh.offsetX * r;
}

void PrintTextInBox(TwipsSurface &surface, const QString &text, double left, double top, double width, double height,
                    double size, bool centre)
{
    surface.setFontSize(size);
    QStringList lines = platform::splitLines(text);
    for (QString &line : lines)
        line = fitLine(surface, line, width);
    // The block is centred on the height of the joined text, but lines advance by a "C"'s height;
    // an empty line is not printed yet still takes its place.
    double y = top + (height - surface.textHeight(lines.join(u'\n'))) / 2;
    const double lineHeight = surface.textHeight(QStringLiteral("C"));
    for (const QString &line : lines) {
        const double x = centre ? left + (width - surface.textWidth(line)) / 2 : left;
        if (!line.isEmpty())
            surface.printLine(x, y, line, Qt::black);
        y += lineHeight;
    }
}

void DrawBoxLine(TwipsSurface &surface, double left, double top, double width, double height)
{
    surface.drawLine(left, top, width, height);
}

PageResult DrawPage(TwipsSurface &surface, const PageInput &in, const Progress &progress)
{
    const Frame f = FrameOf(in.sheet, in.rate, in.onPaper);
    const double m = f.margin;
    // Shading goes first so that the table and the text draw over it.
    if (in.onPaper)
        DrawPrintableArea(surface, in);
    // LayoutPage sets the font to base size times rate before th is measured below, so the same th
    // fixes both the rows per page and the row height, and the table fits the usable height.
    const PageResult layout = LayoutPage(surface, in);
    const int rpp = layout.rowsPerPage;
    const int cols = columnCount(in), rows = rowCount(in);
    const double s = in.baseTextSize * in.rate;
    const double th = surface.textHeight(QStringLiteral("C"));
    const double rowHeight = 1.5 * th, tableTop = m + f.yOff + 4.5 * th;
    // A cell's text starts half a "1" right of its rule and ends half a "1" before the next.
    const double pad = surface.textWidth(QStringLiteral("1"));
    int done = 0;
    if (progress)
        progress(done, cols * rpp);

    // Starts one row above the table, so the first iteration's y += rowHeight puts the first
    // horizontal rule at tableTop.
    double y = m + f.yOff + 3 * th;
    // Page 1 starts at row 0 and page 2 at rpp; a page below 1 gives negative rows, which the i >=
    // 0 test skips just like rows past the grid.
    const int first = rpp * (in.page - 1);
    for (int i = first; i < first + rpp; ++i) {
        double x = f.xOff;
        y += rowHeight;
        // Each rule is its row's top edge; the rule after the loop closes the last row.
        DrawBoxLine(surface, m + f.xOff, y, f.usableWidth, 0);
        for (int j = 0; j < cols; ++j) {
            if (progress)
                progress(++done, cols * rpp);
            // Vertical rules are drawn only on the page's first row, at each column's left edge
            // and over the full table height.
            if (i == first)
                DrawBoxLine(surface, m + x, tableTop, 0, rpp * rowHeight);
            if (i >= 0 && i < rows) {
                const double w = f.usableWidth * (*in.ratios)[size_t(j)];
                PrintTextInBox(surface, cellText(in, i, j), m + x + pad / 2, y, w - pad, rowHeight, s, false);
                x += w;
            }
        }
        // The table's right edge; for a row beyond the grid it falls on the left edge.
        DrawBoxLine(surface, m + x, tableTop, 0, rpp * rowHeight);
    }
    y += rowHeight;
    DrawBoxLine(surface, m + f.xOff, y, f.usableWidth, 0);

    // The header band runs from the margin down to tableTop, in text 1.5 times the table size.
    PrintTextInBox(surface, in.header, m + f.xOff, m + f.yOff, f.usableWidth, 4.5 * th, 1.5 * s, true);
    // The footer box ends at the bottom of the printable area, with no margin, and the page number
    // follows the footer text with no separator.
    PrintTextInBox(surface, in.footer + QString::number(in.page), m + f.xOff, f.yOff + f.printableHeight - 3 * th,
                   f.usableWidth, 3 * th, s, true);
    return layout;
}

}  // namespace editor::PageDrawing

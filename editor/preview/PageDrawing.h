#pragma once
// The page layout of the print preview and the drawing of one page, on the preview's paper
// picture at a zoom rate or on the printer at rate 1, through one twips surface, so that the
// preview shows the layout that is printed.
//
// A page: a header band (three rows high) with the header centred, a ruled table of
// rowsPerPage rows of the grid's cell texts, and a footer band (two rows) with the footer
// followed by the page number. Every length scales with the rate.
#include "platform/widgets/TwipsSurface.h"

#include <QString>

#include <functional>
#include <vector>

namespace editor::PageDrawing {

using platform::PrinterSheet;
using platform::TwipsSurface;

constexpr double MarginTwips = 5.0 * platform::TwipsPerInch / 25.4;  // 5 mm

// The lengths of one drawing at a rate, in twips of the surface.
struct Frame {
    double margin = 0;
    double xOff = 0, yOff = 0;  // where the printable area lies on the paper picture
    double printableWidth = 0, printableHeight = 0;
    double usableWidth = 0, usableHeight = 0;
};
Frame FrameOf(const PrinterSheet &sheet, double rate, bool onPaper);

// Table rows on a page with text height th: the whole number nearest to
// usableHeight / (1.5 th) (halves to even) less the five rows of the header and footer
// bands. Below 1 no table fits.
int RowsPerPage(double usableHeight, double th);
// Pages for the rows (every row of the grid, the heading row included).
int PageCount(int rows, int rowsPerPage);
// Left edges of the columns from x0 over the width, and the right end of the last one.
std::vector<double> ColumnEdges(double x0, double width, const std::vector<float> &ratios);

// Column markers. A marker dragged to c stays right of its left neighbour (or the table's
// left edge L) and left of its right neighbour (or the right edge R).
double DragMarker(const std::vector<double> &lefts, size_t i, double c, double left, double right);
// The column ratios that the markers give over the table from L to R (they sum to 1).
std::vector<float> RatiosFromMarkers(const std::vector<double> &lefts, double left, double right);

// What one page shows.
struct PageInput {
    const std::vector<std::vector<QString>> *cells = nullptr;  // [row][column]
    const std::vector<float> *ratios = nullptr;                // one per column
    QString header, footer;
    double baseTextSize = 10;  // points at rate 1
    double rate = 1;
    int page = 1;
    PrinterSheet sheet;
    bool onPaper = false;                    // the paper picture: shade the unprintable strips, place by offsets
    double paperWidth = 0, paperHeight = 0;  // the paper picture's size in twips
};
struct PageResult {
    int rowsPerPage = 0;
    int pageCount = 0;
};
// Called with (cells done, cells of the page) before the first cell and after each one.
using Progress = std::function<void(int done, int total)>;

// The layout of a page without drawing it: rowsPerPage and the page count on the surface.
// Raises platform::RuntimeError when no table row fits.
PageResult LayoutPage(TwipsSurface &surface, const PageInput &in);
// Draws the page. Raises platform::RuntimeError, with nothing of the table, header and
// footer drawn, when no table row fits.
PageResult DrawPage(TwipsSurface &surface, const PageInput &in, const Progress &progress = {});

// Shades the strips of the sheet that the printer cannot reach; returns xOff.
double DrawPrintableArea(TwipsSurface &surface, const PageInput &in);
// Prints a text of one or more lines inside a box, centred vertically and, when asked,
// horizontally; each line is cut from the right to the box's width on its own.
void PrintTextInBox(TwipsSurface &surface, const QString &text, double left, double top, double width, double height,
                    double size, bool centre);
// A line from the box's left top corner by its width and height.
void DrawBoxLine(TwipsSurface &surface, double left, double top, double width, double height);

}  // namespace editor::PageDrawing

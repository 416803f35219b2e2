/*
 * Draws and measures text and lines in twips, either on a painter or, for measuring alone, on a
 * bare paint device. The painter constructor scales the painter so that one unit is one twip and
 * gives the font its size in twips as a pixel size, so drawing and metrics share one unit. The
 * device constructor keeps no painter, and every drawing call then does nothing. printerSheet
 * converts a printer's page into the same unit.
 */
#include "platform/widgets/TwipsSurface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace platform {

QStringList splitLines(const QString &text)
{
    // A trailing break gives an empty last line, and textHeight counts it.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n"));
    return text.split(breaks);
}

double snapFontToPixels(double points, double dotsPerInch)
{
    // E.g. 10 points at 96 dots per inch is 13.33 pixels, rounded to 13, which comes back as 9.75
    // points.
    const double pixels = std::max(1.0, std::round(points * dotsPerInch / 72.0));
    return pixels * 72.0 / dotsPerInch;
}

PainterSurface::PainterSurface(QPainter &painter, double dotsPerInch, bool snapFontToPixels, const QString &fontFamily)
    : PainterSurface(*painter.device(), dotsPerInch, snapFontToPixels, fontFamily)
{
    painter_ = &painter;
    const double scale = dotsPerInch / TwipsPerInch;
    painter.setTransform(QTransform::fromScale(scale, scale));
    painter.setFont(font_);
}

PainterSurface::PainterSurface(const QPaintDevice &device, double dotsPerInch, bool snapFontToPixels,
                               const QString &fontFamily)
    : painter_(nullptr), device_(&device), dotsPerInch_(dotsPerInch), snap_(snapFontToPixels)
{
    if (!fontFamily.isEmpty())
        font_.setFamily(fontFamily);
    // Sizes are given in twips; the glyphs scale with the painter.
    font_.setHintingPreference(QFont::PreferNoHinting);
}

double PainterSurface::setFontSize(double points)
{
    const double taken = snap_ ? snapFontToPixels(points, dotsPerInch_) : std::max(points, 0.0);
    // The font's pixel size is in twips, since the painter maps one unit to a twip; a zero or
    // negative size still ends at 1.
    font_.setPixelSize(std::max(1, int(std::lround(taken * TwipsPerPoint))));
    if (painter_)
        painter_->setFont(font_);
    // Returns the size actually used, which snapping or rounding may have moved from the one asked
    // for.
    return double(font_.pixelSize()) / TwipsPerPoint;
}

double PainterSurface::textWidth(const QString &text) const
{
    const QFontMetricsF metrics(font_, device_);
    double widest = 0;
    for (const QString &line : splitLines(text))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

double PainterSurface::textHeight(const QString &text) const
{
    const QFontMetricsF metrics(font_, device_);
    return metrics.height() * double(splitLines(text).size());
}

void PainterSurface::printLine(double x, double y, const QString &line, const QColor &colour)
{
    if (!painter_)
        return;
    const QFontMetricsF metrics(font_, device_);
    painter_->setPen(colour);
    // y is the top of the line; adding the ascent moves it to the baseline.
    const QPointF baseline(x, y + metrics.ascent());
    if (!snap_) {
        painter_->drawText(baseline, line);
        return;
    }
    // A screen picture takes the glyphs at their size in pixels, as a screen font draws
    // them: glyphs made at the size in twips and scaled down come out paler, the thin
    // strokes of a CJK face too pale to read.
    QFont pixels = font_;
    pixels.setPixelSize(std::max(1, int(std::lround(font_.pixelSize() * dotsPerInch_ / TwipsPerInch))));
    const QTransform toTwips = painter_->transform();
    // Device coordinates suit the pixel-sized font; the transform and font are restored afterwards
    // so that later calls draw in twips again.
    painter_->resetTransform();
    painter_->setFont(pixels);
    painter_->drawText(toTwips.map(baseline), line);
    painter_->setFont(font_);
    painter_->setTransform(toTwips);
}

void PainterSurface::drawLine(double x, double y, double width, double height)
{
    if (!painter_)
        return;
    painter_->setPen(QPen(Qt::black, 0));  // one device pixel, whatever the scale
    painter_->drawLine(QPointF(x, y), QPointF(x + width, y + height));
}

void PainterSurface::fillBox(double x, double y, double width, double height, const QColor &colour)
{
    if (painter_)
        painter_->fillRect(QRectF(x, y, width, height), colour);
}

PrinterSheet printerSheet(const QPrinter &printer)
{
    const int dpi = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    // A resolution of 0 gives a sheet of all zeros.
    const double twipsPerPixel = dpi > 0 ? TwipsPerInch / dpi : 0;
    PrinterSheet sheet;
    sheet.width = full.width() * twipsPerPixel;
    sheet.height = full.height() * twipsPerPixel;
    // The offsets are where the printable area starts on the full sheet.
    sheet.offsetX = paint.left() * twipsPerPixel;
    sheet.offsetY = paint.top() * twipsPerPixel;
    sheet.printableWidth = paint.width() * twipsPerPixel;
    sheet.printableHeight = paint.height() * twipsPerPixel;
    return sheet;
}

}  // namespace platform

// Printing of the trace window: its drawing scaled over the page, a banner with the date,
// and the four tables in their colours.
#include "common/ui/FrmTrace.h"

#include "common/TraceScreen.h"
#include "common/TraceTextIds.h"
#include "platform/widgets/PrintDialogs.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

namespace common::ui {

namespace {

namespace T = common::trace;

constexpr double TwipsPerInch = 1440;
constexpr double TwipsPerDrawingPixel = 15;

// Prints lines from a top left corner downward, one line of the font per line.
class LinePrinter {
public:
    LinePrinter(QPainter &p, double y) : p_(p), y_(y) { }
    void setFont(const QFont &font)
    {
        p_.setFont(font);
        const QFontMetricsF metrics(font, p_.device());
        ascent_ = metrics.ascent();
        lineHeight_ = metrics.height();
    }
    void moveTo(double y) { y_ = y; }
    void print(double x, const QString &text)
    {
        p_.drawText(QPointF(x, y_ + ascent_), text);
        y_ += lineHeight_;
    }
    double lineHeight() const { return lineHeight_; }

private:
    QPainter &p_;
    double y_ = 0;
    double ascent_ = 0, lineHeight_ = 0;
};

QString nowText()
{
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    return T::printDateText(now.date().toString(format) + u' ' + locale.toString(now.time(), QLocale::ShortFormat),
                            format);
}

}  // namespace

bool FrmTrace::PrintTrace(QPrinter &printer, int pages)
{
    if (link_)
        link_->hideSetupPanel();
    // The page is laid out upright: on a sideways page the tables would cover the drawing.
    // The printer is the program's, which the editor's grid print leaves sideways.
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter p;
    if (!platform::beginDocument(p, printer))
        return false;
    bool paged = true;
    for (int page = 0; page < pages && paged; ++page) {
        paged = page == 0 || printer.newPage();
        if (paged)
            printPage(p, printer);
    }
    if (!p.end() || !paged)
        return false;
    emit documentPrinted();
    return true;
}

void FrmTrace::printPage(QPainter &p, QPrinter &printer)
{
    const double W = p.device()->width(), H = p.device()->height();
    QFont font = fonts_->FontSmall;
    font.setPointSizeF(20);
    LinePrinter out(p, 0.1 * H);
    out.setFont(font);
    const double banner = out.lineHeight();

    // The drawing: the part within 80 % of the page's printable size, taken at 15 twips per
    // drawing pixel, enlarged into 95 % of it, three banner lines below the banner's top.
    const QSizeF source(0.8 * W * TwipsPerInch / printer.logicalDpiX() / TwipsPerDrawingPixel,
                        0.8 * H * TwipsPerInch / printer.logicalDpiY() / TwipsPerDrawingPixel);
    QImage area(source.toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    area.fill(Qt::white);
    QPainter(&area).drawImage(0, 0, drawing());
    p.drawImage(QRectF(0, 0.1 * H + 3 * banner, 0.95 * W, 0.95 * H), area, QRectF(QPointF(0, 0), source));

    p.setPen(Qt::black);
    out.print(0.1 * W,
              QStringLiteral("*************  ") + messages()[T::TextId::TraceDisplay] +
                  QStringLiteral("  *************"));
    font.setPointSizeF(12);
    out.setFont(font);
    out.print(0.1 * W, nowText());

    // Column step: the width of "12" over the sheet, as on a 300 dpi printer.
    const double sheetTwips = printer.pageLayout().fullRect(QPageLayout::Inch).width() * TwipsPerInch;
    const double u = W * QFontMetricsF(font, p.device()).horizontalAdvance(QStringLiteral("12")) / sheetTwips * 300.0 /
        printer.logicalDpiX();
    const QColor colours[] = {Qt::black, QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    const int tables[] = {3, 0, 1, 2};
    const double columns[] = {0, 30, 70, 110};
    for (int k = 0; k < 4; ++k) {
        const QListWidget *table = List1[size_t(tables[k])];
        out.moveTo(0.6 * H);
        p.setPen(colours[k]);
        for (int row = 0; row < T::TableRows; ++row)
            out.print(0.1 * W + columns[k] * u, row < table->count() ? table->item(row)->text() : QString());
    }
}

}  // namespace common::ui

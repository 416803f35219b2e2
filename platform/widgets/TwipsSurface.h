#pragma once
// Printing helpers: a drawing surface addressed in twips, with one back end over a painter
// (a picture on the screen or a printer), and the printer's sheet in twips.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;
class QPainter;
class QPrinter;

namespace platform {

constexpr double TwipsPerInch = 1440.0;
constexpr double TwipsPerPoint = 20.0;

// The lines of a text, separated by CR LF or LF.
QStringList splitLines(const QString &text);

// A font size as a device of the given dots per inch takes it: a whole number of pixels,
// at least one.
double snapFontToPixels(double points, double dotsPerInch);

// Drawing operations addressed in twips. Texts are measured on the surface itself.
class TwipsSurface {
public:
    virtual ~TwipsSurface() = default;
    // Sets the font size in points and returns the size the surface took.
    virtual double setFontSize(double points) = 0;
    // Width of the widest line and height of all lines of a text in the current font.
    virtual double textWidth(const QString &text) const = 0;
    virtual double textHeight(const QString &text) const = 0;
    // Prints one line of text with its top left corner at (x, y), in the text colour.
    virtual void printLine(double x, double y, const QString &line, const QColor &colour) = 0;
    // A straight line from (x, y) by (width, height), in black.
    virtual void drawLine(double x, double y, double width, double height) = 0;
    // A filled box from (x, y) by (width, height).
    virtual void fillBox(double x, double y, double width, double height, const QColor &colour) = 0;
};

// A surface over an active painter. The painter is scaled so that one unit is one twip of a
// device with the given dots per inch. On a screen picture font sizes snap to whole pixels
// and the glyphs are drawn at that size (as a screen font takes them); on a printer they
// are taken as asked.
class PainterSurface : public TwipsSurface {
public:
    PainterSurface(QPainter &painter, double dotsPerInch, bool snapFontToPixels, const QString &fontFamily);
    // A surface that only measures texts on the device (a printer before its document
    // begins); its drawing operations draw nothing.
    PainterSurface(const QPaintDevice &device, double dotsPerInch, bool snapFontToPixels, const QString &fontFamily);

    double setFontSize(double points) override;
    double textWidth(const QString &text) const override;
    double textHeight(const QString &text) const override;
    void printLine(double x, double y, const QString &line, const QColor &colour) override;
    void drawLine(double x, double y, double width, double height) override;
    void fillBox(double x, double y, double width, double height, const QColor &colour) override;

private:
    QPainter *painter_ = nullptr;
    const QPaintDevice *device_ = nullptr;
    QFont font_;
    double dotsPerInch_ = 0;
    bool snap_ = false;
};

// The printer's sheet in twips: the whole sheet, the unprintable strips at the left and the
// top, and the printable area, from its page layout, orientation and resolution.
struct PrinterSheet {
    double width = 0, height = 0;
    double offsetX = 0, offsetY = 0;
    double printableWidth = 0, printableHeight = 0;
};
PrinterSheet printerSheet(const QPrinter &printer);

}  // namespace platform

/*
 * Print preview dialog. At load it copies the cell texts of the grid handed over in
 * ModuleGrid::state(). It draws one page of those texts onto a white paper picture sized from the
 * program printer's sheet and the zoom rate, and on demand it sends pages to that printer. Every
 * drawing goes through PageDrawing on a PainterSurface over either the paper image or a QPainter
 * on the printer. A paper drawing refreshes the page count and rows per page that the page buttons
 * and printing read. Marker drags write new column ratios back into the hand-off, and printing
 * first lays out the printer's own pages and then previews and prints each sheet in turn.
 */
#include "editor/preview/FormPreview.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleMain.h"
#include "editor/grids/ModuleGrid.h"
#include "editor/preview/frmHeadFoot.h"
#include "platform/widgets/Beep.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/PrintDialogs.h"
#include "platform/widgets/WaitCursor.h"
#include "platform/core/Events.h"
#include "platform/core/MessageText.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace editor {

namespace {

using platform::make;
using platform::pixelsToTwips;

// The zoom rates are indexed in step with MenuRate. ZoomAtLoad picks 50%, and TextSizeAtLoad ticks
// the size entry that matches BaseTextSize 10, since 6 + 2 * 2 = 10.
constexpr std::array<float, 5> ZoomRates = {0.25f, 0.5f, 0.75f, 1.0f, 2.0f};
constexpr int ZoomAtLoad = 1, TextSizeAtLoad = 2;
// The width of a column marker, in twips.
constexpr int MarkerTwips = 30;
constexpr int ZoomLabelTwips = 675;
// The most lines the header and footer editors accept.
constexpr int HeaderLines = 3, FooterLines = 1;
// The paper picture is drawn in screen twips: 15 to the pixel.
constexpr double PaperDotsPerInch = platform::TwipsPerInch / 15.0;

int toPixels(double twips)
{
    // Converts screen twips to pixels at 15 twips to the pixel: 675 twips are 45 pixels.
    return int(std::lround(twips / 15.0));
}

ModuleGrid::State &handOff()
{
    return ModuleGrid::state();
}

QString fontFamily()
{
    return ModuleMain::state().FontSmall.family();
}

void systemError(const QString &description = QString())
{
    platform::msgBox(ModuleMain::caption(StringId::CapSystemError) + description, platform::vbCritical);
}

// The paper's picture in screen pixels, white, at 96 dots per inch.
QImage blankPaper(const QSize &size)
{
    // expandedTo keeps the image at least 1 by 1 pixel, so a label of size zero still gets a valid
    // image.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Dots per inch are divided by 0.0254 to give dots per meter, which QImage expects.
    const int dotsPerMeter = int(std::lround(PaperDotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// Pages 1 to count.
std::vector<int> allPages(int count)
{
    // A negative or zero count gives no pages; a count of 3 gives 1, 2, 3.
    std::vector<int> pages(size_t(std::max(count, 0)));
    std::iota(pages.begin(), pages.end(), 1);
    return pages;
}

// The pages of the copies in the order they are printed: collated, one whole set after
// another; else each page as many times as there are copies.
std::vector<int> printOrder(const std::vector<int> &pages, int copies, bool collate)
{
    std::vector<int> order;
    // Example with pages {1, 2} and 2 copies: collated gives 1, 2, 1, 2; uncollated gives 1, 1, 2,
    // 2. Zero copies gives an empty order either way.
    for (int outer = 0; outer < (collate ? copies : 1); ++outer)
        for (const int page : pages)
            order.insert(order.end(), size_t(collate ? 1 : copies), page);
    return order;
}

}  // namespace

// --- loading and layout ------------------------------------------------------------------

FormPreview::FormPreview(QWidget *parent) : platform::FormDialog(parent), client_(new QWidget(this))
{
    MenuBar = new QMenuBar(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MenuBar);
    layout->addWidget(client_);
    resize(platform::twipsToPixels(10080), platform::twipsToPixels(7425));
    buildToolStrip();
    PicturePaper = new QLabel(client_);
    PicturePaper->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PicturePaper->setCursor(Qt::SizeAllCursor);
    PicturePaper->installEventFilter(this);
    // The paper, however large or dragged, passes under the tool strip, which hides it.
    Picture1->setAutoFillBackground(true);
    Picture1->raise();
    buildMenus();
    // The filters on client_, Picture1, PicturePaper and Text1 feed eventFilter, which sends
    // resize, key, focus and mouse events to the handlers below.
    client_->installEventFilter(this);
    Picture1->installEventFilter(this);
    // Form_Load runs last because it sets the validator on Text1 and the captions of menu actions
    // that the two build steps create.
    Form_Load();
}

void FormPreview::buildToolStrip()
{
    Picture1 = make<QWidget>(client_, 0, 0, 10080, 495);
    Text1 = make<QLineEdit>(Picture1, 120, 120, 735, 300);
    Label1 = make<QLabel>(Picture1, 870, 120, 330, 255);  // between the page box and the count
    Label2 = make<QLabel>(Picture1, 1200, 120, 855, 255);
    Command1 = make<QPushButton>(Picture1, 1560, 120, 615, 255);
    Command2 = make<QPushButton>(Picture1, 2160, 120, 615, 255);
    Command3 = make<QPushButton>(Picture1, 2760, 120, 615, 255);
    Command4 = make<QPushButton>(Picture1, 3360, 120, 615, 255);
    CmdPrint = make<QPushButton>(Picture1, 3960, 120, 855, 255);
    CmdClose = make<QPushButton>(Picture1, 4800, 120, 855, 255);
    Label3 = make<QLabel>(Picture1, 5760, 120, ZoomLabelTwips, 240);
    // Only the bar's height is fixed here; Picture1_Resize places the bar and sets its width.
    PB = new QProgressBar(Picture1);
    PB->setTextVisible(false);
    PB->setFixedHeight(platform::twipsToPixels(255));

    // The page box starts at 1, and the count label shows 0 until the first paper drawing sets it.
    Text1->setText(QStringLiteral("1"));
    Text1->installEventFilter(this);
    Label1->setText(QStringLiteral("/"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2->setText(QStringLiteral("0"));
    const std::pair<QPushButton *, const char *> buttons[] = {
        {Command1, "<<"}, {Command2, "<"}, {Command3, ">"}, {Command4, ">>"}};
    for (const auto &[button, text] : buttons)
        button->setText(QString::fromLatin1(text));
    Command1->setToolTip(QStringLiteral("１ページ目へ"));
    Command2->setToolTip(QStringLiteral("前のページ"));
    Command3->setToolTip(QStringLiteral("次のページへ"));
    Command4->setToolTip(QStringLiteral("最後のページへ"));
    CmdPrint->setToolTip(QStringLiteral("印刷します"));
    CmdClose->setToolTip(QStringLiteral("このウインドウを閉じます"));
    connect(Command1, &QPushButton::clicked, this, &FormPreview::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FormPreview::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FormPreview::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FormPreview::Command4_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &FormPreview::MenuPrint_Click);
    connect(CmdClose, &QPushButton::clicked, this, &FormPreview::MenuClose_Click);
}

void FormPreview::buildMenus()
{
    MenuFile = MenuBar->addMenu(QString());
    MenuPrinter = MenuFile->addAction(QString(), this, &FormPreview::MenuPrinter_Click);
    MenuPrint = MenuFile->addAction(QString(), this, &FormPreview::MenuPrint_Click);
    MenuClose = MenuFile->addAction(QString(), this, &FormPreview::MenuClose_Click);
    mnuEdit = MenuBar->addMenu(QString());
    mnuHeader = mnuEdit->addAction(QString(), this, &FormPreview::mnuHeader_Click);
    mnuFooter = mnuEdit->addAction(QString(), this, &FormPreview::mnuFooter_Click);
    MenuVisible = MenuBar->addMenu(QString());
    // Each rate gets its own checkable action, and its lambda captures the index; MenuRate must
    // not be longer than ZoomRates.
    for (size_t i = 0; i < MenuRate.size(); ++i) {
        MenuRate[i] = MenuVisible->addAction(QString::number(ZoomRates[i] * 100) + u'%');
        MenuRate[i]->setCheckable(true);
        connect(MenuRate[i], &QAction::triggered, this, [this, i] { MenuRate_Click(int(i)); });
    }
    // The ticks are the selection that GetZoomRate reads. The actions are not in an exclusive
    // group, so the click handlers clear the other ticks themselves.
    MenuRate[ZoomAtLoad]->setChecked(true);
    MenuVisible->addSeparator();
    EditWidth = MenuVisible->addAction(QString(), this, &FormPreview::EditWidth_Click);
    EditWidth->setCheckable(true);
    MenuSize = MenuVisible->addMenu(QString());
    // The texts of the size entries are filled in later by applyCaptions.
    for (size_t i = 0; i < MenuFontSize.size(); ++i) {
        MenuFontSize[i] = MenuSize->addAction(QString());
        MenuFontSize[i]->setCheckable(true);
        connect(MenuFontSize[i], &QAction::triggered, this, [this, i] { MenuFontSize_Click(int(i)); });
    }
    MenuFontSize[TextSizeAtLoad]->setChecked(true);
}

void FormPreview::Form_Load()
{
    BaseTextSize = 10;
    const ModuleGrid::State &h = handOff();
    // With no grid handed over, or a grid already destroyed, the QPointer is null and CellText
    // stays empty.
    if (const platform::FlexGrid *grid = h.PrintSourceGrid.data()) {
        // The texts are copied once, so later changes to the grid do not reach an open preview.
        CellText.assign(size_t(grid->Rows()), std::vector<QString>(size_t(grid->Cols())));
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c)
                CellText[size_t(r)][size_t(c)] = grid->TextMatrix(r, c);
    }
    // One marker per column boundary.
    const size_t markers = h.ColumnWidthRatios.size() > 1 ? h.ColumnWidthRatios.size() - 1 : 0;
    for (size_t i = 0; i < markers; ++i) {
        auto *marker = new QLabel(PicturePaper);
        marker->setAutoFillBackground(true);
        marker->setStyleSheet(QStringLiteral("background: black"));
        marker->setCursor(Qt::SizeHorCursor);
        // The markers stay hidden until width editing is ticked.
        marker->hide();
        marker->installEventFilter(this);
        LabelCol.push_back(marker);
    }
    // markerLeft_ runs in parallel with LabelCol and holds each marker's left edge in twips.
    markerLeft_.assign(markers, 0.0);
    // The validator lets through digits only, an empty box included; PageBoxNumber reads an empty
    // box as 0.
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Text1));
    applyCaptions();
}

void FormPreview::applyCaptions()
{
    const auto caption = [](int n) { return ModuleMain::caption(n); };
    MenuFile->setTitle(caption(StringId::CapMenuFile));
    MenuPrinter->setText(caption(StringId::CapPrinterSetup));
    MenuPrint->setText(caption(StringId::CapMenuPrint));
    MenuClose->setText(caption(StringId::CapClose));
    mnuEdit->setTitle(caption(StringId::CapMenuEdit));
    mnuHeader->setText(caption(StringId::CapHeader));
    mnuFooter->setText(caption(StringId::CapFooter));
    MenuVisible->setTitle(caption(StringId::CapMenuView));
    EditWidth->setText(caption(StringId::CapRowWidthAdjustment));
    MenuSize->setTitle(caption(StringId::CapTextSize));
    const QStringList sizes = ModuleMain::textSizeNames();
    // The loop stops at the shorter of the size actions and the size names.
    for (size_t i = 0; i < MenuFontSize.size() && i < size_t(sizes.size()); ++i)
        MenuFontSize[i]->setText(sizes[qsizetype(i)]);
    CmdPrint->setText(caption(StringId::CapMenuPrint));
    CmdClose->setText(caption(StringId::CapClose));
}

void FormPreview::Open(const QString &caption)
{
    // The form lives on the stack, so Open returns only after the modal dialog has closed.
    FormPreview form;
    form.setWindowTitle(caption);
    form.exec();
}

void FormPreview::Form_Resize()
{
    // The tool strip is stretched to the full width and keeps its own height.
    Picture1->setGeometry(0, 0, client_->width(), Picture1->height());
    // The paper is sized and centred only on the first resize, so later resizes leave a paper the
    // user dragged where it is.
    if (!PaperPlaced) {
        PaperPlaced = true;
        float rate = ZoomRates[ZoomAtLoad];
        PaperResize(rate, true);
    }
}

void FormPreview::Picture1_Resize()
{
    // The progress bar fills the space to the right of the zoom label, with 200 twips of gap on
    // each side and a width never below 0.
    const int left = Label3->x() + Label3->width() + platform::twipsToPixels(200);
    PB->setGeometry(left, (Picture1->height() - PB->height()) / 2,
                    std::max(0, Picture1->width() - left - platform::twipsToPixels(200)), PB->height());
    // A full bar means that no drawing is in progress.
    PB->setValue(PB->maximum());
}

// --- paper, zoom and text size -----------------------------------------------------------

// The snapped zoom, whole: the label widens for as many digits as the rate takes.
void FormPreview::showZoom(float rate)
{
    Label3->setText(QString::number(double(rate) * 100, 'g', 7) + u'%');
    // The label never gets narrower than ZoomLabelTwips; Picture1_Resize then moves the progress
    // bar to follow the label's new width.
    Label3->resize(std::max(platform::twipsToPixels(ZoomLabelTwips), Label3->sizeHint().width()), Label3->height());
    Picture1_Resize();
}

float FormPreview::GetZoomRate()
{
    float rate = 0;
    // The last ticked rate wins, and with no rate ticked the rate is 0.
    for (size_t i = 0; i < MenuRate.size(); ++i)
        if (MenuRate[i]->isChecked())
            rate = ZoomRates[i];
    // The rate is snapped so that rate * BaseTextSize is a font size the paper's dots per inch can
    // draw. This is the same snapping PaperResize applies, so redraws use the rate the paper was
    // sized with.
    return float(platform::snapFontToPixels(rate * BaseTextSize, PaperDotsPerInch) / BaseTextSize);
}

void FormPreview::PaperResize(float &rate, bool centre)
{
    try {
        QPrinter &printer = platform::programPrinter();
        // The orientation is set before the sheet is read, so the sheet sizes follow the landscape
        // flag; any nonzero value counts as landscape.
        printer.setPageOrientation(handOff().PrintLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        rate = float(platform::snapFontToPixels(rate * BaseTextSize, PaperDotsPerInch) / BaseTextSize);
        showZoom(rate);
        // The paper stays hidden if the sheet turns out to be invalid, because the throw comes
        // before show.
        PicturePaper->hide();
        const platform::PrinterSheet sheet = platform::printerSheet(printer);
        if (!(sheet.width > 0 && sheet.height > 0))
            throw platform::RuntimeError(platform::ErrInvalidCall, platform::messageText("The printer has no sheet."));
        // The sheet size, taken as twips, is scaled by the rate and then turned into pixels: a
        // width of 12000 at rate 0.5 becomes 6000 twips, or 400 pixels.
        const int width = toPixels(sheet.width * rate), height = toPixels(sheet.height * rate);
        PicturePaper->resize(width, height);
        if (centre) {
            // In the middle of the area below the tool strip.
            const int top = Picture1->height();
            // A paper larger than the area below the strip gets a negative offset and hangs over
            // the edges.
            PicturePaper->move((client_->width() - width) / 2, top + (client_->height() - top - height) / 2);
        }
        PicturePaper->show();
        DrawPicture(Target::Paper, rate, PageBoxNumber(), EditWidth->isChecked());
        UpdatePageButtons();
    } catch (const std::exception &e) {
        // A RuntimeError's own description is preferred; any other exception shows its what()
        // text.
        const auto *runtime = dynamic_cast<const platform::RuntimeError *>(&e);
        systemError(runtime ? runtime->description() : QString::fromLocal8Bit(e.what()));
    }
}

void FormPreview::MenuRate_Click(int index)
{
    // The index picks a raw rate, which PaperResize snaps; the menu ticks move only after the
    // resize.
    float rate = ZoomRates[size_t(index)];
    PaperResize(rate, true);
    for (QAction *item : MenuRate)
        item->setChecked(false);
    MenuRate[size_t(index)]->setChecked(true);
}

void FormPreview::MenuFontSize_Click(int index)
{
    for (QAction *item : MenuFontSize)
        item->setChecked(false);
    MenuFontSize[size_t(index)]->setChecked(true);
    // Text sizes run 6, 8, 10 and onward in steps of 2 by index; index 2 gives 10, the value set
    // at load.
    BaseTextSize = float(6 + 2 * index);
    float rate = GetZoomRate();
    // With centre false the paper keeps its place, and only its size and drawing change.
    PaperResize(rate, false);
}

// --- drawing -----------------------------------------------------------------------------

PageDrawing::PageInput FormPreview::pageInput(float rate, int page, bool onPaper) const
{
    const ModuleGrid::State &h = handOff();
    PageDrawing::PageInput in;
    // The input holds pointers to CellText and to the hand-off ratios, so it must be used while
    // the form and the hand-off are alive.
    in.cells = &CellText;
    in.ratios = &h.ColumnWidthRatios;
    in.header = h.PrintHeaderText;
    in.footer = h.PrintFooterText;
    in.baseTextSize = BaseTextSize;
    in.rate = rate;
    in.page = page;
    // The sheet is read again for every drawing, so a change made in printer setup shows on the
    // next redraw.
    in.sheet = platform::printerSheet(platform::programPrinter());
    in.onPaper = onPaper;
    // The paper size goes back from pixels to twips for the drawing code.
    in.paperWidth = pixelsToTwips(PicturePaper->width());
    in.paperHeight = pixelsToTwips(PicturePaper->height());
    return in;
}

bool FormPreview::DrawPicture(Target target, float rate, int page, bool editWidth)
{
    const platform::WaitCursor hourglass;
    try {
        const PageDrawing::PageInput in = pageInput(rate, page, target == Target::Paper);
        if (target == Target::Paper)
            drawOnPaper(in, editWidth);
        else
            drawOnPrinter(in);
        PB->setValue(PB->maximum());
        return true;
    } catch (const std::exception &) {
        systemError();
        return false;
    }
}

void FormPreview::drawOnPaper(const PageDrawing::PageInput &in, bool editWidth)
{
    QImage image = blankPaper(PicturePaper->size());
    // What was drawn stays on the paper, also when the drawing stops half-way.
    struct Show {
        QLabel *paper = nullptr;
        QImage &image;
        QPainter painter {&image};
        ~Show()
        {
            painter.end();
            paper->setPixmap(QPixmap::fromImage(image));
        }
    } show {PicturePaper, image};
    platform::PainterSurface surface(show.painter, PaperDotsPerInch, true, fontFamily());
    // The markers are placed before the page is drawn, from the same frame that the page uses.
    if (editWidth)
        placeMarkers(in);
    const PageDrawing::PageResult result =
        PageDrawing::DrawPage(surface, in, [this](int done, int total) { showProgress(done, total); });
    // The paper drawing's rows per page and page count are kept for the page buttons and for
    // previewPrinterPage.
    PageLayout.rowsPerPage = result.rowsPerPage;
    pageCount_ = result.pageCount;
    Label2->setText(QString::number(pageCount_));
    // repaint shows the new count at once instead of waiting for the next pass of the event loop.
    Label2->repaint();
}

void FormPreview::drawOnPrinter(const PageDrawing::PageInput &in)
{
    // The printer document begins with the first page actually drawn; a failure to begin becomes a
    // device error, which DrawPicture catches.
    if (!beginDocument())
        throw platform::RuntimeError(platform::ErrDeviceIO);
    QPrinter &printer = platform::programPrinter();
    platform::PainterSurface surface(*printerPainter_, printer.resolution(), false, fontFamily());
    PageDrawing::DrawPage(surface, in, [this](int done, int total) { showProgress(done, total); });
}

void FormPreview::showProgress(int done, int total)
{
    // The range is set on the first step and is kept at least 1, so a total of 0 still leaves a
    // valid range.
    if (done == 0)
        PB->setRange(0, std::max(total, 1));
    PB->setValue(done);
}

void FormPreview::placeMarkers(const PageDrawing::PageInput &in)
{
    // Each marker's left edge is the margin plus xOff plus the usable width times the sum of the
    // ratios before it. Example: with usable width 6000 and ratios .25, .25, .5, the markers sit
    // at 1500 and 3000 past margin + xOff.
    const PageDrawing::Frame f = PageDrawing::FrameOf(in.sheet, in.rate, true);
    const std::vector<float> &ratios = *in.ratios;
    double x = f.xOff;
    for (size_t i = 0; i < LabelCol.size(); ++i) {
        x += f.usableWidth * ratios[i];
        markerLeft_[i] = f.margin + x;
        LabelCol[i]->setGeometry(toPixels(markerLeft_[i]), 0, platform::twipsToPixels(MarkerTwips),
                                 PicturePaper->height());
        LabelCol[i]->show();
    }
}

// --- pages ---------------------------------------------------------------------------------

int FormPreview::PageBoxNumber() const
{
    bool ok = false;
    // Text that is not a number, or an empty box, reads as page 0.
    const int n = Text1->text().toInt(&ok);
    return ok ? n : 0;
}

void FormPreview::showPage(int page)
{
    // The page is written into the box first and then read back, so the page drawn is always the
    // one the box shows.
    Text1->setText(QString::number(page));
    DrawPicture(Target::Paper, GetZoomRate(), PageBoxNumber(), false);
    UpdatePageButtons();
}

void FormPreview::Command1_Click()
{
    showPage(1);
}
void FormPreview::Command2_Click()
{
    // On page 1 this asks for page 0, which leads UpdatePageButtons into its page-0 branch.
    showPage(PageBoxNumber() - 1);
}
void FormPreview::Command3_Click()
{
    showPage(PageBoxNumber() + 1);
}
void FormPreview::Command4_Click()
{
    showPage(pageCount_);
}

void FormPreview::UpdatePageButtons()
{
    const int p = PageBoxNumber(), n = pageCount_;
    // Each end's buttons are disabled when the box already shows that end; a single page disables
    // all four.
    if (p != 0) {
        Command3->setEnabled(p != n);
        Command4->setEnabled(p != n);
        Command1->setEnabled(p != 1);
        Command2->setEnabled(p != 1);
        return;
    }
    // Page 0 disables navigation, printing, the page box, printer setup and the view menu, and of
    // these only Command1..4 are enabled again by later calls.
    for (QPushButton *b : {Command1, Command2, Command3, Command4, CmdPrint})
        b->setEnabled(false);
    Text1->setReadOnly(true);
    for (QAction *a : {MenuPrinter, MenuPrint, MenuVisible->menuAction()})
        a->setEnabled(false);
}

void FormPreview::KeepPageNumber(bool restore)
{
    // The page saved on focus-in comes back whenever the box is left, or Enter is pressed, with an
    // unusable number.
    if (restore)
        Text1->setText(QString::number(PageLayout.lastValidPage));
    else
        PageLayout.lastValidPage = PageBoxNumber();
}

bool FormPreview::CheckPageNumber()
{
    const int n = PageBoxNumber();
    // Only pages 1 to pageCount_ are accepted.
    if (n != 0 && n <= pageCount_)
        return true;
    KeepPageNumber(true);
    platform::beep();
    return false;
}

void FormPreview::Text1_KeyEnter()
{
    if (!CheckPageNumber())
        return;
    DrawPicture(Target::Paper, GetZoomRate(), PageBoxNumber(), false);
    UpdatePageButtons();
    // The number is selected and focus returns to the box, ready for the next entry.
    Text1->selectAll();
    Text1->setFocus();
}

// --- column markers and paper drag -----------------------------------------------------------

void FormPreview::EditWidth_Click()
{
    if (!EditWidth->isChecked()) {
        editWidthOff();
        return;
    }
    // Redrawing with width editing on places and shows the markers; the arrow cursor shows that
    // the paper cannot be dragged meanwhile.
    DrawPicture(Target::Paper, GetZoomRate(), PageBoxNumber(), true);
    PicturePaper->setCursor(Qt::ArrowCursor);
}

void FormPreview::editWidthOff()
{
    EditWidth->setChecked(false);
    for (QLabel *marker : LabelCol)
        marker->hide();
    PicturePaper->setCursor(Qt::SizeAllCursor);
}

void FormPreview::tableEdges(double &left, double &right)
{
    // The edges are in twips at the current rate. Example: offset 300, printable width 11000,
    // margin 500 and rate 0.5 give left 150 + 250 = 400 and right 5650 - 250 = 5400.
    const double r = GetZoomRate();
    const platform::PrinterSheet sheet = platform::printerSheet(platform::programPrinter());
    const double m = PageDrawing::MarginTwips * r;
    left = sheet.offsetX * r + m;
    right = (sheet.printableWidth + sheet.offsetX) * r - m;
}

bool FormPreview::LabelCol_Mouse(size_t index, QEvent *event)
{
    const auto *mouse = static_cast<QMouseEvent *>(event);
    double left = 0, right = 0;
    switch (event->type()) {
    // The press is consumed so that it never reaches the paper and starts a paper drag.
    case QEvent::MouseButtonPress: return true;
    case QEvent::MouseMove:
        if (!(mouse->buttons() & Qt::LeftButton))
            return true;
        tableEdges(left, right);
        // The mouse x is relative to the marker, so adding it to the marker's left edge gives the
        // pointer's position in twips. DragMarker, given all the markers and the table edges,
        // returns the position kept.
        markerLeft_[index] = PageDrawing::DragMarker(
            markerLeft_, index, markerLeft_[index] + pixelsToTwips(int(mouse->position().x())), left, right);
        LabelCol[index]->move(toPixels(markerLeft_[index]), LabelCol[index]->y());
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton)
            return true;
        tableEdges(left, right);
        // The widths are recomputed and written to the hand-off only on release; dragging alone
        // only moves the marker.
        handOff().ColumnWidthRatios = PageDrawing::RatiosFromMarkers(markerLeft_, left, right);
        DrawPicture(Target::Paper, GetZoomRate(), PageBoxNumber(), false);
        return true;
    default: return false;
    }
}

bool FormPreview::PicturePaper_Mouse(QEvent *event)
{
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->position().toPoint();
    // Because the position is relative to the paper, which moves with the pointer, the grab point
    // stays under the cursor and DragStart needs no update.
    if (event->type() == QEvent::MouseButtonPress)
        DragStart = at;
    else if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton) && !EditWidth->isChecked())
        PicturePaper->move(PicturePaper->pos() + at - DragStart);
    else
        return false;
    return true;
}

bool FormPreview::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool mouse =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (watched == client_ && type == QEvent::Resize)
        Form_Resize();
    else if (watched == Picture1 && type == QEvent::Resize)
        Picture1_Resize();
    else if (watched == Text1 && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is consumed so that the dialog does not also act on it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Text1_KeyEnter();
            return true;
        }
    } else if (watched == Text1 && type == QEvent::FocusIn) {
        // On focus-in the box's page is saved as the last valid page, for CheckPageNumber to
        // restore.
        Text1->selectAll();
        KeepPageNumber(false);
    } else if (watched == Text1 && type == QEvent::FocusOut)
        CheckPageNumber();
    else if (watched == PicturePaper && mouse)
        return PicturePaper_Mouse(event);
    else if (mouse) {
        // A marker is found by its pointer, and its index is the same in markerLeft_.
        const auto it = std::find(LabelCol.begin(), LabelCol.end(), watched);
        if (it != LabelCol.end())
            return LabelCol_Mouse(size_t(it - LabelCol.begin()), event);
    }
    return platform::FormDialog::eventFilter(watched, event);
}

// --- header, footer, printer -----------------------------------------------------------------

QString FormPreview::editText(const QString &text, int16_t maxLines)
{
    frmHeadFoot dialog(this);
    dialog.setItem(text);
    dialog.setLines(maxLines);
    dialog.exec();
    return dialog.Item();
}

void FormPreview::mnuHeader_Click()
{
    // The header is edited in a modal dialog and then the page is redrawn with it.
    handOff().PrintHeaderText = editText(handOff().PrintHeaderText, HeaderLines);
    DrawPicture(Target::Paper, GetZoomRate(), PageBoxNumber(), false);
}

void FormPreview::mnuFooter_Click()
{
    handOff().PrintFooterText = editText(handOff().PrintFooterText, FooterLines);
    DrawPicture(Target::Paper, GetZoomRate(), PageBoxNumber(), false);
}

void FormPreview::MenuPrinter_Click()
{
    // A cancelled setup changes nothing; otherwise the paper is resized and centred for the new
    // sheet.
    if (!platform::printerSetupDialog(this))
        return;
    float rate = GetZoomRate();
    PaperResize(rate, true);
}

void FormPreview::MenuClose_Click()
{
    close();
}

// --- printing ----------------------------------------------------------------------------------

bool FormPreview::beginDocument()
{
    // Without a painter, that is outside printing, this is false; once the document has begun, the
    // active painter is reused.
    return printerPainter_ &&
        (printerPainter_->isActive() || platform::beginDocument(*printerPainter_, platform::programPrinter()));
}

void FormPreview::MenuPrint_Click()
{
    const platform::PrintChoice choice = platform::printDialog(this);
    if (!choice.accepted)
        return;
    // Width editing is switched off before printing so that its markers are hidden.
    if (EditWidth->isChecked())
        editWidthOff();
    QPrinter &printer = platform::programPrinter();
    printer.setCopyCount(choice.copies);
    // The printer's own layout, before its document begins: a page that cannot be laid out
    // starts no document.
    PageDrawing::PageResult layout;
    // printerLayout has already reported a failure, so no document is begun.
    if (!printerLayout(layout))
        return;
    // All pages are those of the printer's own layout: every grid row once, whatever the
    // preview's text measurements gave. A file gets them once for each copy; a printer
    // makes the copies itself.
    const int copies = platform::copiesToDraw(printer, choice.copies);
    QPainter painter;  // the document begins with the first output
    // printerPainter_ points to this local painter only while the sheets are printed.
    printerPainter_ = &painter;
    // The current page prints only the box's page, once for each copy drawn, with no preview step
    // and no layout.
    const bool printed = choice.currentPage
        ? printSheets(printOrder({PageBoxNumber()}, copies, true), nullptr)
        : printSheets(printOrder(allPages(layout.pageCount), copies, choice.collate), &layout);
    printerPainter_ = nullptr;
    // A failed run aborts the document; a successful run ends it only if a page actually began it.
    if (!printed)
        abortDocument(painter);
    else if (painter.isActive())
        painter.end();
}

bool FormPreview::printerLayout(PageDrawing::PageResult &layout)
{
    try {
        const QPrinter &printer = platform::programPrinter();
        platform::PainterSurface measure(printer, printer.resolution(), false, fontFamily());
        // The layout is measured with the printer's metrics at rate 1, which sets the printer's
        // pages.
        layout = PageDrawing::LayoutPage(measure, pageInput(1, 1, false));
        return true;
    } catch (const std::exception &) {
        systemError();
        return false;
    }
}

void FormPreview::abortDocument(QPainter &painter)
{
    if (!painter.isActive())
        return;
    QPrinter &printer = platform::programPrinter();
    // The document is aborted first; whether the abort worked decides whether an output file is
    // removed.
    const bool aborted = printer.abort();
    painter.end();
    // A file that the printer could not abort is not left half written.
    if (!aborted && !printer.outputFileName().isEmpty())
        QFile::remove(printer.outputFileName());
}

// Each page of the printer's layout goes out as the preview shows it: the preview's page
// that holds the printer page's first row is drawn first.
bool FormPreview::previewPrinterPage(int page, const PageDrawing::PageResult &layout)
{
    const int count = std::max(pageCount_, 1);
    const int first = layout.rowsPerPage * (page - 1);
    // Example: with 40 printer rows per page, page 3 begins at row 80; with 30 preview rows per
    // page that is preview page 80 / 30 + 1 = 3, clamped to 1..count.
    const int shown = PageLayout.rowsPerPage > 0 ? std::clamp(first / PageLayout.rowsPerPage + 1, 1, count) : 1;
    Text1->setText(QString::number(shown));
    // The bar is hidden while the preview draws and shown again for the printer drawing.
    PB->hide();
    const bool previewed = DrawPicture(Target::Paper, GetZoomRate(), shown, false);
    PB->show();
    // repaint shows the previewed page before the printer drawing takes over.
    repaint();
    return previewed;
}

// The sheets in the order they go out, each on a new page; with the printer's layout each
// is previewed first.
bool FormPreview::printSheets(const std::vector<int> &pages, const PageDrawing::PageResult *layout)
{
    for (size_t i = 0; i < pages.size(); ++i) {
        // A new page is started before every sheet but the first, since the document opens on its
        // first page.
        if (i > 0)
            platform::programPrinter().newPage();
        if (layout && !previewPrinterPage(pages[i], *layout))
            return false;
        if (!DrawPicture(Target::Printer, 1, pages[i], false))
            return false;
    }
    // After a full run the page buttons follow the page box that the previews last set.
    if (layout)
        UpdatePageButtons();
    return true;
}

}  // namespace editor

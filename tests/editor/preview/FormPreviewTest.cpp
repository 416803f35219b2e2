// The print preview window: pages, page box, markers, zoom and text size, printer set-up.
#include "tests/editor/preview/PreviewFixture.h"
#include "tests/support/UserInput.h"
#include "editor/preview/frmHeadFoot.h"
#include "common/ProgramTexts.h"
#include "platform/widgets/Beep.h"
#include "platform/widgets/PrinterSetupDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include <functional>

namespace {

using previewtest::PreviewTest;
using testsupport::chooseMenu;
using testsupport::click;
using testsupport::clickInWindow;
using testsupport::tabTo;
using testsupport::typeOver;
using testsupport::typeOverAndEnter;
using testsupport::whenModal;

// The paper in the middle of the window's area below the tool strip.
void expectCentredBelowStrip(const editor::FormPreview &f, const std::string &where = {})
{
    // The paper's parent is the client area, and Picture1 is the strip across its top, so the
    // strip's height is the band the paper must be centred below.
    const QWidget *paper = f.PicturePaper, *client = paper->parentWidget();
    const int top = f.Picture1->height();
    EXPECT_NEAR(paper->x(), (client->width() - paper->width()) / 2, 1) << where;
    // Horizontally the paper is centred over the whole client width. Vertically the strip's height
    // is taken off both the paper's y and the client's height. For example, with a client 600
    // high, a strip 40 high and a paper 400 high, the paper's y must be 40 + (600 - 40 - 400) / 2
    // = 120. The tolerance of 1 absorbs integer halving.
    EXPECT_NEAR(paper->y() - top, (client->height() - top - paper->height()) / 2, 1) << where;
}

TEST_F(PreviewTest, OpensOnPageOneAtHalfSizeInTheMiddle)
{
    // open(100) gives a table longer than one page, so Label2 must show a count above one.
    open(100);
    EXPECT_EQ(pageBox(), QStringLiteral("1"));
    EXPECT_EQ(form->Label3->text(), QStringLiteral("52.5%"));
    EXPECT_GT(form->PageCount(), 1);
    EXPECT_EQ(form->Label2->text(), QString::number(form->PageCount()));
    expectCentredBelowStrip(*form);
    // The paper's width exceeding its height, together with the printer's layout, shows the
    // preview opens in landscape. After opening, no message box may have been raised and no
    // override cursor may be left behind.
    EXPECT_GT(form->PicturePaper->width(), form->PicturePaper->height());  // landscape
    EXPECT_EQ(platform::programPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Enabled state of "<<", "<", ">", ">>".
std::vector<bool> pageButtons(const editor::FormPreview &f)
{
    // The buttons are returned in the order "<<", "<", ">", ">>", so a whole button state can be
    // compared in one EXPECT_EQ.
    return {f.Command1->isEnabled(), f.Command2->isEnabled(), f.Command3->isEnabled(), f.Command4->isEnabled()};
}

TEST_F(PreviewTest, PageButtonsFollowThePage)
{
    open(100);
    const int last = form->PageCount();
    // At least three pages are needed so that last - 1 is a middle page rather than page 1.
    ASSERT_GE(last, 3);
    // On page 1 only the forward pair is on. On the last page only the backward pair is on. On a
    // middle page all four are on.
    EXPECT_EQ(pageButtons(*form), (std::vector<bool> {false, false, true, true}));
    click(form->Command4);
    EXPECT_EQ(pageBox(), QString::number(last));
    EXPECT_EQ(pageButtons(*form), (std::vector<bool> {true, true, false, false}));
    click(form->Command2);
    EXPECT_EQ(pageBox(), QString::number(last - 1));
    EXPECT_EQ(pageButtons(*form), (std::vector<bool> {true, true, true, true}));
    click(form->Command1);
    EXPECT_EQ(pageBox(), QStringLiteral("1"));
    click(form->Command3);
    EXPECT_EQ(pageBox(), QStringLiteral("2"));
}

TEST_F(PreviewTest, OnlyPageDisablesEveryPageButton)
{
    // With this small table everything fits on one page, so all four page buttons are off while
    // Print stays available.
    open(3);
    EXPECT_EQ(form->PageCount(), 1);
    EXPECT_EQ(pageButtons(*form), (std::vector<bool> {false, false, false, false}));
    EXPECT_TRUE(form->CmdPrint->isEnabled());
}

TEST_F(PreviewTest, PageBoxRefusesPagesOutsideTheCount)
{
    open(100);
    form->activateWindow();
    // The window must be active so that typed keys and focus changes reach its controls.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), testsupport::kStateWaitMs));
    click(form->Command3);  // page 2, the focus on the button
    EXPECT_TRUE(form->Command3->hasFocus());
    // Each entry is refused: "0" is below the first page, "99" is above the count, and the empty
    // text is no number. Each refusal must beep exactly once, keep the box at 2 and leave the
    // drawn paper image unchanged.
    for (const char *typed : {"0", "99", ""}) {
        const qint64 before = paperImage();
        const int beeps = platform::beepCount();
        typeOverAndEnter(form->Text1, QString::fromLatin1(typed));
        EXPECT_EQ(platform::beepCount(), beeps + 1) << typed;
        EXPECT_EQ(pageBox(), QStringLiteral("2")) << typed;
        EXPECT_EQ(paperImage(), before) << typed;
    }
    typeOver(form->Text1, QStringLiteral("3"));
    // The keypad Enter key is used here, while the loop used Return, so both keys must commit the
    // page.
    QTest::keyClick(form->Text1, Qt::Key_Enter);
    EXPECT_EQ(pageBox(), QStringLiteral("3"));
    EXPECT_EQ(pageButtons(*form), (std::vector<bool> {true, true, true, true}));
    EXPECT_TRUE(form->Text1->hasFocus());
    // After a page is accepted, the box keeps focus with its text selected, so the next number
    // typed replaces it.
    EXPECT_EQ(form->Text1->selectedText(), QStringLiteral("3"));
    // Only digits go in.
    QTest::keyClicks(form->Text1, QStringLiteral("x-"));
    // The selected "3" is still there, so neither the letter nor the minus sign replaced the
    // selection.
    EXPECT_EQ(pageBox(), QStringLiteral("3"));
}

TEST_F(PreviewTest, LeavingThePageBoxDrawsNothingAndNextCountsFromIt)
{
    open(100);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), testsupport::kStateWaitMs));
    // Typing a number and tabbing away only changes the box. The paper is redrawn only when a page
    // button is pressed, and ">" then counts on from the typed 2 to page 3.
    const qint64 before = paperImage();
    typeOver(form->Text1, QStringLiteral("2"));
    ASSERT_TRUE(tabTo(form->Command3));
    EXPECT_EQ(paperImage(), before);
    EXPECT_EQ(pageBox(), QStringLiteral("2"));
    click(form->Command3);
    EXPECT_EQ(pageBox(), QStringLiteral("3"));
    EXPECT_NE(paperImage(), before);
    // A number above the count is put back when the box is left.
    const int beeps = platform::beepCount();
    typeOver(form->Text1, QStringLiteral("77"));
    ASSERT_TRUE(tabTo(form->Command1));
    EXPECT_EQ(pageBox(), QStringLiteral("3"));
    // The rejected "77" is answered with one beep as it is put back.
    EXPECT_EQ(platform::beepCount(), beeps + 1);
}

// Drags the control from x pixels inside it by dx pixels and lets it go.
void drag(QWidget *control, int x, int dx)
{
    // Press, move and release all share y = 5, so the drag is purely horizontal. The control sees
    // the move as a single jump of dx pixels.
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
    QTest::mouseMove(control, QPoint(x + dx, 5));
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, QPoint(x + dx, 5));
}

// Drags marker i by dx pixels and lets it go.
void dragMarker(editor::FormPreview &f, size_t i, int dx)
{
    // The press is at x = 0, the marker's own left end, so its left position moves by the dragged
    // distance.
    drag(f.LabelCol[i], 0, dx);
}

TEST_F(PreviewTest, MarkersStopAtNeighboursAndEdgesAndRewriteTheRatios)
{
    // Three width ratios give three columns and so two markers, one per inner boundary. The
    // markers stay hidden until the column-width item is checked.
    open(10, {0.2f, 0.3f, 0.5f});
    ASSERT_EQ(form->LabelCol.size(), 2u);
    EXPECT_TRUE(form->LabelCol[0]->isHidden());
    chooseMenu(form->MenuBar, form->EditWidth);
    ASSERT_TRUE(form->EditWidth->isChecked());
    EXPECT_FALSE(form->LabelCol[0]->isHidden());
    const double rate = form->GetZoomRate();
    const platform::PrinterSheet sheet = platform::printerSheet(platform::programPrinter());
    const double m = editor::PageDrawing::MarginTwips * rate;
    // The table spans from the printable area's left offset plus the margin to its right end less
    // the margin, all scaled by the zoom rate. Marker 0 stands at the running sum 0.2, and marker
    // 1 at 0.2 + 0.3 = 0.5.
    const double left = sheet.offsetX * rate + m, right = (sheet.printableWidth + sheet.offsetX) * rate - m;
    EXPECT_NEAR(form->MarkerLeft(0), left + 0.2 * (right - left), 1);
    EXPECT_NEAR(form->MarkerLeft(1), left + 0.5 * (right - left), 1);

    // Markers cannot cross. Marker 0 dragged 1000 pixels right stops exactly on marker 1, and the
    // larger drags that follow stop exactly on the table's edges.
    dragMarker(*form, 0, 1000);  // past marker 1
    EXPECT_DOUBLE_EQ(form->MarkerLeft(0), form->MarkerLeft(1));
    dragMarker(*form, 0, -2000);  // past the table's left edge
    EXPECT_DOUBLE_EQ(form->MarkerLeft(0), left);
    dragMarker(*form, 1, 2000);  // past the right edge
    EXPECT_DOUBLE_EQ(form->MarkerLeft(1), right);
    dragMarker(*form, 0, 100);
    const double moved = form->MarkerLeft(0);
    // From the left edge, 100 pixels of drag move the marker 1500 in MarkerLeft's units, 15 per
    // pixel.
    EXPECT_NEAR(moved, left + 1500, 1e-6);

    const std::vector<float> &ratios = editor::ModuleGrid::state().ColumnWidthRatios;
    ASSERT_EQ(ratios.size(), 3u);
    // The drag rewrites the grid's stored ratios. Column 0 gets 1500 of the span, column 2 shrinks
    // to zero because marker 1 sits on the right edge, and the three still sum to one.
    EXPECT_NEAR(ratios[0], 1500 / (right - left), 1e-6);
    EXPECT_NEAR(ratios[2], 0, 1e-6);
    EXPECT_NEAR(ratios[0] + ratios[1] + ratios[2], 1, 1e-6);

    // Off and on again: the markers stand on the new column boundaries.
    chooseMenu(form->MenuBar, form->EditWidth);
    EXPECT_TRUE(form->LabelCol[0]->isHidden());
    chooseMenu(form->MenuBar, form->EditWidth);
    // Turning the mode back on rebuilds the markers from the stored ratios, so they come back at
    // the dragged places within a pixel.
    EXPECT_NEAR(form->MarkerLeft(0), moved, 1);
    EXPECT_NEAR(form->MarkerLeft(1), right, 1);
}

TEST_F(PreviewTest, ZoomRecentresThePaperAndTextSizeDoesNot)
{
    open(30);
    QWidget *paper = form->PicturePaper;
    const QWidget *client = paper->parentWidget();
    // The paper is first dragged 30 pixels off centre, so that any recentring afterwards is
    // visible.
    drag(paper, 10, 30);
    const QPoint dragged = paper->pos();
    EXPECT_NE(dragged.x(), (client->width() - paper->width()) / 2);

    chooseMenu(form->MenuBar, form->MenuFontSize[4]);  // "Largest"
    EXPECT_EQ(form->BaseTextSize, 14);
    // A text-size change keeps the dragged position, and the text-size items act as one exclusive
    // group.
    EXPECT_EQ(paper->pos(), dragged);
    EXPECT_TRUE(form->MenuFontSize[4]->isChecked());
    EXPECT_FALSE(form->MenuFontSize[2]->isChecked());

    chooseMenu(form->MenuBar, form->MenuRate[3]);                  // "100%"
    // The label shows the rate actually applied, which with the largest text is not exactly the
    // menu's 100 %.
    EXPECT_EQ(form->Label3->text(), QStringLiteral("101.7857%"));  // 14 points take 19 pixels
    // A zoom change, unlike a text-size change, puts the paper back in the middle below the strip,
    // and the zoom items are exclusive too.
    expectCentredBelowStrip(*form);
    EXPECT_TRUE(form->MenuRate[3]->isChecked());
    EXPECT_FALSE(form->MenuRate[1]->isChecked());
}

// The tool strip's controls, each uncovered at its left end, on the strip's own ground.
void expectStripUncovered(QWidget *window, const editor::FormPreview &f, const std::string &where)
{
    // The sample is taken two pixels in from the strip's left, at mid-height, on a grab of the
    // whole window. The grab shows what is really on screen, so the colour there must be the
    // strip's own background and not the paper.
    const QPoint ground = f.Picture1->mapTo(window, QPoint(2, f.Picture1->height() / 2));
    EXPECT_EQ(window->grab().toImage().pixelColor(ground).name(), f.Picture1->palette().color(QPalette::Window).name())
        << where;
    for (QWidget *control : std::initializer_list<QWidget *> {f.Text1, f.Label2, f.Command1, f.Command2, f.Command3,
                                                              f.Command4, f.CmdPrint, f.CmdClose, f.Label3}) {
        const QPoint leftEnd(4, control->height() / 2);
        // childAt at each control's left end must give back the control itself, so nothing, the
        // paper included, is stacked above it. The message names the class and x position to
        // locate a failure.
        EXPECT_EQ(window->childAt(control->mapTo(window, leftEnd)), control)
            << where << ": " << control->metaObject()->className() << " at " << control->x();
    }
}

TEST_F(PreviewTest, ToolStripStaysOnTopAtEveryZoomAndWindowSize)
{
    open(100);
    // The window's own size and a narrow 420 by 300 window are each tried at every zoom. A larger
    // paper must never cover the strip.
    for (const QSize size : {form->size(), QSize(420, 300)}) {
        form->resize(size);
        for (size_t zoom = 0; zoom < form->MenuRate.size(); ++zoom) {
            const std::string where = std::to_string(size.width()) + " wide, zoom " + std::to_string(zoom);
            chooseMenu(form->MenuBar, form->MenuRate[zoom]);
            ASSERT_TRUE(form->MenuRate[zoom]->isChecked()) << where;
            expectStripUncovered(form.get(), *form, where);
            expectCentredBelowStrip(*form, where);

            // The page box going 1, 2, 1 shows that both buttons still take clicks at this size
            // and zoom.
            clickInWindow(form->Command3);
            EXPECT_EQ(pageBox(), QStringLiteral("2")) << where;
            clickInWindow(form->Command2);
            EXPECT_EQ(pageBox(), QStringLiteral("1")) << where;
        }
    }
    // A paper dragged up passes under the strip too.
    const QPoint onPaper = form->PicturePaper->mapTo(form.get(), QPoint(form->PicturePaper->width() / 2, 5));
    // The events go to the window handle in window coordinates, so the press lands on whatever is
    // topmost there. The press is 5 pixels below the paper's top, and the drag goes 200 pixels up.
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, onPaper);
    QTest::mouseMove(form->windowHandle(), onPaper - QPoint(0, 200));
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, onPaper - QPoint(0, 200));
    expectStripUncovered(form.get(), *form, "dragged");
}

// The ink of the header's text on the paper: the rows above the table's top rule (the first
// row black over half the paper), white and the shade of the unprintable strips left out.
struct Ink {
    // The grey scale runs from 0 for black to 255 for white, so 255 means nothing dark was found.
    int darkest = 255;  // the darkest grey of the ink
    int inked = 0;      // pixels with any ink
    int dark = 0;       // pixels darker than mid-grey, which read as stroke
};

// Rows are scanned from the top. The first row in which more than half the pixels are darker than
// 64 is taken as the table's top rule, and the counts gathered above it are returned. For example,
// on a paper 400 wide, 201 such pixels end the scan. Near-white pixels (grey 250 and up) and
// pixels of exactly the strip shade are not counted.
Ink headerInk(const QImage &paper)
{
    Ink ink;
    const QRgb shade = qRgb(224, 224, 224);
    for (int y = 0; y < paper.height(); ++y) {
        int black = 0;
        for (int x = 0; x < paper.width(); ++x)
            black += qGray(paper.pixel(x, y)) < 64;
        if (black > paper.width() / 2)
            return ink;
        for (int x = 0; x < paper.width(); ++x) {
            const int grey = qGray(paper.pixel(x, y));
            if (grey >= 250 || paper.pixel(x, y) == shade)
                continue;
            ++ink.inked;
            ink.dark += grey < 128;
            ink.darkest = std::min(ink.darkest, grey);
        }
    }
    // Because the result is zeroed here, a missing rule makes the caller's check of more than 50
    // inked pixels fail.
    return {};  // no table rule: nothing measured
}

TEST_F(PreviewTest, PageTextAtTheOpeningZoomIsDarkInEveryLanguage)
{
    namespace PT = common::ProgramTexts;
    const struct {
        int16_t language;
        const char16_t *header;
    } cases[] = {
        {PT::LangEnglish, u"Position Data  12/12/2026"},
        {PT::LangJapanese, u"\u4F4D\u7F6E\u30C7\u30FC\u30BF\u4FDD\u5B58"},  // 位置データ保存
        {PT::LangChinese, u"\u4F4D\u7F6E\u6570\u636E\u4FDD\u5B58"},         // 位置数据保存
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // The fonts are set up for the language before opening, so the header is drawn in that
        // language's font.
        PT::setUpFonts(editor::ModuleMain::state(), PT::languageRow(c.language));
        open(10, {0.2f, 0.3f, 0.5f}, QString::fromUtf16(c.header));
        // Only the paper's own pixmap is measured, not the whole window.
        const Ink ink = headerInk(form->PicturePaper->pixmap().toImage());
        ASSERT_GT(ink.inked, 50);
        // Black strokes, and over a third of the ink solid rather than a grey haze (glyphs
        // made large and scaled down leave a fifth of a CJK text solid).
        EXPECT_LT(ink.darkest, 64);
        EXPECT_GT(ink.dark * 3, ink.inked) << ink.dark << " of " << ink.inked;
        // The preview is closed before the next language, so each open starts fresh with that
        // language's fonts.
        form.reset();
    }
}

TEST_F(PreviewTest, ZoomLabelShowsTheWholeRateAtEveryTextSize)
{
    open(30);
    // Every text size is combined with every zoom.
    for (size_t size = 0; size < form->MenuFontSize.size(); ++size) {
        chooseMenu(form->MenuBar, form->MenuFontSize[size]);
        for (size_t zoom = 0; zoom < form->MenuRate.size(); ++zoom) {
            chooseMenu(form->MenuBar, form->MenuRate[zoom]);
            const QLabel *label = form->Label3;
            const QString shown = label->text();
            EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width())
                << shown.toStdString();
            EXPECT_GE(form->PB->x(), label->geometry().right()) << shown.toStdString();
            // The whole rate must fit in the label's contents, and the progress bar PB must start
            // right of the label. The text is the rate times 100 with at most seven significant
            // digits plus "%". For example, 101.785714… shows as "101.7857".
            EXPECT_EQ(shown, QString::number(double(form->GetZoomRate()) * 100, 'g', 7) + u'%');
        }
    }
    // "Largest" at 50 %: 7 points take 9 pixels.
    chooseMenu(form->MenuBar, form->MenuRate[1]);
    // Seven significant digits turn the 50 % rate with the largest text into 48.21429.
    EXPECT_EQ(form->Label3->text(), QStringLiteral("48.21429%"));
}

TEST_F(PreviewTest, PrinterSetUpChoosesTheSheetThePreviewShows)
{
    open(30);
    const testsupport::RealPrinterSetupDialog realDialog;
    const QSize a4 = form->PicturePaper->size();
    bool seen = false;
    // The handler is set up before the menu is chosen, and seen confirms it ran.
    whenModal<platform::PrinterSetupDialog>([&](platform::PrinterSetupDialog *dialog) {
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Printer Setup"));
        EXPECT_EQ(dialog->OkButton->text(), QStringLiteral("OK"));
        EXPECT_EQ(dialog->PrinterName->currentText(), QStringLiteral("Print to File (PDF)"));
        EXPECT_EQ(dialog->PaperSize->currentText(), QStringLiteral("A4"));
        EXPECT_GE(dialog->PaperSource->count(), 1);
        // Typing "A5" into the paper combo selects that entry by keyboard search.
        QTest::keyClicks(dialog->PaperSize, QStringLiteral("A5"));
        EXPECT_EQ(dialog->PaperSize->currentText(), QStringLiteral("A5"));
        QTest::mouseClick(dialog->OkButton, Qt::LeftButton);
    });
    chooseMenu(form->MenuBar, form->MenuPrinter);
    ASSERT_TRUE(seen);
    // After OK, no modal dialog may be left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // A5 across, at once: its long side is the A4 sheet's short side.
    EXPECT_NEAR(form->PicturePaper->width(), a4.height(), 1);
    EXPECT_LT(form->PicturePaper->height(), a4.height());
    // The program's printer itself now holds A5, not only the drawing.
    EXPECT_EQ(platform::programPrinter().pageLayout().pageSize().id(), QPageSize::A5);
    expectCentredBelowStrip(*form);

    // Cancel changes nothing.
    const qint64 shown = paperImage();
    whenModal<platform::PrinterSetupDialog>([](platform::PrinterSetupDialog *dialog) {
        QTest::keyClicks(dialog->PaperSize, QStringLiteral("Letter"));
        QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
    });
    chooseMenu(form->MenuBar, form->MenuPrinter);
    // Picking Letter and then cancelling leaves both the drawn paper and the printer's size at A5.
    EXPECT_EQ(paperImage(), shown);
    EXPECT_EQ(platform::programPrinter().pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(PreviewTest, PrinterSetUpKeepsTheHandedOrientation)
{
    open(30);
    // The set-up answer hands back a portrait A5 sheet. The preview keeps landscape anyway and
    // takes only the new, smaller size.
    dialogs.answerSetup([](QPrinter &printer) {
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageSize(QPageSize(QPageSize::A5));
        return true;
    });
    const QSize before = form->PicturePaper->size();
    chooseMenu(form->MenuBar, form->MenuPrinter);
    EXPECT_EQ(dialogs.setupDialogs(), 1);
    EXPECT_EQ(platform::programPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_GT(form->PicturePaper->width(), form->PicturePaper->height());
    EXPECT_LT(form->PicturePaper->width(), before.width());  // the new sheet is smaller

    // A false answer acts as a cancelled set-up: the image stays as it was, and no message box is
    // raised.
    dialogs.answerSetup([](QPrinter &) { return false; });
    const qint64 shown = paperImage();
    chooseMenu(form->MenuBar, form->MenuPrinter);
    EXPECT_EQ(paperImage(), shown);
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(PreviewTest, CancelledPrintKeepsTheColumnWidthMode)
{
    open(30);
    chooseMenu(form->MenuBar, form->EditWidth);
    // An empty answer cancels the print dialog. The column-width mode must survive that, with its
    // item checked and its markers shown.
    dialogs.answerPrint({});  // Cancel
    click(form->CmdPrint);
    EXPECT_EQ(dialogs.printDialogs(), 1);
    EXPECT_TRUE(form->EditWidth->isChecked());
    EXPECT_FALSE(form->LabelCol[0]->isHidden());
}

TEST_F(PreviewTest, NoRowFittingIsASystemErrorAndTheHourglassGoes)
{
    // A 40 mm square sheet, together with the largest text, leaves no room for a single row. The
    // error must reach a critical message box, and the override cursor must be taken back
    // afterwards.
    platform::programPrinter().setPageSize(QPageSize(QSizeF(40, 40), QPageSize::Millimeter));
    open(30);
    chooseMenu(form->MenuBar, form->MenuFontSize[4]);
    ASSERT_FALSE(boxes.calls().empty());
    EXPECT_EQ(boxes.calls().back().text, QStringLiteral("System Error :"));
    EXPECT_EQ(boxes.calls().back().style, platform::vbCritical);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PreviewTest, PrintGridOpensThePreviewModalAndReleasesItsHandOff)
{
    grid.setRows(5);
    grid.setCols(3);
    grid.setTextMatrix(1, 1, QStringLiteral("cell"));
    // The preview's Open function is given to the grid module, so PrintGrid opens the preview
    // through it.
    editor::ModuleGrid::setPrintPreview(editor::FormPreview::Open);
    bool seen = false;
    whenModal<editor::FormPreview>([&](editor::FormPreview *shown) {
        seen = true;
        // Inside the modal preview, the title and cell text are the ones PrintGrid was given, and
        // a one-row table shows page 1 of 1.
        EXPECT_EQ(shown->windowTitle(), QStringLiteral("VKM-4JR Print"));
        EXPECT_EQ(shown->CellText[1][1], QStringLiteral("cell"));
        EXPECT_EQ(shown->Text1->text(), QStringLiteral("1"));
        EXPECT_EQ(shown->Label2->text(), QStringLiteral("1"));
        // The header dialog, modal over the preview: a second header line.
        whenModal<editor::frmHeadFoot>([](editor::frmHeadFoot *dialog) {
            dialog->Text1->moveCursor(QTextCursor::End);
            QTest::keyClick(dialog->Text1, Qt::Key_Return);
            QTest::keyClicks(dialog->Text1, QStringLiteral("second"));
            click(dialog->CmdOK);
        });
        chooseMenu(shown->MenuBar, shown->mnuHeader);
        // The header comes back with "\r\n" between its lines, while the edit box itself holds
        // "\n".
        EXPECT_EQ(editor::ModuleGrid::state().PrintHeaderText, QStringLiteral("Head\r\nsecond"));
        click(shown->CmdClose);
    });
    editor::ModuleGrid::PrintGrid(grid, true, QStringLiteral("VKM-4JR Print"), QStringLiteral("Head"));
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Once the preview is closed, nothing is left modal and the column ratios are cleared.
    EXPECT_TRUE(editor::ModuleGrid::state().ColumnWidthRatios.empty());
    EXPECT_TRUE(boxes.calls().empty());
}

}  // namespace

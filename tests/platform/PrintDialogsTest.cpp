// The print and printer set-up stand-ins: the test responders, the printer they leave, and
// the failure of a dialog that no test expected.
#include "platform/widgets/PrintDialogs.h"

#include "tests/support/TestSupport.h"
#include "platform/widgets/PrinterSetupDialog.h"
#include "platform/widgets/TwipsSurface.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace {

// Both calls run before any answers object exists, so each dialog records a non-fatal failure with
// the quoted text and is treated as cancelled: accepted is false and the set-up call returns
// false. EXPECT_NONFATAL_FAILURE catches that failure, so this test itself still passes.
TEST(PrintDialogs, AnUnexpectedDialogFailsTheTestAndCancels)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(platform::printDialog(nullptr).accepted), "print dialog not expected");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(platform::printerSetupDialog(nullptr)), "set-up dialog not expected");
    // Once a PrintDialogAnswers object is in scope, a print dialog counts as expected, so the
    // failure text changes to "without an answer" because nothing was queued for it.
    testsupport::PrintDialogAnswers answers;
    EXPECT_NONFATAL_FAILURE(platform::printDialog(nullptr), "print dialog without an answer");
}

TEST(PrintDialogs, AnswersReachTheProgramsOnePrinter)
{
    platform::resetProgramPrinter();
    QPrinter &printer = platform::programPrinter();
    EXPECT_EQ(&platform::programPrinter(), &printer);
    testsupport::PrintDialogAnswers answers;
    answers.answerPrint({{true, 3, true}, QStringLiteral("/tmp/out.pdf")});
    const platform::PrintChoice choice = platform::printDialog(nullptr);
    EXPECT_TRUE(choice.accepted);
    EXPECT_EQ(choice.copies, 3);
    EXPECT_TRUE(choice.currentPage);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), QStringLiteral("/tmp/out.pdf"));

    // The set-up answer is a callback that receives the program's printer itself, so its change to
    // A5 is visible through the printer reference. Its return value becomes the result of
    // printerSetupDialog.
    answers.answerSetup([](QPrinter &p) {
        p.setPageSize(QPageSize(QPageSize::A5));
        return true;
    });
    EXPECT_TRUE(platform::printerSetupDialog(nullptr));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    // Each dialog shown uses up one answer, and each kind is counted on its own.
    EXPECT_EQ(answers.printDialogs(), 1);
    EXPECT_EQ(answers.setupDialogs(), 1);
    platform::resetProgramPrinter();
}

TEST(PrintDialogs, SetUpOfferedAndLeftAsItWasKeepsTheSheet)
{
    platform::resetProgramPrinter();
    QPrinter &printer = platform::programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QPageSize custom(QSizeF(40, 60), QPageSize::Millimeter);
    printer.setPageSize(custom);
    const QPageLayout before = printer.pageLayout();
    // While realDialog lives, printerSetupDialog opens the actual PrinterSetupDialog. whenModal
    // gives it to the lambda once it is open, and the lambda records its buttons and paper sources
    // and clicks OK.
    const testsupport::RealPrinterSetupDialog realDialog;
    QStringList buttons, sources;
    testsupport::whenModal<platform::PrinterSetupDialog>([&](platform::PrinterSetupDialog *dialog) {
        for (const QPushButton *button : dialog->findChildren<QPushButton *>())
            buttons << button->text();
        for (int i = 0; i < dialog->PaperSource->count(); ++i)
            sources << dialog->PaperSource->itemText(i);
        // The 40 x 60 mm custom size is listed under its own name and selected. A4 still appears
        // after it, at an index above 0.
        EXPECT_EQ(dialog->PaperSize->currentText(), custom.name());
        EXPECT_GT(dialog->PaperSize->findText(QStringLiteral("A4")), 0);
        QTest::mouseClick(dialog->OkButton, Qt::LeftButton);
    });
    EXPECT_TRUE(platform::printerSetupDialog(nullptr));
    EXPECT_EQ(buttons, (QStringList {QStringLiteral("OK"), QStringLiteral("Cancel")}));
    EXPECT_EQ(sources, QStringList {QStringLiteral("Automatically Select")});  // a PDF file has no trays
    EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(custom));
    // Pressing OK with nothing changed must leave the whole layout equal, margins and orientation
    // included, not only the page size.
    EXPECT_EQ(printer.pageLayout(), before);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    platform::resetProgramPrinter();
}

TEST(PrintDialogs, SheetInTwipsAtAnyResolution)
{
    platform::resetProgramPrinter();
    QPrinter &printer = platform::programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The margins are in millimetres, and landscape swaps A4's sides, giving a 297 x 210 sheet.
    // The printable area is 297 - 10 - 10 = 277 by 210 - 20 - 20 = 170.
    printer.setPageMargins(QMarginsF(10, 20, 10, 20), QPageLayout::Millimeter);
    printer.setPageOrientation(QPageLayout::Landscape);
    // The same sheet is checked at two resolutions to show that the twips figures do not depend on
    // dpi.
    for (int dpi : {300, 1200}) {
        printer.setResolution(dpi);
        const platform::PrinterSheet sheet = platform::printerSheet(printer);
        // Within half a millimetre: the page layout keeps its lengths in whole points.
        const double mm = platform::TwipsPerInch / 25.4, near = mm / 2;
        EXPECT_NEAR(sheet.width, 297 * mm, near) << dpi;
        EXPECT_NEAR(sheet.height, 210 * mm, near) << dpi;
        EXPECT_NEAR(sheet.offsetX, 10 * mm, near) << dpi;
        EXPECT_NEAR(sheet.offsetY, 20 * mm, near) << dpi;
        EXPECT_NEAR(sheet.printableWidth, 277 * mm, near) << dpi;
        EXPECT_NEAR(sheet.printableHeight, 170 * mm, near) << dpi;
    }
    platform::resetProgramPrinter();
}

}  // namespace

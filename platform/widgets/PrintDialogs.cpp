/*
 * Holds the one printer of the run and shows the print and set-up dialogs against it. The printer
 * and both test responders live in function-local statics, made at first use. printDialog and
 * printerSetupDialog each ask the installed responder first and show a real dialog only when there
 * is none. Either way, the printer they change is the one programPrinter returns.
 */
#include "platform/widgets/PrintDialogs.h"

#include "platform/widgets/PrinterSetupDialog.h"
#include "platform/core/Events.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>
#include <utility>

namespace platform {

namespace {
std::unique_ptr<QPrinter> &printerSlot()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}
PrintDialogResponder &printResponder()
{
    static PrintDialogResponder r;
    return r;
}
PrinterSetupResponder &setupResponder()
{
    static PrinterSetupResponder r;
    return r;
}
}  // namespace

QPrinter &programPrinter()
{
    std::unique_ptr<QPrinter> &slot = printerSlot();
    // Made again after resetProgramPrinter, with the system's defaults.
    if (!slot)
        slot = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *slot;
}

void resetProgramPrinter()
{
    printerSlot().reset();
}

bool beginDocument(QPainter &painter, QPrinter &printer)
{
    if (!painter.begin(&printer))
        return false;
    // Each set to something else and back: the printer takes the painter's own values.
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    const QFont font = painter.font();
    painter.setPen(Qt::NoPen);
    painter.setPen(pen);
    painter.setBrush(Qt::Dense7Pattern);
    painter.setBrush(brush);
    QFont other = font;
    other.setItalic(!font.italic());
    painter.setFont(other);
    painter.setFont(font);
    return true;
}

PrintChoice printDialog(QWidget *owner)
{
    QPrinter &printer = programPrinter();
    const NestedWait wait;
    if (printResponder()) {
        const PrintAnswer answer = printResponder()();
        // A Cancel or an empty file name leaves the printer's output as it was.
        if (answer.choice.accepted && !answer.outputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(answer.outputFile);
        }
        return answer.choice;
    }
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    PrintChoice choice;
    choice.accepted = dialog.exec() == QDialog::Accepted;
    // Read from the printer, where the dialog leaves the copy count and collation the user set.
    choice.copies = printer.copyCount();
    choice.currentPage = dialog.printRange() == QAbstractPrintDialog::CurrentPage;
    choice.collate = printer.collateCopies();
    return choice;
}

int copiesToDraw(const QPrinter &printer, int copies)
{
    // E.g. 3 copies to a PDF file are drawn 3 times, and 0 or fewer are drawn once; to a printer,
    // the pages are always drawn once.
    return printer.outputFileName().isEmpty() ? 1 : std::max(copies, 1);
}

bool printerSetupDialog(QWidget *owner)
{
    QPrinter &printer = programPrinter();
    const NestedWait wait;
    if (setupResponder())
        return setupResponder()(printer);
    PrinterSetupDialog dialog(printer, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.apply();
    return true;
}

void setPrintDialogResponder(PrintDialogResponder responder)
{
    printResponder() = std::move(responder);
}
PrinterSetupResponder setPrinterSetupResponder(PrinterSetupResponder responder)
{
    // The old responder comes back, so a test can put it back when done.
    return std::exchange(setupResponder(), std::move(responder));
}

}  // namespace platform

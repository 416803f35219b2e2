#include "platform/widgets/PrintDialogs.h"

#include "platform/core/Events.h"

#include <QPrintDialog>
#include <QPrinter>
#include <memory>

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
    if (!slot)
        slot = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *slot;
}

void resetProgramPrinter() { printerSlot().reset(); }

PrintChoice printDialog(QWidget *owner)
{
    QPrinter &printer = programPrinter();
    const NestedWait wait;
    if (printResponder()) {
        const PrintAnswer answer = printResponder()();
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
    choice.copies = printer.copyCount();
    choice.currentPage = dialog.printRange() == QAbstractPrintDialog::CurrentPage;
    return choice;
}

bool printerSetupDialog(QWidget *owner)
{
    QPrinter &printer = programPrinter();
    const NestedWait wait;
    if (setupResponder())
        return setupResponder()(printer);
    QPrintDialog dialog(&printer, owner);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    return dialog.exec() == QDialog::Accepted;
}

void setPrintDialogResponder(PrintDialogResponder responder) { printResponder() = std::move(responder); }
void setPrinterSetupResponder(PrinterSetupResponder responder) { setupResponder() = std::move(responder); }

}  // namespace platform

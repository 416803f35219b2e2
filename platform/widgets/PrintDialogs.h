#pragma once
// The program's printer and the common print and printer set-up dialogs, with test
// responders. One printer serves the whole run: the set-up dialog changes it, and every
// print goes to it.
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace platform {

// The program's printer (high resolution), made at its first use.
QPrinter &programPrinter();
// For tests: the next use makes a new printer with the system's defaults.
void resetProgramPrinter();

// Begins a document on the printer with every part of the painter's state sent to it. The
// printer keeps the pen, brush and font of the document before, and a new painter sends
// only what it changes: a black pen after a blue one would stay blue. False when the
// document cannot be started.
bool beginDocument(QPainter &painter, QPrinter &printer);

// The print dialog. The current-page choice is offered; copies are left to the printer.
struct PrintChoice {
    bool accepted = false;  // false: Cancel (or the dialog failed)
    int copies = 1;
    bool currentPage = false;  // "current page" chosen instead of all pages
    bool collate = true;       // copies one whole document after another
};
PrintChoice printDialog(QWidget *owner);

// The copies that the program draws itself: a file is written once whatever the copy
// count, so it gets the pages once for each copy; a printer makes its copies itself.
int copiesToDraw(const QPrinter &printer, int copies);

// The printer set-up dialog (printer, paper size and source): the choice becomes the
// program's printer. False on Cancel.
bool printerSetupDialog(QWidget *owner);

// Test responders: with one installed no dialog is shown. A print responder answers with
// the choice and may name a PDF file that the printer then writes; a set-up responder may
// change the printer as a user would in the dialog and returns false for Cancel.
struct PrintAnswer {
    PrintChoice choice;
    QString outputFile;  // empty: the printer as it is
};
using PrintDialogResponder = std::function<PrintAnswer()>;
using PrinterSetupResponder = std::function<bool(QPrinter &printer)>;
void setPrintDialogResponder(PrintDialogResponder responder);  // empty: real dialogs
// Returns the responder it replaces.
PrinterSetupResponder setPrinterSetupResponder(PrinterSetupResponder responder);  // empty: real dialogs

}  // namespace platform

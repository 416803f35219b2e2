/*
 * Builds the set-up dialog around the program's printer: a printer list whose first entry stands
 * for a PDF file, and size and source lists filled for whichever entry is chosen. The vectors
 * sizes_ and sources_ are rebuilt together with their combo boxes, entry for entry, so apply can
 * read the chosen page size and paper source by the combo's index. Each fill marks the printer's
 * own values only when the chosen entry is the printer as it stands. apply writes the printer,
 * size and source back only where they differ from the printer.
 */
#include "platform/widgets/PrinterSetupDialog.h"

#include "platform/widgets/MsgBox.h"
#include "platform/core/MessageText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

QString pdfFileEntry()
{
    return messageText("Print to File (PDF)");
}

// The sheets offered for a PDF file, and for a printer that names none.
const std::vector<QPageSize> &standardSizes()
{
    // Built once, on the first call, and shared by every dialog.
    static const std::vector<QPageSize> sizes = [] {
        std::vector<QPageSize> all;
        for (const QPageSize::PageSizeId id :
             {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B4, QPageSize::B5, QPageSize::JisB4,
              QPageSize::JisB5, QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid})
            all.emplace_back(id);
        return all;
    }();
    return sizes;
}

struct SourceName {
    QPrinter::PaperSource source;
    const char *name = nullptr;
};
// Auto comes first, so index 0, the fallback of fillSources, is always Automatically Select.
constexpr SourceName SourceNames[] = {
    {QPrinter::Auto, "Automatically Select"},    {QPrinter::Upper, "Upper Tray"},
    {QPrinter::Middle, "Middle Tray"},           {QPrinter::Lower, "Lower Tray"},
    {QPrinter::Manual, "Manual Feed"},           {QPrinter::Envelope, "Envelope"},
    {QPrinter::LargeCapacity, "Large Capacity"}, {QPrinter::Cassette, "Cassette"},
};

QGroupBox *group(const QString &title, std::initializer_list<std::pair<const char *, QWidget *>> rows)
{
    auto *box = new QGroupBox(title);
    auto *form = new QFormLayout(box);
    // QFormLayout makes each label the buddy of its field, so the & in a label gives a keyboard
    // shortcut to that field.
    for (const auto &[label, field] : rows)
        form->addRow(messageText(label), field);
    return box;
}

}  // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter &printer, QWidget *owner)
    : QDialog(owner), PrinterName(new QComboBox), PaperSize(new QComboBox), PaperSource(new QComboBox),
      printer_(printer)
{
    setWindowTitle(messageText("Printer Setup"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    OkButton = buttons->button(QDialogButtonBox::Ok);
    CancelButton = buttons->button(QDialogButtonBox::Cancel);
    OkButton->setText(buttonText(vbOK));
    CancelButton->setText(buttonText(vbCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group(messageText("Printer"), {{"&Name:", PrinterName}}));
    layout->addWidget(group(messageText("Paper"), {{"Si&ze:", PaperSize}, {"&Source:", PaperSource}}));
    layout->addWidget(buttons);
    fillPrinters();
    fillPaper();
    // Connected only after the first fill, so the index set in fillPrinters does not fill the
    // paper lists a second time.
    connect(PrinterName, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::fillPaper);
}

void PrinterSetupDialog::fillPrinters()
{
    // Empty data marks the PDF entry; each printer entry carries its name as data.
    PrinterName->addItem(pdfFileEntry(), QString());
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        PrinterName->addItem(name, name);
    const int current =
        PrinterName->findData(printer_.outputFormat() == QPrinter::NativeFormat ? printer_.printerName() : QString());
    // A printer writing PDF looks for the empty data and finds the first entry; a printer name
    // that is not listed (-1) falls back to that entry too.
    PrinterName->setCurrentIndex(std::max(current, 0));
}

QString PrinterSetupDialog::chosenPrinter() const
{
    return PrinterName->currentData().toString();
}

bool PrinterSetupDialog::isCurrentPrinter(const QString &name) const
{
    // An empty name is the PDF entry, which is current only if the printer already writes PDF.
    return name.isEmpty() ? printer_.outputFormat() == QPrinter::PdfFormat
                          : printer_.outputFormat() == QPrinter::NativeFormat && printer_.printerName() == name;
}

void PrinterSetupDialog::fillPaper()
{
    const QString name = chosenPrinter();
    fillSizes(name, isCurrentPrinter(name));
    fillSources(name, isCurrentPrinter(name));
}

void PrinterSetupDialog::fillSizes(const QString &name, bool current)
{
    const QList<QPageSize> supported =
        name.isEmpty() ? QList<QPageSize>() : QPrinterInfo::printerInfo(name).supportedPageSizes();
    // A PDF file, or a printer that lists no sizes, gets the standard sheets.
    sizes_ = supported.isEmpty() ? standardSizes() : std::vector<QPageSize>(supported.begin(), supported.end());
    // The printer's own sheet is offered, and chosen, whatever its size.
    const QPageSize sheet = printer_.pageLayout().pageSize();
    auto chosen =
        std::find_if(sizes_.begin(), sizes_.end(), [&](const QPageSize &s) { return s.isEquivalentTo(sheet); });
    // The printer's sheet goes first only for the printer as it stands; another printer that lacks
    // that sheet starts at its first size.
    if (current && chosen == sizes_.end())
        chosen = sizes_.insert(sizes_.begin(), sheet);
    PaperSize->clear();
    for (const QPageSize &size : sizes_)
        PaperSize->addItem(size.name());
    PaperSize->setCurrentIndex(chosen == sizes_.end() ? 0 : int(std::distance(sizes_.begin(), chosen)));
}

// A PDF file has no trays.
void PrinterSetupDialog::fillSources(const QString &name, bool current)
{
    sources_.clear();
    PaperSource->clear();
    for (const SourceName &s : SourceNames) {
        // The PDF entry keeps only Automatically Select, so its list has a single entry.
        if (!name.isEmpty() || s.source == QPrinter::Auto) {
            sources_.push_back(s.source);
            PaperSource->addItem(messageText(s.name));
        }
    }
    const auto source = std::find(sources_.begin(), sources_.end(), printer_.paperSource());
    PaperSource->setCurrentIndex(current && source != sources_.end() ? int(source - sources_.begin()) : 0);
}

void PrinterSetupDialog::apply()
{
    const QString name = chosenPrinter();
    // The printer is set first, so the size and source below go to the printer chosen.
    if (!isCurrentPrinter(name)) {
        if (name.isEmpty())
            printer_.setOutputFormat(QPrinter::PdfFormat);
        else
            printer_.setPrinterName(name);
    }
    const QPageSize &size = sizes_.at(size_t(PaperSize->currentIndex()));
    if (!size.isEquivalentTo(printer_.pageLayout().pageSize()))
        printer_.setPageSize(size);
    const QPrinter::PaperSource source = sources_.at(size_t(PaperSource->currentIndex()));
    if (source != printer_.paperSource())
        printer_.setPaperSource(source);
}

}  // namespace platform

#pragma once
// The printer set-up dialog: which printer, its paper size and its paper source. OK puts the
// choice into the printer; Cancel leaves it as it was. The orientation is not offered: the
// program that prints sets it.
#include <QDialog>
#include <QPageSize>
#include <QPrinter>

#include <vector>

class QComboBox;
class QPushButton;

namespace platform {

class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    PrinterSetupDialog(QPrinter &printer, QWidget *owner);

    // Puts the choice into the printer; what the user left as it was stays untouched.
    void apply();

    QComboBox *PrinterName = nullptr, *PaperSize = nullptr, *PaperSource = nullptr;
    QPushButton *OkButton = nullptr, *CancelButton = nullptr;

private:
    void fillPrinters();
    void fillPaper();  // the sizes and sources of the printer chosen
    void fillSizes(const QString &name, bool current);
    void fillSources(const QString &name, bool current);
    QString chosenPrinter() const;  // "" for the PDF file
    bool isCurrentPrinter(const QString &name) const;

    QPrinter &printer_;
    std::vector<QPageSize> sizes_;                // one per entry of PaperSize
    std::vector<QPrinter::PaperSource> sources_;  // one per entry of PaperSource
};

}  // namespace platform

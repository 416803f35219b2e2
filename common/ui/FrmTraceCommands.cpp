// The trace window's file and print commands with their common dialogs.
#include "common/ui/FrmTrace.h"

#include "common/TraceTextIds.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/PrintDialogs.h"
#include "platform/core/Locale.h"
#include "platform/core/MessageText.h"
#include "platform/core/MsgBox.h"

#include <QDir>
#include <QPrinter>

namespace common::ui {

namespace {

namespace Id = common::trace::TextId;

}  // namespace

// The dialog for a trace file: trace files only, starting in TRACE beside the program.
void FrmTrace::prepareFileDialog(int32_t flags)
{
    CommonDialog1.Filter = messages()[Id::FileFilter];
    CommonDialog1.FilterIndex = 1;
    CommonDialog1.InitDir = QDir(platform::programFolder()).filePath(QStringLiteral("TRACE"));
    CommonDialog1.Flags = flags;
}

void FrmTrace::RdFile_Click()
{
    if (drawing_)
        return;
    prepareFileDialog(platform::cdlOFNHideReadOnly);
    if (CommonDialog1.ShowOpen(this))
        ReadTraceFile(CommonDialog1.FileName);
}

// The name is used as typed: no extension is added.
void FrmTrace::WrFile_Click()
{
    if (drawing_)
        return;
    prepareFileDialog(platform::cdlOFNHideReadOnly | platform::cdlOFNOverwritePrompt);
    if (CommonDialog1.ShowSave(this))
        WriteTraceFile(CommonDialog1.FileName);
}

// A printer gets one document per copy asked for. A file gets the copies as the pages of
// its one document: a document of its own would replace the file the copy before wrote.
void FrmTrace::PrintOut_Click()
{
    QPrinter &printer = platform::programPrinter();
    printer.setPageOrientation(QPageLayout::Portrait);  // as the dialog is to show it
    const platform::PrintChoice choice = platform::printDialog(this);
    if (!choice.accepted)
        return;
    printer.setCopyCount(1);
    const int pages = platform::copiesToDraw(printer, choice.copies);
    const int documents = pages > 1 ? 1 : choice.copies;
    for (int document = 0; document < documents; ++document) {
        if (!PrintTrace(printer, pages)) {
            platform::msgBox(platform::messageText("The trace was not printed: the printer could not print the page."),
                             platform::vbExclamation, messages()[Id::ErrorTitle]);
            return;
        }
    }
}

}  // namespace common::ui

/*
 * Shows the open and save dialogs for CommonDialog. call() turns the object's properties into a
 * FileDialogCall, and show() passes it to ask(), which answers through the installed responder or
 * else through a modal QFileDialog. On a save with the overwrite flag, show() asks before an
 * existing file is replaced; a No shows the dialog again at the same name. Only a completed choice
 * writes FileName and FileTitle.
 */
#include "platform/widgets/FileDialog.h"

#include "platform/core/Events.h"
#include "platform/core/MessageText.h"
#include "platform/core/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace platform {

namespace {

// A function-local static, so the responder exists on first use whatever the order of static
// initialisation; it stays empty until setFileDialogResponder installs one.
FileDialogResponder &responder()
{
    static FileDialogResponder r;
    return r;
}

std::optional<QString> showQtDialog(const FileDialogCall &call, QWidget *parent)
{
    QFileDialog dialog(parent, call.title, call.folder);
    const bool save = call.kind == FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked by CommonDialog itself
    if (!call.filters.isEmpty()) {
        dialog.setNameFilters(call.filters);
        // A filterIndex outside the list falls back to the first filter, because value() returns
        // its default then.
        dialog.selectNameFilter(call.filters.value(call.filterIndex, call.filters.first()));
    }
    if (!call.fileName.isEmpty())
        dialog.selectFile(call.fileName);
    // Cancel, and an accept with no selected file, both give nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> ask(const FileDialogCall &call, QWidget *parent)
{
    const NestedWait wait;
    if (responder())
        return responder()(call);
    return showQtDialog(call, parent);
}

bool replaceConfirmed(const QString &path, const QString &title)
{
    const QString text = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                             .arg(visibleText(QDir::toNativeSeparators(path)));
    return msgBox(text, vbYesNo | vbExclamation | vbDefaultButton2, title) == vbYes;
}

}  // namespace

void setFileDialogResponder(FileDialogResponder r)
{
    responder() = std::move(r);
}

QStringList nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are taken in pairs, and a trailing text without its pattern is dropped: "A|*.a|B"
    // gives only "A (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts[i].trimmed();
        // Semicolons between patterns become spaces, Qt's separator: "*.txt;*.csv" becomes "*.txt
        // *.csv".
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        // A text that already ends with its patterns in parentheses is used as it stands.
        const bool shown = text.endsWith(u')') && text.contains(u'(');
        filters << (shown ? text : text + QStringLiteral(" (") + patterns + u')');
    }
    return filters;
}

FileDialogCall CommonDialog::call(FileDialogKind kind) const
{
    FileDialogCall c;
    c.kind = kind;
    c.title = !DialogTitle.isEmpty()   ? DialogTitle
        : kind == FileDialogKind::Save ? QCoreApplication::translate("QFileDialog", "Save As")
                                       : QCoreApplication::translate("QFileDialog", "Open");
    const QFileInfo name(FileName);
    // Either separator counts, so a name with a folder opens the dialog in that folder; a bare
    // name leaves it in InitDir.
    const bool nameHasFolder = FileName.contains(u'/') || FileName.contains(u'\\');
    c.folder = nameHasFolder ? QDir::toNativeSeparators(name.path()) : InitDir;
    c.fileName = name.fileName();
    c.filters = nameFilters(Filter);
    // FilterIndex is 1-based; 1 and anything below it select the first filter.
    c.filterIndex = std::max(0, FilterIndex - 1);
    c.flags = Flags;
    return c;
}

bool CommonDialog::show(FileDialogKind kind, QWidget *parent)
{
    FileDialogCall c = call(kind);
    for (;;) {
        const std::optional<QString> chosen = ask(c, parent);
        if (!chosen || chosen->isEmpty())
            return false;
        const QFileInfo info(*chosen);
        // Only a save with cdlOFNOverwritePrompt on a file that exists asks; an open never does.
        const bool existing = kind == FileDialogKind::Save && (Flags & cdlOFNOverwritePrompt) && info.exists();
        if (existing && !replaceConfirmed(*chosen, c.title)) {
            // After a No the dialog reopens at the rejected folder and name, not at the ones it
            // started with.
            c.folder = QDir::toNativeSeparators(info.path());
            c.fileName = info.fileName();
            continue;
        }
        // FileName is stored with native separators, and FileTitle holds the name alone.
        FileName = QDir::toNativeSeparators(*chosen);
        FileTitle = info.fileName();
        return true;
    }
}

bool CommonDialog::ShowOpen(QWidget *parent)
{
    return show(FileDialogKind::Open, parent);
}
bool CommonDialog::ShowSave(QWidget *parent)
{
    return show(FileDialogKind::Save, parent);
}

}  // namespace platform

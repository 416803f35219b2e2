#pragma once
// The common open and save dialogs over Qt's file dialog, with the original's properties:
// flags, filter, initial folder, a file name kept from one use to the next, the chosen
// path and file title, and a cancel result. Tests install a responder that answers in
// place of the dialog.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

// Flags of the file dialogs (the ones the programs use).
enum FileDialogFlag : int32_t {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,  // save: ask before an existing file is replaced
    cdlOFNHideReadOnly = 0x4,     // no read-only check box (ours never has one)
};

enum class FileDialogKind { Open, Save };

// What a dialog shows when it opens.
struct FileDialogCall {
    FileDialogKind kind = FileDialogKind::Open;
    QString title;
    QString folder;       // the folder it starts in
    QString fileName;     // the name in its name box, without folder
    QStringList filters;  // Qt's name filters, "text (pattern)"; empty: all files
    int filterIndex = 0;  // 0-based, into filters
    int32_t flags = 0;
};
// Answers a dialog: the chosen path, or nothing for Cancel.
using FileDialogResponder = std::function<std::optional<QString>(const FileDialogCall &)>;
void setFileDialogResponder(FileDialogResponder responder);  // empty function: real dialogs

// "text|pattern|text|pattern" as Qt's name filters: "EEP files (*.eep)|*.eep" gives
// "EEP files (*.eep)"; "Texts|*.txt;*.csv" gives "Texts (*.txt *.csv)".
QStringList nameFilters(const QString &filter);

// One dialog object of a window: set its properties, show it, read FileName afterwards.
class CommonDialog {
public:
    QString DialogTitle;  // empty: "Open" or "Save As"
    QString InitDir;
    // Kept from one use to the next. A name with a folder opens the dialog in that folder;
    // after OK the chosen path, and FileTitle the chosen name without its folder.
    QString FileName;
    QString FileTitle;
    QString Filter;       // "text|pattern|..."
    int FilterIndex = 1;  // 1-based
    int32_t Flags = 0;

    // False when the user cancelled; FileName and FileTitle then stay as they were. A save
    // with cdlOFNOverwritePrompt asks before an existing file is chosen: No shows the
    // dialog again.
    bool ShowOpen(QWidget *parent = nullptr);
    bool ShowSave(QWidget *parent = nullptr);

private:
    bool show(FileDialogKind kind, QWidget *parent);
    FileDialogCall call(FileDialogKind kind) const;
};

}  // namespace platform

/*
 * Joins the editor's program-wide data set to the shared EEP reader and writer, and loads
 * default.eep at start. LoadDefaultFile sets DocumentPath and CsvPath, reads the default file
 * through ReadEepFile, and renames the document only when the read succeeded.
 */
#include "editor/files/EepFileEditor.h"

#include "editor/ModuleData.h"
#include "common/EepFile.h"
#include "platform/core/Locale.h"
#include "platform/core/MsgBox.h"

#include <QDir>

namespace editor {

namespace {

QString inProgramFolder(const QString &relativePath)
{
    return QDir(platform::programFolder()).filePath(relativePath);
}

}  // namespace

bool ReadEepFile(const QString &path, QString *error)
{
    common::EepReadResult result;
    // result.error is passed on only when the read fails.
    if (common::readEepFileInto(path, ModuleData::state().DataSet, &result))
        return true;
    if (error)
        *error = result.error;
    return false;
}

bool WriteEepFile(const QString &path, const QString &title, QString *error)
{
    return common::writeEepFile(path, ModuleData::state().DataSet, common::editorEepStyle(title), error);
}

bool LoadDefaultFile(const std::function<void()> &endProgram)
{
    ModuleData::State &data = ModuleData::state();
    data.DocumentPath = inProgramFolder(QStringLiteral("default.eep"));
    data.CsvPath = inProgramFolder(QStringLiteral("data/new.csv"));
    // DocumentPath names default.eep during this read, and it still names it when the read fails.
    if (!ReadEepFile(data.DocumentPath)) {
        // The program ends first, so that no window (the splash's end opening the port
        // dialog) comes up while the box is.
        if (endProgram)
            endProgram();
        platform::msgBox(QStringLiteral("Default.EEP has been removed"), platform::vbCritical,
                         QStringLiteral("Fatal Error !!!"));
        return false;
    }
    // After a good read the document is named data/new.eep, not the default file just read.
    data.DocumentPath = inProgramFolder(QStringLiteral("data/new.eep"));
    return true;
}

}  // namespace editor

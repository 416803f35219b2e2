#include "editor/EepFileEditor.h"

#include "common/EepFile.h"
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "platform/Locale.h"
#include "platform/MsgBox.h"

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
    const common::EepReadResult result = common::readEepFile(path);
    if (!result) {
        if (error)
            *error = result.error;
        return false;
    }
    ModuleData::state().DataSet = *result.data;
    return true;
}

bool WriteEepFile(const QString &path, const QString &title, QString *error)
{
    return common::writeEepFile(path, ModuleData::state().DataSet, common::editorEepStyle(title), error);
}

bool LoadDefaultFile()
{
    ModuleData::State &data = ModuleData::state();
    data.DocumentPath = inProgramFolder(QStringLiteral("default.eep"));
    data.CsvPath = inProgramFolder(QStringLiteral("data/new.csv"));
    if (!ReadEepFile(data.DocumentPath)) {
        platform::msgBox(QStringLiteral("Default.EEP has been removed"), platform::vbCritical,
                         QStringLiteral("Fatal Error !!!"));
        ModuleMain::ShutdownApplication();
        return false;
    }
    // The windows that show the data add their steps here: the parameter dialog interprets
    // the parameters (ReadComParam), both grids are filled in the current notation and put
    // on their first cell, and the point grid's first cell text goes into the cell editor.
    data.DocumentPath = inProgramFolder(QStringLiteral("data/new.eep"));
    // The main window shows DocumentPath in panel 1 of its status bar.
    return true;
}

}  // namespace editor

// The main window's File menu: Open and Save As of EEP files, with the data folder
// remembered between runs, and export and import of the shown grid as a CSV file. Each says
// when it fails and then leaves the data set, the grids and the document as they were.
#include "editor/FormMain.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "editor/files/EepFileEditor.h"
#include "editor/files/FileMessages.h"
#include "editor/files/GridCsvFile.h"
#include "editor/files/GridCsvImport.h"
#include "editor/files/ModuleRegs.h"
#include "common/EepFile.h"
#include "common/ModuleLib.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormDialog.h"
#include "platform/core/Locale.h"
#include "platform/core/MessageText.h"
#include "platform/core/RuntimeError.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>

#include <algorithm>

namespace editor {

namespace {

using FileMessages::ReportBadFile;
using FileMessages::ReportUnwritable;
using platform::FlexGrid;

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString csvFolder()
{
    return nativePath(QDir(platform::programFolder()).filePath(QStringLiteral("data")));
}

// The folder part of a path up to, not including, its last separator.
QString folderOf(const QString &path)
{
    const int32_t last = std::max(common::ModuleLib::InStrLast(path, QStringLiteral("/")),
                                  common::ModuleLib::InStrLast(path, QStringLiteral("\\")));
    return last > 0 ? path.left(last - 1) : QString();
}

bool paramGridShown(const FormMain &main)
{
    return platform::shownFlag(main.PrmGrid);
}

// Takes a read data set into the grids, both on their first cell. Data that the notation
// in force cannot show is not taken: false, and nothing has changed.
bool showDataSet(FormMain &main, const common::ActuatorDataSet &data)
{
    try {
        main.ShowDataSet(data, -1);  // a file's data set comes from no axis
    } catch (const platform::RuntimeError &) {
        return false;
    }
    ModuleGrid::SelectFirstCell(*main.PrgGrid);
    ModuleGrid::SelectFirstCell(*main.PrmGrid);
    main.GridTextsReplaced();
    return true;
}

// Both grids read back, the parameters first; a cell that cannot be read is shown and named.
std::optional<common::ActuatorDataSet> takeGrids(FormMain &main)
{
    common::ActuatorDataSet data = ModuleData::state().DataSet;
    auto fault = ModuleGrid::ReadParamCells(*main.PrmGrid, data.params);
    if (!fault)
        fault = ModuleGrid::ReadPointCells(*main.PrgGrid, data.points);
    if (fault) {
        main.ShowCellFault(*fault);
        return std::nullopt;
    }
    return data;
}

void prepareEepDialog(platform::CommonDialog &dialog, int32_t flags)
{
    dialog.Flags = flags;
    dialog.InitDir = ModuleRegs::DataFolder();
    dialog.Filter = ModuleMain::caption(StringId::CapEepFilter);
    dialog.FilterIndex = 1;
}

void prepareCsvDialog(platform::CommonDialog &dialog, int32_t flags)
{
    dialog.FileName = ModuleData::state().CsvPath;
    dialog.Flags = flags;
    dialog.InitDir = csvFolder();
    dialog.Filter.clear();
    dialog.FilterIndex = 1;
}

void showDocument(FormMain &main, const QString &path)
{
    ModuleData::state().DocumentPath = path;
    main.Panel(1)->setText(nativePath(path));
}

// The grids stay disabled while an import changes them, however it ends.
struct GridsDisabled {
    FormMain &main;
    explicit GridsDisabled(FormMain &m) : main(m)
    {
        main.PrgGrid->setEnabled(false);
        main.PrmGrid->setEnabled(false);
    }
    ~GridsDisabled()
    {
        main.PrgGrid->setEnabled(true);
        main.PrmGrid->setEnabled(true);
    }
};

}  // namespace

void FormMain::mnuOpen_Click()
{
    platform::CommonDialog &dialog = CommonDialog1;
    prepareEepDialog(dialog, platform::cdlOFNHideReadOnly);
    if (!dialog.ShowOpen(this))
        return;
    const QString path = dialog.FileName;
    PrgGrid->hide();
    const common::EepReadResult file = common::readEepFile(path);
    const bool shown = file && showDataSet(*this, *file.data);
    ShowChosenWindow();
    if (!file) {
        ReportBadFile(path, file.error);
        return;
    }
    if (!shown) {
        ReportBadFile(path, platform::messageText("The data cannot be shown in this notation."));
        return;
    }
    showDocument(*this, path);
    ModuleRegs::StoreDataFolder(common::ModuleLib::GetDirName(path));
}

void FormMain::mnuSave_Click()
{
    platform::CommonDialog &dialog = CommonDialog1;
    prepareEepDialog(dialog, platform::cdlOFNHideReadOnly | platform::cdlOFNOverwritePrompt);
    if (!dialog.ShowSave(this))
        return;
    const QString path = dialog.FileName;
    const std::optional<common::ActuatorDataSet> data = takeGrids(*this);
    if (!data)
        return;
    ModuleData::state().DataSet = *data;
    QString error;
    if (!WriteEepFile(path, dialog.FileTitle, &error)) {
        ReportUnwritable(path, error);
        return;
    }
    showDocument(*this, path);
    ModuleRegs::StoreDataFolder(folderOf(path));
}

void FormMain::mnuCSVExport_Click()
{
    platform::CommonDialog &dialog = CommonDialog1;
    prepareCsvDialog(dialog, platform::cdlOFNHideReadOnly | platform::cdlOFNOverwritePrompt);
    if (!dialog.ShowSave(this))
        return;
    const QString path = dialog.FileName;
    ModuleData::state().CsvPath = path;
    const bool params = paramGridShown(*this);
    FlexGrid &grid = params ? *PrmGrid : *PrgGrid;
    // What is written must import again.
    if (const auto fault = GridCsvImport::RefusedOnImport(grid, params)) {
        ShowCellFault(*fault);
        return;
    }
    QString error;
    if (!GridCsvFile::SaveGridToCsv(path, grid, &error))
        ReportUnwritable(path, error);
}

void FormMain::mnuCSVImport_Click()
{
    platform::CommonDialog &dialog = CommonDialog1;
    prepareCsvDialog(dialog, platform::cdlOFNHideReadOnly);
    if (!dialog.ShowOpen(this))
        return;
    const QString path = dialog.FileName;
    ModuleData::state().CsvPath = path;
    const bool params = paramGridShown(*this);
    std::optional<int16_t> mode;
    {
        const GridsDisabled disabled(*this);
        mode = GridCsvImport::ImportCsvToGrids(path, params ? *PrmGrid : *PrgGrid, params, params ? *PrgGrid : *PrmGrid,
                                               [this](const ModuleGrid::CellFault &fault) { ShowCellFault(fault); });
    }
    if (!mode)
        return;
    ComboHex->setCurrentIndex(*mode);  // its handler finds the notation already in force
    GridTextsReplaced();
}

}  // namespace editor

/*
 * Carries out the File menu's commands on the main window's two grids and on the data set shared
 * through ModuleData. The grids or a file are read into a copy of the data set, and the copy is
 * stored only once the reading has passed; a failure is reported in a message box. EEP files go
 * through common::readEepFile and WriteEepFile, and CSV files through GridCsvFile. The grids are
 * read and filled by ModuleGrid in the notation held in ModuleData's DisplayMode. Open and Save As
 * remember the folder through ModuleRegs, and the CSV commands remember the last CSV path in
 * CsvPath.
 */
#include "editor/FileCommands.h"

#include "common/EepFile.h"
#include "common/ModuleLib.h"
#include "editor/EditorStringIds.h"
#include "editor/EepFileEditor.h"
#include "editor/FormMain.h"
#include "editor/GridCsvFile.h"
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "editor/ModuleRegs.h"
#include "platform/core/Locale.h"
#include "platform/core/MessageText.h"
#include "platform/core/RuntimeError.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/MsgBox.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <algorithm>

namespace editor::FileCommands {

namespace {

using ModuleMain::caption;
using platform::FlexGrid;

using StringId::CapEepFilter;
using StringId::CapInvalidFileFormat;

QString nativePath(const QString &path) { return QDir::toNativeSeparators(path); }

// A path as a message shows it.
QString shownPath(const QString &path) { return platform::visibleText(nativePath(path)); }

// The CSV dialogs open in the data folder beside the program, in native separators, whatever
// folder was used last.
QString csvFolder() { return nativePath(QDir(platform::programFolder()).filePath(QStringLiteral("data"))); }

void reportBadFile(const QString &path, const QString &reason)
{
    // The message is the invalid-format caption, a blank line, the path, and then the reason on a
    // line of its own.
    platform::msgBox(caption(CapInvalidFileFormat) + QStringLiteral("\n\n") + shownPath(path) + u'\n' + reason,
                     platform::vbExclamation);
}

void reportUnwritable(const QString &path, const QString &reason)
{
    platform::msgBox(platform::messageText("%1 could not be written.\n\n%2").arg(shownPath(path), reason),
                     platform::vbExclamation);
}

void reportUnreadable(const QString &path, const QString &reason)
{
    platform::msgBox(platform::messageText("%1 could not be read.\n\n%2").arg(shownPath(path), reason),
                     platform::vbExclamation);
}

// The folder part of a path up to, not including, its last separator.
QString folderOf(const QString &path)
{
    // Whichever separator kind comes last wins, so a path with forward slashes, backslashes or
    // both is cut at its final separator. A position of zero or below gives an empty folder.
    const int32_t last = std::max(common::ModuleLib::InStrLast(path, QStringLiteral("/")),
                                  common::ModuleLib::InStrLast(path, QStringLiteral("\\")));
    return last > 0 ? path.left(last - 1) : QString();
}

bool paramGridShown(const FormMain &main) { return platform::shownFlag(main.PrmGrid); }

void fillGrid(FlexGrid &grid, bool params, const common::ActuatorDataSet &data)
{
    if (params) {
        ModuleGrid::ParamsToGrid(grid, data.params);
        ModuleGrid::SetParamGridHeaders(grid);
    } else {
        ModuleGrid::PointsToGrid(grid, data.points);
        ModuleGrid::SetPointGridHeaders(grid);
    }
}

std::optional<ModuleGrid::CellFault> readGrid(FlexGrid &grid, bool params, common::ActuatorDataSet &data)
{
    // The first cell that cannot be read comes back as the fault. Callers pass a copy of the data
    // set and keep it only when no fault is returned.
    return params ? ModuleGrid::ReadParamCells(grid, data.params) : ModuleGrid::ReadPointCells(grid, data.points);
}

// Whether a grid can show the data set in the notation in force.
bool canShow(bool params, const common::ActuatorDataSet &data)
{
    // The check functions signal data they cannot show by raising platform::RuntimeError, which
    // becomes false here; other exceptions pass through.
    try {
        params ? ModuleGrid::CheckParamsShowable(data.params) : ModuleGrid::CheckPointsShowable(data.points);
    } catch (const platform::RuntimeError &) {
        return false;
    }
    return true;
}

// Takes a read data set into the grids, both on their first cell. Data that the notation
// in force cannot show is not taken: false, and nothing has changed.
bool showDataSet(FormMain &main, const common::ActuatorDataSet &data)
{
    try {
        // ShowDataSet raises before it touches the grids or the data set when the units or the
        // notation cannot show the data, so after the catch everything is as it was.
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
    // The grids are read into a copy so that a bad point cell does not leave the parameters half
    // taken. The parameters are read first, so when both grids hold a bad cell, the parameter cell
    // is the one shown.
    common::ActuatorDataSet data = ModuleData::state().DataSet;
    auto fault = readGrid(*main.PrmGrid, true, data);
    if (!fault)
        fault = readGrid(*main.PrgGrid, false, data);
    if (fault) {
        // ShowCellFault first switches to the grid that holds the cell when that grid is hidden.
        main.ShowCellFault(*fault);
        return std::nullopt;
    }
    return data;
}

void prepareEepDialog(platform::CommonDialog &dialog, int32_t flags)
{
    dialog.Flags = flags;
    // The EEP dialogs start in the data folder remembered between runs, with the first filter of
    // the EEP caption chosen.
    dialog.InitDir = ModuleRegs::DataFolder();
    dialog.Filter = caption(CapEepFilter);
    dialog.FilterIndex = 1;
}

void prepareCsvDialog(platform::CommonDialog &dialog, int32_t flags)
{
    // The CSV dialogs propose the last CSV path, which follows each CSV file chosen for import or
    // export.
    dialog.FileName = ModuleData::state().CsvPath;
    dialog.Flags = flags;
    dialog.InitDir = csvFolder();
    dialog.Filter.clear();
    dialog.FilterIndex = 1;
}

void showDocument(FormMain &main, const QString &path)
{
    // The document path and panel 1 of the status bar change together, so the status bar names the
    // file last opened or saved.
    ModuleData::state().DocumentPath = path;
    main.Panel(1)->setText(nativePath(path));
}

// The texts of one grid into another of the same size; the cells stand for what they say.
void copyTexts(const FlexGrid &from, FlexGrid &to)
{
    // The loop runs over the source's size, so the target must have at least as many rows and
    // columns. Clearing each cell's tag leaves the text as the only thing a later read can go by.
    for (int r = 0; r < from.Rows(); ++r) {
        for (int c = 0; c < from.Cols(); ++c) {
            to.setTextMatrix(r, c, from.TextMatrix(r, c));
            to.setCellTag(r, c, QVariant());
        }
    }
}

// The first cell of a grid that an import of its texts would refuse: the texts read by the
// import's rules, from the text alone, whatever word a cell was filled from.
std::optional<ModuleGrid::CellFault> refusedOnImport(FlexGrid &grid, bool params)
{
    // A scratch grid of the same size is read instead of the shown one, so the shown grid keeps
    // its tags and nothing changes on screen. The data set copy is then discarded.
    FlexGrid texts;
    texts.setRows(grid.Rows());
    texts.setCols(grid.Cols());
    copyTexts(grid, texts);
    common::ActuatorDataSet scratch = ModuleData::state().DataSet;
    std::optional<ModuleGrid::CellFault> fault = readGrid(texts, params, scratch);
    if (fault)
        fault->grid = &grid;
    return fault;
}

void reportFileCell(const QString &path, const FlexGrid &fileGrid, const ModuleGrid::CellFault &fault)
{
    reportBadFile(path, platform::messageText("Line %1, field %2: \"%3\" (%4)")
                            .arg(fault.row + 1)
                            .arg(fault.col + 1)
                            .arg(platform::visibleText(fileGrid.TextMatrix(fault.row, fault.col)),
                                 platform::RuntimeError(fault.error).description()));
}

// The grids stay disabled while an import changes them, however it ends.
struct GridsDisabled {
    FormMain &main;
    explicit GridsDisabled(FormMain &m) : main(m)
    {
        main.PrgGrid->setEnabled(false);
        main.PrmGrid->setEnabled(false);
    }
    // This runs on a normal exit and also while an exception unwinds, so an import that raises
    // still leaves both grids enabled.
    ~GridsDisabled()
    {
        main.PrgGrid->setEnabled(true);
        main.PrmGrid->setEnabled(true);
    }
};

}  // namespace

void Open(FormMain &main)
{
    platform::CommonDialog &dialog = main.CommonDialog1;
    prepareEepDialog(dialog, platform::cdlOFNHideReadOnly);
    // Cancelling the dialog leaves everything untouched.
    if (!dialog.ShowOpen(&main))
        return;
    const QString path = dialog.FileName;
    // The point grid is hidden while the file is read and shown. ShowChosenWindow below then shows
    // whichever grid the Window menu has checked, on success and on failure alike.
    main.PrgGrid->hide();
    const common::EepReadResult file = common::readEepFile(path);
    // The data set is offered to the grids only when the file could be read; showDataSet gives
    // false when the notation in force cannot show it.
    const bool shown = file && showDataSet(main, *file.data);
    main.ShowChosenWindow();
    if (!file) {
        reportBadFile(path, file.error);
        return;
    }
    if (!shown) {
        reportBadFile(path, platform::messageText("The data cannot be shown in this notation."));
        return;
    }
    showDocument(main, path);
    // The remembered folder comes from the opened path through GetDirName, while Save As uses
    // folderOf.
    ModuleRegs::StoreDataFolder(common::ModuleLib::GetDirName(path));
}

void SaveAs(FormMain &main)
{
    platform::CommonDialog &dialog = main.CommonDialog1;
    prepareEepDialog(dialog, platform::cdlOFNHideReadOnly | platform::cdlOFNOverwritePrompt);
    if (!dialog.ShowSave(&main))
        return;
    const QString path = dialog.FileName;
    // The grids are taken before anything is written, so a file is never written from cells that
    // cannot be read.
    const std::optional<common::ActuatorDataSet> data = takeGrids(main);
    if (!data)
        return;
    // The data set is stored before writing, so after a failed write it holds what the grids show
    // while the document path stays unchanged.
    ModuleData::state().DataSet = *data;
    QString error;
    if (!WriteEepFile(path, dialog.FileTitle, &error)) {
        reportUnwritable(path, error);
        return;
    }
    showDocument(main, path);
    ModuleRegs::StoreDataFolder(folderOf(path));
}

void ExportCsv(FormMain &main)
{
    platform::CommonDialog &dialog = main.CommonDialog1;
    prepareCsvDialog(dialog, platform::cdlOFNHideReadOnly | platform::cdlOFNOverwritePrompt);
    if (!dialog.ShowSave(&main))
        return;
    const QString path = dialog.FileName;
    // The chosen path is remembered at once, so the next CSV dialog proposes it even when the
    // export is refused.
    ModuleData::state().CsvPath = path;
    const bool params = paramGridShown(main);
    // Only the grid on view is exported.
    FlexGrid &grid = params ? *main.PrmGrid : *main.PrgGrid;
    // What is written must import again.
    if (const auto fault = refusedOnImport(grid, params)) {
        main.ShowCellFault(*fault);
        return;
    }
    QString error;
    if (!GridCsvFile::SaveGridToCsv(path, grid, &error))
        reportUnwritable(path, error);
}

void ImportCsv(FormMain &main)
{
    platform::CommonDialog &dialog = main.CommonDialog1;
    prepareCsvDialog(dialog, platform::cdlOFNHideReadOnly);
    if (!dialog.ShowOpen(&main))
        return;
    const QString path = dialog.FileName;
    ModuleData::state().CsvPath = path;
    const bool params = paramGridShown(main);
    std::optional<int16_t> mode;
    {
        // The grids are disabled only for the import itself; this scope ends before the notation
        // combo changes.
        const GridsDisabled disabled(main);
        // The shown grid takes the file's texts; the other grid is read back and refilled.
        mode = ImportCsvToGrids(path, params ? *main.PrmGrid : *main.PrgGrid, params,
                                params ? *main.PrgGrid : *main.PrmGrid,
                                [&main](const ModuleGrid::CellFault &fault) { main.ShowCellFault(fault); });
    }
    if (!mode)
        return;
    main.ComboHex->setCurrentIndex(*mode);  // its handler finds the notation already in force
    main.GridTextsReplaced();
}

std::optional<int16_t> ImportCsvToGrids(const QString &path, FlexGrid &target, bool targetIsParams, FlexGrid &other,
                                        const FaultReporter &reportFault)
{
    FlexGrid fileGrid;
    // The file grid has the target's size, so the file is loaded against exactly the target's
    // lines and fields.
    fileGrid.setRows(target.Rows());
    fileGrid.setCols(target.Cols());
    const GridCsvFile::LoadResult load = GridCsvFile::LoadCsvToGrid(path, fileGrid);
    if (!load) {
        (load.status == GridCsvFile::LoadResult::FileError ? reportUnreadable : reportBadFile)(path, load.reason);
        return std::nullopt;
    }
    ModuleData::State &state = ModuleData::state();
    common::ActuatorDataSet data = state.DataSet;
    // The other grid is read before the marker is looked at, because its cells are written in the
    // notation still in force.
    if (const auto fault = readGrid(other, !targetIsParams, data)) {
        reportFault(*fault);
        return std::nullopt;
    }
    // The notation in force is kept so that each failure below can put DisplayMode back after the
    // file's cells were read in the file's notation.
    const common::DisplayMode inForce = state.DisplayMode;
    // The file's notation comes from the text in the last field of its first line.
    const int16_t mode = ModuleGrid::ModeFromMarker(fileGrid.TextMatrix(0, fileGrid.Cols() - 1));
    if (const auto fault = readGrid(fileGrid, targetIsParams, data)) {
        state.DisplayMode = inForce;
        reportFileCell(path, fileGrid, *fault);
        return std::nullopt;
    }
    // The other grid must also be showable in the file's notation, since it is refilled in that
    // notation below.
    if (!canShow(!targetIsParams, data)) {
        state.DisplayMode = inForce;
        reportBadFile(path, platform::messageText("The data cannot be shown in the file's notation."));
        return std::nullopt;
    }
    // Only here, with everything read and checked, do the data set, the target's texts and the
    // other grid change.
    state.DataSet = data;
    copyTexts(fileGrid, target);
    fillGrid(other, !targetIsParams, data);
    // The caller puts this notation into the notation combo box.
    return mode;
}

}  // namespace editor::FileCommands

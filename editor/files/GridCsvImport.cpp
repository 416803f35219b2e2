#include "editor/files/GridCsvImport.h"

#include "editor/ModuleData.h"
#include "editor/dialogs/Refusal.h"
#include "editor/files/FileMessages.h"
#include "editor/files/GridCsvFile.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/core/MessageText.h"
#include "platform/core/RuntimeError.h"

namespace editor::GridCsvImport {

namespace {

using FileMessages::ReportBadFile;
using FileMessages::ReportUnreadable;
using platform::FlexGrid;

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
    return params ? ModuleGrid::ReadParamCells(grid, data.params) : ModuleGrid::ReadPointCells(grid, data.points);
}

// Whether a grid can show the data set in the notation in force.
bool canShow(bool params, const common::ActuatorDataSet &data)
{
    try {
        params ? ModuleGrid::CheckParamsShowable(data.params) : ModuleGrid::CheckPointsShowable(data.points);
    } catch (const platform::RuntimeError &) {
        return false;
    }
    return true;
}

// The texts of one grid into another of the same size; the cells stand for what they say.
void copyTexts(const FlexGrid &from, FlexGrid &to)
{
    for (int r = 0; r < from.Rows(); ++r) {
        for (int c = 0; c < from.Cols(); ++c) {
            to.setTextMatrix(r, c, from.TextMatrix(r, c));
            to.setCellTag(r, c, QVariant());
        }
    }
}

// Why a cell of the file was refused, as the grids and the dialogs say it: a decimal or
// user-unit text with the other decimal separator is told the separator in force; a
// hexadecimal text has no separator to name.
QString fileCellReason(const QString &typed, int error, common::DisplayMode notation)
{
    if (notation == common::DisplayHex && error == platform::ErrTypeMismatch)
        return refusalReason(Refusal::TypeMismatch);
    return refusalReason(typed, error);
}

void reportFileCell(const QString &path, const FlexGrid &fileGrid, const ModuleGrid::CellFault &fault,
                    common::DisplayMode notation)
{
    const QString typed = fileGrid.TextMatrix(fault.row, fault.col);
    ReportBadFile(path,
                  platform::messageText("Line %1, field %2: \"%3\" (%4)")
                      .arg(fault.row + 1)
                      .arg(fault.col + 1)
                      .arg(platform::visibleText(typed), fileCellReason(typed, fault.error, notation)));
}

}  // namespace

std::optional<ModuleGrid::CellFault> RefusedOnImport(FlexGrid &grid, bool params)
{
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

std::optional<int16_t> ImportCsvToGrids(const QString &path, FlexGrid &target, bool targetIsParams, FlexGrid &other,
                                        const FaultReporter &reportFault)
{
    // A file that does not fit the grid is refused before any grid is made for it.
    GridCsvFile::Rows rows;
    const GridCsvFile::LoadResult load = GridCsvFile::ReadCsvRows(path, target.Rows(), target.Cols(), rows);
    if (!load) {
        (load.status == GridCsvFile::LoadResult::FileError ? ReportUnreadable : ReportBadFile)(path, load.reason);
        return std::nullopt;
    }
    FlexGrid fileGrid;
    fileGrid.setRows(target.Rows());
    fileGrid.setCols(target.Cols());
    GridCsvFile::setGridTexts(fileGrid, rows);
    ModuleData::State &state = ModuleData::state();
    common::ActuatorDataSet data = state.DataSet;
    if (const auto fault = readGrid(other, !targetIsParams, data)) {
        reportFault(*fault);
        return std::nullopt;
    }
    const common::DisplayMode inForce = state.DisplayMode;
    const int16_t mode = ModuleGrid::ModeFromMarker(fileGrid.TextMatrix(0, fileGrid.Cols() - 1));
    if (const auto fault = readGrid(fileGrid, targetIsParams, data)) {
        state.DisplayMode = inForce;
        reportFileCell(path, fileGrid, *fault, common::DisplayMode(mode));
        return std::nullopt;
    }
    if (!canShow(!targetIsParams, data)) {
        state.DisplayMode = inForce;
        ReportBadFile(path, platform::messageText("The data cannot be shown in the file's notation."));
        return std::nullopt;
    }
    state.DataSet = data;
    copyTexts(fileGrid, target);
    fillGrid(other, !targetIsParams, data);
    return mode;
}

}  // namespace editor::GridCsvImport

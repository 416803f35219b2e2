#pragma once
// The two grids of the main window: their fixed layout and headings in each notation, the
// notation marker, the transfer of the data set into the grids and back, and the print
// hand-off to the print preview.
//
// While the user edits, the cell texts are the working copy of the data set. A cell that
// still holds the text it was filled with reads back as the word it was filled from, so
// showing a word in a rounded notation never changes it. A read-back that meets a cell it
// cannot read changes nothing: the cell is selected and named in a message.
#include "common/ActuatorData.h"
#include "platform/widgets/FlexGrid.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace editor::ModuleGrid {

using platform::FlexGrid;

// Layout of the point grid: row p + 1 shows point p, columns 1..13 the shown point words,
// the last (1 twip wide) column holds the notation marker.
constexpr int PointGridRows = common::kPointCount + 1;
constexpr int PointGridCols = 15;
constexpr int PointMarkerCol = 14;
// Layout of the parameter grid: rows 1..25 the shown parameter words, values in column 1.
constexpr int ParamGridRows = 26;
constexpr int ParamGridCols = 3;
constexpr int ParamValueCol = 1;
constexpr int ParamMarkerCol = 2;

void InitPointGrid(FlexGrid &grid);
void SetPointGridHeaders(FlexGrid &grid);
void PointsToGrid(FlexGrid &grid, const common::PointTable &points);
void InitParamGrid(FlexGrid &grid);
void SetParamGridHeaders(FlexGrid &grid);
void ParamsToGrid(FlexGrid &grid, const common::ParamBlock &params);
// Both grids filled from the data set, with their headings, in the notation in force.
void DataToGrids(FlexGrid &pointGrid, FlexGrid &paramGrid, const common::ActuatorDataSet &data);
// Whether the grids can show these words in the notation in force: each raises the error of
// the first word that the notation cannot write (as filling the grid would) and changes nothing.
void CheckPointsShowable(const common::PointTable &points);
void CheckParamsShowable(const common::ParamBlock &params);
void CheckShowable(const common::ActuatorDataSet &data);

// Read a grid back over the record it shows (the words the grid does not show come from
// there). Nothing when a cell cannot be read: the first bad cell is then the grid's current
// cell and a message names it.
[[nodiscard]] std::optional<common::PointTable> GridToPoints(FlexGrid &grid, const common::PointTable &shown);
[[nodiscard]] std::optional<common::ParamBlock> GridToParams(FlexGrid &grid, const common::ParamBlock &shown);
// Both grids as one read: nothing unless both could be read.
[[nodiscard]] std::optional<common::ActuatorDataSet> GridsToData(FlexGrid &pointGrid, FlexGrid &paramGrid,
                                                                 const common::ActuatorDataSet &shown);

// A cell that could not be read, and the run-time error number of its conversion.
struct CellFault {
    FlexGrid *grid = nullptr;
    bool pointGrid = false;
    int row = 0;
    int col = 0;
    int error = 0;  // named in the message: "Type mismatch", "Overflow", ...
};
// Read grids into the given records without storing or reporting anything; the first
// cell that cannot be read is the result.
std::optional<CellFault> ReadPointCells(FlexGrid &grid, common::PointTable &points);
std::optional<CellFault> ReadParamCells(FlexGrid &grid, common::ParamBlock &params);
std::optional<CellFault> ReadGrids(FlexGrid &pointGrid, FlexGrid &paramGrid, common::ActuatorDataSet &data);
// Makes the cell its grid's current cell and names it and its text in a message.
void ReportCellFault(const CellFault &fault);

// The notation marker: "h", "d" or "u" for DisplayMode 0, 1, 2.
QString NotationMarker(common::DisplayMode mode);
// "u" gives 2, "h" 0, anything else 1; stores the result in DisplayMode and returns it.
int16_t ModeFromMarker(const QString &marker);

// The tool tip of a point-grid column: the hint of columns 1..13, else "".
QString PointColumnHint(int column);

// Makes cell (1, 1) the current cell and returns its text.
QString SelectFirstCell(FlexGrid &grid);

// The print hand-off to the print preview. The preview reads the grid and these values
// and may change the header, the footer and the ratios.
struct State {
    QPointer<FlexGrid> PrintSourceGrid;
    std::vector<float> ColumnWidthRatios;  // one per column, summing to 1
    QString PrintHeaderText;
    QString PrintFooterText;
    int16_t PrintLandscape = 0;  // True = -1
};
State &state();
void reset();  // for tests: the values at program start

// Hands the grid to the print preview and returns when the preview has closed.
void PrintGrid(FlexGrid &grid, bool landscape, const QString &caption, const QString &header);
// The print preview: loads, takes the caption, shows itself modal and returns when closed.
// Until one is installed PrintGrid only prepares and releases the hand-off.
void setPrintPreview(std::function<void(const QString &caption)> preview);

}  // namespace editor::ModuleGrid

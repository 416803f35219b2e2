#pragma once
// A grid CSV file taken into the editor's grids and data set, all or nothing, and the check
// that what an export writes would import again.
#include "editor/grids/ModuleGrid.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace editor::GridCsvImport {

// The import into the grids, all or nothing: the file must have exactly the target's lines
// and fields; the other grid is read back in the notation in force, the file's cells in the
// file's notation, both into a copy of the data set. Only when all of it could be read do
// the target's texts (those of the file), the notation (the file's), the data set and the
// other grid (refilled in that notation) change, and the result is the new notation.
// Otherwise a message says why (a cell of the other grid goes to reportFault) and nothing
// has changed.
using FaultReporter = std::function<void(const ModuleGrid::CellFault &)>;
std::optional<int16_t> ImportCsvToGrids(const QString &path, platform::FlexGrid &target, bool targetIsParams,
                                        platform::FlexGrid &other, const FaultReporter &reportFault);

// The first cell of a grid that an import of its texts would refuse: the texts read by the
// import's rules, from the text alone, whatever word a cell was filled from.
std::optional<ModuleGrid::CellFault> RefusedOnImport(platform::FlexGrid &grid, bool params);

}  // namespace editor::GridCsvImport

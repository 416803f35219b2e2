#pragma once
// The File menu's commands of the main window: Open and Save As of EEP files, with the data
// folder remembered between runs, and export and import of the shown grid as a CSV file.
// Each says when it fails and then leaves the data set, the grids and the document as they
// were.
#include "editor/ModuleGrid.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace editor {

class FormMain;

namespace FileCommands {

void Open(FormMain &main);
void SaveAs(FormMain &main);
void ExportCsv(FormMain &main);
void ImportCsv(FormMain &main);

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

}  // namespace FileCommands
}  // namespace editor

#include "editor/EditorStrings.h"

#include "editor/ProgramResources.h"

namespace editor::EditorStrings {

const common::StringTable &table()
{
    initResources();  // the table lives in the editor's resources
    return common::StringTable::at(QStringLiteral(":/strings/editor_strings.txt"));
}

}  // namespace editor::EditorStrings

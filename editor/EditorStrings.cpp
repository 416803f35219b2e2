#include "editor/EditorStrings.h"

#include <QtGlobal>

// The table lives in the editor's resources; the editor is a static library, so its
// resources are registered by hand before the first read. Q_INIT_RESOURCE must be used
// at global scope.
static void registerEditorResources()
{
    Q_INIT_RESOURCE(editor);
}

namespace editor::EditorStrings {

const common::StringTable &table()
{
    static const bool registered = (registerEditorResources(), true);
    Q_UNUSED(registered);
    return common::StringTable::at(QStringLiteral(":/strings/editor_strings.txt"));
}

}  // namespace editor::EditorStrings

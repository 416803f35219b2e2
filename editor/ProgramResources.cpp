#include "editor/ProgramResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used at global scope.
static bool registerResources()
{
    Q_INIT_RESOURCE(editor);
    Q_INIT_RESOURCE(editor_toolbar);
    Q_INIT_RESOURCE(editor_images);
    return true;
}

namespace editor {

void initResources()
{
    static const bool registered = registerResources();
    (void)registered;
}

}  // namespace editor

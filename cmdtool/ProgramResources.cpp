#include "cmdtool/ProgramResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used at global scope.
static bool registerResources()
{
    Q_INIT_RESOURCE(cmdtool);
    Q_INIT_RESOURCE(cmdtool_images);
    return true;
}

namespace cmdtool {

void initResources()
{
    static const bool registered = registerResources();
    (void)registered;
}

}  // namespace cmdtool

#include "cmdtool/CmdToolStrings.h"

#include <QtGlobal>

// The table lives in the command tool's resources; a static library registers them by
// hand before the first read. Q_INIT_RESOURCE must be used at global scope.
static void registerCmdToolResources()
{
    Q_INIT_RESOURCE(cmdtool);
}

namespace cmdtool::CmdToolStrings {

const common::StringTable &table()
{
    static const bool registered = (registerCmdToolResources(), true);
    Q_UNUSED(registered);
    return common::StringTable::at(QStringLiteral(":/strings/cmdtool_strings.txt"));
}

}  // namespace cmdtool::CmdToolStrings

#include "cmdtool/CmdToolStrings.h"

#include "cmdtool/ProgramResources.h"

namespace cmdtool::CmdToolStrings {

const common::StringTable &table()
{
    initResources();  // the table lives in the command tool's resources
    return common::StringTable::at(QStringLiteral(":/strings/cmdtool_strings.txt"));
}

}  // namespace cmdtool::CmdToolStrings

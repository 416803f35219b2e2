/*
 * Gives the shared trace table, registering the library's resources the first time it is asked.
 */
#include "common/TraceTexts.h"

#include "common/TraceTextIds.h"

// Q_INIT_RESOURCE must be used at global scope.
static bool registerSharedResources()
{
    Q_INIT_RESOURCE(common);
    return true;
}

namespace common::trace {

const StringTable &sharedTexts()
{
    static const bool registered = registerSharedResources();
    (void)registered;
    return StringTable::at(QStringLiteral(":/common/strings/trace_strings.txt"));
}

void loadSharedTexts(TextRange &messages, int32_t base)
{
    // Copies only ids 278 and 279, the current-trace title and unit.
    messages.load(sharedTexts(), base, TextId::CurrentTitle, TextId::CurrentUnit);
}

}  // namespace common::trace

/*
 * Keeps the one State in a file-level global; reset assigns a default-constructed State.
 */
#include "editor/ModuleData.h"

namespace editor::ModuleData {

namespace {
State g_state;
}

State &state()
{
    return g_state;
}

void reset()
{
    g_state = State();
}

}  // namespace editor::ModuleData

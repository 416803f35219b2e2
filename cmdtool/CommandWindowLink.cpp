/*
 * Holds one registered lookup for the loaded command window and reaches that window through it;
 * with nothing registered, every query gives null.
 */
#include "cmdtool/CommandWindowLink.h"

namespace cmdtool {

namespace {

std::function<CommandWindowLink *()> &lookup()
{
    static std::function<CommandWindowLink *()> registered;
    return registered;
}

}  // namespace

void setCommandWindowLookup(std::function<CommandWindowLink *()> find)
{
    lookup() = std::move(find);
}

CommandWindowLink *loadedCommandWindow()
{
    return lookup() ? lookup()() : nullptr;
}

void stopCommandWindow()
{
    // Does nothing when no window is loaded; otherwise the poll stops before the sequence does.
    if (CommandWindowLink *window = loadedCommandWindow()) {
        window->stopTimer();
        window->stopAutoSequence();
    }
}

}  // namespace cmdtool

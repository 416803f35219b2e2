/*
 * Holds the editor's one language and text state in a function-local static, with reset()
 * returning it to defaults for tests. It also keeps a step hook that the start routine fires after
 * each numbered step. The text lookups index three text ranges. LoadEditorStrings fills those
 * ranges from the editor table at a language base, and the shared trace texts go into Messages
 * after its own load.
 */
#include "editor/ModuleMain.h"

#include "editor/EditorStringIds.h"
#include "editor/EditorStrings.h"
#include "common/TraceTexts.h"

namespace editor::ModuleMain {

namespace {

namespace PT = common::ProgramTexts;

std::function<void(int)> &stepHook()
{
    // The hook is a function-local static, so it exists before any caller; it stays empty until
    // setStepHook, and stepDone checks it before calling.
    static std::function<void(int)> hook;
    return hook;
}

}  // namespace

State &state()
{
    static State st;
    return st;
}

void reset()
{
    state() = State {};
    stepHook() = nullptr;
}

void setStepHook(std::function<void(int step)> hook)
{
    stepHook() = std::move(hook);
}

void stepDone(int step)
{
    if (stepHook())
        stepHook()(step);
}

const QString &message(int n)
{
    return state().Messages[n];
}
QString caption(int n)
{
    return state().Captions[n];
}
QString reason(int n)
{
    return state().Reasons[n];
}

QStringList textSizeNames()
{
    QStringList names;
    // The caption numbers run from CapFirstTextSize for CapTextSizeCount entries, so the list
    // keeps the captions' order.
    for (int n = StringId::CapFirstTextSize; n < StringId::CapFirstTextSize + StringId::CapTextSizeCount; ++n)
        names << caption(n);
    return names;
}

void LoadEditorStrings(const int32_t &base)
{
    State &st = state();
    st.Messages.load(EditorStrings::table(), base);
    common::trace::loadSharedTexts(st.Messages, base);
    st.Captions.load(EditorStrings::table(), base);
    st.Reasons.load(EditorStrings::table(), base);
}

void WriteBackDecimalSeparator()
{
    PT::writeBackDecimalSeparator(state());
}

}  // namespace editor::ModuleMain

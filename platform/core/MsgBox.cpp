#include "platform/core/MsgBox.h"

#include "platform/core/Events.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

QString &appTitle()
{
    static QString title;
    return title;
}

MsgBoxResponder &responder()
{
    static MsgBoxResponder r;
    return r;
}

MsgBoxResponder &window()
{
    static MsgBoxResponder w;
    return w;
}

// A box with nowhere to show: said on the error output, answered by its default button.
int unshownBox(const MsgBoxCall &call)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(call.title), qUtf8Printable(call.text));
    return defaultResult(call.style);
}

}  // namespace

void setApplicationTitle(const QString &title) { appTitle() = title; }
QString applicationTitle() { return appTitle(); }

std::vector<int> msgBoxButtons(int style)
{
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int defaultResult(int style)
{
    const std::vector<int> results = msgBoxButtons(style);
    size_t index = static_cast<size_t>((style >> 8) & 3);
    return index < results.size() ? results[index] : results.front();
}

int msgBox(const QString &text, int style, const QString &title)
{
    MsgBoxCall call{text, style, title.isEmpty() ? appTitle() : title};
    const NestedWait wait;  // also while a test's responder answers
    if (responder())
        return responder()(call);
    return window() ? window()(call) : unshownBox(call);
}

void setMsgBoxResponder(MsgBoxResponder r) { responder() = std::move(r); }

void setMsgBoxWindow(MsgBoxResponder w) { window() = std::move(w); }

}  // namespace platform

/*
 * Routes each message box to a test responder when one is set, else to the installed window, else
 * to the error output, where the default button answers. A style's low three bits choose the
 * buttons and bits 8 and 9 the default one. buttonText takes each button's label from Qt's
 * translations when they answer, and from built-in English otherwise.
 */
#include "platform/core/MsgBox.h"

#include "platform/core/Events.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <iterator>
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

void setApplicationTitle(const QString &title)
{
    appTitle() = title;
}
QString applicationTitle()
{
    return appTitle();
}

std::vector<int> msgBoxButtons(int style)
{
    // Only the low three bits pick the buttons, so icon flags such as vbQuestion leave them alone.
    // The values 6 and 7 fall to OK alone.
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
    // Example: vbYesNoCancel + vbDefaultButton2 is 259, which gives index 1 and vbNo.
    // vbDefaultButton3 on vbYesNo points past its two buttons, so the result is vbYes.
    size_t index = static_cast<size_t>((style >> 8) & 3);
    return index < results.size() ? results[index] : results.front();
}

int msgBox(const QString &text, int style, const QString &title)
{
    MsgBoxCall call {text, style, title.isEmpty() ? appTitle() : title};
    const NestedWait wait;  // also while a test's responder answers
    // The responder wins over the window, so tests get answers even when a window is installed.
    if (responder())
        return responder()(call);
    return window() ? window()(call) : unshownBox(call);
}

void setMsgBoxResponder(MsgBoxResponder r)
{
    responder() = std::move(r);
}

void setMsgBoxWindow(MsgBoxResponder w)
{
    window() = std::move(w);
}

namespace {
// A button's text as Qt's standard buttons have it, and the box's own English text.
struct ButtonText {
    int result = 0;
    const char *qt = nullptr;
    const char *own = nullptr;
};
constexpr ButtonText ButtonTexts[] = {
    {vbOK, "OK", "OK"},           {vbCancel, "Cancel", "Cancel"},  {vbAbort, "Abort", "&Abort"},
    {vbRetry, "Retry", "&Retry"}, {vbIgnore, "Ignore", "&Ignore"}, {vbYes, "&Yes", "&Yes"},
    {vbNo, "&No", "&No"},
};
}  // namespace

QString buttonText(int result)
{
    const auto *button = std::find_if(std::begin(ButtonTexts), std::end(ButtonTexts),
                                      [&](const ButtonText &b) { return b.result == result; });
    if (button == std::end(ButtonTexts))
        return QString();
    const QString translated = QCoreApplication::translate("QPlatformTheme", button->qt);
    // A text equal to its source means no translation of Qt's texts answered, so the own English
    // label, with its "&" mnemonic, is used.
    return translated == QLatin1String(button->qt) ? QString::fromLatin1(button->own) : translated;
}

}  // namespace platform

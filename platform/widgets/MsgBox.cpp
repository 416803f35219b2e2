#include "platform/widgets/MsgBox.h"

#include "platform/core/Events.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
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

// The buttons of a style, in their order on the box.
std::vector<int> buttonsOf(int style)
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

// A button's text as Qt's standard buttons have it, and the box's own English text.
struct ButtonText {
    int result = 0;
    const char *qt = nullptr;
    const char *own = nullptr;
};
constexpr ButtonText ButtonTexts[] = {
    {vbOK, "OK", "OK"},           {vbCancel, "Cancel", "Cancel"}, {vbAbort, "Abort", "&Abort"},
    {vbRetry, "Retry", "&Retry"}, {vbIgnore, "Ignore", "&Ignore"}, {vbYes, "&Yes", "&Yes"},
    {vbNo, "&No", "&No"},
};

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int showBox(const MsgBoxCall &call)
{
    QMessageBox box(iconOf(call.style), call.title, call.text);
    const std::vector<int> results = buttonsOf(call.style);
    std::vector<std::pair<QAbstractButton *, int>> map;
    const int defResult = defaultResult(call.style);
    for (int r : results) {
        QPushButton *b = box.addButton(buttonText(r), QMessageBox::AcceptRole);
        map.emplace_back(b, r);
        if (r == defResult)
            box.setDefaultButton(b);
    }
    // Esc answers Cancel where the box has it, and OK on a box with OK alone.
    for (auto &[b, r] : map)
        if (r == vbCancel || (results.size() == 1 && r == vbOK))
            box.setEscapeButton(b);
    box.exec();
    for (auto &[b, r] : map)
        if (box.clickedButton() == b)
            return r;
    return results.back() == vbCancel ? vbCancel : defResult;
}
}  // namespace

QString buttonText(int result)
{
    const auto *button = std::find_if(std::begin(ButtonTexts), std::end(ButtonTexts),
                                      [&](const ButtonText &b) { return b.result == result; });
    if (button == std::end(ButtonTexts))
        return QString();
    const QString translated = QCoreApplication::translate("QPlatformTheme", button->qt);
    return translated == QLatin1String(button->qt) ? QString::fromLatin1(button->own) : translated;
}

void setApplicationTitle(const QString &title) { appTitle() = title; }
QString applicationTitle() { return appTitle(); }

int defaultResult(int style)
{
    const std::vector<int> results = buttonsOf(style);
    size_t index = static_cast<size_t>((style >> 8) & 3);
    return index < results.size() ? results[index] : results.front();
}

int msgBox(const QString &text, int style, const QString &title)
{
    MsgBoxCall call{text, style, title.isEmpty() ? appTitle() : title};
    const NestedWait wait;  // also while a test's responder answers
    if (responder())
        return responder()(call);
    return showBox(call);
}

void setMsgBoxResponder(MsgBoxResponder r) { responder() = std::move(r); }

}  // namespace platform

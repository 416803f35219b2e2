#include "platform/widgets/MsgBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace platform {

namespace {

std::vector<int> buttonsOf(int style) { return msgBoxButtons(style); }

QString buttonText(int result)
{
    switch (result) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Cancel");
    case vbAbort: return QStringLiteral("&Abort");
    case vbRetry: return QStringLiteral("&Retry");
    case vbIgnore: return QStringLiteral("&Ignore");
    case vbYes: return QStringLiteral("&Yes");
    default: return QStringLiteral("&No");
    }
}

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

void installMsgBoxWindow() { setMsgBoxWindow(showBox); }

}  // namespace platform

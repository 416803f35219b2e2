#include "platform/widgets/MsgBox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

std::vector<int> buttonsOf(int style)
{
    return msgBoxButtons(style);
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

// The width a title bar needs for the whole title: the title in the bold face window
// titles are drawn in, and room for the bar's icon and buttons.
int titleBarWidth(const QString &title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    QFont appFont = QApplication::font();
    appFont.setBold(true);
    const QFontMetrics titleMetrics(font), appMetrics(appFont);
    const int height = std::max(titleMetrics.height(), appMetrics.height());
    constexpr int IconAndButtons = 8;  // in heights of a title line
    return std::max(titleMetrics.horizontalAdvance(title), appMetrics.horizontalAdvance(title)) +
        IconAndButtons * height;
}

// The box is as wide as its title bar needs, so that the title stands whole above a short
// text: for some boxes only the title says what is wrong.
void makeRoomForTitle(QMessageBox &box, const QString &title)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid || title.isEmpty())
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = titleBarWidth(title) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

int showBox(const MsgBoxCall &call)
{
    QMessageBox box(iconOf(call.style), call.title, call.text);
    makeRoomForTitle(box, call.title);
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

void installMsgBoxWindow()
{
    setMsgBoxWindow(showBox);
}

}  // namespace platform

#pragma once
// The walk over a window's shown controls that finds every text cut by its control: a
// caption wider or taller than the room its control gives it, a combo box entry wider than
// the box's field, a grid heading wider than its column, a frame title drawn over a control
// or a frame border through a caption, a menu title pushed out of the menu bar. And a
// window's look control by control, to compare two states of one window.
#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

class QWidget;

namespace testsupport {

struct CutText {
    QString window;  // as the walk names it ("CmdOut, Point Drive")
    QString widget;  // object name, else class and position
    QString text;
    int neededWidth = 0, neededHeight = 0;
    int availableWidth = 0, availableHeight = 0;
};

// Every cut text of the window's controls that are shown (the window itself need not be).
std::vector<CutText> cutTexts(const QString &windowName, const QWidget *window);

// Walks windows one after another and keeps what they cut.
class TextFitWalk {
public:
    void check(const QString &windowName, const QWidget *window);
    const std::vector<CutText> &cuts() const { return cuts_; }
    int windows() const { return windows_; }

private:
    std::vector<CutText> cuts_;
    int windows_ = 0;
};

// How a window shows its controls, one line per control in the order of its children: the
// control's name (else its parent's with its class and place among its siblings), shown or
// hidden, its place in its parent (the window's own: its size) and its font. Windows of
// their own (a list's popup) are left out.
QStringList controlLooks(const QWidget *window);
// The lines of two looks of a window that differ, line by line, each as "before -> after";
// the lines past the shorter look's end are "(missing)" in it.
QStringList lookDifferences(const QStringList &before, const QStringList &after);

// One line per cut text: window, widget, text, needed and available pixels.
void PrintTo(const std::vector<CutText> &cuts, std::ostream *os);

}  // namespace testsupport

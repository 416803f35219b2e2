#pragma once
// Message boxes with the original's styles and results, as the code calls them: the box
// itself is a window, installed by each program at its start (platform/widgets/MsgBox.h);
// tests install a responder that answers instead.
#include <QString>

#include <functional>
#include <vector>

namespace platform {

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The title used when a box names none (the program's application title).
void setApplicationTitle(const QString &title);
QString applicationTitle();

// Shows a modal box and returns the button pressed; with an empty title the application
// title. With a responder installed no box is shown: the responder answers.
int msgBox(const QString &text, int style = vbOKOnly, const QString &title = QString());

struct MsgBoxCall {
    QString text;
    int style = 0;
    QString title;  // as shown (the application title filled in)
};
using MsgBoxResponder = std::function<int(const MsgBoxCall &)>;
void setMsgBoxResponder(MsgBoxResponder responder);  // empty function: real boxes again

// The window that shows a box and returns the button pressed. Without one (and without a
// responder) a box's text goes to the error output and its default button answers.
void setMsgBoxWindow(MsgBoxResponder window);

// The results of a style's buttons, in their order on the box.
std::vector<int> msgBoxButtons(int style);
// The result of the box's default button (vbDefaultButton1..3 over its buttons).
int defaultResult(int style);

// The text of the button that gives a result: Qt's own standard button's text where a
// translation of Qt's texts is installed, the English text of the original's boxes otherwise.
QString buttonText(int result);

}  // namespace platform

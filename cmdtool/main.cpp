/*
 * Creates the application and installs the platform's fonts, control style and message box window
 * before Startup runs; Startup's result becomes the exit code.
 */
#include "cmdtool/Startup.h"
#include "platform/widgets/ControlStyle.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/MsgBox.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::installFontStandIns();
    platform::installControlStyle();
    platform::installMsgBoxWindow();
    return cmdtool::Startup::run(app);
}

#include "cmdtool/MainModule.h"

#include "platform/widgets/Fonts.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::installFontStandIns();
    return cmdtool::MainModule::run(app);
}

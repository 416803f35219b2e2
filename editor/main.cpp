#include "editor/ModuleMain.h"

#include "platform/widgets/Fonts.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::installFontStandIns();
    return editor::ModuleMain::run(app);
}

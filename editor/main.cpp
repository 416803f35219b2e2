#include "editor/Startup.h"

#include "platform/widgets/ControlStyle.h"
#include "platform/widgets/Fonts.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::installFontStandIns();
    platform::installControlStyle();
    return editor::Startup::run(app);
}

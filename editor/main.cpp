#include "editor/ModuleMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return editor::ModuleMain::run(app);
}

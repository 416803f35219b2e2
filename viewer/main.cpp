/*
 * Starts the Qt application and hands it to the viewer's run.
 */
#include "viewer/ModuleMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return viewer::ModuleMain::run(app);
}

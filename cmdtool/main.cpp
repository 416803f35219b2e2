#include "cmdtool/MainModule.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return cmdtool::MainModule::run(app);
}

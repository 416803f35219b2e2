// The yardstick of the start-up benchmark: a bare Qt Widgets program built with the
// suite's flags, a QApplication and one shown window, ended at its first window by the
// same watch that ends the programs (PLEXO_EXIT_AT_FIRST_WINDOW).
#include "platform/widgets/FirstWindow.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::exitAtFirstWindowWhenAsked();
    QWidget window;
    window.resize(512, 364);
    window.show();
    return QApplication::exec();
}

// Test main of every test program: an offscreen QApplication and a private PLEXO_HOME.
#include "tests/support/TestSupport.h"
#include "platform/widgets/ControlStyle.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/MsgBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("PLEXO_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    platform::installFontStandIns();  // the fonts and the control style the programs draw with
    platform::installControlStyle();
    platform::installMsgBoxWindow();  // the boxes a test lets show, as the programs show them
    ::testing::InitGoogleTest(&argc, argv);
    // A dialog that no test expects is answered, never shown, and fails the test.
    testsupport::installUnexpectedDialogGuards();
    return RUN_ALL_TESTS();
}

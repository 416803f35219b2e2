// Test main of every test program: an offscreen QApplication and a private PLEXO_HOME.
#include "platform/widgets/MsgBox.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("PLEXO_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A box that no test expects is answered with its default button, never shown.
    platform::setMsgBoxResponder([](const platform::MsgBoxCall &call) {
        std::fprintf(stderr, "message box (not expected by the test): %s\n", qPrintable(call.text));
        return platform::defaultResult(call.style);
    });
    // A file dialog that no test expects fails that test.
    platform::setFileDialogResponder(testsupport::unexpectedFileDialog);
    return RUN_ALL_TESTS();
}

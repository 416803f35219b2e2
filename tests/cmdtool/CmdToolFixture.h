#pragma once
// Fixture of the command tool's tests: the simulated bus with a few ports of our own, the
// English texts, a program folder of the test's own (zelqo.ini) and fresh program-wide
// state; every window of the tool unloaded afterwards.
#include "tests/support/SimBus.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"
#include "cmdtool/CmdOut.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/Startup.h"
#include "cmdtool/dialogs/FormComSel.h"
#include "cmdtool/dialogs/Version0.h"
#include "cmdtool/dialogs/frmSetupDlg.h"
#include "cmdtool/trace/Trace1.h"
#include "common/Tables.h"
#include "common/buslib/BusOpening.h"
#include "platform/widgets/Forms.h"
#include "platform/core/Locale.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace cmdtooltest {

namespace MM = cmdtool::MainModule;
using testsupport::callLog;

// COM1: axes 0, 1, 2 (the default kinds); COM2: axes 2 and 5; COM3: axis A only; COM4 opens
// but no axis answers; COM5: axes 3 and A; COM9: axis 3. The other ports do not answer.
constexpr const char *kBusText = "baud 0\n"
                                 "port COM1\n"
                                 "axis 0 type 7\n"
                                 "axis 1 type 1\n"
                                 "axis 2 type 91\n"
                                 "port COM2\n"
                                 "axis 2 type 7\n"
                                 "axis 5 type 1\n"
                                 "port COM3\n"
                                 "axis A type 88\n"
                                 "port COM4\n"
                                 "port COM5\n"
                                 "axis 3 type 7\n"
                                 "axis A type 1\n"
                                 "port COM9\n"
                                 "axis 3 type 7\n";

class CmdToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        testsupport::startSimBus(kBusText);
        MM::reset();
        cmdtool::Startup::ConnectWindows();
        MM::LoadCommandToolStrings(4000);
        common::Tables::InitTypeTables();
        savedFolder = platform::programFolder();
        platform::setProgramFolder(folder.path());
    }

    void TearDown() override
    {
        cmdtool::version0().unload();
        cmdtool::setupDialog().unload();
        cmdtool::trace1().unload();
        cmdtool::cmdOut().unload();
        cmdtool::formComSel().unload();
        testsupport::releaseUnloadedWindows();
        testsupport::stopSimBus();
        common::buslib::setOpenClockForTests(nullptr);
        common::buslib::setOpenPauseForTests(nullptr);
        platform::setProgramFolder(savedFolder);
        MM::reset();
    }

    // Chooses the port list entry (0 = COM1) and presses Set.
    static cmdtool::FormComSel *confirmPort(int index)
    {
        cmdtool::FormComSel *dialog = cmdtool::formComSel().get();
        platform::showForm(dialog);
        testsupport::chooseEntry(dialog->CmbPort, index);
        testsupport::click(dialog->cmdOKbtn);
        return dialog;
    }

    QTemporaryDir folder;
    QString savedFolder;
};

}  // namespace cmdtooltest

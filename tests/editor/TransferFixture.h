#pragma once
// Fixture of the transfer tests: the editor's bus calls go through the binder to the
// simulated library, which this test program also links for its test interface (both
// reach the same loaded library). A small bus of our own, the hand-set clock (no wire
// delay) and fresh program-wide state for every test.
#include "tests/support/SimBus.h"
#include "tests/support/TestSupport.h"
#include "editor/ModuleBus.h"
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "editor/transfer/Transfer.h"
#include "common/ExtParamWord.h"
#include "common/buslib/Qlnkcom.h"
#include "qlnkcom/QlnkcomApi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <ostream>

// Texts in failure messages as text.

namespace transfertest {

// COM1: axes 2 (type 1) and A (type 88); COM3: axes 0 (type 0) and F (type 89).
constexpr const char *kBusText = "baud 0\n"
                                 "port COM1\n"
                                 "axis 2 type 1\n"
                                 "axis A type 88\n"
                                 "port COM3\n"
                                 "axis 0 type 0\n"
                                 "axis F type 89\n";

using testsupport::axisState;
using testsupport::callLog;

// The calls of an upload of one axis, as the library logs them.
inline QStringList uploadCalls(int axis, int32_t extAddress)
{
    const QString a = QString::number(axis);
    QStringList calls {QStringLiteral("read_param(%1) = 1").arg(a)};
    for (int n = 0; n < 16; ++n)
        calls << QStringLiteral("read_point(%1,%2) = 1").arg(a).arg(n);
    calls << QStringLiteral("read_svmem(%1,%2) = 1").arg(a).arg(extAddress);
    return calls;
}

// The calls of a download after the extra word's commands.
inline QStringList downloadBlockCalls(int axis)
{
    const QString a = QString::number(axis);
    QStringList calls {QStringLiteral("memcmd_form3(\"V5\",%1,0,0) = 1").arg(a),
                       QStringLiteral("write_param(%1) = 1").arg(a)};
    for (int n = 0; n < 16; ++n)
        calls << QStringLiteral("write_point(%1,%2) = 1").arg(a).arg(n);
    return calls;
}

class BusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::startSimBus(kBusText);
        editor::ModuleBus::reset();
        editor::Transfer::reset();
        editor::ModuleData::reset();
        editor::ModuleMain::reset();
        editor::ModuleMain::state().EditorFirstOpen = -1;
        sim_clear_call_log();
    }

    void TearDown() override
    {
        testsupport::stopSimBus();
        editor::ModuleBus::reset();
    }

    // Opens the port through the editor and forgets the calls of the open.
    static void openPort(const QString &port)
    {
        ASSERT_TRUE(editor::ModuleBus::EditorOpenBusAndScan(-1, port, nullptr));
        sim_clear_call_log();
    }
};

}  // namespace transfertest

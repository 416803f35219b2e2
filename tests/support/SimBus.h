#pragma once
// The simulated bus in tests: the programs reach it through the binder, the test through
// the library's test interface (both reach the same loaded library). A bus file of the
// test's own, the hand-set clock (no wire delay) and the call log.
#include "tests/support/TestSupport.h"
#include "common/ActuatorData.h"
#include "common/buslib/Qlnkcom.h"
#include "qlnkcom/QlnkcomApi.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace testsupport {

inline QString simLibraryFile()
{
    return QStringLiteral(PLEXO_BIN_DIR "/libqlnkcom.so");
}

// The library's calls since the log was last cleared, one per entry ("read_point(1,5) = 1").
inline QStringList callLog()
{
    const int32_t size = sim_call_log(nullptr, 0);
    QByteArray text(size + 1, '\0');
    sim_call_log(text.data(), size + 1);
    return QString::fromLatin1(text.constData()).split(u'\n', Qt::SkipEmptyParts);
}

inline SimAxisState axisState(const char *port, int axis)
{
    SimAxisState s {};
    EXPECT_EQ(sim_axis_state(port, axis, &s), 1);
    return s;
}

// Binds the programs to the simulated library with a fresh bus of the given text.
inline void startSimBus(const char *busText)
{
    qputenv("QLNKCOM_LIBRARY", simLibraryFile().toLocal8Bit());
    common::buslib::unbindAll();
    sim_reset();
    const QString folder = testHome() + QStringLiteral("/qlnkcom");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile bus(folder + QStringLiteral("/bus.txt"));
    ASSERT_TRUE(bus.open(QIODevice::WriteOnly));
    bus.write(busText);
    bus.close();
    sim_set_clock(0);
    sim_clear_call_log();
}

// A data set unlike any default one: every word its own value, the type the axis has.
inline common::ActuatorDataSet distinctDataSet(int32_t type, int32_t seed)
{
    common::ActuatorDataSet data;
    for (int k = 0; k < 32; ++k) {
        data.params.item[size_t(k)] = k;
        data.params.value[size_t(k)] = seed + k;
        for (int n = 0; n < 16; ++n) {
            data.points[size_t(n)].item[size_t(k)] = k;
            data.points[size_t(n)].value[size_t(k)] = seed * 100 + n * 32 + k;
        }
    }
    data.params.value[common::kActuatorTypeWord] = type;
    data.extParam = int32_t(0xA1B2C3D4u);
    return data;
}

inline common::ActuatorDataSet dataSetOf(const SimAxisState &s, int32_t extWord)
{
    common::ActuatorDataSet data;
    for (int k = 0; k < 32; ++k) {
        data.params.item[size_t(k)] = k;
        data.params.value[size_t(k)] = s.params[k];
        for (int n = 0; n < 16; ++n) {
            data.points[size_t(n)].item[size_t(k)] = k;
            data.points[size_t(n)].value[size_t(k)] = s.points[n][k];
        }
    }
    data.extParam = extWord;
    return data;
}

inline void stopSimBus()
{
    close_qlnk_brk();
    sim_reset();
    qunsetenv("QLNKCOM_LIBRARY");
    common::buslib::unbindAll();
}

}  // namespace testsupport

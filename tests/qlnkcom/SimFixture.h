#pragma once
// Fixture of the simulation tests: a fresh library state, an empty simulation folder in
// the test's PLEXO_HOME, the hand-set clock at 0, and short helpers over the C interface.
#include "tests/support/TestSupport.h"
#include "qlnkcom/QlnkcomApi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <vector>

namespace simtest {

inline QString simFolder()
{
    return testsupport::testHome() + "/qlnkcom";
}

inline std::vector<std::string> callLog()
{
    int32_t size = sim_call_log(nullptr, 0);
    std::string text(size_t(size) + 1, '\0');
    sim_call_log(text.data(), size + 1);
    text.resize(size_t(size));
    std::vector<std::string> lines;
    for (const QString &l : QString::fromStdString(text).split('\n', Qt::SkipEmptyParts))
        lines.push_back(l.toStdString());
    return lines;
}

inline std::string messages()
{
    std::string text(4096, '\0');
    int32_t n = sim_messages(text.data(), int32_t(text.size()));
    text.resize(size_t(std::min<int32_t>(n, int32_t(text.size()) - 1)));
    return text;
}

// A block with item numbers 0..31 and the given values.
inline std::array<int32_t, 64> block(const std::array<int32_t, 32> &values = {})
{
    std::array<int32_t, 64> b {};
    for (int k = 0; k < 32; ++k) {
        b[size_t(k)] = k;
        b[size_t(32 + k)] = values[size_t(k)];
    }
    return b;
}

// Stores the target of point 2 of axis 0; whether the store was answered done.
inline bool store(int32_t value)
{
    std::array<int32_t, 64> b = block();
    if (read_point(0, 2, b.data()) != 1)
        return false;
    b[32] = value;
    return write_point(0, 2, b.data()) == 1;
}

inline int32_t word(int axis, int32_t address)
{
    int32_t v = 0x5A5A5A5A;
    EXPECT_EQ(read_svmem(axis, address, &v), 1) << std::hex << address;
    return v;
}

inline std::array<uint8_t, 4> status(int axis)
{
    std::array<uint8_t, 4> s {};
    get_status(axis, s.data());
    return s;
}

inline SimAxisState state(int axis, const char *port = "COM1")
{
    SimAxisState s {};
    EXPECT_EQ(sim_axis_state(port, axis, &s), 1);
    return s;
}

class SimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim_reset();
        QDir(simFolder()).removeRecursively();
        sim_set_clock(0);
    }
    void TearDown() override { sim_reset(); }

    static void writeBusFile(const QString &text)
    {
        QDir().mkpath(simFolder());
        QFile f(simFolder() + "/bus.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    static void openCom1() { ASSERT_EQ(init_qlnk_config("COM1", 20, 3, 0, 0, nullptr), 1); }

    // Servo on and homed at the origin: ready for moves.
    static void readyAxis(int axis, int32_t atMs = 0)
    {
        sim_set_clock(atMs);
        ASSERT_EQ(set_son(axis), 1);
        ASSERT_EQ(move_org(axis, 0), 1);
        ASSERT_EQ(check_org(axis), -1);
    }
};

}  // namespace simtest

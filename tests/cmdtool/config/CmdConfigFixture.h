#pragma once
// The command window's editor and panel: on the live default bus through the port dialog,
// or standalone over a state record of their own for words made up by the test.
#include "tests/cmdtool/CmdToolFixture.h"
#include "cmdtool/CmdOutScale.h"
#include "cmdtool/config/CmdConfig.h"

#include <QFile>

#include <memory>

namespace cmdtooltest {

class CmdConfigTest : public CmdToolTest {
protected:
    // Connects on COM1 (axis 0 is read with point 0).
    cmdtool::CmdConfig &connect()
    {
        confirmPort(0);
        return cmdtool::cmdOut().get()->Config;
    }

    void writeIni(const QByteArray &text) const
    {
        QFile file(folder.filePath(QStringLiteral("zelqo.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    static void choose(cmdtool::CmdConfig &c, int32_t axis, int16_t point)
    {
        MM::state().CurrentAxis = axis;
        c.point = point;
        ASSERT_TRUE(cmdtool::PointRead(c));
    }

    static QString position(const cmdtool::CmdConfig &c, double pulses)
    {
        return cmdtool::CmdOutScale::ScalePosition(c.state, pulses, c.units.resolutionIndex);
    }

    // A state record with the window's start values, and its editor and panel.
    cmdtool::CmdConfig &standalone()
    {
        record = std::make_unique<cmdtool::CmdOutState>();
        record->CmdPitch = 2.5;
        record->CmdResolution = 800;
        record->CmdUnitsPerPulse = 0.003125;
        record->CmdPulsesPerUnit = 320;
        record->MaxStroke = 160000;
        own = std::make_unique<cmdtool::CmdConfig>(*record);
        return *own;
    }

    std::unique_ptr<cmdtool::CmdOutState> record;
    std::unique_ptr<cmdtool::CmdConfig> own;
};

// Words of a linear axis of the given type: stroke 0..80000, model and firmware as given.
inline cmdtool::ConfigWords wordsOf(int32_t type, int32_t leadWord, uint32_t modelCode = 0x30080037)
{
    cmdtool::ConfigWords w;
    auto &p = w.params.value;
    p[0] = INT32_MAX;
    p[1] = INT32_MIN;
    p[2] = 80000;
    p[4] = 40000;
    p[6] = 8;
    p[10] = 500;
    p[11] = 100;
    p[23] = type;
    p[25] = 112;
    p[27] = INT32_MIN + 400;
    w.leadWord = leadWord;
    w.modelCode = int32_t(modelCode);
    return w;
}

}  // namespace cmdtooltest

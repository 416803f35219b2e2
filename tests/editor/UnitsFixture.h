#pragma once
// Shared set-up of the unit and parameter dialog tests: English texts, the type tables,
// "." as decimal separator, and the unit state of a program that has just started.
#include "tests/editor/EditorTestState.h"
#include "tests/support/TestSupport.h"
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "editor/Tables.h"
#include "editor/dialogs/ComParamModel.h"
#include "common/ActuatorData.h"
#include "common/WordVocabulary.h"
#include "platform/core/Locale.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

namespace unitstest {

using editortest::kEnglish;

inline void resetUnitState()
{
    editortest::resetEditorState();
}

// A parameter block with item numbers 0..31, the given type code and ordinary words.
inline common::ParamBlock paramsOfType(int32_t type)
{
    using namespace common::ParamWord;
    common::ParamBlock p;
    for (int i = 0; i < common::kWordsPerBlock; ++i)
        p.item[static_cast<size_t>(i)] = i;
    auto &w = p.value;
    w[ActuatorType] = type;
    w[CNTM] = 100000;  // beyond the limits: the range comes from the limit words
    w[CNTL] = -100000;
    w[LIMM] = 40000;
    w[LIML] = -100;
    w[ZONM] = 20000;
    w[ZONL] = 100;
    w[OVCM] = 300;
    w[OACC] = 100;
    w[ODPW] = 112;
    w[ZRCT] = static_cast<int32_t>(0x80000000u | 400u);
    w[PVCM] = 0;
    return p;
}

class UnitsTest : public ::testing::Test {
protected:
    void SetUp() override { resetUnitState(); }
    void TearDown() override { platform::setDecimalSeparator(QStringLiteral(".")); }

    static editor::Tables::State &tables() { return editor::Tables::state(); }
    static editor::ComParamModel &form() { return editor::comParamModel(); }
    static const QString &message(int n) { return editor::ModuleMain::state().Messages[static_cast<size_t>(n)]; }

    // A scale set as the dialog's coordinate settings set it.
    static void setScale(double pitch, double resolution, const QString &unit = QStringLiteral("mm"))
    {
        editor::Tables::AxisScaleFields &axis = tables().AxisScale;
        axis.Pitch = pitch;
        axis.Resolution = resolution;
        axis.UnitsPerPulse = pitch / resolution;
        axis.UnitText = unit;
    }
};

}  // namespace unitstest

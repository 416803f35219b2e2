#pragma once
// The viewer before its start routine, in a program folder of the test's own; its windows
// unloaded afterwards.
#include "tests/support/ProgramStart.h"
#include "tests/support/TestSupport.h"
#include "viewer/ModuleMain.h"
#include "common/ProgramTexts.h"
#include "common/Translations.h"
#include "platform/widgets/Forms.h"

#include <gtest/gtest.h>

namespace viewertest {

namespace VM = viewer::ModuleMain;

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override { VM::reset(); }
    void TearDown() override
    {
        VM::frmTrace().unload();
        VM::formLogo().unload();
        testsupport::releaseUnloadedWindows();
        VM::reset();
        common::Translations::install(common::ProgramTexts::EnglishBase);
    }
    void writeLang(const char *value) const { start.writeLang(value); }

    testsupport::ProgramStart start;
};

}  // namespace viewertest

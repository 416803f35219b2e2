// Every text of the viewer's windows is whole, in each language.
#include "platform/widgets/Forms.h"
#include "tests/support/ProgramStart.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TextFit.h"
#include "tests/support/TextFitLanguages.h"
#include "viewer/ModuleMain.h"

#include <gtest/gtest.h>

namespace {

namespace VM = viewer::ModuleMain;
using testsupport::WalkLanguage;

class ViewerTextFit : public ::testing::TestWithParam<WalkLanguage> {
protected:
    void SetUp() override { VM::reset(); }
    void TearDown() override
    {
        VM::frmTrace().unload();
        VM::formLogo().unload();
        testsupport::releaseUnloadedWindows();
        VM::reset();
    }
    testsupport::ProgramStart start;
};

TEST_P(ViewerTextFit, EveryWindowShowsItsTextsWhole)
{
    start.writeLang(GetParam().setting);
    VM::ViewerMain({});
    ASSERT_EQ(VM::state().LanguageCode, GetParam().code);
    testsupport::TextFitWalk walk;
    walk.check(QStringLiteral("FormLogo"), VM::formLogo().get());
    platform::showForm(VM::frmTrace().get());
    walk.check(QStringLiteral("FrmTrace"), VM::frmTrace().get());
    EXPECT_TRUE(walk.cuts().empty()) << ::testing::PrintToString(walk.cuts());
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewerTextFit, ::testing::ValuesIn(testsupport::WalkLanguages),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace

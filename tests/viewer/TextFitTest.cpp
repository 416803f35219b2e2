// Every text of the viewer's windows is whole, in each language.
#include "tests/support/TextFit.h"

#include "tests/support/TextFitLanguages.h"
#include "tests/viewer/ViewerFixture.h"

namespace {

namespace VM = viewer::ModuleMain;
using testsupport::WalkLanguage;

// Runs once for each entry of WalkLanguages; each instance writes that language's LANG setting
// before the start.
class ViewerTextFit : public viewertest::ViewerTest, public ::testing::WithParamInterface<WalkLanguage> { };

TEST_P(ViewerTextFit, EveryWindowShowsItsTextsWhole)
{
    writeLang(GetParam().setting);
    VM::ViewerMain({});
    // Checked first, so a start in the wrong language fails here instead of a walk over English
    // texts passing.
    ASSERT_EQ(VM::state().LanguageCode, GetParam().code);
    testsupport::TextFitWalk walk;
    walk.check(QStringLiteral("FormLogo"), VM::formLogo().get());
    // The trace window is shown before its walk, because cutTexts checks only the controls that
    // are shown.
    platform::showForm(VM::frmTrace().get());
    walk.check(QStringLiteral("FrmTrace"), VM::frmTrace().get());
    EXPECT_TRUE(walk.cuts().empty()) << ::testing::PrintToString(walk.cuts());
}

// Names each instance after its language, such as Japanese, so a failure shows which language cut
// a text.
INSTANTIATE_TEST_SUITE_P(Languages, ViewerTextFit, ::testing::ValuesIn(testsupport::WalkLanguages),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace

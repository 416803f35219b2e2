// The editor's Trace screen command: the trace window comes up and, when it was loaded by
// the command, asks for a trace file at once.
#include "tests/common/TraceTestSupport.h"
#include "tests/editor/MainWindowFixture.h"
#include "editor/trace/TraceWindow.h"
#include "common/TraceScreen.h"

#include <QAction>

namespace {

using mainwintest::MainWindowTest;

class EditorTrace : public MainWindowTest {
protected:
    void TearDown() override
    {
        editor::frmTrace().unload();
        MainWindowTest::TearDown();
    }
};

TEST_F(EditorTrace, TraceScreenShowsTheWindowAndItsReadDialogOnItsFirstShow)
{
    testsupport::DialogRecorder dialogs;
    dialogs.choose(testsupport::fixture(QStringLiteral("trace/written.trc")));
    form->mnuTrace->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, platform::FileDialogKind::Open);
    common::ui::FrmTrace *trace = editor::frmTrace().get();
    EXPECT_TRUE(trace->isVisible());
    EXPECT_EQ(trace->windowTitle(), QStringLiteral("Trace Display"));
    EXPECT_EQ(editor::traceData().Trace[0][3], QStringLiteral("7FFFFFFF"));

    form->mnuTrace->trigger();  // only brought up: no dialog, the traces stay
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(editor::traceData().Trace[0][3], QStringLiteral("7FFFFFFF"));

    trace->SYURYOU->trigger();  // unloaded: the next show loads it and asks again
    testsupport::releaseUnloadedWindows();
    dialogs.cancel();
    form->mnuTrace->trigger();
    EXPECT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(editor::traceData().Trace[0][0], common::trace::noData());
}

// A current trace read from a file is drawn with its title and unit, in each language, as
// the command tool draws it.
TEST_F(EditorTrace, ACurrentTraceShowsItsTitleAndUnit)
{
    const struct {
        int32_t base;
        const char *title;
    } languages[] = {{0, "*** 電流トレース ***"}, {2000, "*** 电流跟踪 ***"}, {4000, "*** Current Trace ***"}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.title);
        editor::ModuleMain::LoadEditorStrings(language.base);
        testsupport::DialogRecorder dialogs;
        dialogs.choose(testsupport::fixture(QStringLiteral("trace/current.trc")));
        form->mnuTrace->trigger();
        common::ui::FrmTrace *trace = editor::frmTrace().get();
        ASSERT_EQ(common::trace::kindOf(trace->ShownAddress), common::trace::TraceKind::Current);
        const QString title = trace->messages()[common::trace::TextId::CurrentTitle];
        const QString unit = trace->messages()[common::trace::TextId::CurrentUnit];
        EXPECT_TRUE(title.startsWith(QString::fromUtf8(language.title))) << title.toStdString();
        EXPECT_EQ(unit, QStringLiteral("[ % ]"));
        EXPECT_GT(tracetest::labelInk(*trace, 3.5, 0.2, title), 0) << "the title is drawn";
        EXPECT_GT(tracetest::labelInk(*trace, 1.5, 4.7, unit), 0) << "the unit is drawn";
        trace->SYURYOU->trigger();
        testsupport::releaseUnloadedWindows();
    }
}

TEST_F(EditorTrace, TheTraceWindowOutlivesTheMainWindow)
{
    testsupport::DialogRecorder dialogs;
    dialogs.cancel();
    form->mnuTrace->trigger();
    editor::UnloadFormMain();
    EXPECT_TRUE(platform::isFormLoaded(editor::frmTrace().get()));
}

}  // namespace

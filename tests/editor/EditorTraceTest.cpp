// The editor's Trace screen command: the trace window comes up and, when it was loaded by
// the command, asks for a trace file at once.
#include "editor/TraceWindow.h"
#include "tests/editor/MainWindowFixture.h"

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

TEST_F(EditorTrace, TheTraceWindowOutlivesTheMainWindow)
{
    testsupport::DialogRecorder dialogs;
    dialogs.cancel();
    form->mnuTrace->trigger();
    editor::UnloadFormMain();
    EXPECT_TRUE(platform::isFormLoaded(editor::frmTrace().get()));
}

}  // namespace

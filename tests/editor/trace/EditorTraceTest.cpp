// The editor's Trace screen command: the trace window comes up and, when it was loaded by
// the command, asks for a trace file at once. Its print after a print of the grid.
#include "tests/common/TracePdf.h"
#include "tests/common/TraceTestSupport.h"
#include "tests/editor/MainWindowFixture.h"
#include "tests/support/UserInput.h"
#include "editor/preview/FormPreview.h"
#include "editor/trace/TraceWindow.h"
#include "common/TraceScreen.h"
#include "platform/widgets/PrintDialogs.h"
#include "platform/core/TextFile.h"

#include <QAction>
#include <QMenuBar>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using mainwintest::MainWindowTest;
using testsupport::chooseMenu;

class EditorTrace : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        showAfterPortDialog();
    }
    void TearDown() override
    {
        // The trace window outlives the main window, as a test below shows, so it is unloaded here
        // explicitly. The preview hook and printer are cleared before the base teardown.
        editor::frmTrace().unload();
        editor::ModuleGrid::setPrintPreview(nullptr);
        platform::resetProgramPrinter();
        MainWindowTest::TearDown();
    }
};

TEST_F(EditorTrace, TraceScreenShowsTheWindowAndItsReadDialogOnItsFirstShow)
{
    testsupport::DialogRecorder dialogs;
    // The recorder answers the next file dialog with this fixture's path.
    dialogs.choose(testsupport::fixture(QStringLiteral("trace/written.trc")));
    chooseMenu(form->menuBar(), form->mnuTrace);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    // The first show asks for a file to open exactly once.
    EXPECT_EQ(dialogs.calls()[0].kind, platform::FileDialogKind::Open);
    common::ui::FrmTrace *trace = editor::frmTrace().get();
    EXPECT_TRUE(trace->isVisible());
    EXPECT_EQ(trace->windowTitle(), QStringLiteral("Trace Display"));
    // The sample read from the file shows that the chosen file was loaded.
    EXPECT_EQ(editor::traceData().Trace[0][3], QStringLiteral("7FFFFFFF"));

    chooseMenu(form->menuBar(), form->mnuTrace);  // only brought up: no dialog, the traces stay
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(editor::traceData().Trace[0][3], QStringLiteral("7FFFFFFF"));

    chooseMenu(trace->menuBar(), trace->SYURYOU);  // unloaded: the next show loads it and asks again
    // Unloaded windows are let go here, so the next menu choice has to load a fresh trace window.
    testsupport::releaseUnloadedWindows();
    // The next dialog is cancelled, so the fresh window has no samples and its first sample stays
    // noData.
    dialogs.cancel();
    chooseMenu(form->menuBar(), form->mnuTrace);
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
        // The language base is loaded before the window is shown, so the window's messages come
        // from that language.
        editor::ModuleMain::LoadEditorStrings(language.base);
        testsupport::DialogRecorder dialogs;
        dialogs.choose(testsupport::fixture(QStringLiteral("trace/current.trc")));
        chooseMenu(form->menuBar(), form->mnuTrace);
        common::ui::FrmTrace *trace = editor::frmTrace().get();
        // The current-trace fixture must be recognised as the Current kind before its
        // current-trace texts are checked.
        ASSERT_EQ(common::trace::kindOf(trace->ShownAddress), common::trace::TraceKind::Current);
        const QString title = trace->messages()[common::trace::TextId::CurrentTitle];
        const QString unit = trace->messages()[common::trace::TextId::CurrentUnit];
        EXPECT_TRUE(title.startsWith(QString::fromUtf8(language.title))) << title.toStdString();
        EXPECT_EQ(unit, QStringLiteral("[ % ]"));
        // Non-zero ink around the label's place shows the text was painted, not only held in
        // messages().
        EXPECT_GT(tracetest::labelInk(*trace, 3.5, 0.2, title), 0) << "the title is drawn";
        EXPECT_GT(tracetest::labelInk(*trace, 1.5, 4.7, unit), 0) << "the unit is drawn";
        // Unloading at the end of each pass makes the next language load a new window that asks
        // for the file again.
        chooseMenu(trace->menuBar(), trace->SYURYOU);
        testsupport::releaseUnloadedWindows();
    }
}

// A trace file whose sample lines end early: the trace screen draws what it holds and
// names the file, where it ends and the samples that should follow.
TEST_F(EditorTrace, AFileCutShortIsReadAsFarAsItGoesAndNamedWithTheLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.trc"));
    const QStringList lines = *platform::readTextLines(testsupport::fixture(QStringLiteral("trace/three.trc")));
    ASSERT_TRUE(platform::writeTextLines(path, lines.mid(0, 17 + 100)));
    testsupport::BoxRecorder boxes;
    testsupport::DialogRecorder dialogs;
    dialogs.choose(path);

    chooseMenu(form->menuBar(), form->mnuTrace);

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text,
              "Trace data can't be read .\n\n" + path +
                  " cannot be read: the file ends after line 117; samples 100 to 1200 "
                  "(\"10000064:\" to \"100004B0:\") should follow.");
    EXPECT_EQ(boxes.calls()[0].title, QStringLiteral("Error:File data read"));
    for (size_t c = 0; c < 3; ++c) {
        // Channel c's value is the 8 characters at offset 9 + 9c of a sample line; for c = 2 that
        // is mid(27, 8). Sample 99 is the last line kept, and sample 100 stays empty.
        EXPECT_EQ(editor::traceData().Trace[c][99], lines[17 + 99].mid(9 + 9 * int(c), 8)) << c;
        EXPECT_EQ(editor::traceData().Trace[c][100], common::trace::noData()) << c;
    }
    // Every answer queued on the recorder must have been used.
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(EditorTrace, TheTraceWindowOutlivesTheMainWindow)
{
    testsupport::DialogRecorder dialogs;
    dialogs.cancel();
    chooseMenu(form->menuBar(), form->mnuTrace);
    editor::UnloadFormMain();
    // After the main window is unloaded, the trace window is still loaded.
    EXPECT_TRUE(platform::isFormLoaded(editor::frmTrace().get()));
}

// The grid's print preview turns the program's printer sideways. The trace printed after
// it stands upright with its tables below the drawing, and the next grid print is sideways
// again.
TEST_F(EditorTrace, ATracePrintedAfterAGridPrintIsUprightWithItsTablesBelowTheDrawing)
{
    // A fresh A4 printer makes the preview's turn to landscape the only change that can carry over
    // to the trace print.
    platform::resetProgramPrinter();
    platform::programPrinter().setPageSize(QPageSize(QPageSize::A4));
    // The Print menu now opens the real preview.
    editor::ModuleGrid::setPrintPreview(editor::FormPreview::Open);
    QTemporaryDir dir;
    testsupport::PrintDialogAnswers prints;
    const auto printGrid = [&](const QString &name) {
        const QString pdf = dir.filePath(name);
        prints.answerPrint({{true, 1, false, true}, pdf});
        // When the modal preview comes up, it prints and closes, so the menu choice returns.
        testsupport::whenModal<editor::FormPreview>([](editor::FormPreview *preview) {
            testsupport::click(preview->CmdPrint);
            testsupport::click(preview->CmdClose);
        });
        chooseMenu(form->menuBar(), form->mnuPrint);
        return tracetest::renderedPage(pdf, 1);
    };
    // A null image, from a missing or unreadable PDF, counts as not sideways.
    const auto sideways = [](const QImage &page) { return !page.isNull() && page.width() > page.height(); };

    EXPECT_TRUE(sideways(printGrid(QStringLiteral("grid.pdf"))));

    testsupport::DialogRecorder files;
    files.choose(testsupport::fixture(QStringLiteral("trace/written.trc")));
    chooseMenu(form->menuBar(), form->mnuTrace);
    common::ui::FrmTrace *trace = editor::frmTrace().get();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(trace));
    const QString tracePdf = dir.filePath(QStringLiteral("trace.pdf"));
    prints.answerPrint({{true, 1, false, true}, tracePdf});
    chooseMenu(trace->menuBar(), trace->PrintOut);
    const QImage page = tracetest::renderedPage(tracePdf, 1);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.height(), page.width()) << "upright";
    const auto words = tracetest::words(tracePdf);
    // The top of the "Title(G)" word marks where the tables begin.
    ASSERT_TRUE(words.count(QStringLiteral("Title(G)")));
    const double tablesTop = words.at(QStringLiteral("Title(G)")).yMin;
    const int drawingBottom = tracetest::lowestInkOutsideWords(page, tracetest::allWords(tracePdf));
    // Ink reaching past 30% of the page height shows a drawing was printed at all.
    EXPECT_GT(drawingBottom, 0.3 * page.height()) << "the drawing is printed";
    EXPECT_LT(drawingBottom, tablesTop) << "no table covers the drawing";

    EXPECT_TRUE(sideways(printGrid(QStringLiteral("grid-again.pdf"))));
    // Two grid prints and the trace print each opened one print dialog.
    EXPECT_EQ(prints.printDialogs(), 3);
}

}  // namespace

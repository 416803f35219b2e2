// The trace window's menu commands with their dialogs: File Read, File Write and Print.
#include "tests/common/TraceWindowFixture.h"
#include "tests/platform/FileFault.h"
#include "common/ProgramTexts.h"
#include "common/TraceFile.h"
#include "common/Translations.h"
#include "platform/widgets/PrintDialogs.h"
#include "platform/core/Locale.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>

#include <cerrno>
#include <cstring>

namespace {

using testsupport::chooseMenu;
using testsupport::clickItem;
using tracetest::TraceWindow;

class TraceCommands : public TraceWindow {
protected:
    // The program folder is moved into the fixture's temporary folder, so the TRACE folder and
    // every file written lie there.
    void SetUp() override
    {
        TraceWindow::SetUp();
        savedFolder = platform::programFolder();
        platform::setProgramFolder(dir.path());
    }
    void TearDown() override
    {
        // Restores the program folder and the printer, so later tests see neither this test's
        // folder nor its print settings.
        platform::setProgramFolder(savedFolder);
        platform::resetProgramPrinter();
        TraceWindow::TearDown();
    }
    QString savedFolder;
};

TEST_F(TraceCommands, FileReadAsksForATraceFileInTheTraceFolder)
{
    testsupport::DialogRecorder dialogs;
    // Answers are queued in order: the first dialog picks the fixture and the second is cancelled.
    dialogs.choose(testsupport::fixture(QStringLiteral("trace/written.trc")));
    dialogs.cancel();
    chooseMenu(form->menuBar(), form->RdFile);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const platform::FileDialogCall &call = dialogs.calls()[0];
    EXPECT_EQ(call.kind, platform::FileDialogKind::Open);
    // The open dialog starts in the TRACE folder under the program folder.
    EXPECT_EQ(QDir(call.folder), QDir(dir.filePath(QStringLiteral("TRACE"))));
    EXPECT_EQ(call.filters, QStringList {QStringLiteral("Trace Data Files (*.trc)")});
    EXPECT_EQ(call.flags, platform::cdlOFNHideReadOnly);
    // "7FFFFFFF" is the fixture's sample, present only if the read took place.
    EXPECT_EQ(data.Trace[0][3], QStringLiteral("7FFFFFFF"));

    // The second menu call meets the queued Cancel and must leave the samples as the first read
    // left them.
    chooseMenu(form->menuBar(), form->RdFile);  // Cancel: nothing happens
    EXPECT_EQ(data.Trace[0][3], QStringLiteral("7FFFFFFF"));
    // Each queued answer was used by a dialog.
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TraceCommands, FileReadOfAFifoSaysSoAtOnceAndChangesNothing)
{
    const QString fifo = dir.filePath(QStringLiteral("live.trc"));
    ASSERT_TRUE(testsupport::makeNotAFile(testsupport::NotAFile::Fifo, fifo));
    testsupport::DialogRecorder dialogs;
    testsupport::BoxRecorder boxes;
    dialogs.choose(fifo);
    // A copy of the samples taken before the command, to show afterwards that nothing changed.
    const auto before = data.Trace;
    // Opening a fifo for reading blocks until a writer appears. The command must turn it down
    // without waiting.
    EXPECT_FALSE(testsupport::waitedOnFifo(fifo, [&] { chooseMenu(form->menuBar(), form->RdFile); }));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains(fifo)) << boxes.calls()[0].text.toStdString();
    EXPECT_TRUE(boxes.calls()[0].text.contains(QStringLiteral("fifo"))) << boxes.calls()[0].text.toStdString();
    EXPECT_EQ(data.Trace, before);
    EXPECT_TRUE(dialogs.allAnswered());
}

// A regular file that holds no trace: the box names it and the line that went wrong, in
// the program's language.
TEST_F(TraceCommands, FileReadOfAFileThatIsNoTraceNamesItAndTheLine)
{
    namespace PT = common::ProgramTexts;
    // The lambda keeps only the first 9 lines of the written file, so it stops before the channel
    // tables.
    const QString path = file(QStringLiteral("notes.trc"), [](QStringList &l) { l = l.mid(0, 9); });
    const std::pair<int32_t, QString> languages[] = {
        {PT::EnglishBase, "cannot be read: the file ends after line 9; the rows of the channel tables should follow."},
        {PT::JapaneseBase, "を読み込めません: ファイルは 9 行目で終わっています。続いてチャンネル表の行が必要です。"},
    };
    testsupport::DialogRecorder dialogs;
    // Its destructor puts English back when the test leaves, even through a failed ASSERT.
    const struct EnglishAfter {
        ~EnglishAfter() { common::Translations::install(PT::EnglishBase); }
    } restore;
    for (const auto &[base, reason] : languages) {
        common::Translations::install(base);
        testsupport::BoxRecorder boxes;
        dialogs.choose(path);
        chooseMenu(form->menuBar(), form->RdFile);
        ASSERT_EQ(boxes.calls().size(), 1u) << base;
        // The heading stays in English in both languages. Only the reason after the path is
        // translated.
        EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("Trace data can't be read .\n\n") + path + u' ' + reason);
    }
    EXPECT_EQ(data.Trace[0][0], common::trace::noData());
}

// A file cut short, or with a damaged sample line: the samples before it are drawn and
// kept, and the box names the file, the line and what should be there, in the program's
// language. File Write then saves the shorter trace whole, and it reads back without a word.
TEST_F(TraceCommands, FileReadOfAFileWithSamplesMissingKeepsThoseBeforeAndSaysWhere)
{
    namespace PT = common::ProgramTexts;
    const QString cut = file(QStringLiteral("cut.trc"), [](QStringList &l) { l = l.mid(0, 17 + 3); });
    const QString damaged = file(QStringLiteral("damaged.trc"), [](QStringList &l) { l[17 + 2].chop(1); });
    const QString held = QStringLiteral("10000002:FFFFFFF0:00000ABC:-------");
    const struct {
        int32_t base;
        QString path;
        int samples;     // of R, read
        QString detail;  // after "Trace data can't be read .", %1 the file's name
    } cases[] = {
        {PT::EnglishBase, cut, 3,
         "%1 cannot be read: the file ends after line 20; samples 3 to 1200 (\"10000003:\" to \"100004B0:\") should "
         "follow."},
        {PT::JapaneseBase, cut, 3,
         "%1 を読み込めません: ファイルは 20 行目で終わっています。続いてサンプル 3 から 1200 (\"10000003:\" から "
         "\"100004B0:\")が必要です。"},
        {PT::EnglishBase, damaged, 2,
         "%1 cannot be read: line 20 should hold sample 2 (\"10000002:\" and three fields) in 35 characters; it has "
         "34. It holds \"" +
             held + "\"; the samples from this line on are not read."},
        {PT::ChineseBase, damaged, 2,
         "无法读取 %1：第 20 行应以 35 个字符保存采样 2（\"10000002:\" 及三个字段）；该行有 34 个字符。该行内容为 \"" +
             held + "\"；从此行起的采样均未读取。"},
    };
    const QStringList samplesR = {"00000000", "00000010", "FFFFFFF0"};
    testsupport::DialogRecorder dialogs;
    const struct EnglishAfter {
        ~EnglishAfter() { common::Translations::install(PT::EnglishBase); }
    } restore;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.detail.toStdString());
        common::Translations::install(c.base);
        // Clearing first means any sample present afterwards came from this read.
        data.clearSamples();
        testsupport::BoxRecorder boxes;
        dialogs.choose(c.path);
        chooseMenu(form->menuBar(), form->RdFile);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, "Trace data can't be read .\n\n" + c.detail.arg(c.path));
        EXPECT_EQ(boxes.calls()[0].title, QStringLiteral("Error:File data read"));
        EXPECT_EQ(boxes.calls()[0].style, platform::vbExclamation);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(data.Trace[0][size_t(i)], i < c.samples ? samplesR[i] : common::trace::noData()) << i;
        // The cells from the file's header are still shown although the samples stopped early.
        EXPECT_EQ(cell(1, 0), QStringLiteral("Title(G)"));
    }

    // The last case read the damaged file, so two samples are on hand. The write and the read back
    // must pass without a box and keep exactly those two.
    const QString saved = dir.filePath(QStringLiteral("saved.trc"));
    dialogs.choose(saved);
    chooseMenu(form->menuBar(), form->WrFile);
    data.clearSamples();
    testsupport::BoxRecorder boxes;
    dialogs.choose(saved);
    chooseMenu(form->menuBar(), form->RdFile);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(data.Trace[0][1], QStringLiteral("00000010"));
    EXPECT_EQ(data.Trace[0][2], common::trace::noData());
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TraceCommands, FileWriteSavesUnderTheNameAsTyped)
{
    form->ReadTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));
    testsupport::DialogRecorder dialogs;
    // The name has no ".trc"; the read below opens this exact path.
    const QString path = dir.filePath(QStringLiteral("saved"));
    dialogs.choose(path);
    chooseMenu(form->menuBar(), form->WrFile);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, platform::FileDialogKind::Save);
    // The save dialog asks before overwriting, through cdlOFNOverwritePrompt.
    EXPECT_EQ(dialogs.calls()[0].flags, platform::cdlOFNHideReadOnly | platform::cdlOFNOverwritePrompt);
    const auto saved = common::trace::readTraceFile(path);
    const auto fixture = common::trace::readTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));
    ASSERT_TRUE(saved && fixture);
    EXPECT_EQ(saved->samples, fixture->samples);
    EXPECT_EQ(saved->setup, fixture->setup);
    // Only the first row of cells is compared with the fixture.
    EXPECT_EQ(saved->cells[0], fixture->cells[0]);
}

// A cell read from a file is edited as one typed by hand: the editor opens with its text
// selected, the text ends where the user's did, and what is typed reaches the next file.
TEST_F(TraceCommands, ACellReadFromAFileIsEditedAndWrittenLikeATypedOne)
{
    // The window must be active, or the focus checks on the editor below would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form, testsupport::kStateWaitMs));
    testsupport::DialogRecorder dialogs;
    dialogs.choose(testsupport::fixture(QStringLiteral("trace/written.trc")));
    chooseMenu(form->menuBar(), form->RdFile);

    // A title: typing replaces it, Enter keeps it.
    clickItem(form->List1[0], 0);
    // A click on row 0 of the first list opens the editor Text2 with the title selected, so typing
    // replaces it.
    ASSERT_EQ(QApplication::focusWidget(), form->Text2);
    EXPECT_EQ(form->Text2->selectedText(), QStringLiteral("Run 12: fast"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Run 13"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A note: typed on at its end, kept by a click elsewhere.
    clickItem(form->List1[0], 6);
    // End moves the caret past the selection, so the typing goes at the end of the note instead of
    // replacing it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("+z"));
    // A click on another list ends the edit and keeps the note.
    clickItem(form->List1[1], 3);
    EXPECT_EQ(cell(0, 0), QStringLiteral("Run 13"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("x,y+z"));

    const QString path = dir.filePath(QStringLiteral("edited.trc"));
    dialogs.choose(path);
    chooseMenu(form->menuBar(), form->WrFile);
    const std::optional<QStringList> lines = platform::readTextLines(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->at(4), QStringLiteral("; Run 13           :Title(G)         :Title(B)        "));
    EXPECT_EQ(lines->at(10), QStringLiteral("6:x,y+z            :a very long note :                "));
    EXPECT_TRUE(dialogs.allAnswered());
}

// Texts typed in the tables that the system's code page cannot hold: before the write a
// box lists them as they will read; Cancel writes nothing, OK writes them so. The code page
// stays the system's.
TEST_F(TraceCommands, FileWriteListsTheTextsTheCodePageCannotHold)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    const QString title = QString::fromUtf16(u"\u904B\u8EE2 1"), note = QString::fromUtf16(u"\u6D4B\u8BD5");
    typeInRow(0, 0, title);  // Japanese
    typeInRow(1, 6, note);   // Chinese
    ASSERT_EQ(cell(0, 0), title);
    ASSERT_EQ(cell(1, 6), note);
    const QString path = dir.filePath(QStringLiteral("typed.trc"));
    testsupport::DialogRecorder dialogs;
    testsupport::BoxRecorder boxes;
    const auto fileWrite = [&](const QString &name, int answer) {
        boxes.clear();
        boxes.answer(answer);
        dialogs.choose(name);
        chooseMenu(form->menuBar(), form->WrFile);
    };
    // Its destructor returns to the system's code page when the test leaves, even through a failed
    // ASSERT.
    const struct SystemCodePageAfter {
        ~SystemCodePageAfter() { platform::useSystemAnsiCodePage(); }
    } restore;

    // CP1252 holds neither text, so the box lists both with their characters turned to "?".
    platform::setAnsiCodePageForLanguage(1033);  // a Western system
    fileWrite(path, platform::vbCancel);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text,
              QStringLiteral("The system's code page CP1252, in which the trace file is written, cannot hold these "
                             "texts:\n\n") +
                  title + QStringLiteral("  \u2192  ?? 1\n") + note +
                  QStringLiteral("  \u2192  ??\n\nEach character that it lacks will read as \"?\". Write the file "
                                 "all the same?"));
    // vbDefaultButton2 makes Cancel the default answer.
    EXPECT_EQ(boxes.calls()[0].style, platform::vbOKCancel | platform::vbExclamation | platform::vbDefaultButton2);
    EXPECT_EQ(boxes.calls()[0].title, QStringLiteral("Caution ! "));
    EXPECT_FALSE(QFileInfo::exists(path));

    fileWrite(path, platform::vbOK);
    // On OK the same box shows once more before the write goes ahead.
    EXPECT_EQ(boxes.calls().size(), 1u);
    auto written = common::trace::readTraceFile(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->cells[0][0], QStringLiteral("?? 1"));
    EXPECT_EQ(written->cells[1][6], QStringLiteral("??"));

    // CP932 holds the Japanese title but not the Chinese note, so the box lists only the note.
    platform::setAnsiCodePageForLanguage(1041);  // a Japanese system holds the title
    const QString japanese = dir.filePath(QStringLiteral("japanese.trc"));
    fileWrite(japanese, platform::vbOK);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains(QStringLiteral("CP932")));
    EXPECT_FALSE(boxes.calls()[0].text.contains(title));
    written = common::trace::readTraceFile(japanese);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->cells[0][0], title);
    EXPECT_EQ(written->cells[1][6], QStringLiteral("??"));
    // The "?" lands only in the file; the table cell keeps the text as typed.
    EXPECT_EQ(cell(0, 0), title);  // the window keeps what was typed
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TraceCommands, AFileWriteThatIsRefusedNamesTheSystemsReason)
{
    form->ReadTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));
    const QString folder = dir.filePath(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/saved.trc");
    ASSERT_TRUE(testsupport::writeFileBytes(path, "old"));
    // Read-only by its permissions, even for the superuser.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    testsupport::DialogRecorder dialogs;
    testsupport::BoxRecorder boxes;
    // The first box asks whether to replace the existing file and gets Yes. The second reports the
    // failure.
    boxes.answer(platform::vbYes);  // replace it
    dialogs.choose(path);
    chooseMenu(form->menuBar(), form->WrFile);
    // Write permission comes back before any ASSERT can end the test, so the temporary folder can
    // still be removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].text,
              QStringLiteral("The trace file was not written: %1\n%2")
                  .arg(path, QString::fromLocal8Bit(std::strerror(EACCES))));
    // The refused write leaves the old contents in place.
    EXPECT_EQ(testsupport::fileBytes(path), "old");
}

// Three copies into a file: one document whose pages are the copies (a document per copy
// would leave only the last one in the file).
TEST_F(TraceCommands, PrintToAFileMakesOneDocumentOfTheCopiesAndCancelNone)
{
    int documents = 0;
    // Counts each documentPrinted signal that the form sends.
    QObject::connect(form, &common::ui::FrmTrace::documentPrinted, [&] { ++documents; });
    testsupport::PrintDialogAnswers answers;
    platform::PrintAnswer three;
    three.choice.accepted = true;
    three.choice.copies = 3;
    three.outputFile = dir.filePath(QStringLiteral("three.pdf"));
    answers.answerPrint(three);
    // The second print dialog is cancelled.
    answers.answerPrint(platform::PrintAnswer {});  // Cancel
    chooseMenu(form->menuBar(), form->PrintOut);
    EXPECT_EQ(documents, 1);
    // The copies are made as pages of one document, so the printer itself is left at one copy.
    EXPECT_EQ(platform::programPrinter().copyCount(), 1);
    // The PDF holds three page objects, one per copy.
    EXPECT_EQ(testsupport::fileBytes(three.outputFile).count("/Type /Page\n"), 3);
    chooseMenu(form->menuBar(), form->PrintOut);
    EXPECT_EQ(documents, 1);
    // Both print dialogs were shown, and the cancelled one printed nothing.
    EXPECT_EQ(answers.printDialogs(), 2);
}

TEST_F(TraceCommands, APrintThatCannotStartSaysSoOnce)
{
    testsupport::PrintDialogAnswers answers;
    platform::PrintAnswer bad;
    bad.choice.accepted = true;
    bad.choice.copies = 2;
    // The folder in this path does not exist, so printing cannot start.
    bad.outputFile = dir.filePath(QStringLiteral("no-folder/x.pdf"));
    answers.answerPrint(bad);
    testsupport::BoxRecorder boxes;
    chooseMenu(form->menuBar(), form->PrintOut);
    // Two copies were asked for, yet only one error box appears.
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, QStringLiteral("Error"));
}

}  // namespace

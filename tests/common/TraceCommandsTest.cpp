// The trace window's menu commands with their dialogs: File Read, File Write and Print.
#include "tests/common/TraceWindowFixture.h"
#include "tests/platform/FileFault.h"
#include "common/TraceFile.h"
#include "platform/widgets/PrintDialogs.h"
#include "platform/core/Locale.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>

#include <cerrno>
#include <cstring>

namespace {

using tracetest::TraceWindow;

class TraceCommands : public TraceWindow {
protected:
    void SetUp() override
    {
        TraceWindow::SetUp();
        savedFolder = platform::programFolder();
        platform::setProgramFolder(dir.path());
    }
    void TearDown() override
    {
        platform::setProgramFolder(savedFolder);
        platform::resetProgramPrinter();
        TraceWindow::TearDown();
    }
    QString savedFolder;
};

TEST_F(TraceCommands, FileReadAsksForATraceFileInTheTraceFolder)
{
    testsupport::DialogRecorder dialogs;
    dialogs.choose(testsupport::fixture(QStringLiteral("trace/written.trc")));
    dialogs.cancel();
    form->RdFile->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const platform::FileDialogCall &call = dialogs.calls()[0];
    EXPECT_EQ(call.kind, platform::FileDialogKind::Open);
    EXPECT_EQ(QDir(call.folder), QDir(dir.filePath(QStringLiteral("TRACE"))));
    EXPECT_EQ(call.filters, QStringList{QStringLiteral("Trace Data Files (*.trc)")});
    EXPECT_EQ(call.flags, platform::cdlOFNHideReadOnly);
    EXPECT_EQ(data.Trace[0][3], QStringLiteral("7FFFFFFF"));

    form->RdFile->trigger();  // Cancel: nothing happens
    EXPECT_EQ(data.Trace[0][3], QStringLiteral("7FFFFFFF"));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TraceCommands, FileReadOfAFifoSaysSoAtOnceAndChangesNothing)
{
    const QString fifo = dir.filePath(QStringLiteral("live.trc"));
    ASSERT_TRUE(testsupport::makeNotAFile(testsupport::NotAFile::Fifo, fifo));
    testsupport::DialogRecorder dialogs;
    testsupport::BoxRecorder boxes;
    dialogs.choose(fifo);
    const auto before = data.Trace;
    EXPECT_FALSE(testsupport::waitedOnFifo(fifo, [&] { clickMenu(form->RdFile); }));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains(fifo)) << boxes.calls()[0].text.toStdString();
    EXPECT_TRUE(boxes.calls()[0].text.contains(QStringLiteral("fifo"))) << boxes.calls()[0].text.toStdString();
    EXPECT_EQ(data.Trace, before);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TraceCommands, FileWriteSavesUnderTheNameAsTyped)
{
    form->ReadTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));
    testsupport::DialogRecorder dialogs;
    const QString path = dir.filePath(QStringLiteral("saved"));
    dialogs.choose(path);
    form->WrFile->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, platform::FileDialogKind::Save);
    EXPECT_EQ(dialogs.calls()[0].flags, platform::cdlOFNHideReadOnly | platform::cdlOFNOverwritePrompt);
    const auto saved = common::trace::readTraceFile(path);
    const auto fixture = common::trace::readTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));
    ASSERT_TRUE(saved && fixture);
    EXPECT_EQ(saved->samples, fixture->samples);
    EXPECT_EQ(saved->setup, fixture->setup);
    EXPECT_EQ(saved->cells[0], fixture->cells[0]);
}

// A cell read from a file is edited as one typed by hand: the editor opens with its text
// selected, the text ends where the user's did, and what is typed reaches the next file.
TEST_F(TraceCommands, ACellReadFromAFileIsEditedAndWrittenLikeATypedOne)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(form, testsupport::kStateWaitMs));
    testsupport::DialogRecorder dialogs;
    dialogs.choose(testsupport::fixture(QStringLiteral("trace/written.trc")));
    clickMenu(form->RdFile);

    // A title: typing replaces it, Enter keeps it.
    clickRow(0, 0);
    ASSERT_EQ(QApplication::focusWidget(), form->Text2);
    EXPECT_EQ(form->Text2->selectedText(), QStringLiteral("Run 12: fast"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Run 13"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A note: typed on at its end, kept by a click elsewhere.
    clickRow(0, 6);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("+z"));
    clickRow(1, 3);
    EXPECT_EQ(cell(0, 0), QStringLiteral("Run 13"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("x,y+z"));

    const QString path = dir.filePath(QStringLiteral("edited.trc"));
    dialogs.choose(path);
    clickMenu(form->WrFile);
    const std::optional<QStringList> lines = platform::readTextLines(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->at(4), QStringLiteral("; Run 13           :Title(G)         :Title(B)        "));
    EXPECT_EQ(lines->at(10), QStringLiteral("6:x,y+z            :a very long note :                "));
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
    boxes.answer(platform::vbYes);  // replace it
    dialogs.choose(path);
    form->WrFile->trigger();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].text, QStringLiteral("The trace file was not written: %1\n%2")
                                         .arg(path, QString::fromLocal8Bit(std::strerror(EACCES))));
    EXPECT_EQ(testsupport::fileBytes(path), "old");
}

// Three copies into a file: one document whose pages are the copies (a document per copy
// would leave only the last one in the file).
TEST_F(TraceCommands, PrintToAFileMakesOneDocumentOfTheCopiesAndCancelNone)
{
    int documents = 0;
    QObject::connect(form, &common::ui::FrmTrace::documentPrinted, [&] { ++documents; });
    testsupport::PrintDialogAnswers answers;
    platform::PrintAnswer three;
    three.choice.accepted = true;
    three.choice.copies = 3;
    three.outputFile = dir.filePath(QStringLiteral("three.pdf"));
    answers.answerPrint(three);
    answers.answerPrint(platform::PrintAnswer{});  // Cancel
    form->PrintOut->trigger();
    EXPECT_EQ(documents, 1);
    EXPECT_EQ(platform::programPrinter().copyCount(), 1);
    EXPECT_EQ(testsupport::fileBytes(three.outputFile).count("/Type /Page\n"), 3);
    form->PrintOut->trigger();
    EXPECT_EQ(documents, 1);
    EXPECT_EQ(answers.printDialogs(), 2);
}

TEST_F(TraceCommands, APrintThatCannotStartSaysSoOnce)
{
    testsupport::PrintDialogAnswers answers;
    platform::PrintAnswer bad;
    bad.choice.accepted = true;
    bad.choice.copies = 2;
    bad.outputFile = dir.filePath(QStringLiteral("no-folder/x.pdf"));
    answers.answerPrint(bad);
    testsupport::BoxRecorder boxes;
    form->PrintOut->trigger();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, QStringLiteral("Error"));
}

}  // namespace

// The common file dialogs: what they show, the name kept from one use to the next, the
// overwrite question, cancel, and the filters in Qt's form.
#include "platform/widgets/FileDialog.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace platform;

// Each case pairs a filter in description|pattern form with the Qt name filters nameFilters must
// return. A description that already shows its pattern stays as it is. One without gets its
// patterns added in parentheses, with ';' turned into a space. An empty string gives no filters,
// and an empty pattern gives "Half ()".
TEST(FileDialogTest, FiltersBecomeQtNameFilters)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"EEP files (*.eep)|*.eep", {"EEP files (*.eep)"}},
        {"EEP \u30d5\u30a1\u30a4\u30eb (*.eep)|*.eep", {QString::fromUtf8("EEP \u30d5\u30a1\u30a4\u30eb (*.eep)")}},
        {"Texts|*.txt;*.csv|All|*.*", {"Texts (*.txt *.csv)", "All (*.*)"}},
        {"", {}},
        {"Half|", {"Half ()"}},
    };
    // fromUtf8 is needed because the narrow literals hold UTF-8 bytes for the non-ASCII
    // description; streaming filter into the message names the failing case.
    for (const auto &[filter, expected] : cases)
        EXPECT_EQ(nameFilters(QString::fromUtf8(filter)), expected) << filter;
}

// ShowOpen returns true on a chosen file and fills FileName with the full path and FileTitle with
// its last part. The recorder then shows what each dialog was given.
TEST(FileDialogTest, ShowsItsPropertiesAndKeepsTheChosenName)
{
    testsupport::DialogRecorder dialogs;
    CommonDialog dialog;
    dialog.InitDir = "/start/here";
    dialog.Filter = "EEP files (*.eep)|*.eep";
    dialog.Flags = cdlOFNHideReadOnly;
    // The recorder's answer is set up before the dialog is shown, since ShowOpen returns only
    // after it is answered.
    dialogs.choose("/chosen/dir/axis1.eep");
    ASSERT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, "/chosen/dir/axis1.eep");
    EXPECT_EQ(dialog.FileTitle, "axis1.eep");

    // The next use starts with that name, in its folder; Cancel keeps it.
    dialogs.cancel();
    EXPECT_FALSE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, "/chosen/dir/axis1.eep");
    EXPECT_EQ(dialog.FileTitle, "axis1.eep");

    // One call is recorded per Show. The open call got InitDir as its folder, an empty name
    // because none was chosen yet, the filter in Qt form at index 0, and the flags unchanged.
    ASSERT_EQ(dialogs.calls().size(), 2u);
    const FileDialogCall &open = dialogs.calls()[0];
    EXPECT_EQ(open.kind, FileDialogKind::Open);
    EXPECT_EQ(open.title, "Open");
    EXPECT_EQ(open.folder, "/start/here");
    EXPECT_EQ(open.fileName, "");
    EXPECT_EQ(open.filters, QStringList {"EEP files (*.eep)"});
    EXPECT_EQ(open.filterIndex, 0);
    EXPECT_EQ(open.flags, cdlOFNHideReadOnly);
    const FileDialogCall &save = dialogs.calls()[1];
    EXPECT_EQ(save.kind, FileDialogKind::Save);
    EXPECT_EQ(save.title, "Save As");
    // The save dialog opened in the folder of the earlier choice rather than in InitDir, with that
    // file's name filled in.
    EXPECT_EQ(save.folder, "/chosen/dir");
    EXPECT_EQ(save.fileName, "axis1.eep");
}

// With cdlOFNOverwritePrompt, choosing an existing file asks a Yes/No question before ShowSave
// returns.
TEST(FileDialogTest, SaveAsksBeforeAnExistingFileIsReplaced)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("old.csv");
    QFile file(existing);
    // An empty file is enough, because only its existence matters here.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    testsupport::BoxRecorder boxes;
    testsupport::DialogRecorder dialogs;
    CommonDialog dialog;
    dialog.Flags = cdlOFNOverwritePrompt;
    // No: the dialog comes again on that name; Yes: it is taken.
    dialogs.choose(existing);
    // Answers are set up in the order they are used: dialog, box No, dialog again, box Yes.
    boxes.answer(vbNo);
    dialogs.choose(existing);
    boxes.answer(vbYes);
    ASSERT_TRUE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, existing);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, existing + " already exists.\nDo you want to replace it?");
    // Button 2 of a Yes/No box is No, so No is the default answer.
    EXPECT_EQ(boxes.calls()[0].style, vbYesNo | vbExclamation | vbDefaultButton2);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    // After No, the second dialog opened in the existing file's folder with the refused name
    // filled in.
    EXPECT_EQ(dialogs.calls()[1].folder, dir.path());
    EXPECT_EQ(dialogs.calls()[1].fileName, "old.csv");

    // A new name, an open dialog, or a save without the flag: no question.
    boxes.clear();
    // None of these three shows a box; allAnswered then checks that every answer set up in this
    // test was used.
    dialogs.choose(dir.filePath("new.csv"));
    EXPECT_TRUE(dialog.ShowSave());
    dialogs.choose(existing);
    EXPECT_TRUE(dialog.ShowOpen());
    // Clearing the flag turns the question off, even for an existing file.
    dialog.Flags = 0;
    dialogs.choose(existing);
    EXPECT_TRUE(dialog.ShowSave());
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(dialogs.allAnswered());
}

// With a null responder ShowSave shows a real modal QFileDialog. A zero-delay timer fires inside
// its event loop, reads what it shows, types a name and accepts.
TEST(FileDialogTest, WithoutAResponderQtsDialogAsksForTheFile)
{
    QTemporaryDir dir;
    CommonDialog dialog;
    dialog.InitDir = dir.path();
    dialog.FileName = "new.csv";
    dialog.Filter = "Texts|*.txt;*.csv|All|*.*";
    dialog.FilterIndex = 2;
    QString folder, name, filter;
    // The user looks at the dialog, types a name and presses Save.
    QTimer::singleShot(0, [&] {
        // The timer runs inside the dialog's own event loop, so the active modal widget is the
        // file dialog.
        auto *shown = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        folder = shown->directory().path();
        // value(0) gives an empty string if no file is selected, so a missing prefill fails the
        // check instead of crashing.
        name = QFileInfo(shown->selectedFiles().value(0)).fileName();
        // FilterIndex 2 selects the second filter, All, so the index counts from one.
        filter = shown->selectedNameFilter();
        shown->selectFile("chosen.csv");
        static_cast<QDialog *>(shown)->accept();  // as Save does
    });
    setFileDialogResponder(nullptr);
    const bool chosen = dialog.ShowSave();
    // The responder is set back before any check, so later code again gets
    // testsupport::unexpectedFileDialog instead of a real modal dialog.
    setFileDialogResponder(testsupport::unexpectedFileDialog);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(folder, dir.path());
    EXPECT_EQ(name, "new.csv");
    EXPECT_EQ(filter, "All (*.*)");
    // The typed name comes back as a full path in InitDir, and FileTitle holds just the name.
    EXPECT_EQ(dialog.FileName, dir.filePath("chosen.csv"));
    EXPECT_EQ(dialog.FileTitle, "chosen.csv");
}

}  // namespace

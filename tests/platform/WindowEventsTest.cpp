// Activation between the program's windows, the drop-down list, the folder and file lists
// and the change label.
#include "tests/support/UserInput.h"
#include "platform/widgets/Activation.h"
#include "platform/widgets/ChangeLabel.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/FileLists.h"
#include "platform/core/Events.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

using testsupport::activateWindowOf;
using testsupport::clickItem;

}  // namespace

TEST(ActivationTracker, CountsShowingAndSwitchesBetweenTheProgramsWindowsOnly)
{
    QWidget main;
    QWidget other;
    platform::ActivationTracker tracker(&main);
    QStringList events;
    QObject::connect(&tracker, &platform::ActivationTracker::activated, [&] { events << "activate"; });
    QObject::connect(&tracker, &platform::ActivationTracker::deactivated, [&] { events << "deactivate"; });

    main.show();
    platform::doEvents();
    EXPECT_EQ(events, QStringList({"activate"}));

    other.show();  // another window of the program takes the focus
    platform::doEvents();
    activateWindowOf(&main);
    EXPECT_EQ(events, QStringList({"activate", "deactivate", "activate"}));

    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("box"), QMessageBox::Ok, &main);
        box.show();
        platform::doEvents();
        QMenu popup;
        popup.popup(QPoint(0, 0));
        platform::doEvents();
        popup.close();
    }
    activateWindowOf(&main);
    EXPECT_EQ(events.size(), 3) << events.join(u' ').toStdString();  // boxes and popups do not count

    main.hide();
    activateWindowOf(&other);
    EXPECT_EQ(events.size(), 3);  // a hidden window is not deactivated
    main.show();
    platform::doEvents();
    EXPECT_EQ(events.last(), "activate");
}

TEST(DropDownList, ReportsTheOpeningBeforeTheListShows)
{
    platform::DropDownList list;
    list.addItems({QStringLiteral("0"), QStringLiteral("1")});
    list.show();
    bool listShownAtReport = true;
    QObject::connect(&list, &platform::DropDownList::droppedDown,
                     [&] { listShownAtReport = list.view()->isVisible(); });
    testsupport::openList(&list);
    EXPECT_FALSE(listShownAtReport);
    testsupport::closeList(&list);
}

TEST(FileLists, FolderChangesAreReportedOnceAndFilesFollowThePattern)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    for (const char *name : {"b.eep", "A.EEP", "c.txt"})
        QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);

    platform::DirListBox folders;
    int changes = 0;
    QObject::connect(&folders, &platform::DirListBox::pathChanged, [&] { ++changes; });
    folders.setPath(dir.path());
    folders.setPath(dir.path() + QStringLiteral("/"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(folders.count(), 2);  // the folder and its one subfolder

    platform::FileListBox files;
    files.setPath(dir.path());
    files.setPattern(QStringLiteral("*.EEP"));
    ASSERT_EQ(files.count(), 2);
    EXPECT_EQ(files.item(0)->text(), "A.EEP");
    EXPECT_EQ(files.item(1)->text(), "b.eep");
    EXPECT_EQ(files.fileName(), "");
    files.setCurrentRow(1);
    EXPECT_EQ(files.fileName(), "b.eep");
}

// Each choice is reported once, after it is complete: the file then reported is the one
// clicked, also when the click only made another row current first.
TEST(FileLists, AChosenFileIsReportedWhenItsChoiceIsComplete)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"A.EEP", "B.EEP", "C.EEP"})
        QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    platform::FileListBox files;
    files.setPath(dir.path());
    files.resize(200, 200);
    files.show();
    QStringList reported;
    QObject::connect(&files, &platform::FileListBox::fileChosen, [&] { reported << files.fileName(); });

    files.setCurrentRow(0);
    clickItem(&files, 2);
    QTest::keyClick(&files, Qt::Key_Up);
    clickItem(&files, 1);                                   // the file already chosen: a choice all the same
    clickItem(&files, files.item(1), Qt::ControlModifier);  // and it stays chosen
    files.refresh();                                        // listing again is no choice
    EXPECT_EQ(reported, QStringList({"A.EEP", "C.EEP", "B.EEP", "B.EEP", "B.EEP"}));
    EXPECT_EQ(files.fileName(), "B.EEP");
}

TEST(ChangeLabel, ReportsOnlyRealChanges)
{
    platform::ChangeLabel label;
    int changes = 0;
    QObject::connect(&label, &platform::ChangeLabel::changed, [&] { ++changes; });
    label.setCaption(QStringLiteral("0"));
    label.setCaption(QStringLiteral("0"));
    label.setCaption(QStringLiteral("5"));
    EXPECT_EQ(changes, 2);
}

// The setup dialog and its readers against zelqo.ini in the program's folder.
#include "tests/cmdtool/CmdToolFixture.h"
#include "tests/platform/FileFault.h"
#include "tests/support/TextFit.h"
#include "tests/support/TextFitLanguages.h"
#include "cmdtool/dialogs/SetupSwitches.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace cmdtooltest;
using cmdtool::frmSetupDlg;
namespace PT = common::ProgramTexts;
namespace SetupSwitches = cmdtool::SetupSwitches;
using testsupport::chooseMenu;
using testsupport::click;

namespace {

// Fixture for the setup dialog tests. It writes and reads zelqo.ini inside the fixture's folder,
// byte for byte.
class SetupDialogTest : public CmdToolTest {
protected:
    QString iniPath() const { return folder.filePath(QStringLiteral("zelqo.ini")); }

    // Truncates before writing, so each test's text is the whole file. The ASSERT only leaves this
    // helper, not the calling test.
    void writeIni(const QByteArray &text) const
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // A missing or unopenable file reads as empty.
    QByteArray readIni() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

// With no file, every box is clear. OK then writes one line for each of the 57 boxes.
TEST_F(SetupDialogTest, WithoutAFileAllIsClearAndOkWritesAll57Keys)
{
    frmSetupDlg *dialog = cmdtool::setupDialog().get();
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    EXPECT_EQ(dialog->findChildren<QCheckBox *>().size(), 57);
    EXPECT_EQ(dialog->windowTitle(), "WRBTool Setup");
    EXPECT_EQ(dialog->CmdDefault->text(), "Load defaults");
    EXPECT_EQ(dialog->ChkPoint[6]->text(), "Don't replace the target position as the actual position");
    EXPECT_EQ(dialog->ChkMaskPt[31]->text(), "F");
    platform::showForm(dialog);
    // Ticks ChkPoint[5] and ChkSyncAx[10], so their lines must read 1 among zeros.
    click(dialog->ChkPoint[5]);
    click(dialog->ChkSyncAx[10]);

    click(dialog->OKButton);

    // OK hides the dialog but keeps it loaded.
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(cmdtool::setupDialog().isLoaded());
    const QString text = QString::fromLatin1(readIni());
    // Lines end in CRLF. Empty pieces are dropped, so a final CRLF adds no line.
    const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    // 58 lines: the section header plus one key for each of the 57 boxes.
    ASSERT_EQ(lines.size(), 58);
    EXPECT_EQ(lines[0], "[Config]");
    EXPECT_EQ(lines[1], "HPOSITION=0");
    EXPECT_EQ(lines[6], "HGAIN=1");
    EXPECT_EQ(lines[8], "DISFILE=0");
    EXPECT_EQ(lines[10], "DISPOINT0=0");
    EXPECT_EQ(lines[42], "SYNCAXIS0=0");
    EXPECT_EQ(lines[52], "SYNCAXISA=1");
    // The readers see what OK just wrote.
    EXPECT_TRUE(SetupSwitches::GetINIValue("HGAIN"));
    EXPECT_TRUE(SetupSwitches::IsSyncAxis(10));
}

// Section and key match in any case, and spaces around the value are trimmed. Only the value 1,
// bare or quoted, sets a switch. " 1" in quotes, "01" and "true" do not.
TEST_F(SetupDialogTest, ASwitchIsSetOnlyByTheValueOne)
{
    writeIni("[config]\r\n"
             "hgain = 1 \r\n"
             "HINPOS=\" 1\"\r\n"
             "HACCEL=01\r\n"
             "HSTOPPER=true\r\n"
             "DISTEACH=\"1\"\r\n"
             "DISPOINT3=1\r\n"
             "DISEXEPOINTF=1\r\n"
             "SYNCAXIS0=1\r\n"
             "SYNCAXISF=0\r\n");
    struct Case {
        const char *key;
        bool set;
    };
    // A key not in the file and an empty key both read as not set.
    for (const Case &c :
         {Case {"HGAIN", true}, Case {"HINPOS", false}, Case {"HACCEL", false}, Case {"HSTOPPER", false},
          Case {"DISTEACH", true}, Case {"HVELOCITY", false}, Case {"", false}})
        EXPECT_EQ(SetupSwitches::GetINIValue(c.key), c.set) << c.key;
    // DISPOINT3=1 turns point 3 off. Points not named stay on, and so does 16, which lies beyond
    // the 0 to F keys.
    EXPECT_FALSE(SetupSwitches::GetPointEnable(3));
    EXPECT_TRUE(SetupSwitches::GetPointEnable(4));
    EXPECT_TRUE(SetupSwitches::GetPointEnable(16));
    // DISEXEPOINTF=1 turns execution point 15 off. Index -1 still reads as on.
    EXPECT_FALSE(SetupSwitches::GetExePointEnable(15));
    EXPECT_TRUE(SetupSwitches::GetExePointEnable(-1));
    EXPECT_TRUE(SetupSwitches::IsSyncAxis(0));
    // SYNCAXISF=0 is not a sync axis. Indexes outside 0 to 15 never are.
    EXPECT_FALSE(SetupSwitches::IsSyncAxis(15));
    EXPECT_FALSE(SetupSwitches::IsSyncAxis(16));
    EXPECT_FALSE(SetupSwitches::IsSyncAxis(-1));
    EXPECT_FALSE(cmdtool::setupDialog().isLoaded());  // the readers need no dialog

    // The built dialog ticks what the file sets. ChkPoint[5] is HGAIN, ChkMaskPt[3] is DISPOINT3,
    // and ChkMaskPt[31] = 16 + 15 is DISEXEPOINTF.
    frmSetupDlg *dialog = cmdtool::setupDialog().get();
    EXPECT_TRUE(dialog->ChkPoint[5]->isChecked());
    EXPECT_FALSE(dialog->ChkPoint[1]->isChecked());
    EXPECT_TRUE(dialog->ChkMaskPt[3]->isChecked());
    EXPECT_TRUE(dialog->ChkMaskPt[31]->isChecked());
}

TEST_F(SetupDialogTest, LoadDefaultsThenTheCloseBoxLeavesTheFile)
{
    const QByteArray before = "[Config]\r\nDISSETUP=1\r\nDISPOINT2=1\r\n";
    writeIni(before);
    frmSetupDlg *dialog = cmdtool::setupDialog().get();
    platform::showForm(dialog);
    // DISSETUP=1 ticks ChkMenu[1].
    ASSERT_TRUE(dialog->ChkMenu[1]->isChecked());

    // Load defaults clears every box but writes nothing.
    click(dialog->CmdDefault);
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
        EXPECT_FALSE(box->isChecked());
    // The close box unloads the dialog without writing. Releasing the windows makes the next get()
    // build a new one.
    dialog->close();
    testsupport::releaseUnloadedWindows();

    EXPECT_FALSE(cmdtool::setupDialog().isLoaded());
    EXPECT_EQ(readIni(), before);
    // The new dialog reads the untouched file again, so its ticks come back.
    dialog = cmdtool::setupDialog().get();
    EXPECT_TRUE(dialog->ChkMenu[1]->isChecked());
    EXPECT_TRUE(dialog->ChkMaskPt[2]->isChecked());
}

// OK applies an execution point mask to the command window's PointMove buttons at once, both
// hiding and showing.
TEST_F(SetupDialogTest, AHiddenPointButtonFollowsOkAtOnce)
{
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    frmSetupDlg *dialog = cmdtool::setupDialog().get();
    platform::showForm(dialog);

    // ChkMaskPt[16 + n] is execution point n, so this masks point 3.
    click(dialog->ChkMaskPt[16 + 3]);  // ticked
    click(dialog->OKButton);
    EXPECT_FALSE(platform::shownFlag(out->PointMove[3]));
    EXPECT_TRUE(platform::shownFlag(out->PointMove[4]));
    EXPECT_FALSE(SetupSwitches::GetExePointEnable(3));

    click(dialog->ChkMaskPt[16 + 3]);  // clear again
    click(dialog->OKButton);
    EXPECT_TRUE(platform::shownFlag(out->PointMove[3]));
}

// A failed write shows one box naming the file and the system's reason. The file and the point
// buttons keep the old state, and the dialog stays open.
TEST_F(SetupDialogTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen)
{
    // A disk that takes no more, and a read-only file (read-only whoever runs the program,
    // the superuser too).
    for (const bool readOnly : {false, true}) {
        writeIni("[Config]\r\nDISEXEPOINT0=1\r\n");
        cmdtool::CmdOut *out = cmdtool::cmdOut().get();
        frmSetupDlg *dialog = cmdtool::setupDialog().get();
        platform::showForm(dialog);
        // The unsaved state would show point 0 and hide point 5. The checks below expect the
        // opposite.
        click(dialog->ChkMaskPt[16 + 0]);  // clear
        click(dialog->ChkMaskPt[16 + 5]);  // ticked
        // Hidden by hand to match DISEXEPOINT0=1, so a wrongly applied mask would show up as point
        // 0 reappearing.
        out->PointMove[0]->hide();
        testsupport::BoxRecorder boxes;

        if (readOnly) {
            // Owner write access comes back right after OK, so the next writeIni can truncate the
            // file.
            QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            click(dialog->OKButton);
            QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);
        } else {
            // The limit ends with this block, so the checks below read the file without it.
            const testsupport::FileSizeLimit full(32);  // the file cannot grow: no write succeeds
            click(dialog->OKButton);
        }

        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_TRUE(boxes.calls()[0].text.contains(iniPath())) << boxes.calls()[0].text.toStdString();
        // Permission denied for the read-only file. File too large for the size limit.
        const int why = readOnly ? EACCES : EFBIG;
        // The box text ends with the system's text for that error, as std::strerror gives it.
        EXPECT_TRUE(boxes.calls()[0].text.endsWith(QString::fromLocal8Bit(std::strerror(why))))
            << boxes.calls()[0].text.toStdString();
        EXPECT_EQ(boxes.calls()[0].style, platform::vbExclamation);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(readIni(), "[Config]\r\nDISEXEPOINT0=1\r\n");
        EXPECT_FALSE(platform::shownFlag(out->PointMove[0]));  // as the file says
        EXPECT_TRUE(platform::shownFlag(out->PointMove[5]));
        // Hides the dialog, so the second pass starts from a hidden dialog.
        dialog->hide();
    }
}

namespace {

// The 48 digit boxes: each digit whole beside its indicator, in every language, and no box
// reaching into the next one.
TEST_F(SetupDialogTest, EveryDigitBoxShowsItsWholeDigit)
{
    // Each language loads its strings and fonts, then builds a new dialog.
    for (const testsupport::WalkLanguage &lang : testsupport::WalkLanguages) {
        SCOPED_TRACE(lang.name);
        MM::LoadCommandToolStrings(lang.base);
        PT::setUpFonts(MM::state(), PT::languageRow(lang.code));
        frmSetupDlg *dialog = cmdtool::setupDialog().get();
        platform::showForm(dialog);
        // The 32 mask boxes, then the 16 sync boxes: 48 in this order.
        std::vector<QCheckBox *> boxes(dialog->ChkMaskPt.begin(), dialog->ChkMaskPt.end());
        boxes.insert(boxes.end(), dialog->ChkSyncAx.begin(), dialog->ChkSyncAx.end());
        for (size_t i = 0; i < boxes.size(); ++i) {
            const QCheckBox *box = boxes[i];
            // Labels repeat 0 to F. Box 31 reads F, and box 42 reads A (42 % 16 = 10).
            EXPECT_EQ(box->text(), QString::number(i % 16, 16).toUpper());
            EXPECT_TRUE(testsupport::cutTexts(QStringLiteral("frmSetupDlg"), box).empty())
                << ::testing::PrintToString(testsupport::cutTexts(QStringLiteral("frmSetupDlg"), box));
            // Boxes stand in rows of 8, so the last of a row is not compared with the next row's
            // first. This also keeps i + 1 within the 48 boxes.
            if (i % 8 != 7) {
                EXPECT_LT(box->geometry().right(), boxes[i + 1]->x()) << box->text().toStdString();
            }
        }
        // Unloading and releasing the dialog makes the next language build it anew.
        cmdtool::setupDialog().unload();
        testsupport::releaseUnloadedWindows();
    }
}

}  // namespace

// Opened from the Option menu again and again in one run, after OK and after the close
// box alike, the dialog stands where it stood the first time, its window manager's frame
// included (run under a window manager too: the frame is known only once it is shown).
TEST_F(SetupDialogTest, ItOpensWhereItOpenedFirst)
{
    confirmPort(0);
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    // The command window must be exposed before its menu can be used.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(out, 30000));
    // Opens the dialog from the Option menu. The wait ends only once the frame differs from the
    // client geometry, that is once the window manager's frame is known.
    const auto open = [out] {
        chooseMenu(out->menuBar(), out->mnuOption);
        frmSetupDlg *dialog = cmdtool::setupDialog().get();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, 30000));
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->frameGeometry() != dialog->geometry(); }, 30000));
        return dialog;
    };
    // Polls for up to 10 seconds, since the window manager may place the window after it is
    // exposed.
    const auto standsAt = [](const frmSetupDlg *dialog, QPoint place) {
        return QTest::qWaitFor([=] { return dialog->pos() == place; }, 10000);
    };
    frmSetupDlg *dialog = open();
    const QPoint first = dialog->pos();

    // After OK the dialog is only hidden, so the same object is shown again.
    click(dialog->OKButton);
    ASSERT_TRUE(dialog->isHidden());
    dialog = open();
    EXPECT_TRUE(standsAt(dialog, first)) << "at " << dialog->x() << ',' << dialog->y();

    // After the close box the dialog is unloaded, so the rebuilt one must still come back to the
    // first place.
    dialog->close();
    testsupport::releaseUnloadedWindows();
    ASSERT_FALSE(cmdtool::setupDialog().isLoaded());
    dialog = open();
    EXPECT_TRUE(standsAt(dialog, first)) << "at " << dialog->x() << ',' << dialog->y();
}

TEST_F(SetupDialogTest, OpeningItTakesUpTheSystemSeparatorChangedMeanwhile)
{
    // Starts from a known "." separator.
    ASSERT_TRUE(platform::setDecimalSeparator(QStringLiteral(".")));
    confirmPort(0);
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    ASSERT_TRUE(out->isVisible());
    EXPECT_EQ(platform::decimalSeparator(), ".");
    // Another program changes the system's separator: the running tool keeps its own
    // until the user opens the setup dialog.
    QFile file(QDir(platform::plexoHome()).filePath(QStringLiteral("decimal-separator")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(",");
    file.close();
    EXPECT_EQ(platform::decimalSeparator(), ".");
    // Opening the dialog reads the separator file again.
    chooseMenu(out->menuBar(), out->mnuOption);
    EXPECT_TRUE(cmdtool::setupDialog().get()->isVisible());
    EXPECT_EQ(platform::decimalSeparator(), ",");
    // Restores "." so later tests start from it.
    ASSERT_TRUE(platform::setDecimalSeparator(QStringLiteral(".")));
}

// The setup dialog opened while a fifo stands in place of the settings file and of the
// separator file: one message names both, and the dialog opens at once with every switch
// clear.
TEST_F(SetupDialogTest, OpeningItWithUnreadableFilesNamesThemOnceAndShowsTheDefaults)
{
    confirmPort(0);
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    const QString separator = QDir(platform::plexoHome()).filePath(QStringLiteral("decimal-separator"));
    // Removes the separator file, so a fifo can be created at its path.
    QFile::remove(separator);
    ASSERT_TRUE(testsupport::makeNotAFile(testsupport::NotAFile::Fifo, iniPath()));
    ASSERT_TRUE(testsupport::makeNotAFile(testsupport::NotAFile::Fifo, separator));
    testsupport::BoxRecorder boxes;

    // Expected false: choosing the menu must not block waiting on either fifo.
    EXPECT_FALSE(testsupport::waitedOnFifo(iniPath(), [out] { chooseMenu(out->menuBar(), out->mnuOption); }));

    ASSERT_EQ(boxes.calls().size(), 1u);
    const QString text = boxes.calls()[0].text;
    // Each path is followed by the same reason, and both are in one box.
    const QString reason = " cannot be read: it is a fifo (named pipe), not a regular file.";
    EXPECT_TRUE(text.contains(iniPath() + reason) && text.contains(separator + reason)) << qPrintable(text);
    frmSetupDlg *dialog = cmdtool::setupDialog().get();
    EXPECT_TRUE(dialog->isVisible());
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    // The unreadable separator file leaves the "." in use unchanged.
    EXPECT_EQ(platform::decimalSeparator(), ".");
    testsupport::removeNotAFile(iniPath());
    testsupport::removeNotAFile(separator);
    ASSERT_TRUE(platform::setDecimalSeparator(QStringLiteral(".")));
}

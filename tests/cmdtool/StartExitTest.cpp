// The command tool's start routine (language, texts, fonts, decimal comma, the splash),
// its busy scopes and the orderly exit.
#include "tests/platform/FileFault.h"
#include "tests/support/StartLanguages.h"
#include "cmdtool/CmdToolStrings.h"
#include "cmdtool/KvrWrapper.h"
#include "platform/widgets/MsgBox.h"
#include "platform/core/TextFile.h"
#include "CmdToolFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

using namespace cmdtooltest;

namespace {

// Message 126 and caption 370 in each language.
const testsupport::ShownTextsTable kTexts = {{
    {"Make sure communication port selection and axis number", "Load defaults", "Cancel"},
    {"通信ポートの選択と軸番号を確認してください", "初期値に戻す", "キャンセル"},
    {"请确认通信端口的选择和轴号", "恢复默认值", "取消"},
}};

class StartExitTest : public CmdToolTest {
protected:
    void SetUp() override
    {
        CmdToolTest::SetUp();
        // Each test starts with "." as the separator, so later checks such as the one after an
        // unreadable separator file compare against a known value. Cases that need another
        // separator set it themselves after this.
        ASSERT_TRUE(platform::setDecimalSeparator(QStringLiteral(".")));
    }

    void writeLang(const QByteArray &value) const { testsupport::writeLangSetting(settingsFile(), value); }
    // The same zelqo.ini path that writeLang fills and that the unreadable-file case replaces with
    // a fifo or a dangling link.
    QString settingsFile() const { return folder.filePath(QStringLiteral("zelqo.ini")); }

    // The start routine with the splash ended by its timer as soon as it shows.
    static void start(const QStringList &arguments)
    {
        // The single shot is queued before the start runs, so it fires from the first event pass
        // inside CommandToolMain, once the splash's wait is running. A direct Timer1_Timer call
        // ends the display without waiting two seconds.
        QTimer::singleShot(0, [] { cmdtool::version0()->Timer1_Timer(); });
        cmdtool::Startup::CommandToolMain(arguments);
    }

    // The version window while it is loaded (never loads it).
    static QWidget *shownVersion0() { return cmdtool::version0().isLoaded() ? cmdtool::version0().get() : nullptr; }

    // Unloads whatever the start loaded, for the next case.
    static void unloadAll()
    {
        // Unloads the splash, set-up dialog, command window and port dialog, then releases them,
        // so the next case's start loads fresh windows.
        cmdtool::version0().unload();
        cmdtool::setupDialog().unload();
        cmdtool::cmdOut().unload();
        cmdtool::formComSel().unload();
        testsupport::releaseUnloadedWindows();
    }

    testsupport::StartLanguageScope language;
};

}  // namespace

TEST_F(StartExitTest, LanguageFromSettingsSwitchesAndSystem)
{
    for (const testsupport::StartLanguageCase &c : testsupport::startLanguageCases()) {
        SCOPED_TRACE(c.what);
        MM::reset();
        testsupport::arrangeStart(c, settingsFile());

        start(c.arguments);

        const MM::State &st = MM::state();
        // c.texts picks the row of kTexts: 0 English, 1 Japanese, 2 Chinese.
        const testsupport::ShownTexts &texts = kTexts[size_t(c.texts)];
        EXPECT_EQ(st.LanguageCode, c.languageCode);
        EXPECT_EQ(MM::text(126), texts.message);
        EXPECT_EQ(MM::text(370), texts.caption);
        testsupport::expectStartedAlike(c, texts);
        EXPECT_EQ(st.FontCharSet, c.charSet);
        // An empty face in the case means no face was set for that language, and the application's
        // default family is expected.
        EXPECT_EQ(st.FontLargeBold.family(), c.face.isEmpty() ? QApplication::font().family() : c.face);
        EXPECT_TRUE(st.FontLargeBold.bold());
        EXPECT_EQ(st.FontSmall.pointSize(), 9);
        // No axis is chosen until the port dialog is confirmed, so the start leaves CurrentAxis at
        // -1.
        EXPECT_EQ(st.CurrentAxis, -1);
        EXPECT_TRUE(cmdtool::formComSel()->isVisible());
        MM::WriteBackDecimalSeparator();
        unloadAll();
    }
}

// A fifo, or a symbolic link to nothing, in place of the settings file and of the separator
// file: one message in the program's language names both, and the start goes on at once to
// the port dialog.
TEST_F(StartExitTest, UnreadableSettingsAndSeparatorFilesAreNamedOnceAndTheStartGoesOn)
{
    const QString ini = folder.filePath(QStringLiteral("zelqo.ini"));
    const QString separator = QDir(platform::plexoHome()).filePath(QStringLiteral("decimal-separator"));
    const struct {
        const char *what;
        bool (*make)(const QString &);
        QString reason;
    } cases[] = {
        {"fifo", testsupport::makeFifo, "：这是 FIFO（命名管道），不是普通文件。"},
        {"link to nothing", testsupport::makeLinkToNothing,
         "：这是指向 nowhere/file 的符号链接，无法打开：" + QString::fromLocal8Bit(std::strerror(ENOENT)) + u'.'},
    };
    // The program's language comes from LC_ALL here, so both the reasons and the closing sentence
    // are expected in Chinese.
    qputenv("LC_ALL", "zh_CN.UTF-8");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MM::reset();
        // Whatever the last case left is removed first, so c.make can create the fifo or link at
        // both paths.
        QFile::remove(ini);
        QFile::remove(separator);
        ASSERT_TRUE(c.make(ini) && c.make(separator));
        testsupport::BoxRecorder boxes;

        // The start runs with -c inside waitedOnFifo for the separator path, and the result must
        // be false for both the fifo and the dangling link.
        EXPECT_FALSE(testsupport::waitedOnFifo(separator, [] { start({QStringLiteral("-c")}); }));

        // Both unreadable files go into a single box, not one box each.
        ASSERT_EQ(boxes.calls().size(), 1u);
        const QString text = boxes.calls()[0].text;
        // Each path must be followed directly by the case's reason, so the box names both files.
        EXPECT_TRUE(text.contains(ini + c.reason) && text.contains(separator + c.reason)) << qPrintable(text);
        EXPECT_TRUE(text.endsWith("程序将使用默认设置继续运行。")) << qPrintable(text);
        EXPECT_EQ(MM::state().LanguageCode, 1028);
        EXPECT_EQ(platform::decimalSeparator(), ".");
        EXPECT_TRUE(cmdtool::formComSel()->isVisible());
        // removeNotAFile clears the fifo or link that QFile::remove at the top of the loop is not
        // relied on to handle.
        testsupport::removeNotAFile(ini);
        testsupport::removeNotAFile(separator);
        unloadAll();
    }
}

TEST_F(StartExitTest, TheSplashWaitsTwoSecondsOrForAClickThenThePortDialogShows)
{
    QElapsedTimer clock;
    bool dialogDuringWait = true;
    // The callback runs when shownVersion0 first returns the splash. At that moment the port
    // dialog must not be loaded yet, and the splash must be 512 by 364.
    testsupport::whenOnScreen(shownVersion0, [&](QWidget *splash) {
        dialogDuringWait = cmdtool::formComSel().isLoaded();
        EXPECT_EQ(splash->size(), QSize(512, 364));
    });
    clock.start();
    cmdtool::Startup::CommandToolMain({});
    // Without a tick or a click, CommandToolMain returns only after the splash has waited at least
    // 2000 ms.
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_FALSE(dialogDuringWait);
    // After its display the splash stays loaded but hidden, and the port dialog is visible.
    EXPECT_TRUE(cmdtool::version0().isLoaded());
    EXPECT_TRUE(cmdtool::version0()->isHidden());
    EXPECT_TRUE(cmdtool::formComSel()->isVisible());
    unloadAll();

    // A click on the picture ends the splash at once, even while the window is still on its
    // way to the screen: the display ends without its timer's tick.
    bool ticked = false;
    {
        const testsupport::WhileComingOnScreen clicking([&](QWidget *window) {
            // A tick of Timer1 after the click would set ticked, so its staying false shows that
            // the click alone ended the display.
            QObject::connect(cmdtool::version0()->Timer1, &QTimer::timeout, [&] { ticked = true; });
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, 10));
        });
        cmdtool::Startup::CommandToolMain({});
        // Exactly one window passed through the clicking callback during this start.
        EXPECT_EQ(clicking.windows(), 1);
    }
    EXPECT_FALSE(ticked);
    EXPECT_TRUE(cmdtool::version0()->isHidden());
    EXPECT_TRUE(cmdtool::formComSel()->isVisible());

    // Unloading the window ends a running display at once.
    ticked = false;
    // ShowVersion0 runs alone. Its window is unloaded from inside its own display, and
    // ShowVersion0 must return without a tick and leave nothing loaded.
    testsupport::whenOnScreen(shownVersion0, [&](QWidget *) {
        QObject::connect(cmdtool::version0()->Timer1, &QTimer::timeout, [&] { ticked = true; });
        cmdtool::version0().unload();
    });
    cmdtool::ShowVersion0();
    EXPECT_FALSE(ticked);
    EXPECT_FALSE(cmdtool::version0().isLoaded());
}

TEST_F(StartExitTest, ExitRequestsByStateAndBusyScope)
{
    struct Case {
        int16_t before;
        bool busy;
        std::optional<int> answer;  // no value: no question
        bool cancel;
        int16_t after;
    };
    // Running asks and turns Done on OK. Busy turns Running or Deferred into Deferred without a
    // question. Asking cancels without a question. Confirmed and Done let the exit go on without a
    // question.
    const Case cases[] = {
        {MM::ExitRunning, false, platform::vbCancel, true, MM::ExitRunning},
        {MM::ExitRunning, false, platform::vbOK, false, MM::ExitDone},
        {MM::ExitRunning, true, {}, true, MM::ExitDeferred},
        {MM::ExitAsking, false, {}, true, MM::ExitAsking},
        {MM::ExitDeferred, false, platform::vbOK, false, MM::ExitDone},
        {MM::ExitDeferred, true, {}, true, MM::ExitDeferred},
        {MM::ExitConfirmed, false, {}, false, MM::ExitConfirmed},
        {MM::ExitDone, false, {}, false, MM::ExitDone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << (c.busy ? " busy" : ""));
        MM::state().ExitState = c.before;
        testsupport::BoxRecorder boxes;
        if (c.answer)
            boxes.answer(*c.answer);
        std::optional<MM::BusyScope> busy;
        if (c.busy)
            busy.emplace();

        EXPECT_EQ(MM::RequestExit(), c.cancel);

        EXPECT_EQ(MM::state().ExitState, c.after);
        EXPECT_EQ(boxes.calls().size(), c.answer ? 1u : 0u);
        MM::state().ExitState = MM::ExitRunning;  // nothing is queued when the scope ends
    }
}

TEST_F(StartExitTest, ARequestInsideABusyScopeIsAskedOnceAfterIt)
{
    // The command window's poll timer is stopped: the question still comes.
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    // The poll timer is not running, so the deferred question must come by another path than
    // Timer2.
    EXPECT_FALSE(out->Timer2->isActive());
    testsupport::BoxRecorder boxes;
    boxes.answer(platform::vbCancel);
    {
        const MM::BusyScope outer;
        {
            const MM::BusyScope inner;
            EXPECT_EQ(MM::state().TimerBusy, MM::kTrue);
            // Inside the scope the request is cancelled for now and deferred.
            EXPECT_TRUE(MM::RequestExit());
            // The close box also only defers while busy, so close() returns false.
            EXPECT_TRUE(out->close() == false);  // the close box asks the same way
        }
        // The inner scope has ended, but the outer one still holds TimerBusy, so the request stays
        // deferred.
        QCoreApplication::processEvents();
        EXPECT_EQ(MM::state().TimerBusy, MM::kTrue);
        EXPECT_EQ(MM::state().ExitState, MM::ExitDeferred);
    }
    EXPECT_EQ(MM::state().TimerBusy, MM::kFalse);
    EXPECT_TRUE(boxes.calls().empty());  // not under the handler that ended the scope

    // The question needs two event passes after the last scope ends. Cancel on it puts the state
    // back to Running.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Exit ZELQO");
    EXPECT_EQ(MM::state().ExitState, MM::ExitRunning);
}

TEST_F(StartExitTest, AConfirmedExitUnloadsEveryWindowFreesThePortAndRestoresTheSeparator)
{
    struct Case {
        const char *what;
        QByteArray lang;
        QStringList arguments;
        QString separatorAfter;
    };
    // The -I case with JP restores the ";" set before the start. The REPAIR case leaves ".".
    const Case cases[] = {{"-I", "JP", {"-I"}, ";"}, {"REPAIR", "REPAIR", {}, "."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MM::reset();
        writeLang(c.lang);
        ASSERT_TRUE(platform::setDecimalSeparator(QStringLiteral(";")));
        start(c.arguments);
        // While the tool runs, the separator is "," in both cases.
        EXPECT_EQ(platform::decimalSeparator(), ",");
        confirmPort(0);
        ASSERT_TRUE(cmdtool::cmdOut()->isVisible());
        // get() loads the set-up dialog without showing it, so the exit must also unload a hidden
        // window.
        cmdtool::setupDialog().get();  // loaded hidden, as the command window's set-up does
        testsupport::BoxRecorder boxes;
        boxes.answer(platform::vbOK);

        EXPECT_FALSE(cmdtool::cmdOut()->close());  // the close box, then OK on the question

        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(MM::state().ExitState, MM::ExitDone);
        // No form may stay loaded after the confirmed exit.
        EXPECT_EQ(platform::loadedFormCount(), 0);
        EXPECT_EQ(platform::decimalSeparator(), c.separatorAfter);
        // The separate reader process must open COM1 axis 0 without "failed" and exit with 0,
        // which requires the tool to have released the port.
        QProcess reader;
        reader.start(QStringLiteral(TRANSFER_READER), {"COM1", "0"});
        ASSERT_TRUE(reader.waitForFinished(10000));
        EXPECT_FALSE(reader.readAllStandardOutput().startsWith("failed"));
        EXPECT_EQ(reader.exitCode(), 0);
        testsupport::releaseUnloadedWindows();
    }
}

// Help > Version Information, and while the version window waits the user ends the program
// and answers OK: the program ends with status 0 and the port free, and the command window
// with its Help menu stays until the version handler has returned.
TEST_F(StartExitTest, EndingWhileTheVersionWindowShowsEndsCleanlyAfterItsWait)
{
    struct Case {
        const char *what;
        std::function<void(cmdtool::CmdOut *)> end;
    };
    const auto clickBar = [](cmdtool::CmdOut *out, QAction *item) {
        QTest::mouseClick(out->menuBar(), Qt::LeftButton, {}, out->menuBar()->actionGeometry(item).center());
    };
    const Case cases[] = {
        {"End(Q)", [&](cmdtool::CmdOut *out) { clickBar(out, out->End_end); }},
        {"the close box", [](cmdtool::CmdOut *out) { out->close(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MM::reset();
        confirmPort(0);
        QPointer<cmdtool::CmdOut> out = cmdtool::cmdOut().get();
        ASSERT_TRUE(out->isVisible());
        testsupport::BoxRecorder boxes;  // OK on the exit question
        bool versionReturned = false;
        bool goneBeforeThat = false;
        // Qt calls slots in connection order, so this runs after any slot connected to VersionInfo
        // before it.
        QObject::connect(out->VersionInfo, &QAction::triggered, [&] { versionReturned = true; });
        // If the command window is destroyed before the version action's slots have returned,
        // goneBeforeThat turns true and the case fails.
        QObject::connect(out, &QObject::destroyed, [&] { goneBeforeThat = !versionReturned; });
        // If the program never ends, the safety timer stops the loop with 99, and the check for 0
        // fails instead of hanging.
        QTimer safety;
        QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        safety.start(testsupport::kStateWaitMs);
        // Queued so it runs once runEventLoop has started. It arms the end for the moment the
        // version window is on screen, then opens Help and clicks Version Information.
        QTimer::singleShot(0, [&] {
            testsupport::whenOnScreen(shownVersion0, [&](QWidget *) { c.end(out); });  // while it waits
            clickBar(out, out->HelpRead->menuAction());
            QTest::mouseClick(out->HelpRead, Qt::LeftButton, {},
                              out->HelpRead->actionGeometry(out->VersionInfo).center());
        });

        EXPECT_EQ(platform::runEventLoop(), 0);

        EXPECT_TRUE(versionReturned);
        EXPECT_FALSE(goneBeforeThat);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(MM::state().ExitState, MM::ExitDone);
        EXPECT_EQ(platform::loadedFormCount(), 0);
        testsupport::releaseUnloadedWindows();
        // Once released, the QPointer must be null, so the command window was deleted.
        EXPECT_TRUE(out.isNull());
        QProcess reader;
        reader.start(QStringLiteral(TRANSFER_READER), {"COM1", "0"});
        ASSERT_TRUE(reader.waitForFinished(10000));
        EXPECT_FALSE(reader.readAllStandardOutput().startsWith("failed"));
    }
}

TEST(CmdToolStrings, ThreeBlocksOfEntries1To374WithTheSameEntriesShown)
{
    const common::StringTable &table = cmdtool::CmdToolStrings::table();
    int shown = 0;
    for (int n = 1; n <= 374; ++n) {
        // An entry counts as shown when its English text at 4000+n is not a single space. The
        // blocks at 0 and 2000 must show exactly the same entries.
        const bool english = table.text(4000 + n) != " ";
        shown += english ? 1 : 0;
        for (int base : {0, 2000})
            EXPECT_EQ(table.text(base + n) != " ", english) << base + n;
    }
    // 224 of the 374 English entries are shown.
    EXPECT_EQ(shown, 224);  // 278 and 279 come from the shared trace table
    // Keys 0 and 375 fall outside the block at 0, which holds only entries 1 to 374.
    EXPECT_FALSE(table.contains(375));
    EXPECT_FALSE(table.contains(0));
    EXPECT_EQ(table.text(4355),
              "The type of the data to be downloaded is different\n"
              "from the type of destination. Will you force to download?");
    EXPECT_EQ(table.text(4027), "Servo\nON");
}

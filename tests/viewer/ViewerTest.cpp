// The viewer's start and end: language, switches and texts, the decimal-comma mode and its
// write-back, the splash's two seconds, a file name on the command line, Trace End.
#include "tests/common/TraceTestSupport.h"
#include "tests/platform/FileFault.h"
#include "tests/support/UserInput.h"
#include "tests/viewer/ViewerFixture.h"
#include "common/TraceScreen.h"
#include "common/TraceTextIds.h"
#include "platform/widgets/MsgBox.h"
#include "platform/core/Locale.h"
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>

namespace {

using viewertest::ViewerTest;
namespace VM = viewer::ModuleMain;
namespace Id = common::trace::TextId;

TEST_F(ViewerTest, LanguageFromSettingsSwitchesAndSystem)
{
    // Each case writes LANG, or no settings file for nullptr, sets the system locale and starts
    // the viewer with its arguments. It then compares the language code, font face, window title,
    // Qt's Cancel text and decimal separator.
    struct Case {
        const char *lang;  // nullptr: no settings file
        const char *locale;
        QStringList arguments;
        int16_t code;
        QString face, title;
        QString separator;
        QString cancel;  // Qt's own texts in the language of the window's
    };
    const QString japanese = QString::fromUtf16(u"\u30C8\u30EC\u30FC\u30B9\u8868\u793A");
    const QString chinese = QString::fromUtf16(u"\u8DDF\u8E2A\u663E\u793A");
    const QString gothic = QString::fromUtf16(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF");
    // A switch beats the settings: "JP" with -e expects English. With -J and -C both given, the
    // Chinese values are expected. With no settings file, the locale decides. "REPAIR" and -I both
    // give the comma.
    const Case cases[] = {
        {nullptr, "en_US.UTF-8", {}, 1033, "", "Trace Display", ".", "Cancel"},
        {"JP", "en_US.UTF-8", {}, 1041, gothic, japanese, ".", "キャンセル"},
        {"SC", "en_US.UTF-8", {}, 1028, QString::fromUtf16(u"\u5B8B\u4F53"), chinese, ".", "取消"},
        {"JP", "en_US.UTF-8", {"-e", "x.trc"}, 1033, "", "Trace Display", ".", "Cancel"},
        {"EU", "en_US.UTF-8", {"-J", "-C"}, 1028, QString::fromUtf16(u"\u5B8B\u4F53"), chinese, ".", "取消"},
        {nullptr, "ko_KR.UTF-8", {}, 1042, QString::fromUtf16(u"\uAD74\uB9BC"), "Trace Display", ".", "Cancel"},
        {nullptr,
         "zh_CN.UTF-8",
         {},
         2052,
         QString::fromUtf16(u"\u65B0\u7D30\u660E\u9AD4"),
         "Trace Display",
         ".",
         "Cancel"},
        {"REPAIR", "en_US.UTF-8", {}, 1040, "", "Trace Display", ",", "Cancel"},
        {nullptr, "en_US.UTF-8", {"-I"}, 1040, "", "Trace Display", ",", "Cancel"},
    };
    for (const Case &c : cases) {
        writeLang(c.lang);
        testsupport::ProgramStart::setSystemLocale(c.locale);
        // Reset between cases, so nothing from one start carries over into the next.
        VM::reset();
        VM::ViewerMain(c.arguments);
        const VM::State &st = VM::state();
        EXPECT_EQ(st.LanguageCode, c.code) << c.lang << ' ' << c.locale;
        EXPECT_EQ(st.FontFaceName, c.face) << c.code;
        EXPECT_EQ(st.Messages[Id::TraceDisplay], c.title) << c.code;
        EXPECT_EQ(VM::frmTrace()->windowTitle(), c.title) << c.code;
        EXPECT_EQ(platform::buttonText(platform::vbCancel), c.cancel) << c.code;
        EXPECT_EQ(platform::decimalSeparator(), c.separator) << c.code;
        VM::frmTrace()->close();  // ends the run and writes the separator back
        EXPECT_EQ(platform::decimalSeparator(), QStringLiteral(".")) << c.code;
        // The windows unloaded by the close are released, so the next start builds new ones.
        testsupport::releaseUnloadedWindows();
    }
}

TEST_F(ViewerTest, DecimalCommaWhileRunningAndTheSavedSeparatorBackAtTheEnd)
{
    // A separator unlike both "." and "," shows which one the end writes back: the saved ";" after
    // -I.
    ASSERT_TRUE(platform::setDecimalSeparator(QStringLiteral(";")));
    VM::ViewerMain({QStringLiteral("-I")});
    EXPECT_EQ(platform::decimalSeparator(), QStringLiteral(","));
    VM::frmTrace()->close();
    EXPECT_EQ(platform::decimalSeparator(), QStringLiteral(";"));
    // Closing the trace window ends the run, so no form stays loaded.
    EXPECT_EQ(platform::loadedFormCount(), 0);

    // Starting from ";" again shows that REPAIR ends with ".", not with what was saved.
    writeLang("REPAIR");  // "." is written back, whatever was set before
    VM::reset();
    ASSERT_TRUE(platform::setDecimalSeparator(QStringLiteral(";")));
    VM::ViewerMain({});
    VM::frmTrace()->close();
    EXPECT_EQ(platform::decimalSeparator(), QStringLiteral("."));
}

// A fifo, or a symbolic link to nothing, in place of the settings file and of the separator
// file: one message names both, and the viewer goes on at once with its defaults, its
// splash's time standing still under the message.
TEST_F(ViewerTest, UnreadableSettingsAndSeparatorFilesAreNamedOnceAndTheStartGoesOn)
{
    // The settings file lies in the program folder and the separator file under plexoHome; each
    // case puts the same kind of non-file in both places.
    const QString ini = QDir(start.folder()).filePath(QStringLiteral("zelqo.ini"));
    const QString separator = QDir(platform::plexoHome()).filePath(QStringLiteral("decimal-separator"));
    const struct {
        const char *what;
        bool (*make)(const QString &);
        QString reason;
    } cases[] = {
        {"fifo", testsupport::makeFifo, " cannot be read: it is a fifo (named pipe), not a regular file."},
        {"link to nothing", testsupport::makeLinkToNothing,
         " cannot be read: it is a symbolic link to nowhere/file, which cannot be opened: " +
             QString::fromLocal8Bit(std::strerror(ENOENT)) + u'.'},
    };
    writeLang(nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        VM::reset();
        QFile::remove(ini);
        QFile::remove(separator);
        ASSERT_TRUE(c.make(ini) && c.make(separator));
        // Set inside the recorder's callback while the message shows: the splash timer must stand
        // still then and run again afterwards.
        bool splashTimerRunning = true;
        testsupport::BoxRecorder boxes;
        boxes.whileShown(
            [&](const platform::MsgBoxCall &) { splashTimerRunning = VM::formLogo()->Timer1->isActive(); });

        // Per the test's own description, the start goes on at once with no wait on the fifo.
        EXPECT_FALSE(testsupport::waitedOnFifo(ini, [] { VM::ViewerMain({}); }));

        // Exactly one message, which names both files.
        ASSERT_EQ(boxes.calls().size(), 1u);
        const QString text = boxes.calls()[0].text;
        EXPECT_TRUE(text.contains(ini + c.reason) && text.contains(separator + c.reason)) << qPrintable(text);
        EXPECT_TRUE(text.endsWith("The program goes on with its default settings.")) << qPrintable(text);
        EXPECT_FALSE(splashTimerRunning);
        EXPECT_TRUE(VM::formLogo()->Timer1->isActive());
        EXPECT_EQ(VM::state().LanguageCode, 1033);
        EXPECT_EQ(platform::decimalSeparator(), ".");
        EXPECT_TRUE(platform::isFormLoaded(VM::frmTrace().get()));
        // The fifo or link is removed, so it stays in neither folder after the case.
        testsupport::removeNotAFile(ini);
        testsupport::removeNotAFile(separator);
        VM::frmTrace()->close();
        VM::formLogo().unload();
        testsupport::releaseUnloadedWindows();
    }
}

TEST_F(ViewerTest, TheTraceWindowShowsTwoSecondsAfterTheSplash)
{
    testsupport::waitJustPastAWholeSecond();  // where a coarse timer would end it early
    // Measured from before ViewerMain, so the 2000 ms below covers the whole start.
    QElapsedTimer clock;
    clock.start();
    VM::ViewerMain({});
    common::ui::FrmTrace *trace = VM::frmTrace().get();
    EXPECT_TRUE(platform::isFormLoaded(trace));
    EXPECT_TRUE(trace->isHidden());
    EXPECT_TRUE(VM::formLogo()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([trace] { return trace->isVisible(); }, testsupport::kStateWaitMs));
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_TRUE(VM::formLogo()->isHidden());
}

// A current trace read with File Read is drawn with its title and unit, as the command
// tool draws it.
TEST_F(ViewerTest, ACurrentTraceShowsItsTitleAndUnit)
{
    // Each switch picks a language; the title is compared only by its start.
    const struct {
        const char *language;
        const char *title;
    } cases[] = {{"-J", "*** 電流トレース ***"}, {"-C", "*** 电流跟踪 ***"}, {"-E", "*** Current Trace ***"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        VM::reset();
        VM::ViewerMain({QString::fromLatin1(c.language)});
        common::ui::FrmTrace *trace = VM::frmTrace().get();
        platform::showForm(trace);
        testsupport::DialogRecorder dialogs;
        dialogs.choose(testsupport::fixture(QStringLiteral("trace/current.trc")));
        testsupport::chooseMenu(trace->menuBar(), trace->RdFile);
        ASSERT_EQ(common::trace::kindOf(trace->ShownAddress), common::trace::TraceKind::Current);
        const QString title = VM::state().Messages[Id::CurrentTitle];
        EXPECT_TRUE(title.startsWith(QString::fromUtf8(c.title))) << title.toStdString();
        EXPECT_EQ(VM::state().Messages[Id::CurrentUnit], QStringLiteral("[ % ]"));
        // Both the title and the unit must leave ink where the trace is drawn, not only exist in
        // Messages.
        EXPECT_GT(tracetest::labelInk(*trace, 3.5, 0.2, title), 0) << "the title is drawn";
        EXPECT_GT(tracetest::labelInk(*trace, 1.5, 4.7, QStringLiteral("[ % ]")), 0) << "the unit is drawn";
        trace->close();
        testsupport::releaseUnloadedWindows();
    }
}

// A trace file cut off inside a sample line is drawn as far as it goes, and one message in
// the program's language names the file, the line and what it holds.
TEST_F(ViewerTest, AFileCutShortIsReadAsFarAsItGoesAndNamedWithTheLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.trc"));
    QStringList lines = *platform::readTextLines(testsupport::fixture(QStringLiteral("trace/three.trc")));
    lines = lines.mid(0, 17 + 101);
    lines.last() = QStringLiteral("10000064:0000");
    ASSERT_TRUE(platform::writeTextLines(path, lines));
    VM::ViewerMain({QStringLiteral("-J")});
    common::ui::FrmTrace *trace = VM::frmTrace().get();
    platform::showForm(trace);
    testsupport::BoxRecorder boxes;
    testsupport::DialogRecorder dialogs;
    dialogs.choose(path);

    testsupport::chooseMenu(trace->menuBar(), trace->RdFile);

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text,
              "トレースデータを読み込めません。\n\n" + path +
                  " を読み込めません: 118 行目にはサンプル 100 (\"10000064:\" と 3 つのフィールド)を 35 "
                  "文字で書く必要がありますが、13 文字です。この行の内容は \"10000064:0000\" "
                  "です。この行以降のサンプルは読み込まれません。");
    EXPECT_EQ(boxes.calls()[0].title, QStringLiteral("エラー：ファイルデータ読込"));
    const common::trace::TraceData &data = VM::state().Trace;
    // Samples 0 to 99 are read: channel c starts at character 9 + 9c and is 8 wide, so 0 reads 9
    // to 16, 1 reads 18 to 25 and 2 reads 27 to 34. Sample 100 stays without data.
    for (size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(data.Trace[c][99], lines[17 + 99].mid(9 + 9 * int(c), 8)) << c;
        EXPECT_EQ(data.Trace[c][100], common::trace::noData()) << c;
    }
    EXPECT_TRUE(dialogs.allAnswered());
    trace->close();
    testsupport::releaseUnloadedWindows();
}

// A path given as an argument loads no trace and brings up no message.
TEST_F(ViewerTest, AFileNamedOnTheCommandLineIsNotOpened)
{
    testsupport::BoxRecorder boxes;
    VM::ViewerMain({testsupport::fixture(QStringLiteral("trace/written.trc"))});
    EXPECT_EQ(VM::state().Trace.Trace[0][0], common::trace::noData());
    EXPECT_EQ(VM::state().Trace.Trace[1][0], common::trace::noData());
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(ViewerTest, TraceEndEndsTheProgram)
{
    VM::ViewerMain({});
    // Once the trace window shows, Trace End is chosen inside the event loop started below;
    // failAndUnloadEveryWindow unloads every window if it never shows, so the loop cannot hang.
    testsupport::whenReady([] { return testsupport::shown(VM::frmTrace()); },
                           [] { testsupport::chooseMenu(VM::frmTrace()->menuBar(), VM::frmTrace()->SYURYOU); },
                           testsupport::failAndUnloadEveryWindow);
    // The loop returns 0 after Trace End, with every form unloaded.
    EXPECT_EQ(platform::runEventLoop(), 0);
    EXPECT_EQ(platform::loadedFormCount(), 0);
}

}  // namespace

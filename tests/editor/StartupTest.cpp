// The editor's start routine and orderly exit: language, texts, fonts and the system
// decimal separator.
#include "editor/Startup.h"

#include "tests/platform/FileFault.h"
#include "tests/support/StartLanguages.h"
#include "tests/support/TestSupport.h"
#include "editor/FormMain.h"
#include "editor/ModuleMain.h"
#include "editor/Tables.h"
#include "editor/dialogs/FormComSel.h"
#include "editor/dialogs/FormPosEdit.h"
#include "editor/dialogs/FormVKMLogo.h"
#include "common/EepFile.h"
#include "platform/widgets/Forms.h"
#include "platform/core/Locale.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>

namespace {

namespace MM = editor::ModuleMain;
namespace Start = editor::Startup;
using editor::ShutdownApplication;
using testsupport::releaseUnloadedWindows;

// Message 84 and caption 363 in each language.
const testsupport::ShownTextsTable kTexts = {{
    {"Save position data", "Easy Edit(&S)", "Cancel"},
    {"ポイントデータを保存します。", "簡単編集(&S)", "キャンセル"},
    {"保存位置点数据。", "简单编辑(&S)", "取消"},
}};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A temporary folder that could not be made would leave every path below pointing nowhere,
        // so the test stops here rather than starting the editor on it.
        ASSERT_TRUE(dir.isValid());
        // Puts the editor's module state back before the start runs, so texts, language or buffers
        // set by an earlier test do not carry over into this one.
        MM::reset();
        // The folder in force before the test is kept and set again in TearDown, so later tests
        // see the program folder they started with.
        savedFolder = platform::programFolder();
        platform::setProgramFolder(dir.path());
        // Every case begins from "." unless it sets its own separator; a failed set would make
        // each separator check below meaningless, hence the assertion.
        ASSERT_TRUE(platform::setDecimalSeparator(QStringLiteral(".")));
        // The start reads default.eep from the program folder;
        // WithoutDefaultEepTheStartEndsWithTheFatalBox deletes this copy to reach the fatal path.
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(PLEXO_BIN_DIR "/default.eep"), dir.filePath(QStringLiteral("default.eep"))));
    }
    void TearDown() override
    {
        // Closes whatever a test left loaded, including when an assertion stopped it midway; tests
        // that loop over cases also shut down after each case themselves.
        ShutdownApplication();
        // Must come after ShutdownApplication, whose unloading leaves the windows that this call
        // then releases.
        releaseUnloadedWindows();
        MM::reset();
        platform::setProgramFolder(savedFolder);
    }

    // Changes LC_ALL for this process; the unreadable-file test uses it so the box text comes out
    // in the system's language when no settings file is read.
    static void setSystemLocale(const char *name) { qputenv("LC_ALL", name); }
    // Writes the language value into zelqo.ini in the temporary folder, the settings file whose
    // path settingsFile gives.
    void writeLang(const QByteArray &value) const { testsupport::writeLangSetting(settingsFile(), value); }
    QString settingsFile() const { return dir.filePath(QStringLiteral("zelqo.ini")); }

    QTemporaryDir dir;
    QString savedFolder;
    testsupport::StartLanguageScope language;
};

TEST_F(StartupTest, LanguageFromSettingsSwitchesAndSystem)
{
    // Each shared case arranges settings and arguments, starts the editor, and then checks
    // language code, message 84, caption 363, font face and character set against that case.
    for (const testsupport::StartLanguageCase &c : testsupport::startLanguageCases()) {
        SCOPED_TRACE(c.what);
        // Reset per case, so one case's language and texts cannot become the next case's.
        MM::reset();
        testsupport::arrangeStart(c, settingsFile());

        Start::EditorMain(c.arguments);

        const MM::State &st = MM::state();
        // c.texts picks the row of kTexts: English, Japanese or Chinese, in the table's order.
        const testsupport::ShownTexts &texts = kTexts[size_t(c.texts)];
        EXPECT_EQ(st.LanguageCode, c.languageCode);
        EXPECT_EQ(st.Messages[84], texts.message);
        EXPECT_EQ(MM::caption(363), texts.caption);
        testsupport::expectStartedAlike(c, texts);
        EXPECT_EQ(st.FontFaceName, c.face);
        EXPECT_EQ(st.FontCharSet, c.charSet);
        // An empty face name means the editor keeps the application font, so the expected family
        // falls back to QApplication's.
        const QString family = c.face.isEmpty() ? QApplication::font().family() : c.face;
        EXPECT_EQ(st.FontSmall.family(), family);
        // Shutdown per case, so the next case's start loads its windows afresh.
        ShutdownApplication();
        releaseUnloadedWindows();
    }
}

TEST_F(StartupTest, DecimalCommaModeStartsWithAPusherWhoseLeadIsTwoPointFive)
{
    const QString eep = dir.filePath(QStringLiteral("default.eep"));
    common::EepReadResult read = common::readEepFile(eep);
    ASSERT_TRUE(read);
    // Rewrites the actuator type word of default.eep in place, then writes the file back in the
    // editor's style before any start reads it.
    read.data->params.value[common::kActuatorTypeWord] = 0x90;  // lead "2.5"
    ASSERT_TRUE(common::writeEepFile(eep, *read.data, common::editorEepStyle("default.eep")));
    // Both modes run with "," as separator, as the separator-write-back cases show, so the pitch
    // must come out with a comma in each.
    for (const char *lang : {"EU", "REPAIR"}) {
        SCOPED_TRACE(lang);
        MM::reset();
        writeLang(lang);

        Start::EditorMain({});
        ASSERT_TRUE(editor::formVKMLogo().isLoaded());
        // Calling the timer handler directly ends the splash without waiting, after which the port
        // selection dialog is expected to be shown.
        editor::formVKMLogo()->Timer1_Timer();  // the splash's time is up

        EXPECT_TRUE(testsupport::shown(editor::formComSel()));
        // Only the displayed text takes the comma; the numeric pitch stays 2.5, so arithmetic is
        // unaffected by the mode.
        EXPECT_EQ(editor::Tables::state().Units.PitchText, "2,5");
        EXPECT_DOUBLE_EQ(editor::Tables::state().AxisScale.Pitch, 2.5);
        ShutdownApplication();
        releaseUnloadedWindows();
    }
}

TEST_F(StartupTest, SetsUpFontsTextsAndProgramState)
{
    writeLang("EU");
    // Both copy buffers are filled first to prove that the start empties them rather than merely
    // finding them empty.
    MM::state().PointCopyBuffer = "left over";
    MM::state().ParamCopyBuffer = "left over";

    Start::EditorMain({});

    const MM::State &st = MM::state();
    struct FontCase {
        const QFont &font;
        int points;
        bool bold;
    };
    // Large fonts are 11 points and small ones 9, each in a plain and a bold form, and all four in
    // the application's family.
    const FontCase fonts[] = {
        {st.FontLarge, 11, false}, {st.FontLargeBold, 11, true}, {st.FontSmall, 9, false}, {st.FontSmallBold, 9, true}};
    for (const FontCase &f : fonts) {
        EXPECT_EQ(f.font.pointSize(), f.points);
        EXPECT_EQ(f.font.bold(), f.bold);
        EXPECT_EQ(f.font.family(), QApplication::font().family());
    }
    // Message 0 holds no text, while message 4 is one of the blank numbers, which hold a single
    // space instead.
    EXPECT_TRUE(st.Messages[0].isEmpty());
    EXPECT_EQ(st.Messages[1], "Push end detect condition");
    EXPECT_EQ(st.Messages[4], " ");  // blank texts hold one space
    EXPECT_EQ(MM::caption(351), "File(&F)");
    EXPECT_EQ(MM::caption(438), "ImportFrom CSV(&I)");
    EXPECT_EQ(MM::textSizeNames(), QStringList({"Smallest", "Smaller", "Medium", "Larger", "Largest"}));
    // Captions run from 351 to 438; the numbers just outside on either side raise RuntimeError
    // rather than giving an empty text.
    EXPECT_THROW(MM::caption(350), platform::RuntimeError);
    EXPECT_THROW(MM::caption(439), platform::RuntimeError);
    EXPECT_EQ(st.EditorFirstOpen, -1);
    EXPECT_TRUE(st.PointCopyBuffer.isEmpty());
    EXPECT_TRUE(st.ParamCopyBuffer.isEmpty());
    EXPECT_EQ(platform::applicationTitle(), "VKM-4JR");
}

TEST_F(StartupTest, ExitWritesTheSavedSeparatorBackInDecimalCommaMode)
{
    struct Case {
        QByteArray lang;
        QString atStart;
        QString whileRunning;
        QString afterExit;
    };
    // Each case gives the separator before the start, while the editor runs and after exit: EU
    // sets "," and puts ";" back, REPAIR leaves ".", JP and SC change nothing.
    const Case cases[] = {
        {"EU", ";", ",", ";"},      // whatever was set comes back
        {"REPAIR", ",", ",", "."},  // the repair run leaves "."
        {"JP", ",", ",", ","},      // other modes leave it alone
        {"SC", ";", ";", ";"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lang.constData());
        MM::reset();
        writeLang(c.lang);
        platform::setDecimalSeparator(c.atStart);

        Start::EditorMain({});
        EXPECT_EQ(platform::decimalSeparator(), c.whileRunning);
        ShutdownApplication();
        releaseUnloadedWindows();
        EXPECT_EQ(platform::decimalSeparator(), c.afterExit);

        // A later exit path of the same run does not overwrite what another program set.
        platform::setDecimalSeparator(QStringLiteral(","));
        // The write-back happens once per run: after the exit has restored the separator, a second
        // call leaves the "," set by the test in place.
        MM::WriteBackDecimalSeparator();
        EXPECT_EQ(platform::decimalSeparator(), ",");
    }
}

// A fifo or a symbolic link to nothing in place of the settings file or the separator
// file, or a separator file too large to be one: the start says so once, in the program's
// language, naming the file, and goes on with the defaults at once.
TEST_F(StartupTest, AnUnreadableSettingsOrSeparatorFileIsNamedOnceAndTheStartGoesOn)
{
    const QString ini = dir.filePath(QStringLiteral("zelqo.ini"));
    // The separator file lives under plexoHome, not in the program folder, so it is removed
    // separately in each case.
    const QString separator = QDir(platform::plexoHome()).filePath(QStringLiteral("decimal-separator"));
    enum class File { Readable, Fifo, LinkToNothing, TooLarge };
    struct Case {
        const char *what;
        File ini, separator;
        const char *systemLocale;
        int16_t languageCode;
        QString reason, goesOn;  // the reason given for each file named
    };
    const QString english = "it is a fifo (named pipe), not a regular file.";
    const QString goesOn = "The program goes on with its default settings.";
    // Built from the C library's own ENOENT text plus a full stop, so the expectation matches the
    // platform's wording whatever it is.
    const QString noSuchFile = QString::fromLocal8Bit(std::strerror(ENOENT)) + u'.';
    const Case cases[] = {
        {"settings file", File::Fifo, File::Readable, "en_US.UTF-8", 1033, english, goesOn},
        {"separator file", File::Readable, File::Fifo, "en_US.UTF-8", 1033, english, goesOn},
        {"separator file too large", File::Readable, File::TooLarge, "en_US.UTF-8", 1033,
         "it holds more than 64 bytes.", goesOn},
        {"both, Japanese system", File::Fifo, File::Fifo, "ja_JP.UTF-8", 1041,
         "FIFO (名前付きパイプ) であり、通常のファイルではありません。", "プログラムは既定の設定で続行します。"},
        {"settings file a link to nothing", File::LinkToNothing, File::Readable, "en_US.UTF-8", 1033,
         "it is a symbolic link to nowhere/file, which cannot be opened: " + noSuchFile, goesOn},
        {"both links to nothing, Japanese system", File::LinkToNothing, File::LinkToNothing, "ja_JP.UTF-8", 1041,
         "nowhere/file へのシンボリックリンクであり、開くことができません: " + noSuchFile,
         "プログラムは既定の設定で続行します。"},
    };
    // Creates the requested kind of file at the path and reports success; Readable creates
    // nothing, since the path was removed just before.
    const auto make = [](File kind, const QString &path) {
        switch (kind) {
        case File::Fifo: return testsupport::makeFifo(path);
        case File::LinkToNothing: return testsupport::makeLinkToNothing(path);
        case File::TooLarge: {  // a separator, and more than a separator file holds
            QFile file(path);
            // A comma, a line feed and 100 spaces make 102 bytes, more than the 64 that the reason
            // names, and all 102 must be written.
            return file.open(QIODevice::WriteOnly) && file.write(",\n" + QByteArray(100, ' ')) == 102;
        }
        case File::Readable: return true;
        }
        // Reached only for a value outside the enum.
        return false;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MM::reset();
        setSystemLocale(c.systemLocale);
        // Both paths are cleared first, so each case starts with no settings or separator file
        // left by the previous one.
        QFile::remove(ini);
        QFile::remove(separator);
        ASSERT_TRUE(make(c.ini, ini));
        ASSERT_TRUE(make(c.separator, separator));
        const bool iniNamed = c.ini != File::Readable;
        const bool separatorNamed = c.separator != File::Readable;
        bool started = false;
        // The start passes step 11 only after the main window has loaded, so started proves the
        // start went on past the box.
        MM::setStepHook([&](int step) { started |= step == 11; });
        bool splashTimerRunning = true;
        testsupport::BoxRecorder boxes;
        // Runs while the box is up and records whether the splash timer was running at that
        // moment.
        boxes.whileShown(
            [&](const platform::MsgBoxCall &) { splashTimerRunning = editor::formVKMLogo()->Timer1->isActive(); });

        // When the settings file is no fifo, the separator path is the one watched; either way the
        // start is expected not to wait on it.
        EXPECT_FALSE(testsupport::waitedOnFifo(c.ini == File::Fifo ? ini : separator, [] { Start::EditorMain({}); }));

        EXPECT_TRUE(started);
        EXPECT_EQ(MM::state().LanguageCode, c.languageCode);
        EXPECT_EQ(platform::decimalSeparator(), ".");
        ASSERT_EQ(boxes.calls().size(), 1u);
        const QString text = boxes.calls()[0].text;
        EXPECT_EQ(text.contains(ini), iniNamed) << qPrintable(text);
        EXPECT_EQ(text.contains(separator), separatorNamed) << qPrintable(text);
        // Both files are named in the one box, so for "both, Japanese system" the reason appears
        // twice in the text and once in every other case.
        EXPECT_EQ(text.count(c.reason), int(iniNamed) + int(separatorNamed)) << qPrintable(text);
        EXPECT_TRUE(text.endsWith(c.goesOn)) << qPrintable(text);
        // The 0x70 bits of the style hold the box's icon; an unreadable file calls for an
        // exclamation, not a critical icon.
        EXPECT_EQ(boxes.calls()[0].style & 0x70, platform::vbExclamation);
        EXPECT_FALSE(splashTimerRunning) << "the splash's time stands still under the box";
        EXPECT_TRUE(editor::formVKMLogo()->Timer1->isActive()) << "and runs on after it";
        // Fifos and dangling links are removed before the next case makes its own files at the
        // same paths.
        testsupport::removeNotAFile(ini);
        testsupport::removeNotAFile(separator);
        MM::setStepHook({});
        ShutdownApplication();
        releaseUnloadedWindows();
    }
}

TEST_F(StartupTest, RunShowsTheSplashAndEndsWhenTheLastWindowIsUnloaded)
{
    writeLang("EU");
    platform::setDecimalSeparator(QStringLiteral(";"));
    QString duringRun;
    bool splashShown = false;
    bool pointDialogHidden = false;
    // At step 5 the splash is checked; at step 11 the point dialog and the running separator are
    // checked, and exit is queued so it runs only once run's event loop is going.
    MM::setStepHook([&](int step) {
        if (step == 5)
            splashShown = testsupport::shown(editor::formVKMLogo());
        if (step == 11) {
            pointDialogHidden = editor::formPosEdit().isLoaded() && editor::formPosEdit()->isHidden();
            duringRun = platform::decimalSeparator();
            // Exit as the main window's Exit command does, once the event loop runs.
            QTimer::singleShot(0, [] { ShutdownApplication(); });
        }
    });

    // run returns 0 once the last window is unloaded, which the queued ShutdownApplication brings
    // about.
    EXPECT_EQ(Start::run(*qApp), 0);

    EXPECT_TRUE(splashShown);
    EXPECT_TRUE(pointDialogHidden) << "loaded hidden by the start";
    EXPECT_EQ(MM::state().LanguageCode, 1040);
    EXPECT_EQ(duringRun, ",");
    // EU mode restores the ";" that was set before the start.
    EXPECT_EQ(platform::decimalSeparator(), ";");
    EXPECT_EQ(platform::loadedFormCount(), 0);
}

TEST_F(StartupTest, WithoutDefaultEepTheStartEndsWithTheFatalBox)
{
    writeLang("EU");
    platform::setDecimalSeparator(QStringLiteral(";"));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("default.eep"))));
    bool reachedWindowsStep = false;
    QPointer<editor::FormVKMLogo> splash;
    // Step 5 is where the splash is taken; QPointer turns null if the splash is deleted, so the
    // timer check below never touches a freed window.
    MM::setStepHook([&](int step) {
        reachedWindowsStep |= step == 11;
        if (step == 5)
            splash = editor::formVKMLogo().get();
    });
    // Nothing else is up while the box is, and the splash's time cannot open anything.
    QStringList shownWithTheBox;
    bool splashTimerRunning = false;
    testsupport::BoxRecorder boxes;
    // Collects the class name of every visible top-level window while the box is up; the test
    // expects none, not even the splash.
    boxes.whileShown([&](const platform::MsgBoxCall &) {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                shownWithTheBox << window->metaObject()->className();
        splashTimerRunning = splash && splash->Timer1->isActive();
    });

    EXPECT_EQ(Start::run(*qApp), 0);

    EXPECT_EQ(shownWithTheBox, QStringList());
    EXPECT_FALSE(splashTimerRunning);

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Default.EEP has been removed");
    EXPECT_EQ(boxes.calls()[0].title, "Fatal Error !!!");
    EXPECT_EQ(boxes.calls()[0].style & 0x70, platform::vbCritical);
    // Step 11 lies after the main window's load, so missing default.eep must stop the start before
    // it.
    EXPECT_FALSE(reachedWindowsStep);  // nothing after the main window's load runs
    releaseUnloadedWindows();
    // Once released, no form may stay loaded after the fatal box.
    EXPECT_EQ(platform::loadedFormCount(), 0);
    EXPECT_EQ(platform::decimalSeparator(), ";");
}

TEST_F(StartupTest, FailedStartStillRestoresTheSeparatorAndSaysSo)
{
    for (const char *lang : {"EU", "REPAIR"}) {
        SCOPED_TRACE(lang);
        MM::reset();
        writeLang(lang);
        platform::setDecimalSeparator(QStringLiteral(";"));
        // The error thrown at step 8 stands for any failure in the middle of the start.
        MM::setStepHook([](int step) {
            if (step == 8)
                throw platform::RuntimeError(platform::ErrOverflow);
        });
        testsupport::BoxRecorder boxes;

        EXPECT_NE(Start::run(*qApp), 0);

        // EU puts back the ";" it found; REPAIR leaves "." as it does after a normal exit.
        EXPECT_EQ(platform::decimalSeparator(), QString(lang) == "EU" ? ";" : ".");
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].style & 0x70, platform::vbCritical);  // the icon bits
        const QString text = boxes.calls()[0].text;
        EXPECT_TRUE(text.contains("Overflow")) << qPrintable(text);
    }
}

}  // namespace

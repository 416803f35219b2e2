// The command tool's trace window on the simulated bus with its hand-set clock: Set and
// its three writes, live reads, the set-up panel, failures and the exit.
#include "cmdtool/trace/Trace1.h"

#include "tests/cmdtool/CmdToolFixture.h"
#include "cmdtool/trace/TraceSetup.h"
#include "common/TraceScreen.h"
#include "platform/core/Events.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>

using namespace cmdtooltest;

namespace {

namespace PT = common::ProgramTexts;
namespace T = common::trace;
using cmdtool::Trace1Controls;
using common::ui::FrmTrace;
using testsupport::chooseEntry;
using testsupport::chooseMenu;
using testsupport::click;

// COM1, COM2 and COM3 each hold axis 0, of models whose current quantities differ.
constexpr const char *kTraceBus = "baud 0\n"
                                  "port COM1\n"
                                  "axis 0 type 7 model 3060\n"
                                  "port COM2\n"
                                  "axis 0 type 7 model 3050\n"
                                  "port COM3\n"
                                  "axis 0 type 7 model 3008\n";

// Reads at this address or above count as trace samples; the live test expects sample i at kBuffer
// + i.
constexpr int32_t kBuffer = 0x10000000;

void atFirstTurn(std::function<void()> action)
{
    // A zero-delay single shot runs at the event loop's next turn, so a call that pumps events,
    // such as a live read or a replay, runs the action midway.
    QTimer::singleShot(0, qApp, std::move(action));
}

bool hasColour(const QImage &image, QColor colour)
{
    // Every pixel is compared exactly, and the scan stops at the first match.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// The addresses of the trace samples read, in order.
std::vector<int64_t> sampleReads()
{
    std::vector<int64_t> addresses;
    for (const QString &line : callLog()) {
        if (!line.startsWith(QStringLiteral("read_svmem(0,")))
            continue;
        // The second comma field, cut at any ')', is the address; a line that does not parse gives
        // 0, which falls below kBuffer and is skipped.
        const int64_t address = line.section(u',', 1, 1).section(u')', 0, 0).toLongLong();
        if (address >= kBuffer)
            addresses.push_back(address);
    }
    return addresses;
}

QStringList writes()
{
    // The entries keep their log form, for example "write_svmem(0,27650,29696) = 1", so the cases
    // compare whole lines.
    return callLog().filter(QStringLiteral("write_svmem"));
}

class Trace1Test : public CmdToolTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, before the bus these tests need is started over it.
        CmdToolTest::SetUp();
        testsupport::startSimBus(kTraceBus);
        PT::setUpFonts(MM::state(), PT::languageRow(PT::LangEnglish));
        // The trace data is shared state that outlives a window, so each test starts it empty.
        cmdtool::traceData() = T::TraceData {};
    }

    // Connects to the port's axis 0 and shows the trace window from the command window.
    FrmTrace *showTrace(int port = 2)
    {
        // A connection is made only when the command window is missing or hidden; otherwise the
        // one already shown is used.
        if (!cmdtool::loadedCmdOut() || cmdtool::loadedCmdOut()->isHidden())
            confirmPort(port);
        chooseMenu(cmdtool::loadedCmdOut()->menuBar(), cmdtool::loadedCmdOut()->TRACE);
        // The menu choice only queues the window, so events are pumped before the form is fetched.
        platform::doEvents();
        FrmTrace *form = cmdtool::trace1().get();
        EXPECT_TRUE(testsupport::activateWindowOf(form));  // the focus settles on the trace window
        return form;
    }
    static Trace1Controls &c() { return *cmdtool::trace1Link().controls(); }
    static T::TraceData &data() { return cmdtool::traceData(); }

    // The menu's Trace Set, which opens the set-up panel.
    static void chooseTraceSet() { chooseMenu(cmdtool::trace1()->menuBar(), c().DataSet); }
    // The set-up panel with the two full-scale entries, a trace time and a kind (last: a
    // full-scale list chooses its own kind when it takes the focus).
    static void choose(cmdtool::traceset::Kind kind, int time, int velIndex = 3, int posIndex = 3)
    {
        chooseTraceSet();
        chooseEntry(c().Combo1[0], velIndex);
        chooseEntry(c().Combo1[1], posIndex);
        chooseEntry(c().Combo2, time);
        click(c().Option2[size_t(kind)]);
    }
};

// what names the test instance; writes holds the expected write log lines in order.
struct SetCase {
    const char *what;
    int port;
    cmdtool::traceset::Kind kind;
    int time;
    QStringList writes;
};

class Trace1Set : public Trace1Test, public ::testing::WithParamInterface<SetCase> { };

TEST_P(Trace1Set, WritesTheKindAndTimeThenGivesTheDriveViewBack)
{
    const SetCase &p = GetParam();
    FrmTrace *form = showTrace(p.port);
    // A sample placed before Set shows whether Set clears the stored trace.
    data().Trace[0][0] = QStringLiteral("00000010");
    // Entry 1 for velocity and 0 for position make the two full scales differ, so the expectations
    // can tell which one Set applied.
    choose(p.kind, p.time, 1, 0);
    testsupport::BoxRecorder boxes;
    // The call log is cleared so that only Set's writes remain.
    sim_clear_call_log();

    click(c().Command3[0]);

    EXPECT_EQ(writes(), p.writes);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Trace data changed.Position drive again before Trace");
    EXPECT_EQ(boxes.calls()[0].title, "Caution ! ");
    EXPECT_EQ(data().Trace[0][0], T::noData());
    EXPECT_EQ(data().SavedVelIndex, 1);
    EXPECT_EQ(data().SavedPosIndex, 0);
    EXPECT_EQ(data().SavedTimeIndex, p.time);
    // Only the channel of the chosen kind takes its entry; the other keeps 5000.
    EXPECT_EQ(data().VelFullScale, p.kind == cmdtool::traceset::Kind::Velocity ? 1000 : 5000);
    EXPECT_EQ(data().PosFullScale, p.kind == cmdtool::traceset::Kind::Position ? 100 : 5000);
    // Set unloads the trace window and hands the view back to the command window, with its timer
    // running again and its move frames shown.
    EXPECT_FALSE(platform::isFormLoaded(form));
    cmdtool::CmdOut *out = cmdtool::loadedCmdOut();
    EXPECT_TRUE(out->isVisible() && out->Timer2->isActive());
    EXPECT_TRUE(platform::shownFlag(out->FrmMove) && platform::shownFlag(out->Frame7));

    // Shown again, the window is loaded anew: its panel opens on the saved choices.
    showTrace();
    chooseTraceSet();
    EXPECT_EQ(c().Combo2->currentIndex(), p.time);
    EXPECT_TRUE(c().Option2[size_t(p.kind)]->isChecked());
}

using K = cmdtool::traceset::Kind;
// Word 27651 depends on kind as well as time: index 0 gives 1 for Position but 0 for Velocity and
// Current, index 7 gives 255 for Position and 127 for Current. Word 27653 gets 4 for Position, 2
// otherwise. For Current, the port's model changes word 27650.
INSTANTIATE_TEST_SUITE_P(
    Trace1, Trace1Set,
    ::testing::Values(
        SetCase {"Position300ms",
                 2,
                 K::Position,
                 0,
                 {"write_svmem(0,27650,29696) = 1", "write_svmem(0,27651,1) = 1", "write_svmem(0,27653,4) = 1"}},
        SetCase {"Velocity300ms",
                 2,
                 K::Velocity,
                 0,
                 {"write_svmem(0,27650,29697) = 1", "write_svmem(0,27651,0) = 1", "write_svmem(0,27653,2) = 1"}},
        SetCase {"CurrentModel306",
                 0,
                 K::Current,
                 0,
                 {"write_svmem(0,27650,1048062) = 1", "write_svmem(0,27651,0) = 1", "write_svmem(0,27653,2) = 1"}},
        SetCase {"CurrentModel305Longest",
                 1,
                 K::Current,
                 7,
                 {"write_svmem(0,27650,1048058) = 1", "write_svmem(0,27651,127) = 1", "write_svmem(0,27653,2) = 1"}},
        SetCase {"PositionOtherModelLongest",
                 2,
                 K::Position,
                 7,
                 {"write_svmem(0,27650,29696) = 1", "write_svmem(0,27651,255) = 1", "write_svmem(0,27653,4) = 1"}}),
    [](const ::testing::TestParamInfo<SetCase> &info) { return std::string(info.param.what); });

TEST_F(Trace1Test, ALivePositionTraceAfterAMoveReadsItsSamplesAndMarksTheNext)
{
    confirmPort(2);
    // Servo on and homing must succeed before the move, or the trace would record no motion.
    ASSERT_EQ(set_son(0), 1);
    ASSERT_EQ(move_org(0, 0), 1);  // homed where it stands
    showTrace();
    choose(K::Position, 0);
    {
        // The recorder takes the caution box that Set raises, and goes out of scope before the
        // read.
        testsupport::BoxRecorder boxes;
        click(c().Command3[0]);
    }
    ASSERT_EQ(move_abs(0, 4000), 1);
    sim_set_clock(2000);  // the 300 samples of 150 ms are recorded

    // Set unloaded the window, so it is shown again before the read.
    FrmTrace *form = showTrace();
    // Option1[1] sends the read into channel 1, the row the expectations check.
    click(form->Option1[1]);
    sim_clear_call_log();
    click(c().Command1);

    const std::vector<int64_t> reads = sampleReads();
    // 299 reads from kBuffer to kBuffer + 298 fill slots 0..298, and slot 299 stays empty.
    ASSERT_EQ(reads.size(), 299u);
    EXPECT_EQ(reads.front(), kBuffer);
    EXPECT_EQ(reads.back(), kBuffer + 298);
    EXPECT_EQ(data().Trace[1][0], "00000000");  // relative to the first sample
    EXPECT_GT(T::sampleValue(data().Trace[1][298], T::TraceKind::Position), 0);
    EXPECT_EQ(data().Trace[1][299], T::noData());
    // The channel's set-up records the position address and the divider 1 that Set wrote for
    // position at time index 0.
    EXPECT_EQ(data().Setup[1], (T::ChannelSetup {T::positionAddress(), QStringLiteral("00000001")}));
    EXPECT_TRUE(hasColour(form->drawing(), QColor(0, 255, 0)));
    EXPECT_EQ(c().Command1->text(), "Trace start");
    EXPECT_EQ(c().Command1->palette().color(c().Command1->backgroundRole()), QColor(0, 255, 255));
    EXPECT_FALSE(cmdtool::loadedCmdOut()->Timer2->isActive());
}

// Each failing call reports its code once; the trace window stays, and with the bus
// closed it calls nothing more.
TEST_F(Trace1Test, AFailedCallReportsItsCodeAndChangesNothingElse)
{
    struct Case {
        const char *what;
        const char *function;
        int call;
        std::function<void()> action;
        const char *code;
    };
    // call is the number of the function's call that fails.
    const Case cases[] = {
        {"model at activation", "read_svmem", 1,
         [this] {
             // Hiding the window through this menu makes the next showTrace activate it, and
             // activation reads the model first.
             chooseMenu(cmdtool::trace1()->menuBar(),
                        cmdtool::trace1()->SYURYOU);  // hidden: the next show activates it
             showTrace();
         },
         "(#0301)"},
        // address, divider, five snapshot words, address and divider again, samples 0..5
        {"sample 5", "read_svmem", 15, [] { click(c().Command1); }, "(#0001)"},
        {"the divider of Set", "write_svmem", 2, [] { click(c().Command3[0]); }, "(#0002)"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        showTrace();
        // Only the Set case needs its panel filled in before the action.
        if (std::string(k.function) == "write_svmem")
            choose(K::Position, 2, 3, 4);
        // A sample far into channel 2 shows whether the failure cleared any trace data.
        data().Trace[2][700] = QStringLiteral("00000700");
        testsupport::BoxRecorder boxes;
        sim_fail_call(k.function, k.call);

        k.action();

        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_TRUE(boxes.calls()[0].text.contains(QString::fromLatin1(k.code))) << boxes.calls()[0].text.toStdString();
        EXPECT_TRUE(cmdtool::trace1().isLoaded());
        EXPECT_TRUE(cmdtool::loadedCmdOut()->isHidden());
        EXPECT_EQ(data().Trace[2][700], "00000700");
        // Full scale and saved index at their starting values show that Set did not take effect.
        EXPECT_EQ(data().PosFullScale, 5000);
        EXPECT_EQ(data().SavedPosIndex, 0);

        sim_clear_call_log();
        FrmTrace *form = cmdtool::trace1().get();
        // Activation is called directly, since the window is already shown and active.
        form->Form_Activate();
        click(c().Command1);
        chooseTraceSet();
        click(c().Command3[0]);
        // No bus call and no second box follow any of these actions.
        EXPECT_EQ(callLog(), QStringList());
        EXPECT_EQ(boxes.calls().size(), 1u);
        // Both windows are unloaded and the failure setting is cleared so that each case starts
        // from a fresh connection.
        cmdtool::trace1().unload();
        cmdtool::formComSel().unload();
        MM::ConnectionOpened();
        sim_fail_call(k.function, 0);
    }
}

TEST_F(Trace1Test, AFailedSampleReadEndsTheTraceAtItsIndex)
{
    showTrace();
    testsupport::BoxRecorder boxes;
    // Per the counts above, the 15th read is sample 5.
    sim_fail_call("read_svmem", 15);
    click(c().Command1);
    // With no motion the samples before the failing one stay at the relative zero.
    EXPECT_EQ(data().Trace[0][4], "00000000");
    EXPECT_EQ(data().Trace[0][5], T::noData());
    EXPECT_EQ(c().Command1->text(), "Trace start");
}

TEST_F(Trace1Test, ThePanelAsksOnlyWhenTheTraceTimeChangedAndCancelKeepsTheScreen)
{
    FrmTrace *form = showTrace();
    // This trace's red drawing stays the mark of whether the screen was kept.
    click(c().Command1);  // velocity, divider 0: 25 ms per division
    ASSERT_TRUE(hasColour(form->drawing(), QColor(255, 0, 0)));
    testsupport::BoxRecorder boxes;
    chooseTraceSet();
    EXPECT_TRUE(boxes.calls().empty());
    // The open panel hides Trace start.
    EXPECT_TRUE(c().Command1->isHidden());
    chooseMenu(form->menuBar(), form->DClear);  // Wave Clear closes the panel
    EXPECT_TRUE(c().Frame2->isHidden());
    EXPECT_FALSE(c().Command1->isHidden() || form->Option1[0]->isHidden());
    click(c().Command1);

    // The divider is changed on the bus directly, so the panel finds a trace time other than the
    // shown one.
    int32_t divider = 3;
    ASSERT_EQ(write_svmem(0, cmdtool::traceset::TraceDividerWord, &divider), 1);
    // Cancel keeps the old period, the drawing and the samples.
    boxes.answer(platform::vbCancel);
    chooseTraceSet();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Setting time is changed. So, screen is initialized.");
    EXPECT_EQ(data().Period, 25);
    EXPECT_TRUE(hasColour(form->drawing(), QColor(255, 0, 0)));
    EXPECT_NE(data().Trace[0][0], T::noData());

    // The panel is closed so that opening it again asks once more, now answered OK.
    click(c().Command3[1]);
    boxes.answer(platform::vbOK);
    chooseTraceSet();
    EXPECT_EQ(boxes.calls().size(), 2u);
    // OK takes the new time, selects its list entry, and clears the drawing and the samples.
    EXPECT_EQ(data().Period, 100);
    EXPECT_EQ(c().Combo2->currentIndex(), 2);  // 1200 ms
    EXPECT_FALSE(hasColour(form->drawing(), QColor(255, 0, 0)));
    EXPECT_EQ(data().Trace[0][0], T::noData());

    // 12.5 ms per division shows as 13: the same time, no question.
    click(c().Command3[1]);
    int32_t address = cmdtool::traceset::PositionAddress, none = 0;
    ASSERT_EQ(write_svmem(0, cmdtool::traceset::TraceAddressWord, &address), 1);
    ASSERT_EQ(write_svmem(0, cmdtool::traceset::TraceDividerWord, &none), 1);
    chooseTraceSet();  // 100 -> 12.5: asked, OK by default
    click(c().Command3[1]);
    click(c().Command1);
    // The period read from a position divider of 0 is rounded from 12.5 to 13.
    EXPECT_EQ(data().Period, 13);
    boxes.clear();
    chooseTraceSet();
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(c().Option2[size_t(K::Position)]->isChecked());
    // No entry in the time list matches this period, so the list shows none.
    EXPECT_EQ(c().Combo2->currentIndex(), -1);  // 150 ms is not in the list
}

TEST_F(Trace1Test, TraceStartDuringAReplayStopsItAndReadsNothing)
{
    FrmTrace *form = showTrace();
    sim_clear_call_log();
    // The click is queued to land while the replay runs.
    atFirstTurn([] { click(c().Command1); });
    form->ReadTraceFile(testsupport::fixture(QStringLiteral("trace/three.trc")));
    // Trace start during a replay only stops it: no sample is read, the stop flag is reset, and
    // the button shows Trace start again.
    EXPECT_TRUE(sampleReads().empty());
    EXPECT_EQ(form->StopFlag, 0);
    EXPECT_EQ(c().Command1->text(), "Trace start");
}

TEST_F(Trace1Test, ClosingOrExitingDuringALiveReadEndsItInOrder)
{
    FrmTrace *form = showTrace();
    // The close is queued to land while the read runs.
    atFirstTurn([form] { form->close(); });
    click(c().Command1);
    // The read ends at once after the first sample, and the window is unloaded.
    EXPECT_EQ(data().Trace[0][1], T::noData());
    EXPECT_FALSE(cmdtool::trace1().isLoaded());
    // The unloaded window is released before the next one is shown.
    testsupport::releaseUnloadedWindows();

    showTrace();
    EXPECT_EQ(c().Command1->text(), "Trace start");
    testsupport::BoxRecorder boxes;
    bool cancelled = false;
    // The exit request is queued to land while the read runs.
    atFirstTurn([&cancelled] { cancelled = MM::RequestExit(); });
    sim_clear_call_log();
    click(c().Command1);
    EXPECT_TRUE(cancelled);  // waits for the read's end
    // The read still runs to its end, here 599 samples.
    EXPECT_EQ(sampleReads().size(), 599u);
    platform::doEvents();  // the deferred exit question, answered OK
    EXPECT_EQ(MM::state().ExitState, MM::ExitDone);
    EXPECT_FALSE(cmdtool::trace1().isLoaded());
    // After the exit completes no window remains loaded.
    EXPECT_EQ(platform::loadedFormCount(), 0);
}

}  // namespace

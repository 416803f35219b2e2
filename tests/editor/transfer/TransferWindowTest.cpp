// The port dialog and the main window's transfer commands, driven as a user drives them,
// against the simulated library.
#include "tests/editor/EditorTestState.h"
#include "tests/editor/TransferFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"
#include "editor/FormMain.h"
#include "editor/Startup.h"
#include "editor/Tables.h"
#include "editor/dialogs/FormComSel.h"
#include "editor/dialogs/FormVKMLogo.h"
#include "editor/grids/ModuleGrid.h"
#include "editor/transfer/FormMsg.h"
#include "common/Tables.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/Forms.h"
#include "platform/core/Locale.h"
#include "platform/core/MsgBox.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <iterator>

using namespace transfertest;
using testsupport::chooseEntry;
using testsupport::chooseMenu;
using testsupport::click;
using testsupport::typeOver;
using editor::FormMain;

namespace {

// Point n sits in grid row kFirstPointRow + n, so point 3 is read from row 4; pcmdText and every
// test that writes a point cell add this offset.
constexpr int kFirstPointRow = 1;
// Column of a point's first value word in the program grid; tests compare it with points[n][0] or
// value[0] written in upper-case hex.
constexpr int kPcmdCol = 1;

// Each test starts with the main window loaded, the port dialog fetched but not yet shown, and an
// empty call log of the simulated library that BusTest sets up.
class WindowTest : public BusTest {
protected:
    void SetUp() override
    {
        BusTest::SetUp();
        platform::setProgramFolder(QStringLiteral(PLEXO_BIN_DIR));  // default.eep
        platform::setApplicationTitle(QStringLiteral("VKM-4JR"));
        // Language base 4000 gives the message texts the tests compare against, such as "Upload
        // was failed."; the language test below returns to it after trying 0 and 2000.
        editor::ModuleMain::LoadEditorStrings(4000);
        common::Tables::InitTypeTables();
        // The grid module's state is reset before the window loads, so grid state left by an
        // earlier test does not carry over.
        editor::ModuleGrid::reset();
        main = FormMain::Load();
        ASSERT_NE(main, nullptr);
        dialog = editor::formComSel().get();
        // Cleared last, so each test's log holds only the bus calls its own actions cause, not any
        // made while the window was loaded.
        sim_clear_call_log();
    }

    void TearDown() override
    {
        editortest::unloadEditorWindows();
        BusTest::TearDown();
    }

    // Chooses the port list entry (0 = "Offline") and presses OK.
    void confirmPort(int index)
    {
        // The OK click runs the whole open and the first upload before returning, which is why
        // tests check the call log right after this helper.
        platform::showForm(dialog);
        chooseEntry(dialog->CmbPort, index);
        click(dialog->cmdOKbtn);
    }

    // One return value stands for five controls: toolbar buttons 6 and 7, the axis list and the
    // axis text must all follow the transfer menu, and a mismatch fails the test without changing
    // what is returned.
    bool transferCommandsOffered() const
    {
        const bool menu = main->mnuTrans->isEnabled();
        EXPECT_EQ(main->ToolbarButton(6)->isEnabled(), menu);
        EXPECT_EQ(main->ToolbarButton(7)->isEnabled(), menu);
        EXPECT_EQ(platform::shownFlag(main->ComboAxis), menu);
        EXPECT_EQ(platform::shownFlag(main->TextAxis), menu);
        return menu;
    }

    // Collects the axis list's texts in their order, e.g. {"2", "A"} after opening COM1.
    QStringList axisEntries() const
    {
        QStringList entries;
        for (int i = 0; i < main->ComboAxis->count(); ++i)
            entries << main->ComboAxis->itemText(i);
        return entries;
    }

    // After a transfer: the main window takes input again, the progress window is gone.
    void expectWindowBack() const
    {
        EXPECT_TRUE(main->isEnabled());
        EXPECT_TRUE(editor::formMsg()->isHidden());
        // Either grid may be the one shown, since the grid window menu commands switch between
        // them.
        EXPECT_TRUE(platform::shownFlag(main->PrgGrid) || platform::shownFlag(main->PrmGrid));
    }

    // Set in SetUp; TearDown unloads the windows through unloadEditorWindows, not through this
    // pointer.
    FormMain *main = nullptr;
    // Fetched once per test; the language test unloads and reloads the dialog and so takes the
    // list from formComSel() itself.
    editor::FormComSel *dialog = nullptr;
};

// Text of a point's first value cell; point 3 reads row 4, column 1.
QString pcmdText(FormMain &main, int point)
{
    return main.PrgGrid->TextMatrix(kFirstPointRow + point, kPcmdCol);
}

// Replaces the simulated bus's description, with lines such as "axis N type T", before a port is
// chosen; a failed ASSERT here returns only from this helper, so the calling test goes on.
void writeBusFile(const char *text)
{
    QFile bus(testsupport::testHome() + QStringLiteral("/qlnkcom/bus.txt"));
    ASSERT_TRUE(bus.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bus.write(text);
}

// The parameter types fix both arrays at 32 words, so a block of any other length does not
// compile; the words are compared in order.
bool sameWords(const int32_t (&a)[32], const int32_t (&b)[32])
{
    return std::equal(std::begin(a), std::end(a), b);
}

}  // namespace

// Three typed port names and the plain Offline entry each leave the editor offline with no port
// name; the library sees no call until the main window is unloaded.
TEST_F(WindowTest, OfflineOrATypedPortCallsNoBusFunctionUntilTheProgramEnds)
{
    struct Case {
        int index;
        const char *typed;
    } cases[] = {{0, nullptr}, {0, "COM1"}, {0, "com3"}, {1, "COM2"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "Offline");
        platform::showForm(dialog);
        chooseEntry(dialog->CmbPort, c.index);
        // The typed text replaces the chosen entry's text in the list's edit field before OK is
        // pressed.
        if (c.typed)
            typeOver(dialog->CmbPort->lineEdit(), QString::fromLatin1(c.typed));
        click(dialog->cmdOKbtn);

        EXPECT_TRUE(editor::ModuleBus::state().OfflineMode);
        EXPECT_TRUE(editor::ModuleBus::state().ComPortName.isEmpty());
        EXPECT_TRUE(dialog->isHidden());
        EXPECT_TRUE(main->isVisible());
        EXPECT_FALSE(transferCommandsOffered());
        EXPECT_TRUE(platform::shownFlag(main->PrgGrid));
        // Neither the offline choice nor a typed name makes any library call.
        EXPECT_EQ(callLog(), QStringList());
    }
    // Unloading the main window stands for the program's end, and it makes exactly one close call.
    editor::UnloadFormMain();
    EXPECT_EQ(callLog(), QStringList({"close_qlnk_brk() = 1"}));
}

TEST_F(WindowTest, ListsTheAnsweringAxesAndUploadsTheFirst)
{
    testsupport::BoxRecorder boxes;
    confirmPort(1);  // COM1: axes 2 and A

    EXPECT_EQ(axisEntries(), QStringList({"2", "A"}));
    EXPECT_EQ(main->ComboAxis->currentIndex(), 0);
    EXPECT_EQ(main->SelectedAxis, 2);
    EXPECT_TRUE(transferCommandsOffered());
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(main->isVisible());
    // The open makes one init, one state query and two axis queries, then uploads axis 2;
    // uploadCalls builds the expected upload calls for an axis and the given second argument.
    EXPECT_EQ(callLog(),
              QStringList({"init_qlnk_config(COM1) = 1", "get_qlnk_state() = 4", "get_axes() = 1", "get_axes() = 1"}) +
                  uploadCalls(2, 0xFFD48));
    const SimAxisState axis2 = axisState("COM1", 2);
    EXPECT_EQ(editor::ModuleData::state().DataSet.points[3].value[0], axis2.points[3][0]);
    // The grid shows an uploaded word in upper-case hex without prefix; a word of 500 reads as
    // "1F4".
    EXPECT_EQ(pcmdText(*main, 3), QString::number(axis2.points[3][0], 16).toUpper());
    expectWindowBack();
    EXPECT_TRUE(boxes.calls().empty());  // an upload that worked says nothing

    // Choosing the other axis uploads it at once.
    sim_clear_call_log();
    // Entry 1 reads "A", which the window turns into axis 10, and choosing it starts its upload
    // straight away.
    chooseEntry(main->ComboAxis, 1);
    EXPECT_EQ(main->SelectedAxis, 10);
    EXPECT_EQ(callLog(), uploadCalls(10, 0xFFD48));
}

// The list's letters are hex digits: entry "F" selects axis 15, whose upload uses 0xFFD46 where
// axes 2 and 10 use 0xFFD48.
TEST_F(WindowTest, AxisFOfTheListIsAxisFifteen)
{
    confirmPort(3);  // COM3: axes 0 and F
    ASSERT_EQ(axisEntries(), QStringList({"0", "F"}));
    sim_clear_call_log();
    chooseEntry(main->ComboAxis, 1);
    EXPECT_EQ(main->SelectedAxis, 15);
    EXPECT_EQ(callLog(), uploadCalls(15, 0xFFD46));
}

TEST_F(WindowTest, AFailedOpenShowsTheMainWindowWithoutTransferCommandsAndClosesTheBus)
{
    struct Case {
        const char *name;
        std::function<void()> arrange;
    } cases[] = {
        {"opening fails", [] { sim_set_open_mode(1); }},
        {"never answers", [] { sim_set_open_mode(2); }},
        {"no axis answers", [] { sim_drop_axis(2, 1), sim_drop_axis(10, 1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset and clock are set for every case, so one case's failure mode does not carry into
        // the next.
        sim_reset();
        sim_set_clock(0);
        c.arrange();
        sim_clear_call_log();
        // While the bus opens the dialog takes no input and its close box does nothing.
        int64_t reads = 0;
        bool lockedThroughout = true;
        // The hook runs on each clock reading the bus module makes while it waits; each reading
        // checks the dialog is locked and refuses closing, and the returned time grows by 1000 per
        // reading so a wait for an answer runs out.
        editor::ModuleBus::setClockForTests([&] {
            // The && chain short-circuits, so once a check has failed no further close is tried
            // during that case.
            lockedThroughout = lockedThroughout && !dialog->cmdOKbtn->isEnabled() && !dialog->CmbPort->isEnabled() &&
                !dialog->close() && platform::isFormLoaded(dialog);
            return 1000 * ++reads;
        });
        testsupport::BoxRecorder boxes;

        confirmPort(1);

        EXPECT_TRUE(lockedThroughout);
        EXPECT_TRUE(dialog->isHidden());
        EXPECT_TRUE(main->isVisible());
        EXPECT_FALSE(transferCommandsOffered());
        // Whatever the way of failing, the last library call of the open is the close.
        EXPECT_EQ(callLog().last(), "close_qlnk_brk() = 1");
        EXPECT_TRUE(boxes.calls().empty());
    }
}

TEST_F(WindowTest, AMissingLibraryIsReportedOnceAndTheEditorGoesOnOffline)
{
    // Points the loader at a path holding no library and drops the functions already bound, so the
    // next open must load the library again and fails.
    qputenv("QLNKCOM_LIBRARY", "/nonexistent/libqlnkcom.so");
    common::buslib::unbindAll();
    testsupport::BoxRecorder boxes;

    confirmPort(1);

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains("/nonexistent/libqlnkcom.so"));
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(transferCommandsOffered());
    editor::UnloadFormMain();  // the close at the end says nothing more
    EXPECT_EQ(boxes.calls().size(), 1u);
}

TEST_F(WindowTest, DecimalCommaModeUploadsAPusherWhoseLeadIsTwoPointFive)
{
    writeBusFile("baud 0\nport COM1\naxis 5 type 144\n");  // type 0x90: lead "2.5"
    // The separator is set back to '.' right after the open, before any assertion, so a failing
    // check leaves later tests with the usual separator.
    ASSERT_TRUE(platform::setDecimalSeparator(QStringLiteral(",")));

    confirmPort(1);

    platform::setDecimalSeparator(QStringLiteral("."));
    EXPECT_EQ(main->SelectedAxis, 5);
    EXPECT_EQ(main->ShownAxis, 5);
    EXPECT_EQ(common::actuatorType(editor::ModuleData::state().DataSet.params), 0x90);
    EXPECT_EQ(pcmdText(*main, 0), QString::number(axisState("COM1", 5).points[0][0], 16).toUpper());
    EXPECT_EQ(editor::Tables::state().Units.PitchText, "2,5");
    expectWindowBack();
}

// The close box during a transfer on a slow line: refused, the transfer goes on to its
// end (or to a Cancel), and the bus stays open until the program really ends.
TEST_F(WindowTest, TheCloseBoxIsRefusedWhileATransferRuns)
{
    // At 19200 baud with the real clock each call takes its time, so the progress bar moves while
    // the event loop turns and the posted actions below run in the middle of the transfer.
    writeBusFile("baud 19200\nport COM1\naxis 2 type 1\n");
    confirmPort(1);
    ASSERT_EQ(main->SelectedAxis, 2);
    sim_set_clock(-1);  // the real clock: every call takes its time on the wire
    struct Case {
        const char *name;
        QAction *command;
        int cancelAt;  // 0: runs to its end
        QString lastCall;
    } cases[] = {
        {"upload", main->mnuUpload, 0, "read_svmem(2,1047880) = 1"},
        {"download", main->mnuDownload, 5, "write_point(2,4) = 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim_clear_call_log();
        bool asked = false, closed = true;
        QProgressBar *bar = editor::formMsg()->ProgressBar1;
        // Actions are posted with singleShot(0), so they run from the event loop the transfer
        // keeps turning rather than inside the bar's own signal.
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int v) {
            if (v == 2 && !asked)
                QTimer::singleShot(0, [&] { asked = true, closed = main->close(); });
            if (c.cancelAt && v == c.cancelAt)
                QTimer::singleShot(0, [] { click(editor::formMsg()->BtnCommand); });
        });
        testsupport::BoxRecorder boxes;

        chooseMenu(main->menuBar(), c.command);

        // The slot captures this loop's locals by reference, so it is disconnected before the next
        // case.
        QObject::disconnect(bar, nullptr, bar, nullptr);
        EXPECT_TRUE(asked);
        EXPECT_FALSE(closed);
        ASSERT_EQ(editor::formMain(), main);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(callLog().last(), c.lastCall);
        EXPECT_FALSE(callLog().contains("close_qlnk_brk() = 1"));
        EXPECT_EQ(boxes.calls().size(), c.cancelAt ? 1u : 0u);  // "Download was failed."
        expectWindowBack();
    }
    // The cancelled download left the uploaded data in place: point 9 still matches the axis.
    EXPECT_EQ(editor::ModuleData::state().DataSet.points[9].value[0], axisState("COM1", 2).points[9][0]);

    // With the transfer over, the close box ends the program and closes the bus.
    sim_clear_call_log();
    // With no transfer running, close() returns true, the main window is gone from the registry
    // and the bus is closed.
    EXPECT_TRUE(main->close());
    EXPECT_EQ(editor::formMain(), nullptr);
    EXPECT_TRUE(callLog().contains("close_qlnk_brk() = 1"));
}

// For each language base the dialog is unloaded and loaded again so its list holds that language's
// texts; each entry's text width plus 4 pixels must fit the edit field of an editable combo box.
TEST_F(WindowTest, EveryPortListEntryShowsWholeInEveryLanguage)
{
    for (int32_t base : {0, 2000, 4000}) {
        SCOPED_TRACE(base);
        editor::ModuleMain::LoadEditorStrings(base);
        editor::formComSel().unload();
        testsupport::releaseUnloadedWindows();
        QComboBox *list = editor::formComSel()->CmbPort;
        QStyleOptionComboBox option;
        option.initFrom(list);
        // Measured as editable because a port name may be typed, and that edit field is narrower
        // than the whole box.
        option.editable = true;
        const QRect box =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        for (int i = 0; i < list->count(); ++i)
            EXPECT_GE(box.width(), list->fontMetrics().horizontalAdvance(list->itemText(i)) + 4)
                << list->itemText(i).toStdString();
    }
    // Back to base 4000, the language every other test expects.
    editor::ModuleMain::LoadEditorStrings(4000);
}

TEST_F(WindowTest, ClosingThePortDialogBeforeOkEndsTheProgram)
{
    platform::showForm(dialog);
    dialog->close();
    // Closing the dialog before OK unloads every window and closes the bus once.
    EXPECT_EQ(platform::loadedFormCount(), 0);
    EXPECT_EQ(callLog(), QStringList({"close_qlnk_brk() = 1"}));
}

// Each test starts online on COM1 with axis 2 uploaded and shown, and an empty call log.
class ConnectedTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        confirmPort(1);
        ASSERT_EQ(main->SelectedAxis, 2);
        sim_clear_call_log();
    }
};

TEST_F(ConnectedTest, AFailedUploadLeavesTheDataSetAndTheGridsAsTheyWere)
{
    main->PrgGrid->setTextMatrix(kFirstPointRow + 4, kPcmdCol, "ABC");  // an edit not yet taken
    const common::ActuatorDataSet before = editor::ModuleData::state().DataSet;
    // The count picks which call of that name fails, 1 being the first; 0 turns the failure off.
    sim_fail_call("read_svmem", 1);  // the very last call
    testsupport::BoxRecorder boxes;

    chooseMenu(main->menuBar(), main->mnuUpload);

    EXPECT_EQ(editor::ModuleData::state().DataSet, before);
    EXPECT_EQ(pcmdText(*main, 4), "ABC");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Upload was failed.");
    EXPECT_EQ(boxes.calls()[0].style, platform::vbExclamation);
    EXPECT_EQ(boxes.calls()[0].title, "VKM-4JR");
    // After a failed upload the cursor stands on the first point cell.
    EXPECT_EQ(main->PrgGrid->Row(), 1);
    EXPECT_EQ(main->PrgGrid->Col(), 1);
    expectWindowBack();
}

TEST_F(ConnectedTest, AFailedUploadOfAnotherAxisGoesBackToTheAxisShown)
{
    const common::ActuatorDataSet shown = editor::ModuleData::state().DataSet;
    const SimAxisState axisA = axisState("COM1", 10);
    // Axis 10 stops answering; setting 0 further down lets it answer again.
    sim_fail_axis(10, 1);
    testsupport::BoxRecorder boxes;

    chooseEntry(main->ComboAxis, 1);  // axis A, which does not answer

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Upload was failed.");
    // The list shows axis 2 again, the axis whose data are still shown.
    EXPECT_EQ(main->ComboAxis->currentText(), "2");
    EXPECT_EQ(main->SelectedAxis, 2);
    EXPECT_EQ(callLog().filter("read_param").size(), 1)
        << callLog().join(u' ').toStdString();  // axis 2 is not uploaded again
    EXPECT_EQ(editor::ModuleData::state().DataSet, shown);
    expectWindowBack();

    // An unedited download goes to the axis whose data it is; axis A keeps its own.
    sim_fail_axis(10, 0);
    sim_clear_call_log();
    chooseMenu(main->menuBar(), main->mnuDownload);
    // A whole download ends with write_point for point 15, the last of the 16 points, and it goes
    // to axis 2.
    EXPECT_EQ(callLog().last(), "write_point(2,15) = 1");
    const SimAxisState afterA = axisState("COM1", 10);
    // Axis A's parameters and its word at 0xFFD48 are as they were before the download.
    EXPECT_TRUE(sameWords(afterA.params, axisA.params));
    EXPECT_EQ(afterA.ffd48, axisA.ffd48);
}

TEST_F(ConnectedTest, EveryChoiceInTheAxisListUploadsOnce)
{
    struct Case {
        int index;
        int axis;
    } cases[] = {{0, 2}, {1, 10}, {1, 10}, {0, 2}};  // the axis shown, then another
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        sim_clear_call_log();
        chooseEntry(main->ComboAxis, c.index);
        // Each choice, even that of the axis already shown, makes exactly one upload.
        EXPECT_EQ(callLog(), uploadCalls(c.axis, 0xFFD48));
        EXPECT_EQ(main->ShownAxis, c.axis);
    }
}

TEST_F(ConnectedTest, ADownloadSendsWhatTheGridsShowAndAnotherProgramReadsItBack)
{
    // Both edits are hex texts: "1F4" is 500 and "7D0" is 2000.
    main->PrgGrid->setTextMatrix(kFirstPointRow + 3, kPcmdCol, "1F4");
    main->PrmGrid->setTextMatrix(1, editor::ModuleGrid::ParamValueCol, "7D0");
    testsupport::BoxRecorder boxes;

    chooseMenu(main->menuBar(), main->mnuDownload);

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Download was completed.");
    EXPECT_EQ(boxes.calls()[0].style, platform::vbInformation);
    const common::ActuatorDataSet &sent = editor::ModuleData::state().DataSet;
    EXPECT_EQ(sent.points[3].value[0], 0x1F4);
    EXPECT_EQ(callLog().size(), 1 + 18);  // one lead-byte command for type 1, V5, the blocks
    EXPECT_EQ(pcmdText(*main, 3), "1F4");
    expectWindowBack();

    // Another program on the bus finds what was downloaded.
    editor::ModuleBus::EditorCloseBus();
    QProcess reader;
    reader.start(QStringLiteral(TRANSFER_READER), {"COM1", "2"});
    ASSERT_TRUE(reader.waitForFinished(10000));
    // The reader prints 18 lines: a "P" line with the parameters, one line per point 0 to 15
    // beginning with its number, and a last line whose third word is checked.
    const QStringList lines = QString::fromLatin1(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 18) << lines.join(u'\n').toStdString();
    auto words = [](const common::DataBlock &block) {
        QStringList w;
        for (int32_t v : block.value)
            w << QString::number(uint32_t(v), 16).toUpper();
        return w.join(u' ');
    };
    EXPECT_EQ(lines[0], "P " + words(sent.params));
    EXPECT_TRUE(lines[0].startsWith("P 7D0 "));
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(lines[1 + n], QString::number(n) + u' ' + words(sent.points[size_t(n)]));
    // Only the top 8 bits of the last line's third word are compared with extParam.
    const uint32_t narrow = lines[17].split(u' ').value(2).toUInt(nullptr, 16);
    EXPECT_EQ(narrow >> 24, uint32_t(sent.extParam) >> 24);
}

TEST_F(ConnectedTest, AFailedOrCancelledDownloadSaysSoAndSendsNothingMore)
{
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString lastCall;
        int bar;
    } cases[] = {
        {"write_point 5 fails", [] { sim_fail_call("write_point", 6); }, "write_point(2,5) = 0", 5},
        {"cancelled",
         [] {
             // Cancel is pressed once the bar shows 8, so write_point(2,7) is the last call that
             // goes out.
             QObject::connect(editor::formMsg()->ProgressBar1, &QProgressBar::valueChanged, editor::formMsg().get(),
                              [](int v) {
                                  if (v == 8)
                                      QTimer::singleShot(0, [] { click(editor::formMsg()->BtnCommand); });
                              });
         },
         "write_point(2,7) = 1", 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim_clear_call_log();
        c.arrange();
        testsupport::BoxRecorder boxes;

        chooseMenu(main->menuBar(), main->mnuDownload);

        EXPECT_EQ(callLog().last(), c.lastCall);
        EXPECT_EQ(editor::formMsg()->ProgressBar1->value(), c.bar);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, "Download was failed.");
        EXPECT_EQ(boxes.calls()[0].style, platform::vbExclamation);
        expectWindowBack();
        // Each case undoes its arrangement at the end; disconnecting with the progress window as
        // receiver removes the cancel slot.
        sim_fail_call("write_point", 0);
        QObject::disconnect(editor::formMsg()->ProgressBar1, nullptr, editor::formMsg().get(), nullptr);
    }
}

TEST_F(ConnectedTest, AnUnreadableCellStopsTheDownloadBeforeAnyBusCall)
{
    // The parameter grid is read first: with bad cells in both grids its cell is named.
    struct Case {
        const char *name;
        const char *pointText;
        const char *paramText;
        bool pointGridNamed;
    } cases[] = {
        {"parameter cell", nullptr, "12G", false},
        {"point cell", "-", nullptr, true},
        {"both grids", "-", "12G", false},
    };
    // The data set uploaded in SetUp; every case writes both grids from it again before setting
    // its bad cells.
    const common::ActuatorDataSet before = editor::ModuleData::state().DataSet;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The grid not holding the named cell is the one shown.
        chooseMenu(main->menuBar(), c.pointGridNamed ? main->mnuPrmWin : main->mnuPrgWin);
        editor::ModuleGrid::DataToGrids(*main->PrgGrid, *main->PrmGrid, before);  // the cells of the case before go
        if (c.pointText)
            main->PrgGrid->setTextMatrix(kFirstPointRow + 6, kPcmdCol + 2, c.pointText);
        if (c.paramText)
            main->PrmGrid->setTextMatrix(5, editor::ModuleGrid::ParamValueCol, c.paramText);
        testsupport::BoxRecorder boxes;

        chooseMenu(main->menuBar(), main->mnuDownload);

        EXPECT_EQ(callLog(), QStringList());
        EXPECT_EQ(editor::ModuleData::state().DataSet, before);
        ASSERT_EQ(boxes.calls().size(), 1u);
        const QString named = c.pointGridNamed ? c.pointText : c.paramText;
        // The message quotes the bad text, e.g. "12G".
        EXPECT_TRUE(boxes.calls()[0].text.contains('"' + named + '"')) << boxes.calls()[0].text.toStdString();
        EXPECT_TRUE(main->isEnabled());
        EXPECT_TRUE(editor::formMsg()->isHidden());
        platform::FlexGrid *grid = c.pointGridNamed ? main->PrgGrid : main->PrmGrid;
        EXPECT_TRUE(platform::shownFlag(grid));
        // The cursor is moved onto the bad cell of the grid named in the message.
        EXPECT_EQ(grid->Row(), c.pointGridNamed ? kFirstPointRow + 6 : 5);
        EXPECT_EQ(grid->Col(), c.pointGridNamed ? kPcmdCol + 2 : editor::ModuleGrid::ParamValueCol);
    }
}

// The program's own start: the start routine loads the windows and shows the splash, whose
// time opens the port dialog; OK on COM1 brings up the main window on axis 0 of the default
// bus, and the exit closes the bus.
class StartTest : public BusTest {
protected:
    // Each start runs in a temporary program folder holding a copy of default.eep and an ini that
    // fixes English; removing the bus file leaves the simulated library on its default bus.
    void SetUp() override
    {
        BusTest::SetUp();
        QFile::remove(testsupport::testHome() + QStringLiteral("/qlnkcom/bus.txt"));  // the default bus
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXO_BIN_DIR "/default.eep"), folder.filePath("default.eep")));
        QFile ini(folder.filePath("zelqo.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Config]\r\nLANG=EN\r\n");  // English whatever the system's language
        ini.close();
        platform::setProgramFolder(folder.path());
    }

    // Ends whatever the start left loaded and resets the splash's port dialog setting to null, so
    // a later test starts without it.
    void TearDown() override
    {
        editor::ShutdownApplication();
        editor::FormVKMLogo::setShowPortDialog(nullptr);
        testsupport::releaseUnloadedWindows();
        BusTest::TearDown();
    }

    // QTemporaryDir removes the folder and its files when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(StartTest, FromTheSplashThroughThePortDialogToAxisZeroOfTheDefaultBus)
{
    editor::Startup::EditorMain({});

    ASSERT_TRUE(editor::formVKMLogo().isLoaded());
    editor::FormVKMLogo *splash = editor::formVKMLogo().get();
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->Timer1->isActive());
    // The splash waits 2000 ms before opening the port dialog.
    EXPECT_EQ(splash->Timer1->interval(), 2000);
    FormMain *main = editor::formMain();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(editor::formComSel().isLoaded());
    editor::FormComSel *dialog = editor::formComSel().get();
    EXPECT_TRUE(main->isHidden());
    EXPECT_TRUE(dialog->isHidden());

    splash->Timer1_Timer();  // its 2 seconds are up
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->CmbPort->currentText(), "Offline");
    EXPECT_EQ(callLog(), QStringList());  // nothing on the bus before OK
    chooseEntry(dialog->CmbPort, 1);
    click(dialog->cmdOKbtn);

    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(main->mnuTrans->isEnabled());
    // The default bus answers on axis 0, which is the axis chosen first.
    EXPECT_EQ(main->ComboAxis->currentText(), "0");
    EXPECT_EQ(main->SelectedAxis, 0);
    const SimAxisState axis0 = axisState("COM1", 0);
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(pcmdText(*main, n), QString::number(uint32_t(axis0.points[n][0]), 16).toUpper()) << n;
    EXPECT_EQ(common::actuatorType(editor::ModuleData::state().DataSet.params),
              axis0.params[common::kActuatorTypeWord]);

    sim_clear_call_log();
    chooseMenu(main->menuBar(), main->mnuQuit);
    const QStringList calls = callLog();  // the exit and the main window's unload both close
    EXPECT_FALSE(calls.isEmpty());
    // Every call in the log is a close, and the check above ensures there is at least one.
    EXPECT_EQ(calls.count("close_qlnk_brk() = 1"), calls.size());
    EXPECT_EQ(platform::loadedFormCount(), 0);
}

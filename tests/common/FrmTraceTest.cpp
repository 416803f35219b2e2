// The trace window: its load state, file reads and writes with their replays, stops and
// refusals, table editing, and live reads through the command tool's link.
#include "tests/common/TraceWindowFixture.h"
#include "common/TraceFile.h"
#include "common/TraceTextIds.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

using namespace common::trace;
using testsupport::chooseMenu;
using testsupport::clickItem;
using tracetest::FakeLink;
using tracetest::TraceWindow;

// Runs action at the first event turn of whatever runs next (a replay's first sample).
void atFirstTurn(std::function<void()> action)
{
    QTimer::singleShot(0, qApp, std::move(action));
}

std::vector<QString> entries(const SampleArray &array, int from, int to)
{
    return std::vector<QString>(array.begin() + from, array.begin() + to);
}

bool hasColour(const QImage &image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// The pixels of the canvas, outside its tables and options, where what the window shows
// after its pending paints differs from its drawing.
int pixelsShownOtherwise(const common::ui::FrmTrace &form)
{
    QApplication::processEvents();
    const QWidget *canvas = form.canvas();
    const QPoint at = canvas->mapTo(&form, QPoint(0, 0));
    const QImage shown = form.screen()
                             ->grabWindow(form.winId(), at.x(), at.y(), canvas->width(), canvas->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = form.drawing();
    QRegion compared(canvas->rect());
    for (const QWidget *child : canvas->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            compared -= child->geometry();
    int differing = 0;
    for (const QRect &part : compared)
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                differing += shown.pixel(x, y) != drawn.pixel(x, y);
    return differing;
}

TEST_F(TraceWindow, LoadsWithItsCaptionsTablesAndEmptyChannels)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Trace Display"));
    EXPECT_EQ(form->RdFile->text(), QStringLiteral("File Read(&L)"));
    EXPECT_EQ(form->SYURYOU->text(), QStringLiteral("Trace End(&X)"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("Title  "));
    EXPECT_EQ(cell(3, 10), QStringLiteral("10."));
    EXPECT_EQ(cell(1, 0), QStringLiteral("Title(G)"));
    EXPECT_EQ(cell(2, 5), QStringLiteral("00000005"));
    EXPECT_TRUE(cell(0, 6).isEmpty());
    EXPECT_EQ(form->Channel, QStringLiteral("R"));
    // A table that takes the focus with the window selects no row and opens no editor.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form, testsupport::kStateWaitMs));
    ASSERT_TRUE(testsupport::tabTo(form->List1[0]));
    EXPECT_TRUE(form->Text2->isHidden());
    EXPECT_TRUE(form->List1[0]->selectedItems().isEmpty());
    EXPECT_EQ(data.Trace[1][0], noData());
    EXPECT_EQ(data.Setup[2], ChannelSetup {});
    EXPECT_EQ(data.PosFullScale, 5000);
}

TEST_F(TraceWindow, FileReadReplaysEveryChannelWithDataAndKeepsTheArrays)
{
    form->List1[2]->item(0)->setText(QStringLiteral("kept"));
    form->ReadTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));

    EXPECT_EQ(entries(data.Trace[0], 0, 5),
              (std::vector<QString> {"00000000", "00000010", "FFFFFFF0", "7FFFFFFF", "--------"}));
    EXPECT_EQ(data.Trace[1][2], QStringLiteral("00000ABC"));
    EXPECT_EQ(data.Setup[0], (ChannelSetup {positionAddress(), QStringLiteral("00000001")}));
    EXPECT_EQ(data.Setup[1].divider, QStringLiteral("00000003"));
    // Row 0 is read back; B has no data, so its table stays.
    // The blanks that pad a cell in the file are not part of its text.
    EXPECT_EQ(cell(0, 0), QStringLiteral("Run 12: fast"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("x,y"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("00000003"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("kept"));
    // G was replayed last.
    EXPECT_EQ(form->Channel, QStringLiteral("G"));
    EXPECT_TRUE(form->Option1[1]->isChecked());
    EXPECT_EQ(data.Period, 100);
    EXPECT_TRUE(hasColour(form->drawing(), QColor(255, 0, 0)));
    EXPECT_TRUE(hasColour(form->drawing(), QColor(0, 255, 0)));
    EXPECT_FALSE(hasColour(form->drawing(), QColor(0, 0, 255)));
    EXPECT_FALSE(form->isDrawing());
    EXPECT_TRUE(form->RdFile->isEnabled());
}

TEST_F(TraceWindow, PositionVelocityAndCurrentReplayWholeAtTheirScales)
{
    form->ReadTraceFile(testsupport::fixture(QStringLiteral("trace/three.trc")));
    for (const QColor colour : {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)})
        EXPECT_TRUE(hasColour(form->drawing(), colour)) << colour.name().toStdString();
    EXPECT_EQ(form->Channel, QStringLiteral("B"));
    EXPECT_EQ(form->FullScaleRaw(), 4000);  // a current trace: 100 % = 4000
    EXPECT_EQ(data.Period, 50);
    // The current trace's last samples are drawn: 599 of them, at the right edge.
    const GridUnits g = form->units();
    const int lastX = int(sampleX(598 * form->StepMs, data.Period, g));
    const QImage drawn = form->drawing();
    bool blueAtEnd = false;
    for (int y = 0; y < drawn.height(); ++y)
        blueAtEnd = blueAtEnd || drawn.pixelColor(lastX, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blueAtEnd);
}

TEST_F(TraceWindow, AReplayDrawsAtItsScaleAndNeverWritesTheArrays)
{
    data.PosFullScale = 100;
    const QString path = file(QStringLiteral("p.trc"), [](QStringList &lines) {
        lines[15].replace(9, 8, QStringLiteral("00000000"));  // R: 12.5 ms per division
        for (int i = 0; i < SampleLines; ++i)
            lines[17 + i] = QStringLiteral("%1:%2:--------:--------").arg(hex8(0x10000000 + i), hex8(i == 0 ? 120 : 7));
    });
    form->ReadTraceFile(path);

    EXPECT_EQ(data.Period, 13);  // 12.5 ms drawn as 13
    const GridUnits g = form->units();
    // 120 pulses at full scale 100: one division above the top grid line.
    EXPECT_EQ(form->drawing().pixelColor(int(3 * g.u + 2), int(std::floor(0.5 * g.v))), QColor(255, 0, 0));
    // A position replay draws 299 samples; the samples after them stay.
    EXPECT_EQ(data.Trace[0][299], QStringLiteral("00000007"));
    EXPECT_EQ(data.Trace[0][1200], QStringLiteral("00000007"));
}

// The labels of the channel drawn last stand alone: nothing of the labels drawn before
// them (another kind, another time scale) shows through.
TEST_F(TraceWindow, EachDrawingsLabelsReplaceThoseBefore)
{
    auto replay = [this](int channel, const QString &address, const QString &divider) {
        data.Setup[size_t(channel)] = {address, divider};
        data.Trace[size_t(channel)][0] = QStringLiteral("00000000");
        form->Channel = form->PaintMode = QString(QChar(u"RGB"[channel]));
        form->Form_Paint();
    };
    auto labelAreas = [this] {
        const GridUnits g = form->units();
        const QImage &image = form->drawing();
        return std::pair {image.copy(0, 0, image.width(), int(1.5 * g.v) - 1),
                          image.copy(0, 0, int(3 * g.u) - 1, int(11.5 * g.v))};
    };
    replay(0, positionAddress(), QStringLiteral("000000FF"));
    replay(1, velocityAddress(), QStringLiteral("00000000"));
    const auto overlaid = labelAreas();

    reopen();
    replay(1, velocityAddress(), QStringLiteral("00000000"));
    const auto alone = labelAreas();
    EXPECT_TRUE(overlaid.first == alone.first);
    EXPECT_TRUE(overlaid.second == alone.second);
}

// The bands of rows with ink in a column of an image, between two rows.
int inkBands(const QImage &image, int left, int right, int top, int bottom)
{
    int bands = 0;
    bool inBand = false;
    for (int y = top; y <= bottom; ++y) {
        bool ink = false;
        for (int x = left; x <= right && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        bands += ink && !inBand;
        inBand = ink;
    }
    return bands;
}

// In a face whose lines are taller than half a row (the Japanese one), the signs and the
// unit between the value labels would run into the numbers: they leave the numbers' column,
// which shows its eleven numbers apart from each other.
TEST_F(TraceWindow, TheValueLabelsStandApartInATallFace)
{
    static common::ProgramTexts::SharedFonts tall;
    common::ProgramTexts::setUpFonts(tall, common::ProgramTexts::languageRow(common::ProgramTexts::LangJapanese));
    platform::unloadForm(form);
    testsupport::releaseUnloadedWindows();
    form = new common::ui::FrmTrace({common::ui::TraceConfiguration::Viewer, &data, &tracetest::messages(), &tall});
    platform::showForm(form);
    for (const QString &address : {velocityAddress(), positionAddress()}) {
        data.Setup[0] = {address, QStringLiteral("00000000")};
        data.Trace[0][0] = QStringLiteral("00000000");
        form->Channel = form->PaintMode = QStringLiteral("R");
        form->Form_Paint();
        const GridUnits g = form->units();
        ASSERT_GT(QFontMetrics(tall.FontSmall).height(), g.v / 2) << "a face that needs the room";
        EXPECT_EQ(inkBands(form->drawing(), int(1.7 * g.u), int(3 * g.u) - 2, int(g.v), int(12 * g.v)), 11)
            << address.toStdString();
    }
}

// A trace beyond full scale runs into the band of the labels above the grid; the labels of
// the channels drawn after it leave it there.
TEST_F(TraceWindow, LaterLabelsKeepATraceDrawnBeyondTheGrid)
{
    const QString path = file(QStringLiteral("beyond.trc"), [](QStringList &lines) {
        for (int i = 0; i < 50; ++i)  // R: 6000 pulses, 1.2 of the full scale
            lines[17 + i].replace(9, 8, hex8(6000));
        lines[17 + 50].replace(9, 8, noData());
    });
    testsupport::DialogRecorder dialogs;
    dialogs.choose(path);
    chooseMenu(form->menuBar(), form->RdFile);
    ASSERT_EQ(form->Channel, QStringLiteral("G"));  // G's labels were drawn after R's trace

    const GridUnits g = form->units();
    const QImage drawn = form->drawing();
    EXPECT_TRUE(hasColour(drawn.copy(0, 0, drawn.width(), int(1.5 * g.v) - 1), QColor(255, 0, 0)));
}

// Each command that draws or clears leaves on screen the drawing as it stands: the grid,
// the traces and the labels of the latest drawing, none of the labels before them.
TEST_F(TraceWindow, TheWindowShowsTheDrawingAfterEachCommand)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form, testsupport::kStateWaitMs));
    ASSERT_EQ(pixelsShownOtherwise(*form), 0);
    testsupport::DialogRecorder dialogs;
    const QString three = testsupport::fixture(QStringLiteral("trace/three.trc"));
    const QString written = testsupport::fixture(QStringLiteral("trace/written.trc"));
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"three kinds",
         [&] {
             dialogs.choose(three);
             chooseMenu(form->menuBar(), form->RdFile);
         }},
        {"position and velocity over them",
         [&] {
             dialogs.choose(written);
             chooseMenu(form->menuBar(), form->RdFile);
         }},
        {"Wave Clear", [&] { chooseMenu(form->menuBar(), form->DClear); }},
        {"after the clear",
         [&] {
             dialogs.choose(written);
             chooseMenu(form->menuBar(), form->RdFile);
         }},
        {"the same again",
         [&] {
             dialogs.choose(written);
             chooseMenu(form->menuBar(), form->RdFile);
         }},
    };
    for (const auto &[name, step] : steps) {
        step();
        EXPECT_EQ(pixelsShownOtherwise(*form), 0) << name;
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TraceWindow, AShorterFileLeavesNothingOfTheLongerOne)
{
    form->ReadTraceFile(longFile(QStringLiteral("long.trc"), SampleLines));
    ASSERT_EQ(data.Trace[0][1200], hex8(12000));
    form->ReadTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));
    EXPECT_EQ(data.Trace[0][3], QStringLiteral("7FFFFFFF"));
    for (int i = 4; i < ArraySize; ++i)
        ASSERT_EQ(data.Trace[0][size_t(i)], noData()) << i;
}

// A file that is not there gets the bare message; a file that holds no trace is named with
// the line that went wrong.
TEST_F(TraceWindow, AFileThatCannotBeReadChangesNothing)
{
    form->ReadTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));
    form->List1[0]->item(7)->setText(QStringLiteral("edited"));
    const TraceData before = data;
    const QImage drawn = form->drawing();
    const struct {
        const char *name;
        std::function<void(QStringList &)> change;
        const char *reason;  // after the file's name
    } cases[] = {
        {"missing.trc", nullptr, nullptr},
        {"no-address.trc", [](QStringList &l) { l[13] = QStringLiteral("Address"); },
         "lines 14 to 43 hold no line \"Address :Trace(R):Trace(G):Trace(B)\"."},
        {"bad-setup.trc", [](QStringList &l) { l[15].chop(3); },
         "line 16 should hold the dividers of R, G and B in 35 characters; it has 32."},
        {"bad-first-sample.trc", [](QStringList &l) { l[17] += u'0'; },
         "line 18 should hold the first sample (\"10000000:\" and three fields) in 35 characters; it has 36."},
        {"no-samples.trc", [](QStringList &l) { l = l.mid(0, 17); },
         "the file ends after line 17; the first sample (\"10000000:\" and three fields) should follow."},
    };
    for (const auto &[name, change, reason] : cases) {
        const QString path = change ? file(QString::fromLatin1(name), change) : dir.filePath(QString::fromLatin1(name));
        testsupport::BoxRecorder boxes;
        form->ReadTraceFile(path);
        ASSERT_EQ(boxes.calls().size(), 1u) << name;
        QString text = QStringLiteral("Trace data can't be read .");
        if (reason)
            text += QStringLiteral("\n\n%1 cannot be read: %2").arg(path, QString::fromUtf8(reason));
        EXPECT_EQ(boxes.calls()[0].text, text);
        EXPECT_EQ(boxes.calls()[0].title, QStringLiteral("Error:File data read"));
        EXPECT_EQ(boxes.calls()[0].style, platform::vbExclamation);
        EXPECT_TRUE(data.Trace == before.Trace && data.Setup == before.Setup) << name;
        EXPECT_EQ(cell(0, 7), QStringLiteral("edited"));
        EXPECT_EQ(form->drawing(), drawn);
    }
}

TEST_F(TraceWindow, AStoppedReplayKeepsItsSamplesAndTheNextChannelIsReplayed)
{
    const QString path = longFile(QStringLiteral("long.trc"), SampleLines);
    atFirstTurn([this] { form->SamplesLeft = 0; });  // Trace stop, Wave Clear or losing the focus
    form->ReadTraceFile(path);
    for (int i = 0; i < SampleLines; ++i)
        ASSERT_EQ(data.Trace[0][size_t(i)], hex8(10.0 * i)) << i;
    EXPECT_EQ(form->Channel, QStringLiteral("G"));
    EXPECT_TRUE(hasColour(form->drawing(), QColor(0, 255, 0)));
}

TEST_F(TraceWindow, NoFileCommandRunsDuringAReplay)
{
    const QString other = longFile(QStringLiteral("other.trc"), 10);
    bool checked = false;
    atFirstTurn([&] {
        checked = true;
        EXPECT_TRUE(form->isDrawing());
        EXPECT_FALSE(form->RdFile->isEnabled());
        EXPECT_FALSE(form->WrFile->isEnabled());
        form->ReadTraceFile(other);
    });
    // Nor at any turn of the read, whichever of its channels is being replayed.
    bool onDuringTheRead = false;
    QTimer everyTurn;
    QObject::connect(&everyTurn, &QTimer::timeout, [&] {
        onDuringTheRead = onDuringTheRead || form->RdFile->isEnabled() || form->WrFile->isEnabled();
    });
    everyTurn.start(0);
    form->ReadTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));
    everyTurn.stop();
    EXPECT_EQ(form->Channel, QStringLiteral("G"));
    EXPECT_FALSE(onDuringTheRead);
    EXPECT_TRUE(checked);
    EXPECT_EQ(data.Trace[0][3], QStringLiteral("7FFFFFFF"));
    EXPECT_TRUE(form->RdFile->isEnabled());
}

TEST_F(TraceWindow, ClosingDuringAReplayEndsTheReadAndUnloadsTheWindow)
{
    const QString path = longFile(QStringLiteral("long.trc"), SampleLines);
    bool unloaded = false;
    QObject::connect(form, &common::ui::FrmTrace::unloaded, [&] { unloaded = true; });
    atFirstTurn([this] { form->close(); });
    form->ReadTraceFile(path);
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(platform::isFormLoaded(form));
    testsupport::releaseUnloadedWindows();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(data.Trace[0][1200], hex8(12000));  // the data stay for the next load
}

TEST_F(TraceWindow, WaveClearClearsOnlyTheDrawing)
{
    form->ReadTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));
    chooseMenu(form->menuBar(), form->DClear);
    EXPECT_FALSE(hasColour(form->drawing(), QColor(0, 0, 0)));
    EXPECT_FALSE(hasColour(form->drawing(), QColor(255, 0, 0)));
    EXPECT_EQ(data.Trace[0][1], QStringLiteral("00000010"));
}

TEST_F(TraceWindow, AFailedWriteSaysWhy)
{
    testsupport::BoxRecorder boxes;
    form->WriteTraceFile(dir.filePath(QStringLiteral("no-folder/x.trc")));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(boxes.calls()[0].text.contains(QStringLiteral("no-folder/x.trc")));
}

TEST_F(TraceWindow, CellsWithCommasAndColonsPassBetweenTheConfigurations)
{
    form->ReadTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));
    form->List1[0]->item(0)->setText(QStringLiteral("a,b:c"));
    form->List1[1]->item(6)->setText(QStringLiteral("1:2,3"));
    form->List1[1]->item(7)->setText(QStringLiteral("after"));
    const QString path = dir.filePath(QStringLiteral("cells.trc"));
    form->WriteTraceFile(path);
    const TraceData written = data;

    reopen(&link);  // the command tool's window
    form->ReadTraceFile(path);
    EXPECT_EQ(cell(0, 0).trimmed(), QStringLiteral("a,b:c"));
    EXPECT_EQ(cell(1, 6).trimmed(), QStringLiteral("1:2,3"));
    EXPECT_EQ(cell(1, 7).trimmed(), QStringLiteral("after"));
    EXPECT_TRUE(data.Trace == written.Trace && data.Setup == written.Setup);
    EXPECT_EQ(link.reading, (std::vector<bool> {true, false}));
    EXPECT_EQ(link.sampleReads, 0);
}

TEST_F(TraceWindow, ClickingARowSelectsItEverywhereAndOpensTheEditorOnTextRows)
{
    clickItem(form->List1[1], 3);
    for (QListWidget *table : form->List1)
        EXPECT_EQ(table->currentRow(), 3);
    EXPECT_TRUE(form->Text2->isHidden());

    clickItem(form->List1[3], 0);
    EXPECT_FALSE(form->Text2->isHidden());
    EXPECT_EQ(form->Text2->text(), QStringLiteral("Title  "));
    EXPECT_EQ(form->Text2->geometry().left(), form->List1[3]->geometry().left());

    // Enter keeps 15 characters.
    clickItem(form->List1[0], 6);
    testsupport::typeOverAndEnter(form->Text2, QStringLiteral("12345678901234567890"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("123456789012345"));
    EXPECT_TRUE(form->Text2->isHidden());

    // Leaving the editor keeps all 20.
    clickItem(form->List1[2], 0);
    testsupport::typeOver(form->Text2, QStringLiteral("abcdefghijklmnopqrst"));
    clickItem(form->List1[3], 2);  // a row without an editor takes the focus
    EXPECT_EQ(cell(2, 0), QStringLiteral("abcdefghijklmnopqrst"));
}

// The editor stands over the clicked row alone: the rows below it stay in sight.
TEST_F(TraceWindow, TheCellEditorIsOneRowHigh)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(form, testsupport::kStateWaitMs));
    const std::pair<int, int> cells[] = {{3, 0}, {0, 6}, {2, 9}};
    for (const auto &[table, row] : cells) {
        clickItem(form->List1[size_t(table)], row);
        ASSERT_FALSE(form->Text2->isHidden()) << table << ' ' << row;
        const QRect editor = form->Text2->geometry();
        EXPECT_EQ(editor.top(), rowRect(table, row).top()) << table << ' ' << row;
        EXPECT_EQ(editor.height(), rowRect(table, row).height()) << table << ' ' << row;
        EXPECT_FALSE(editor.intersects(rowRect(table, row + 1))) << table << ' ' << row;
    }
}

// A title typed over a row reads plainly afterwards: no table keeps the row marked, whether
// Enter or a click elsewhere ends the edit.
TEST_F(TraceWindow, AnEditedTitleIsNotLeftMarkedInAnyTable)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(form, testsupport::kStateWaitMs));
    for (const bool byEnter : {true, false}) {
        clickItem(form->List1[1], 0);
        ASSERT_FALSE(form->Text2->isHidden());
        QTest::keyClicks(form->Text2, QStringLiteral("Run 7"));
        if (byEnter)
            QTest::keyClick(form->Text2, Qt::Key_Return);
        else
            clickItem(form->List1[3], 2);  // a row without an editor takes the focus
        EXPECT_EQ(cell(1, 0), QStringLiteral("Run 7")) << byEnter;
        for (QListWidget *table : form->List1)
            EXPECT_FALSE(table->item(0)->isSelected()) << byEnter;
    }
}

TEST_F(TraceWindow, AClickWithNoRowSelectedDoesNothing)
{
    form->List1_Click(0);
    EXPECT_TRUE(form->Text2->isHidden());
    for (QListWidget *table : form->List1)
        EXPECT_TRUE(table->selectedItems().isEmpty());
}

TEST_F(TraceWindow, TraceEndUnloadsTheViewersWindowAndHidesTheCommandTools)
{
    chooseMenu(form->menuBar(), form->SYURYOU);
    EXPECT_FALSE(platform::isFormLoaded(form));

    reopen(&link);
    chooseMenu(form->menuBar(), form->SYURYOU);
    EXPECT_TRUE(platform::isFormLoaded(form));
    EXPECT_TRUE(form->isHidden());
    form->close();  // closing unloads it in every program
    EXPECT_FALSE(platform::isFormLoaded(form));
}

// Live reads: what the command tool's Trace start runs through its link.
TEST_F(TraceWindow, ALivePositionReadStoresSamplesRelativeToTheFirstAndEndsWithTheMarker)
{
    reopen(&link);
    EXPECT_EQ(link.loads, 1);
    data.Trace[0][400] = QStringLiteral("00000400");
    form->PaintMode = QStringLiteral("DirectTrace");
    form->Form_Paint();
    EXPECT_EQ(link.sampleReads, 299);
    EXPECT_EQ(data.Trace[0][0], QStringLiteral("00000000"));
    EXPECT_EQ(data.Trace[0][298], hex8(2980));
    EXPECT_EQ(data.Trace[0][299], noData());
    EXPECT_EQ(data.Trace[0][400], QStringLiteral("00000400"));  // after the marker: as it was
    EXPECT_EQ(data.Setup[0], (ChannelSetup {positionAddress(), QStringLiteral("00000001")}));
    EXPECT_EQ(link.drawing, (std::vector<bool> {true, false}));
    EXPECT_TRUE(link.busy.expired());
}

TEST_F(TraceWindow, ALiveVelocityReadStoresSixteenBitSamplesAndStopsAtAFailedRead)
{
    link.setup = {velocityAddress(),
                  QStringLiteral("00000000"),
                  {QStringLiteral("0000000A"), QStringLiteral("0000000B"), QStringLiteral("0000000C"),
                   QStringLiteral("0000000D"), QStringLiteral("0000000E")}};
    link.sample = [](int i) -> std::optional<int32_t> {
        if (i == 5)
            return std::nullopt;
        return i == 0 ? 0xFFFF : 0x8000;
    };
    reopen(&link);
    testsupport::click(form->Option1[2]);
    form->PaintMode = QStringLiteral("DirectTrace");
    form->Form_Paint();
    EXPECT_EQ(data.Trace[2][0], QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(data.Trace[2][4], QStringLiteral("FFFF8000"));
    EXPECT_EQ(data.Trace[2][5], noData());
    EXPECT_EQ(cell(2, 1), QStringLiteral("0000000A"));
    EXPECT_EQ(cell(2, 5), QStringLiteral("0000000E"));
}

class TraceWindowFocus : public TraceWindow {
protected:
    std::unique_ptr<QWidget> other_;
};

TEST_F(TraceWindowFocus, LosingTheFocusStopsALiveReadAndStartsNone)
{
    reopen(&link);
    link.sample = [this](int i) -> std::optional<int32_t> {
        if (i == 10) {
            other_ = std::make_unique<QWidget>();
            other_->show();
            other_->activateWindow();
            QApplication::processEvents();
            if (form->isActiveWindow())  // no window manager: say so to the window itself
                ADD_FAILURE() << "the trace window is still the active window";
        }
        return i;
    };
    form->PaintMode = QStringLiteral("DirectTrace");
    form->Form_Paint();
    EXPECT_EQ(link.sampleReads, 11);
    EXPECT_EQ(data.Trace[0][11], noData());
    EXPECT_EQ(link.setupReads, 1);
}

TEST_F(TraceWindow, AFailedSetupReadDrawsNothing)
{
    link.setupOk = false;
    reopen(&link);
    form->PaintMode = QStringLiteral("DirectTrace");
    form->Form_Paint();
    EXPECT_EQ(link.sampleReads, 0);
    EXPECT_FALSE(hasColour(form->drawing(), QColor(0, 0, 0)));
    EXPECT_TRUE(link.drawing.empty());
}

}  // namespace

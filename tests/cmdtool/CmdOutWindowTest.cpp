// The command window after CmdOut_Init, its views and its placement.
#include "platform/widgets/CommitBox.h"
#include "platform/widgets/FileLists.h"
#include "platform/core/Events.h"
#include "CmdToolFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace cmdtooltest;
using cmdtool::CmdOut;
using cmdtool::CmdOutView;

namespace {

namespace PT = common::ProgramTexts;

// Adds to the shared fixture the English fonts and a save and restore of the two process-wide
// settings these tests change: the decimal separator and the current directory.
class CmdOutWindowTest : public CmdToolTest {
protected:
    void SetUp() override
    {
        CmdToolTest::SetUp();
        // The "fonts" row of initTable compares point sizes and bold flags, so these English fonts
        // must be in place before any window is built.
        PT::setUpFonts(MM::state(), PT::languageRow(PT::LangEnglish));
        savedSeparator = platform::decimalSeparator();
        savedCurrent = QDir::currentPath();
    }
    void TearDown() override
    {
        // Leaving the current directory inside the QTemporaryDir would keep the process in a
        // folder that is removed with the fixture, so it is restored first, before the base
        // TearDown.
        QDir::setCurrent(savedCurrent);
        platform::setDecimalSeparator(savedSeparator);
        CmdToolTest::TearDown();
    }
    // Confirms the first port entry (COM1) in the port dialog, then expects the command window
    // loaded and shown; it uses EXPECT rather than ASSERT because gtest ASSERT needs a void
    // function, so callers must ASSERT on the returned pointer themselves.
    CmdOut *connect()
    {
        confirmPort(0);
        CmdOut *out = cmdtool::loadedCmdOut();
        EXPECT_TRUE(out && out->isVisible());
        return out;
    }
    void writeIni(const QByteArray &text) const
    {
        // The base fixture has made this temporary folder the program folder, so the window's
        // startup reads this file; a failed open ends only this helper, and the test goes on
        // without the file.
        QFile f(folder.filePath(QStringLiteral("zelqo.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QString savedSeparator;
    QString savedCurrent;
};

QString number(double x)
{
    // Uses 15 significant digits in the C locale, so 2.5 prints "2.5", 1600 prints "1600" and
    // 0.003125 stays exact; since QString::number ignores the decimal comma, rows built with it
    // never change with the separator.
    return QString::number(x, 'g', 15);
}
QString shown(const QWidget *w)
{
    // isHidden reflects the widget's own hidden flag, so a child of a hidden frame still reads
    // "shown"; the view rows therefore compare each frame's own state.
    return w->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown");
}
QString backColour(const QWidget *w)
{
    // QColor::name gives "#rrggbb" in lower case, which is the form the table's colours are
    // written in.
    return w->palette().color(w->backgroundRole()).name();
}

// One check of the window: a label that names the row in failure messages and is the key tests use
// to replace the expected text, a reader of the window, and the text CmdOut_Init should leave.
struct Row {
    const char *what;
    std::function<QString(CmdOut &)> actual;
    const char *expected;
};

// What CmdOut_Init leaves: members, then controls (the decimal point in force).
std::vector<Row> initTable()
{
    // expectTable runs these rows in this order, and every row is checked even after one fails.
    return {
        {"SeqPhase", [](CmdOut &o) { return number(o.state.SeqPhase); }, "4"},
        {"requests",
         [](CmdOut &o) {
             // The eight request and run fields are summed so one row proves them all zero; a
             // nonzero sum does not tell which field is set.
             return number(o.state.MoveAbsRequest + o.state.PointMoveRequest + o.state.TeachRequest +
                           o.state.AlarmClearRequest + o.state.ServoOnRequest + o.state.ServoOffRequest +
                           o.state.HomingRequest + o.state.AutoRunState);
         },
         "0"},
        {"MoveTarget", [](CmdOut &o) { return number(o.state.MoveTarget); }, "1600"},
        {"PointMoveNumber", [](CmdOut &o) { return number(o.state.PointMoveNumber); }, "0"},
        {"AutoSequence", [](CmdOut &o) { return o.state.AutoSequenceText + number(o.state.AutoSequenceIndex); }, "0"},
        {"JogMultiplier", [](CmdOut &o) { return number(o.state.JogMultiplier); }, "1"},
        {"JogStepPulses", [](CmdOut &o) { return number(o.state.JogStepPulses); }, "4"},
        {"jog and thumb",
         [](CmdOut &o) { return number(o.state.JogSmallRepeat + o.state.JogLargeRepeat + o.state.ThumbDragging); },
         "0"},
        {"MarkerLeftMin", [](CmdOut &o) { return number(o.state.MarkerLeftMin); }, "1560"},
        {"MarkerLeftMax", [](CmdOut &o) { return number(o.state.MarkerLeftMax); }, "5970"},
        {"SlideTable left", [](CmdOut &o) { return number(platform::pixelsToTwips(o.SlideTable->x())); }, "1560"},
        {"CmdPitch", [](CmdOut &o) { return number(o.state.CmdPitch); }, "2.5"},
        {"CmdResolution", [](CmdOut &o) { return number(o.state.CmdResolution); }, "800"},
        {"CmdUnitsPerPulse", [](CmdOut &o) { return number(o.state.CmdUnitsPerPulse); }, "0.003125"},
        {"CmdPulsesPerUnit", [](CmdOut &o) { return number(o.state.CmdPulsesPerUnit); }, "320"},
        {"stroke", [](CmdOut &o) { return number(o.state.StrokeMin) + ".." + number(o.state.StrokeMax); },
         "1600..17600"},
        {"MaxStroke", [](CmdOut &o) { return number(o.state.MaxStroke); }, "160000"},
        {"sliders",
         [](CmdOut &o) {
             // In both tables the offset equals the stroke's lower end and the spans its length:
             // 17600 − 1600 = 16000 at start, and 80000 − 0 = 80000 after axis 0 is read.
             return number(o.state.PositionSliderOffset) + " " + number(o.state.PositionSliderSpan) + " " +
                 number(o.state.InposSliderSpan);
         },
         "1600 16000 16000"},
        {"slider ranges",
         [](CmdOut &o) { return number(o.HScroll2[0]->maximum()) + " " + number(o.HScroll2[1]->maximum()); },
         "32767 32767"},
        {"editor flags",
         [](CmdOut &o) {
             // Five flags are joined without separators, so "00000" means each is zero, read in
             // this order.
             return number(o.state.EditMode) + number(o.state.PusherWasSet) + number(o.state.SliderUpdateLock) +
                 number(o.state.PusherFamily) + number(o.state.AxisListOpen);
         },
         "00000"},
        {"window title", [](CmdOut &o) { return o.windowTitle(); },
         "Plexo-BUS Command Output Tool (Quibel Systems Co.,Ltd.)"},
        {"menus",
         [](CmdOut &o) {
             // HelpRead is a menu, so its title is read; the others are actions, whose texts keep
             // the "&" mnemonic markers.
             return QStringList({o.UDFile->text(), o.Condition->text(), o.TRACE->text(), o.mnuOption->text(),
                                 o.HelpRead->title(), o.HelpText->text(), o.VersionInfo->text(), o.End_end->text()})
                 .join(u'|');
         },
         "File(&F)|SetUp(&C)|Trace(&T)|Option(&O)|Help(&H)|ZELQO OnLine Help(&H)|Version Information(&V)|End(&Q)"},
        {"captions",
         [](CmdOut &o) {
             // One element is taken from each of several control arrays, with the index shown, so
             // only those elements' captions are checked.
             return QStringList({o.FrmAxis->title(), o.CmdOrigin->text(), o.Frame7->title(), o.FrmCondition->title(),
                                 o.OptUpDown[2]->text(), o.Label22[4]->text(), o.ChkAlmClr->text(),
                                 o.ComboType->itemText(2), o.CmbFdbkSel->itemText(1)})
                 .join(u'|');
         },
         "Axis No.|Homing|Servo monitor|Actuator Set Up|Verify (PC <> Servo Amp)|/ Motor Revolution|"
         "Allow Clearing Alarm from PIO|Any Type|Absolute"},
        {"fonts",
         [](CmdOut &o) {
             const auto f = [](const QWidget *w) {
                 // Point size, plus "b" when the font is bold: "11b" is an 11-point bold font.
                 return number(w->font().pointSize()) + (w->font().bold() ? "b" : "");
             };
             // Seven widgets in this order, the window itself first, matching "11 11 11b 9 9b 9b
             // 11" item by item.
             return QStringList(
                        {f(&o), f(o.CmdOrigin), f(o.FrmAxis), f(o.Dir1), f(o.Frame7), f(o.ChkAlmClr), f(o.File1)})
                 .join(u' ');
         },
         "11 11 11b 9 9b 9b 11"},
        {"editor fields",
         [](CmdOut &o) {
             // Text2[5] is left out; the last item is Text6.
             return QStringList({o.Text2[0]->text(), o.Text2[1]->text(), o.Text2[2]->text(), o.Text2[3]->text(),
                                 o.Text2[4]->text(), o.Text2[6]->text(), o.Text6->text()})
                 .join(u'|');
         },
         "1600|4|200|0.5|33.3333333333333|3|0"},
        {"coordinates",
         [](CmdOut &o) {
             // "(off)" marks a disabled unit field, and the last two digits are the ComboType and
             // ComboReso indexes run together: "03" is type 0 and resolution 3.
             return o.Text7[0]->text() + "|" + o.Text7[1]->text() + (o.Text7[1]->isEnabled() ? "" : "(off)") + "|" +
                 o.Text8->text() + "|" + number(o.ComboType->currentIndex()) + number(o.ComboReso->currentIndex());
         },
         "2.5|mm(off)|800|03"},
        {"unit labels",
         [](CmdOut &o) {
             // Six unit labels joined with no separator: the expected text is "mm" six times.
             return o.LblUnit3[0]->text() + o.LblUnit3[1]->text() + o.LblUnit0->text() + o.LblUnit9->text() +
                 o.LblUnitTov->text() + o.LblStpSpdUnit->text();
         },
         "mmmmmmmmmmmm"},
        {"monitors",
         [](CmdOut &o) { return o.LblAbs0->text() + o.LblAbs1->text() + o.LblCmd0->text() + o.LblCmd1->text(); },
         "0000"},
        {"presets",
         [](CmdOut &o) {
             QStringList items;
             for (int i = 0; i < o.CmbP3->count(); ++i)
                 items << o.CmbP3->itemText(i);
             // Every entry of the preset list is joined with "|", then " @" and the selected
             // index, so both added entries and the selection show up.
             return items.join(u'|') + " @" + number(o.CmbP3->currentIndex());
         },
         "123456789ABCDEF1E2D3C4B5AR|0123456789ABCDEF|1234567|12R @0"},
        {"start button", [](CmdOut &o) { return o.RunCommand->text() + " " + shown(o.RunCommand); }, "Start shown"},
        {"point buttons",
         [](CmdOut &o) {
             // Only the first, second and last of the 16 point buttons are sampled; at start the
             // first is magenta and the other two white.
             return backColour(o.PointMove[0]) + backColour(o.PointMove[1]) + backColour(o.PointMove[15]);
         },
         "#ff00ff#ffffff#ffffff"},
        {"lamps", [](CmdOut &o) { return backColour(o.BitLED[0]) + backColour(o.BitLED[31]); }, "#808080#808080"},
        {"Point Drive view",
         [](CmdOut &o) {
             // The "/" splits the four frames the Point Drive view shows from the five that belong
             // to other views.
             return shown(o.FrmMove) + shown(o.Frame1) + shown(o.Frame7) + shown(o.ToPtSave) + "/" +
                 shown(o.FrmDataSet) + shown(o.Frame9) + shown(o.cmdback) + shown(o.FrmUpDown) + shown(o.FrmCondition);
         },
         "shownshownshownshown/hiddenhiddenhiddenhiddenhidden"},
        {"raw boxes",
         [](CmdOut &o) {
             // Reads "off" only when none of the three controls is enabled.
             return shown(o.Text2[0]) + shown(o.Text2[1]) +
                 (o.Text2[0]->isEnabled() || o.Text4[0]->isEnabled() || o.HScroll2[0]->isEnabled() ? "on" : "off");
         },
         "hiddenhiddenoff"},
        {"transfer defaults",
         [](CmdOut &o) {
             // "multi " appears only when ChkMultAx is checked, so the expected text has it
             // unchecked and OptUpDown[0] checked.
             return QString(o.OptUpDown[0]->isChecked() ? "up " : "") + (o.ChkMultAx->isChecked() ? "multi " : "") +
                 o.File1->pattern() + " " + o.FileRdWrite->text() + " " + shown(o.FileRdWrite) + " " +
                 backColour(o.Text1);
         },
         "up *.EEP Upload  Start shown #80ffff"},
        {"multiplier", [](CmdOut &o) { return QString(o.BAI1[0]->isChecked() ? "*1" : "?"); }, "*1"},
    };
}

// What the connection's read of axis 0 (type 7: 2 mm per motor turn, stroke 0..80000,
// point 0, standing at 2667 pulses as a fresh actuator does) puts in place of the initial
// values.
QMap<QString, QString> afterAxis0Read(QMap<QString, QString> more = {})
{
    // Worked values: 2 mm pitch over 800 pulses per turn gives 0.0025 mm per pulse and 400 pulses
    // per mm. The monitors row joins "0", "0.000", "2667" and "6.668", since 2667 × 0.0025 =
    // 6.6675, shown to three places.
    const QMap<QString, QString> read = {{"MoveTarget", "2667"},
                                         {"CmdPitch", "2"},
                                         {"CmdUnitsPerPulse", "0.0025"},
                                         {"CmdPulsesPerUnit", "400"},
                                         {"stroke", "0..80000"},
                                         {"MaxStroke", "400000"},
                                         {"sliders", "0 80000 80000"},
                                         {"editor fields", "2667|10|16.67|0.102|50|5|0"},
                                         {"coordinates", "2|mm(off)|800|03"},
                                         {"monitors", "00.00026676.668"}};
    // Entries already in `more` win, and keys absent from it take the read values, so a caller can
    // override a read row (the decimal comma) or add a row the read leaves alone (presets).
    for (auto it = read.begin(); it != read.end(); ++it)
        if (!more.contains(it.key()))
            more.insert(it.key(), it.value());
    return more;
}

void expectTable(CmdOut &out, const std::vector<Row> &rows, const QMap<QString, QString> &changed = {})
{
    for (const Row &row : rows) {
        // A row not named in `changed` keeps its initial text; keys in `changed` that match no row
        // are ignored.
        const QString expected = changed.value(QString::fromLatin1(row.what), QString::fromUtf8(row.expected));
        EXPECT_EQ(row.actual(out), expected) << row.what;
    }
}

}  // namespace

TEST_F(CmdOutWindowTest, InitLeavesTheTabledStateWithAndWithoutADataFolder)
{
    QDir work(folder.path());
    // The current directory starts as an empty folder, so no data folder can be found.
    ASSERT_TRUE(work.mkpath(QStringLiteral("without")));
    QDir::setCurrent(work.filePath(QStringLiteral("without")));
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    expectTable(*out, initTable(), afterAxis0Read());
    EXPECT_EQ(out->Dir1->path(), QDir::currentPath());  // no data folder: the list keeps its folder
    // The setup dialog is loaded by the connection but not shown.
    EXPECT_TRUE(cmdtool::setupDialog().isLoaded());
    EXPECT_FALSE(cmdtool::setupDialog()->isVisible());
    // The poll timer is running in the starting view.
    EXPECT_TRUE(out->Timer2->isActive());

    ASSERT_TRUE(work.mkpath(QStringLiteral("with/data")));
    // Creates an empty A.EEP; the temporary QFile closes at the end of the statement.
    QFile(work.filePath(QStringLiteral("with/data/A.EEP"))).open(QIODevice::WriteOnly);
    QDir::setCurrent(work.filePath(QStringLiteral("with")));
    // CmdOut_Init is run again on the same window, now from the folder that has a data subfolder.
    out->CmdOut_Init();
    EXPECT_EQ(out->Dir1->path(), work.filePath(QStringLiteral("with/data")));
}

TEST_F(CmdOutWindowTest, InitHidesThePointButtonsOfTheSettingsAndFollowsTheDecimalComma)
{
    // Point 3 is disabled and point F enabled; the loop below checks that button 3 alone of the 16
    // is hidden.
    writeIni("[Config]\r\nDISEXEPOINT3=1\r\nDISEXEPOINTF=0\r\n");
    // ASSERT because the rest of the test only has meaning with the comma in force.
    ASSERT_TRUE(platform::setDecimalSeparator(QStringLiteral(",")));
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(out->PointMove[size_t(n)]->isHidden(), n == 3) << n;
    // Only rows built from widget texts change: "16,67", "0,102" and "6,668" take the comma, while
    // rows built with number() keep the point.
    expectTable(*out, initTable(),
                afterAxis0Read({{"editor fields", "2667|10|16,67|0,102|50|5|0"}, {"monitors", "00,00026676,668"}}));
}

TEST_F(CmdOutWindowTest, ASecondConnectionAfterAFailureStartsOverAndInsertsThePresetsAgain)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    // Each of these edits should be undone by the new CmdOut_Init, except the preset entry, which
    // stays.
    out->CmbP3->setItemText(0, QStringLiteral("12"));
    out->state.CmdPitch = 10;
    out->state.StrokeMin = 0;
    out->Text2[3]->setText(QStringLiteral("9"));
    out->state.JogMultiplier = 100;
    out->ShowView(CmdOutView::PointEditor);
    {
        // The recorder collects the message boxes shown in this block; the failure is reported
        // with exactly one.
        testsupport::BoxRecorder boxes;
        MM::ShowCommError(QStringLiteral("#0601"));
        ASSERT_EQ(boxes.calls().size(), 1u);
    }
    EXPECT_TRUE(out->isHidden());
    ASSERT_EQ(connect(), out);  // the same window, set up again
    // After the reconnect, the four presets are inserted again in front of the earlier four, so
    // the edited "12" and the three unedited entries follow them, and the selection is back at 0.
    expectTable(*out, initTable(),
                afterAxis0Read({{"presets",
                                 "123456789ABCDEF1E2D3C4B5AR|0123456789ABCDEF|1234567|12R|"
                                 "12|0123456789ABCDEF|1234567|12R @0"}}));
}

TEST_F(CmdOutWindowTest, AConnectionAfterAFailureInTheConfigurationPanelComesBackInThePointDriveView)
{
    struct Case {
        const char *button;
        const char *code;
    };
    // Each case pairs a button of the configuration panel with the error code its failing read
    // must report.
    for (const Case &c : {Case {"CmdConf(1)", "#0301"}, Case {"CmdConf(0)", "#0507"}}) {
        SCOPED_TRACE(c.button);
        CmdOut *out = connect();
        ASSERT_TRUE(out);
        QMenuBar *bar = out->menuBar();
        // Clicking the "Condition" menu title in the menu bar opens the Configuration view, which
        // stops the poll.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(out->Condition).center());
        ASSERT_FALSE(out->FrmCondition->isHidden());
        ASSERT_FALSE(out->Timer2->isActive());
        {
            testsupport::BoxRecorder boxes;
            // The simulated bus is set to fail read_param, so the button's read fails and is
            // reported.
            sim_fail_call("read_param", 1);
            QTest::mouseClick(out->findChild<QPushButton *>(c.button), Qt::LeftButton);
            ASSERT_EQ(boxes.calls().size(), 1u);
            EXPECT_TRUE(boxes.calls()[0].text.contains(c.code));
        }
        ASSERT_TRUE(out->isHidden());
        // The failure puts up the port dialog; pressing OK in it connects again.
        cmdtool::FormComSel *dialog = cmdtool::formComSel().get();
        ASSERT_TRUE(dialog->isVisible());
        QTest::mouseClick(dialog->cmdOKbtn, Qt::LeftButton);
        ASSERT_TRUE(out->isVisible());
        // The reconnect comes back in the Point Drive view with the poll running, not in the panel
        // it left.
        EXPECT_TRUE(out->FrmCondition->isHidden());
        EXPECT_TRUE(out->FrmMove->isVisible());
        EXPECT_TRUE(out->Frame7->isVisible());
        EXPECT_TRUE(out->Timer2->isActive());
        // This recorder takes the box of the report below, so the next case begins from the port
        // dialog.
        testsupport::BoxRecorder boxes;
        MM::ShowCommError(QStringLiteral("#0000"));  // the next case starts from the port dialog
    }
}

TEST_F(CmdOutWindowTest, EachViewShowsAndHidesItsFramesAndKeepsTheAxisFrame)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    struct Case {
        CmdOutView view;
        QStringList shown;
        QStringList hidden;
        const char *front;
    };
    // Names ending in "(n)" are the object names of array elements.
    const QStringList drive = {"FrmMove",    "Frame1", "CmdOrigin", "CmdReset03", "CmdSoff(0)",
                               "CmdSoff(1)", "Frame5", "Frame6",    "Frame7",     "ToPtSave"};
    const QStringList editor = {"FrmDataSet", "Frame9", "cmdback"};
    // The order matters: each view is entered from the one before, starting from the Point Drive
    // view; "front" names a frame that must end up on top.
    const Case cases[] = {
        {CmdOutView::PointEditor, editor, drive, nullptr},
        {CmdOutView::Configuration, {"FrmCondition"}, {"FrmUpDown", "Frame5", "Frame6", "Frame7"}, "FrmCondition"},
        {CmdOutView::PointDrive, drive, editor + QStringList {"FrmCondition"}, nullptr},
        {CmdOutView::FileTransfer, {"FrmUpDown", "Frame5", "Frame6"}, {"FrmCondition", "Frame7"}, "FrmUpDown"},
    };
    for (const Case &c : cases) {
        out->ShowView(c.view);
        for (const QString &name : c.shown)
            EXPECT_FALSE(out->findChild<QWidget *>(name)->isHidden()) << int(c.view) << " " << name.toStdString();
        for (const QString &name : c.hidden)
            EXPECT_TRUE(out->findChild<QWidget *>(name)->isHidden()) << int(c.view) << " " << name.toStdString();
        // The axis frame stays shown in every view.
        EXPECT_FALSE(out->FrmAxis->isHidden());
        if (c.front) {
            // The last of client's children is the frame raised last, so it is on top.
            EXPECT_EQ(out->client->children().last()->objectName(), c.front);
        }
    }

    // The way back from a panel starts the poll again.
    out->Timer2->stop();
    out->ShowView(CmdOutView::Configuration);
    out->ShowDriveView();
    EXPECT_TRUE(out->Frame7->isVisible());
    EXPECT_TRUE(out->Timer2->isActive());
}

TEST_F(CmdOutWindowTest, EachConfigurationReadShowsTheAxissCommandOnTheCommandMonitor)
{
    CmdOut *out = connect();  // axis 0: 2667 pulses of 0.0025 mm
    ASSERT_TRUE(out);
    const auto expectThumbAt = [out](double pulses) {
        // The thumb CmdTop moves over the slide's width less its own; the share of the stroke
        // gives its x, e.g. 2667 of 0..80000 is 0.0333 of the travel, within one pixel.
        const int travel = out->FrmSlide->width() - out->CmdTop->width();
        // StrokeMax is converted to double so the share is not truncated when the stroke fields
        // are integers.
        const double share = (pulses - out->state.StrokeMin) / (double(out->state.StrokeMax) - out->state.StrokeMin);
        EXPECT_NEAR(out->CmdTop->x(), travel * share, 1);
    };
    // 2667 pulses × 0.0025 mm = 6.6675 mm, shown as 6.668.
    EXPECT_EQ(out->LblCmd0->text() + " " + out->LblCmd1->text(), "2667 6.668");
    expectThumbAt(2667);

    // Axis 1 (rotary), chosen with the arrow key: its current command 2667 = 33.338 deg.
    ASSERT_TRUE(testsupport::tabTo(out->ComboAxis));
    QTest::keyClick(out->ComboAxis, Qt::Key_Down);
    ASSERT_EQ(MM::state().CurrentAxis, 1);
    // The same 2667 pulses at 0.0125 deg each are 33.3375 deg, shown as 33.338.
    EXPECT_EQ(out->LblCmd0->text() + " " + out->LblCmd1->text(), "2667 33.338");
    EXPECT_EQ(out->state.MoveTarget, 2667);
    expectThumbAt(2667);
}

TEST_F(CmdOutWindowTest, ThePointDriveViewShowsTheStrokeLimitsOfTheAxisRead)
{
    CmdOut *out = connect();  // axis 0: 0..80000 pulses of 0.0025 mm
    ASSERT_TRUE(out);
    const auto limits = [out] {
        return out->LblFwdEnd->text() + " " + out->LblFwdLim->text() + " " + out->LblUnit0->text() + " | " +
            out->LblRvsEnd->text() + " " + out->LblRvsLim->text() + " " + out->LblUnit1->text();
    };
    // 0 × 0.0025 = 0.000 mm and 80000 × 0.0025 = 200.000 mm.
    EXPECT_EQ(limits(), "Forward End 0.000 mm | Reverse End 200.000 mm");
    EXPECT_LT(out->LblFwdEnd->x(), out->LblRvsEnd->x());  // the lower limit at the track's left
    // Each limit value must fit in its label's width in the label's own font.
    for (QLabel *value : {out->LblFwdLim, out->LblRvsLim})
        EXPECT_LE(value->fontMetrics().horizontalAdvance(value->text()), value->width());
    ASSERT_TRUE(testsupport::tabTo(out->ComboAxis));
    QTest::keyClick(out->ComboAxis, Qt::Key_Down);  // axis 1: 0..28799 pulses of 0.0125 deg
    // The expected reverse end comes from ScalePosition itself, so it follows that method's
    // rounding.
    EXPECT_EQ(limits(), "Forward End 0.000 deg | Reverse End " + out->ScalePosition(28799) + " deg");
}

TEST_F(CmdOutWindowTest, TheMonitorLabelsFollowTheDisplayResolution)
{
    CmdOut *out = connect();  // axis 0: 0.0025 mm per pulse
    ASSERT_TRUE(out);
    // setCaption alone updates the scaled label: 1600 × 0.0025 = 4.000 and −80 × 0.0025 = −0.200
    // at resolution index 3.
    out->LblAbs0->setCaption(QStringLiteral("1600"));
    out->LblCmd0->setCaption(QStringLiteral("-80"));
    EXPECT_EQ(out->LblAbs1->text(), "4.000");
    EXPECT_EQ(out->LblCmd1->text(), "-0.200");
    // Changing the index alone does not rescale the labels, so both change handlers are called;
    // index 1 gives one decimal.
    out->ComboReso->setCurrentIndex(1);
    out->LblAbs0_Change();
    out->LblCmd0_Change();
    EXPECT_EQ(out->LblAbs1->text(), "4.0");
    EXPECT_EQ(out->LblCmd1->text(), "-0.2");
    out->ComboReso->setCurrentIndex(0);
    // Index 0 shows no decimals: 480 × 0.0025 = 1.2, shown as "1".
    out->LblAbs0->setCaption(QStringLiteral("480"));
    EXPECT_EQ(out->LblAbs1->text(), "1");

    EXPECT_EQ(out->ScaleAccell(1000), "0.340");
    EXPECT_EQ(out->LblAcclUnit->text(), "G");
    EXPECT_EQ(out->LblHAccUnit->text(), "G");
    // Changing the unit field's text changes what ScaleAccell returns and the unit label, with no
    // other call.
    out->Text7[1]->setText(QStringLiteral("deg"));
    EXPECT_EQ(out->ScaleAccell(1000), "100");
    EXPECT_EQ(out->LblHAccUnit->text(), "r/min/ms");
}

TEST_F(CmdOutWindowTest, PlacedCentredAcrossAndAThirdDownUnlessMinimisedOrMaximised)
{
    CmdOut *out = connect();
    ASSERT_TRUE(out);
    const QRect screen = out->screen()->geometry();
    const auto expected = [&] {
        const QRect outer = out->frameGeometry();
        // Integer division of the frame geometry, title bar and borders included: a 1920×1080
        // screen and an 800×600 frame give (560, 160).
        return QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 3);
    };
    EXPECT_EQ(out->frameGeometry().topLeft(), expected());

    out->move(5, 7);
    out->setWindowState(Qt::WindowMinimized);
    // While minimised, Form_Resize leaves the position as it is.
    out->Form_Resize();
    EXPECT_EQ(out->pos(), QPoint(5, 7));
    out->setWindowState(Qt::WindowNoState);  // the restore centres it again
    EXPECT_EQ(out->frameGeometry().topLeft(), expected());

    out->move(5, 7);
    out->setWindowState(Qt::WindowMaximized);
    const QPoint maximised = out->pos();
    // While maximised, Form_Resize keeps the position the maximised state gave.
    out->Form_Resize();
    EXPECT_EQ(out->pos(), maximised);
}

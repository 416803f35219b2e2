// The Point Drive panel and the monitors in the command window on COM1: the buttons post,
// the window's ticks (clock set by hand) carry out, and the displays follow.
#include "tests/cmdtool/CmdToolFixture.h"
#include "cmdtool/KvrWrapper.h"
#include "cmdtool/drive/CmdOutDrive.h"
#include "platform/core/Events.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace cmdtooltest {

namespace {

using testsupport::activateWindowOf;
using testsupport::chooseEntry;
using testsupport::click;
using testsupport::tabTo;
using testsupport::typeOver;

const QColor kLampOn(0, 255, 0);
const QColor kLampOff(0, 128, 0);

QColor back(const QWidget *w)
{
    return w->palette().color(w->backgroundRole());
}
QColor fore(const QWidget *w)
{
    return w->palette().color(w->foregroundRole());
}

// The mouse moved over the control, no button held, to x pixels inside it.
void hover(QWidget *w, int x)
{
    testsupport::sendMouse(w, QEvent::MouseMove, QPoint(x, 5), Qt::NoButton, Qt::NoButton);
}

int moveAbsCount()
{
    int n = 0;
    for (const QString &line : callLog())
        n += line.startsWith(QLatin1String("move_abs(")) ? 1 : 0;
    return n;
}

// Counts the paint events that reach the watched controls.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const QList<QWidget *> &controls)
    {
        for (QWidget *c : controls)
            c->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted.append(watched->objectName());
        return false;
    }
    QStringList painted;
};

}  // namespace

class DriveWindowTest : public CmdToolTest {
protected:
    void SetUp() override
    {
        CmdToolTest::SetUp();
        confirmPort(0);
        w = cmdtool::cmdOut().get();
        ASSERT_TRUE(w->isVisible());
        sim_clear_call_log();
    }

    void tick(int ms = 50)
    {
        now += ms;
        sim_set_clock(now);
        w->Timer2_Timer();
    }
    bool tickUntil(const std::function<bool()> &done)
    {
        for (int i = 0; i < 2400 && !done(); ++i)
            tick();
        return done();
    }
    void servoOnAndHome()
    {
        click(w->CmdSoff[0]);
        ASSERT_TRUE(tickUntil([this] { return w->state.RunFlag == 1; }));
        click(w->CmdOrigin);
        ASSERT_TRUE(tickUntil([this] { return w->state.HomingRequest == 0; }));
        ASSERT_TRUE(tickUntil([this] { return !w->CmdTop->isHidden() && w->state.PfinFlag == 1; }));
    }

    cmdtool::CmdOut *w = nullptr;
    int32_t now = 0;
};

TEST_F(DriveWindowTest, ServoOnHomingAndPointFiveShowOnTheMonitors)
{
    click(w->CmdSoff[0]);
    EXPECT_TRUE(w->Timer2->isActive());
    ASSERT_TRUE(tickUntil([this] { return w->state.RunFlag == 1; }));
    EXPECT_FALSE(w->Shape1[0]->isHidden());
    EXPECT_TRUE(w->Shape1[1]->isHidden());
    EXPECT_EQ(back(w->BitLED[0]), kLampOn);  // main power
    EXPECT_EQ(back(w->BitLED[1]), kLampOn);  // servo
    EXPECT_EQ(back(w->BitLED[7]), kLampOff);
    EXPECT_EQ(w->LblAlm0->text(), "Normal : 00");
    EXPECT_EQ(back(w->LblAlm0), QColor(0, 255, 0));

    click(w->CmdOrigin);
    EXPECT_TRUE(w->CmdTop->isHidden());  // at once, before the homing is sent
    EXPECT_TRUE(w->SlideTable->isHidden());
    ASSERT_TRUE(tickUntil([this] { return !w->CmdTop->isHidden() && w->state.PfinFlag == 1; }));

    click(w->PointMove[5]);
    EXPECT_EQ(back(w->PointMove[5]), QColor(255, 0, 255));
    EXPECT_EQ(back(w->PointMove[0]), QColor(255, 255, 255));
    ASSERT_TRUE(tickUntil([this] { return w->LblAbs0->text() == "25000" && w->state.PfinFlag == 1; }));
    const SimAxisState axis = testsupport::axisState("COM1", 0);
    EXPECT_EQ(axis.position, 25000);
    EXPECT_EQ(axis.pfin, -1);
    EXPECT_EQ(w->LblCmd0->text(), "25000");
    EXPECT_EQ(w->LblCmd1->text(), "62.500");  // axis 0 as read at the connection: 2 mm per 800 pulses
    EXPECT_EQ(w->LblAbs1->text(), "62.500");
    // Inside the stroke 0..80000: the thumb and the marker stand at 25000 / 80000 of their way.
    const int travel = w->FrmSlide->width() - w->CmdTop->width();
    EXPECT_EQ(w->CmdTop->text(), "<>");
    EXPECT_NEAR(w->CmdTop->x(), travel * 0.3125, 1);
    EXPECT_EQ(w->CmdLgSlide[1]->x(), w->CmdTop->x());
    EXPECT_EQ(fore(w->LblCmd0), QColor(0, 0, 0));
    EXPECT_EQ(w->SlideTable->text(), "<>");
    EXPECT_NEAR(w->SlideTable->x(), platform::twipsToPixels(1560 + (5970 - 1560) * 0.3125 + 35), 1);
    EXPECT_EQ(w->LblTrace->text(), "Trace Complete");
}

// The actuator refuses a point move before homing; the window sends it all the same and
// shows the refusal on the "Rejection of command" lamp, without a box. The actual position
// is read only once homing is complete, so its monitor keeps its first text until then.
TEST_F(DriveWindowTest, APointBeforeHomingIsRefusedByTheActuatorAndShownOnItsLamp)
{
    click(w->CmdSoff[0]);
    ASSERT_TRUE(tickUntil([this] { return w->state.RunFlag == 1; }));
    const int32_t standing = testsupport::axisState("COM1", 0).position;
    ASSERT_GT(standing, 0);  // a fresh axis stands off its origin
    EXPECT_EQ(w->LblAbs0->text(), "0");
    EXPECT_EQ(back(w->BitLED[7]), kLampOff);

    click(w->PointMove[3]);
    ASSERT_TRUE(tickUntil([this] { return w->state.PointMoveRequest == 0; }));
    EXPECT_EQ(callLog().filter("move_point(0,3)").size(), 1);  // sent once, whatever it answered
    for (int i = 0; i < 40; ++i)                               // two seconds of polls
        tick();
    const SimAxisState axis = testsupport::axisState("COM1", 0);
    EXPECT_EQ(axis.rejected, -1);
    EXPECT_EQ(axis.homed, 0);
    EXPECT_EQ(axis.position, standing);
    EXPECT_EQ(back(w->BitLED[7]), kLampOn);   // "Rejection of command"
    EXPECT_EQ(back(w->BitLED[3]), kLampOff);  // "ZFIN"
    EXPECT_EQ(w->LblAbs0->text(), "0");
    EXPECT_EQ(w->LblCmd0->text(), QString::number(standing));  // the command in force, not point 3's target
    EXPECT_TRUE(w->CmdTop->isHidden());

    // Homed, the same click moves the axis, and both monitors follow it.
    click(w->CmdOrigin);
    ASSERT_TRUE(tickUntil([this] { return !w->CmdTop->isHidden() && w->state.PfinFlag == 1; }));
    EXPECT_EQ(back(w->BitLED[7]), kLampOff);
    click(w->PointMove[3]);
    ASSERT_TRUE(tickUntil([this] { return w->LblAbs0->text() == "15000" && w->state.PfinFlag == 1; }));
    EXPECT_EQ(testsupport::axisState("COM1", 0).position, 15000);
    EXPECT_EQ(w->LblCmd0->text(), "15000");
}

TEST_F(DriveWindowTest, APollOfAStandingAxisRepaintsNothingAndAnAlarmItsOwnControls)
{
    servoOnAndHome();
    for (int i = 0; i < 6; ++i)
        tick();
    QApplication::processEvents();
    QList<QWidget *> watched {w->Label2, w->Label6, w->LblAlm0, w->LblAbs0};
    for (QLabel *lamp : w->BitLED)
        watched.append(lamp);
    const PaintCounter paints(watched);
    const QString received = w->Label2->text(), transmitted = w->Label6->text();
    ASSERT_TRUE(received.startsWith(QLatin1String("0 OK")));

    // Two full cycles, each with a status poll of several calls: nothing on screen changes,
    // and the frame display shows the poll's last frames, as before.
    for (int i = 0; i < 6; ++i)
        tick();
    QApplication::processEvents();
    EXPECT_EQ(paints.painted, QStringList());
    EXPECT_EQ(w->Label2->text(), received);
    EXPECT_EQ(w->Label6->text(), transmitted);

    // An alarm: its caption and the changed lamps are drawn again.
    ASSERT_EQ(sim_set_alarm(0, 0xB1, 0x12345678), 1);
    for (int i = 0; i < 3; ++i)
        tick();
    QApplication::processEvents();
    EXPECT_TRUE(paints.painted.contains(QStringLiteral("LblAlm0")));
    EXPECT_TRUE(paints.painted.filter(QStringLiteral("BitLED")).size() > 0);
    EXPECT_EQ(w->LblAlm0->text(), "Alarm : B1");
    EXPECT_TRUE(w->LblAlmAdr->text().startsWith(QLatin1String("Address=")));
    EXPECT_NE(w->Label2->text(), received);  // the frames of the address read

    // Cleared by its button: the caption and its colour as before the alarm.
    click(w->CmdReset03);
    ASSERT_TRUE(tickUntil([this] { return w->state.AlarmFlag == 0; }));
    EXPECT_EQ(w->LblAlm0->text(), "Normal : 00");
    EXPECT_EQ(back(w->LblAlm0), QColor(0, 255, 0));
    EXPECT_EQ(w->LblAlmAdr->text(), "");
}

TEST_F(DriveWindowTest, LampsGreyedByANewConnectionShowTheStatusAgainAtTheFirstPoll)
{
    servoOnAndHome();
    ASSERT_EQ(back(w->BitLED[1]), kLampOn);  // servo
    {
        // The axis stops answering: the port dialog comes back, and OK connects again.
        testsupport::BoxRecorder boxes;
        sim_fail_axis(0, 1);
        for (int i = 0; i < 3 && boxes.calls().empty(); ++i)
            tick();
        ASSERT_EQ(boxes.calls().size(), 1u);
        sim_fail_axis(0, 0);
    }
    confirmPort(0);
    ASSERT_TRUE(w->isVisible());
    EXPECT_NE(back(w->BitLED[1]), kLampOn);  // greyed at set-up
    EXPECT_EQ(w->LblAlm0->text(), "Alarm code");
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_EQ(back(w->BitLED[1]), kLampOn);  // the same status as before, shown again
    EXPECT_EQ(w->LblAlm0->text(), "Normal : 00");
    EXPECT_TRUE(w->Label2->text().startsWith(QLatin1String("0 OK")));  // emptied at set-up
    EXPECT_FALSE(w->Label6->text().isEmpty());
}

TEST_F(DriveWindowTest, HeldJogEndsOnReleaseAndOnDeactivation)
{
    servoOnAndHome();
    click(w->BAI1[1]);
    EXPECT_EQ(w->state.JogMultiplier, 10);
    const double start = w->state.MoveTarget;
    QTest::mousePress(w->CmdsmlSlide[1], Qt::LeftButton);
    EXPECT_EQ(w->state.JogSmallRepeat, 5);
    EXPECT_EQ(w->state.MoveTarget, start + 10);
    for (int i = 0; i < 12; ++i)
        tick(10);
    EXPECT_GT(w->state.MoveTarget, start + 10);
    QTest::mouseRelease(w->CmdsmlSlide[1], Qt::LeftButton);
    EXPECT_EQ(w->state.JogSmallRepeat, 0);

    QTest::mousePress(w->CmdsmlSlide[0], Qt::LeftButton);
    QWidget other;  // another window of the program takes the focus
    other.show();
    activateWindowOf(&other);
    EXPECT_FALSE(w->Timer2->isActive());
    EXPECT_EQ(w->state.JogSmallRepeat, 0);
    activateWindowOf(w);
    sim_clear_call_log();
    for (int i = 0; i < 12; ++i)
        tick(10);
    EXPECT_LE(moveAbsCount(), 1);  // the press's own step at most, no repeats
    ASSERT_TRUE(tickUntil([this] { return w->state.PfinFlag == 1; }));
    EXPECT_EQ(testsupport::axisState("COM1", 0).command, int32_t(w->state.MoveTarget));
}

TEST_F(DriveWindowTest, DraggedThumbStopsAtBothEndsOfTheStroke)
{
    servoOnAndHome();
    const int travel = w->FrmSlide->width() - w->CmdTop->width();
    struct Case {
        int dx;
        int left;
        double target;
    };
    for (const Case &c : {Case {9999, travel, 80000}, Case {-9999, 0, 0}}) {  // axis 0: 0..80000
        SCOPED_TRACE(c.dx);
        QTest::mousePress(w->CmdTop, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
        QTest::mouseMove(w->CmdTop, QPoint(10 + c.dx, 5));
        EXPECT_EQ(w->CmdTop->x(), c.left);
        EXPECT_EQ(w->CmdLgSlide[1]->x(), c.left);
        EXPECT_EQ(w->state.MoveTarget, c.target);
        EXPECT_EQ(w->state.MoveAbsRequest, -1);
        QTest::mouseRelease(w->CmdTop, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
        EXPECT_EQ(w->state.ThumbDragging, 0);
        ASSERT_TRUE(tickUntil([this] { return w->state.MoveAbsRequest == 0; }));
        EXPECT_EQ(testsupport::axisState("COM1", 0).command, int32_t(c.target));
    }
}

TEST_F(DriveWindowTest, TheTeachOpeningStopsAtAFailedPointReadWithoutAskingOrReadingAgain)
{
    servoOnAndHome();
    click(w->PointMove[5]);
    ASSERT_TRUE(tickUntil([this] { return w->state.PointMoveRequest == 0 && w->state.PfinFlag == 1; }));
    click(w->ToPtSave);
    testsupport::BoxRecorder boxes;
    boxes.answer(platform::vbYes);
    sim_fail_call("read_point", 1);
    sim_clear_call_log();
    ASSERT_TRUE(tickUntil([this] { return w->state.TeachRequest == 0; }));
    ASSERT_EQ(boxes.calls().size(), 1u);  // the failure's report, no edit-mode question
    EXPECT_TRUE(boxes.calls()[0].text.contains("#0601"));
    QStringList reads = callLog().filter(QRegularExpression("^read_"));
    EXPECT_EQ(reads, QStringList({"read_point(0,5) = 0"}));
    EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(w->Timer2->isActive());
}

TEST_F(DriveWindowTest, BitNameBoxAndFrameToggle)
{
    hover(w->BitLED[2], 2);
    EXPECT_FALSE(w->BitText->isHidden());
    EXPECT_EQ(w->BitText->text(), "RUN");
    EXPECT_EQ(w->BitText->y(), w->Frame12[0]->y());
    hover(w->BitLED[29], 2);
    EXPECT_EQ(w->BitText->text(), "ZFIN");
    EXPECT_EQ(w->BitText->y(), w->Frame12[3]->y());
    hover(w->BitLED[7], 2);
    EXPECT_EQ(w->BitText->text(), "Rejection of command");
    const QRect box = w->BitText->geometry();
    ASSERT_TRUE(box.intersects(w->FrmAlm->geometry()));  // the alarm frame does not cover it
    EXPECT_EQ(w->Frame7->childAt(QPoint(box.right() - 2, box.center().y())), w->BitText);
    hover(w->Frame7, 2);
    EXPECT_TRUE(w->BitText->isHidden());

    QTest::mouseClick(w->Frame6, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w->Frame5->isHidden());
    EXPECT_TRUE(w->Frame6->isHidden());
    w->ShowDriveView();
    EXPECT_FALSE(w->Frame5->isHidden());
    EXPECT_FALSE(w->Frame6->isHidden());
}

// The frame as it shows: the lamp's box has its four lines whole, nothing black lies on the
// frame's own border (its outer two pixels), and the focused button is inside the box.
void expectLampWholeInsideFrame(QGroupBox *frame, const QFrame *lamp, const QPushButton *button)
{
    const QImage picture = frame->grab().toImage();
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_TRUE(picture.rect().contains(lamp->geometry())) << "the box reaches out of the frame";
    const QRect box = lamp->geometry().intersected(picture.rect());
    int missing = 0;
    for (int x = box.left(); x <= box.right(); ++x)
        missing += (picture.pixel(x, box.top()) != black) + (picture.pixel(x, box.bottom()) != black);
    for (int y = box.top(); y <= box.bottom(); ++y)
        missing += (picture.pixel(box.left(), y) != black) + (picture.pixel(box.right(), y) != black);
    EXPECT_EQ(missing, 0) << "pixels missing from the box's lines";
    int onBorder = 0;
    const QRect inside = picture.rect().adjusted(2, 2, -2, -2);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            onBorder += !inside.contains(x, y) && picture.pixel(x, y) == black;
    EXPECT_EQ(onBorder, 0) << "black pixels on the frame's border";
    EXPECT_TRUE(lamp->geometry().adjusted(2, 2, -2, -2).contains(button->geometry()));
}

TEST_F(DriveWindowTest, ServoLampBoxAndFocusedButtonSitWholeInsideTheFrame)
{
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, testsupport::kStateWaitMs));
    ASSERT_TRUE(tabTo(w->CmdSoff[1]));  // servo off: the box around "Servo OFF"
    expectLampWholeInsideFrame(w->Frame1, w->Shape1[1], w->CmdSoff[1]);

    click(w->CmdSoff[0]);
    ASSERT_TRUE(tickUntil([this] { return w->state.RunFlag == 1; }));
    ASSERT_TRUE(tabTo(w->CmdSoff[0]));
    expectLampWholeInsideFrame(w->Frame1, w->Shape1[0], w->CmdSoff[0]);
}

TEST_F(DriveWindowTest, StartRunsThePresetAndStopEndsIt)
{
    servoOnAndHome();
    chooseEntry(w->CmbP3, 3);  // "12R"
    EXPECT_EQ(w->state.AutoPresetIndex, "3");
    typeOver(w->CmbP3->lineEdit(), QStringLiteral("21R"));
    // The clock runs on by 10 ms at each turn of the window's events inside the tick.
    QTimer clock;
    clock.setInterval(0);
    int moves = 0;
    QObject::connect(&clock, &QTimer::timeout, [&] {
        now += 10;
        sim_set_clock(now);
        if (w->state.PointMoveRequest == 0 && w->state.AutoRunState == 2 && ++moves == 300)
            click(w->RunCommand);  // Stop
    });
    clock.start();
    click(w->RunCommand);  // Start
    EXPECT_EQ(w->RunCommand->text(), "Stop");
    EXPECT_EQ(w->CmbP3->itemText(3), "21R");
    sim_clear_call_log();
    w->Timer2_Timer();
    clock.stop();
    EXPECT_EQ(w->state.AutoRunState, 0);
    EXPECT_EQ(w->RunCommand->text(), "Start");
    QStringList points;
    for (const QString &line : callLog())
        if (line.startsWith(QLatin1String("move_point")))
            points.append(line.mid(13, 1));
    ASSERT_GE(points.size(), 3);
    EXPECT_EQ(points.mid(0, 3), (QStringList {"2", "1", "2"}));
}

TEST_F(DriveWindowTest, ExitAskedDuringASequenceComesOnceAfterTheTick)
{
    servoOnAndHome();
    testsupport::BoxRecorder boxes;
    boxes.answer(platform::vbCancel);
    typeOver(w->CmbP3->lineEdit(), QStringLiteral("12R"));
    click(w->RunCommand);
    QTimer::singleShot(0, w, [this] {
        EXPECT_FALSE(w->close());  // the close box: the question waits for the tick
        w->Timer2->stop();
    });
    QTimer clock;
    clock.setInterval(0);
    QObject::connect(&clock, &QTimer::timeout, [&] {
        now += 10;
        sim_set_clock(now);
    });
    clock.start();
    w->Timer2_Timer();
    EXPECT_TRUE(boxes.calls().empty());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    clock.stop();
    tick();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Exit ZELQO");
    EXPECT_EQ(MM::state().ExitState, MM::ExitRunning);
    EXPECT_EQ(w->state.AutoRunState, 0);
}

}  // namespace cmdtooltest

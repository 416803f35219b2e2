/*
 * Runs the Point Drive panel and the status monitors of the command window. The control handlers
 * write requests into the shared state record and start the poll timer through the window's
 * actions. The sequencer's tick, run from Timer2_Timer, calls back into the SequencerWindow
 * overrides to paint the monitors. Each monitor keeps what it last painted in shown_ and returns
 * early when a poll repeats it. One event filter on every watched control sends its mouse events
 * to handlers, picked by which control sent them, with positions converted to twips.
 */
#include "cmdtool/drive/CmdOutDrive.h"

#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/KvrWrapper.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/drive/DriveModel.h"
#include "cmdtool/drive/StatusModel.h"
#include "platform/widgets/Colours.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/FormDialog.h"
#include "platform/core/Events.h"
#include "platform/core/MsgBox.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace cmdtool {

namespace {

namespace MM = MainModule;
namespace SM = StatusModel;
using namespace StringId;
using platform::pixelsToTwips;
using platform::twipsToPixels;

const QColor kMagenta(255, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kCyan(0, 255, 255);
const QColor kYellow(255, 255, 0);
// The status lamps are bright green for a set bit and dark green for a clear one.
const QColor kLampOn(0, 255, 0);
const QColor kLampOff(0, 128, 0);

// A point button writes this into PointMoveRequest; the servo-off, alarm-reset and servo-on paths
// write 0 or leave it alone instead.
constexpr int16_t kRequested = -1;
constexpr int kSliderMax = 32767;
// Indexed by the BAI1 radio button: index 0 gives 1 and index 2 gives 100, matching the captions
// "*1" to "*100".
constexpr std::array<int16_t, 3> kMultipliers = {1, 10, 100};

// setText runs only when the text differs, so a poll that repeats a caption leaves the control
// untouched.
void setCaption(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

void setCaption(QPushButton *button, const QString &text)
{
    if (button->text() != text)
        button->setText(text);
}

// The left edge of a control in twips, and placing it there.
int leftOf(const QWidget *w)
{
    return pixelsToTwips(w->x());
}
void moveLeft(QWidget *w, int twips)
{
    const int x = twipsToPixels(twips);
    if (w->x() != x)
        w->move(x, w->y());
}

// The twips in one pixel are multiplied by the fractional position, so sub-pixel precision is
// kept. If a pixel is 15 twips, x = 10.5 gives 157.5.
double twipsX(const QMouseEvent *e)
{
    return pixelsToTwips(1) * e->position().x();
}
double twipsY(const QMouseEvent *e)
{
    return pixelsToTwips(1) * e->position().y();
}

// The watched object's address is compared with each pointer. The result is -1 when it is in none
// of them, which is why callers test i >= 0.
template <size_t N, class Control> int indexOf(const std::array<Control *, N> &controls, const QObject *watched)
{
    const auto it = std::find(controls.begin(), controls.end(), watched);
    return it == controls.end() ? -1 : int(it - controls.begin());
}

}  // namespace

// w_ is declared before sequencer_, so the parts are in place when the sequencer receives the
// state record and this object as its window.
CmdOutDrive::CmdOutDrive(const DriveParts &parts) : QObject(parts.window), w_(parts), sequencer_(parts.state, *this)
{
    connectControls();
}

void CmdOutDrive::connectControls()
{
    // Tracking on means these controls receive moves with no button held, which the thumb, track
    // and hover handlers rely on.
    for (QWidget *c : std::initializer_list<QWidget *> {w_.CmdTop, w_.FrmSlide, w_.Frame7, w_.Frame6})
        watch(c);
    // The point buttons act only on presses and releases, so moves without a button are not
    // requested.
    for (QWidget *c : w_.PointMove)
        watch(c, false);
    for (QWidget *c : w_.CmdsmlSlide)
        watch(c);
    for (QWidget *c : w_.CmdLgSlide)
        watch(c);
    for (QWidget *c : w_.BitLED)
        watch(c);
    for (QWidget *c : w_.Frame12)
        watch(c);
    w_.window->installEventFilter(this);  // hidden: a held jog ends
    w_.CmbP3->installEventFilter(this);
    // NoInsert stops Enter from appending the typed text as a new item. RunCommand_Click writes
    // the text into the chosen preset slot instead.
    w_.CmbP3->setInsertPolicy(QComboBox::NoInsert);
    connect(w_.CmbP3, &QComboBox::currentIndexChanged, this, &CmdOutDrive::CmbP3_Click);
    connect(w_.RunCommand, &QPushButton::clicked, this, &CmdOutDrive::RunCommand_Click);
    for (int i = 0; i < int(w_.BAI1.size()); ++i)
        connect(w_.BAI1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // A radio toggle fires for the button turned off as well. Only the one turned on sets
            // the multiplier.
            if (on)
                BAI1_Click(i);
        });
    for (int i = 0; i < int(w_.CmdSoff.size()); ++i)
        connect(w_.CmdSoff[size_t(i)], &QPushButton::clicked, this, [this, i] { CmdSoff_Click(i); });
    connect(w_.CmdReset03, &QPushButton::clicked, this, &CmdOutDrive::CmdReset03_Click);
    connect(w_.CmdOrigin, &QPushButton::clicked, this, &CmdOutDrive::CmdOrigin_Click);
}

void CmdOutDrive::watch(QWidget *control, bool tracking)
{
    control->setMouseTracking(tracking);
    control->installEventFilter(this);
}

// ---- The tick

void CmdOutDrive::Timer2_Timer()
{
    // Only platform::RuntimeError is caught here; any other exception leaves this slot.
    try {
        sequencer_.tick();  // the frames of its calls are shown by the time it ends
    } catch (const platform::RuntimeError &error) {
        // Said once: the timer stops rather than repeat the box every tick.
        w_.Timer2->stop();
        platform::msgBox(QStringLiteral("System Error : ") + error.description(), platform::vbExclamation);
    }
}

bool CmdOutDrive::monitorShown() const
{
    return platform::shownFlag(w_.Frame7);
}
void CmdOutDrive::stopTimer()
{
    w_.Timer2->stop();
}

void CmdOutDrive::setTimerInterval(int ms)
{
    if (timerInterval_ == ms)
        return;
    timerInterval_ = ms;
    w_.Timer2->setInterval(ms);
}

void CmdOutDrive::yield()
{
    KvrWrapper::ShowHeldFrames();  // what the screen shows while events run
    platform::doEvents();
}

// ---- Monitors

void CmdOutDrive::showTraceState(bool complete)
{
    // The optional starts empty, so the first call always paints the label.
    if (shown_.traceComplete == complete)
        return;
    shown_.traceComplete = complete;
    setCaption(w_.LblTrace, MM::text(complete ? MsgTraceComplete : MsgTraceInProgress));
    platform::setBackColor(w_.LblTrace, complete ? kCyan : kYellow);
}

int CmdOutDrive::markerWidth() const
{
    return pixelsToTwips(w_.SlideTable->width());
}

void CmdOutDrive::placeMarker(int left, const QString &caption)
{
    // An empty caption means a move only: the cached caption and the label text are kept. For
    // example, placeMarker(300, "") after placeMarker(300, "P1") returns at once.
    if (shown_.markerLeft == left && (caption.isEmpty() || caption == shown_.markerCaption))
        return;
    shown_.markerLeft = left;
    if (!caption.isEmpty())
        shown_.markerCaption = caption;
    moveLeft(w_.SlideTable, left);
    if (!caption.isEmpty())
        setCaption(w_.SlideTable, caption);
}

void CmdOutDrive::showActualPosition(int32_t pulses)
{
    if (shown_.position == pulses)
        return;
    shown_.position = pulses;
    w_.LblAbs0->setCaption(QString::number(pulses));
}

void CmdOutDrive::showRunLamp(bool run)
{
    if (shown_.run == run)
        return;
    shown_.run = run;
    // Exactly one of the two frames is visible: the one around the ON button while running, the
    // one around OFF otherwise.
    w_.Shape1[0]->setVisible(run);
    w_.Shape1[1]->setVisible(!run);
}

void CmdOutDrive::showSliderControls(bool shown)
{
    if (shown_.sliderControls == shown)
        return;
    shown_.sliderControls = shown;
    // The casts give the braced list one element type, so it deduces as a list of QWidget
    // pointers.
    for (QWidget *c : {static_cast<QWidget *>(w_.SlideTable), static_cast<QWidget *>(w_.CmdTop),
                       static_cast<QWidget *>(w_.CmdLgSlide[0]), static_cast<QWidget *>(w_.CmdLgSlide[1])})
        c->setVisible(shown);
}

// The caption is formed only when it changes.
void CmdOutDrive::showAlarm(int message, QStringView suffix, bool alarm)
{
    // alarmMessage starts empty, so the first call paints even when alarm is false.
    if (shown_.alarmMessage == message && shown_.alarmSuffix == suffix && shown_.alarm == alarm)
        return;
    shown_.alarmMessage = message;
    shown_.alarmSuffix = suffix.toString();
    shown_.alarm = alarm;
    setCaption(w_.LblAlm0, MM::text(message).append(suffix));
    platform::setBackColor(w_.LblAlm0, alarm ? kRed : kGreen);
}

void CmdOutDrive::showAlarmAddress(const QString &text)
{
    if (shown_.alarmAddress == text)
        return;
    shown_.alarmAddress = text;
    setCaption(w_.LblAlmAdr, text);
}

int CmdOutDrive::thumbTravel() const
{
    return pixelsToTwips(w_.FrmSlide->width() - w_.CmdTop->width());
}

void CmdOutDrive::PcmdMonit(double &v)
{
    // v is clamped to the int32 range before cLng, so an out-of-range command cannot overflow the
    // conversion. v itself is not written.
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    w_.state.MoveTarget = platform::cLng(std::clamp(v, low, high));
    w_.LblCmd0->setCaption(QString::number(int32_t(w_.state.MoveTarget)));
    // thumbPlace gives the thumb's left in twips and whether v lies in the stroke. Outside it the
    // thumb reads "?" and both command labels turn red.
    const SM::ThumbPlace place = SM::thumbPlace(v, w_.state.StrokeMin, w_.state.StrokeMax, thumbTravel());
    setCaption(w_.CmdTop, place.inStroke ? QStringLiteral("<>") : QStringLiteral("?"));
    platform::setForeColor(w_.LblCmd0, place.inStroke ? kBlack : kRed);
    platform::setForeColor(w_.LblCmd1, place.inStroke ? kBlack : kRed);
    if (place.inStroke) {
        w_.CmdTop->show();
        // Clearing the cache makes the next showSliderControls apply its visibility even if the
        // value equals the last one.
        shown_.sliderControls.reset();  // the thumb shown alone
    }
    placeThumb(place.left);
}

void CmdOutDrive::placeThumb(int left)
{
    moveLeft(w_.CmdTop, left);
    // The right large jog button starts at the thumb. Reading leftOf back takes the thumb's
    // pixel-rounded place rather than the requested twips.
    moveLeft(w_.CmdLgSlide[1], leftOf(w_.CmdTop));
}

void CmdOutDrive::ShowStatusBits(const QString &s)
{
    // Character i of the status text drives the four lamps from kFirstLamp[i]. Each pair of
    // characters is swapped: character 0 sets lamps 4 to 7 and character 1 sets lamps 0 to 3.
    // Eight characters cover the 32 lamps.
    static constexpr std::array<int16_t, 8> kFirstLamp = {4, 0, 12, 8, 20, 16, 28, 24};
    if (s == shown_.status)
        return;
    shown_.status = s;
    for (int i = 0; i < int(kFirstLamp.size()); ++i)
        ShowStatusNibble(kFirstLamp[size_t(i)], s.mid(i, 1));
}

void CmdOutDrive::ShowStatusNibble(int16_t first, const QString &digit)
{
    // The guard requires a single character and all four lamps from first inside kLampCount.
    if (digit.size() != 1 || first < 0 || first + 4 > SM::kLampCount)
        return;
    SM::Lamps lamps;
    // Starting from Unchanged means only the lamps setNibble marks are repainted; the others keep
    // their colour.
    lamps.fill(SM::Lamp::Unchanged);
    SM::setNibble(lamps, first, digit[0]);
    for (int n = first; n < first + 4; ++n)
        if (lamps[size_t(n)] != SM::Lamp::Unchanged)
            platform::setBackColor(w_.BitLED[size_t(n)], lamps[size_t(n)] == SM::Lamp::Set ? kLampOn : kLampOff);
}

void CmdOutDrive::BitLED_MouseMove(int index)
{
    QLineEdit *box = w_.BitText;
    box->show();
    box->setText(SM::bitName(index));
    const QLabel *lamp = w_.BitLED[size_t(index)];
    // The box goes just right of the lamp. The row's top comes from Frame12[index / 8], eight
    // lamps to a row, so lamp 13 takes Frame12[1]'s y.
    box->move(lamp->x() + w_.Frame12[0]->x() + lamp->width(), w_.Frame12[size_t(index / 8)]->y());
    box->show();
}

void CmdOutDrive::Frame7_MouseMove()
{
    w_.BitText->hide();
}

void CmdOutDrive::Frame6_Click()
{
    w_.Frame5->setVisible(!platform::shownFlag(w_.Frame5));
    // Frame6 is then set from Frame5's flag as read after the toggle.
    w_.Frame6->setVisible(platform::shownFlag(w_.Frame5));
}

// ---- The automatic sequence and the point buttons

void CmdOutDrive::showSequenceRunning(bool running)
{
    setCaption(w_.RunCommand, MM::text(running ? MsgStopSequence : MsgStart));
}

QString CmdOutDrive::sequenceText() const
{
    return w_.CmbP3->currentText();
}

void CmdOutDrive::markPointButton(int point)
{
    for (int i = 0; i < int(w_.PointMove.size()); ++i)
        platform::setBackColor(w_.PointMove[size_t(i)], i == point ? kMagenta : kWhite);
}

QStringList CmdOutDrive::axisEntries() const
{
    QStringList entries;
    for (int i = 0; i < w_.ComboAxis->count(); ++i)
        entries.append(w_.ComboAxis->itemText(i));
    return entries;
}

void CmdOutDrive::PointMove_Click(int index)
{
    markPointButton(index);
    w_.state.PointMoveRequest = kRequested;
    w_.state.PointMoveNumber = int16_t(index);
    // The timer starts after the request and number are written, so the next tick finds them.
    w_.actions.StartTimer2();
}

void CmdOutDrive::RunCommand_Click()
{
    // A nonzero AutoRunState means a sequence is running, so the same button stops it.
    if (w_.state.AutoRunState != 0) {  // Stop
        w_.actions.StopAutoSequence();
        return;
    }
    w_.actions.StartTimer2();
    showSequenceRunning(true);
    bool ok = false;
    const int preset = w_.state.AutoPresetIndex.toInt(&ok);
    const QString text = w_.CmbP3->currentText();
    // The edited text replaces a preset only when AutoPresetIndex parses to an index within the
    // list. Otherwise no item is overwritten.
    if (ok && preset >= 0 && preset < w_.CmbP3->count()) {
        w_.CmbP3->setItemText(preset, text);
        w_.CmbP3->setEditText(text);
    }
    // Set last, after the timer has started and the caption reads as stop.
    w_.state.AutoRunState = 1;
}

void CmdOutDrive::CmbP3_Click()
{
    w_.RunCommand->show();
    // The index is -1 while no item is chosen, and the last preset index is then kept.
    if (w_.CmbP3->currentIndex() >= 0)
        w_.state.AutoPresetIndex = QString::number(w_.CmbP3->currentIndex());
}

void CmdOutDrive::CmbP3_GotFocus()
{
    CmbP3_Click();
}

// ---- Jog buttons and the command slider

void CmdOutDrive::BAI1_Click(int index)
{
    w_.state.JogMultiplier = kMultipliers[size_t(index)];
}

void CmdOutDrive::CmdsmlSlide_MouseDown(int index)
{
    DriveModel::smallJogPress(w_.state, index);
    w_.actions.StartTimer2();
}

void CmdOutDrive::CmdsmlSlide_MouseMove(int, Qt::MouseButtons buttons)
{
    // A move without the left button means the release went elsewhere, so the held small jog stops
    // repeating.
    if (!(buttons & Qt::LeftButton))
        w_.state.JogSmallRepeat = 0;
}

void CmdOutDrive::CmdsmlSlide_MouseUp(int)
{
    w_.state.JogSmallRepeat = 0;
}

void CmdOutDrive::endHeldJog()
{
    w_.state.JogSmallRepeat = 0;
}

void CmdOutDrive::CmdLgSlide_MouseDown(int index)
{
    DriveModel::largeJogPress(w_.state, index);
    w_.actions.StartTimer2();
}

void CmdOutDrive::CmdLgSlide_MouseMove(int, Qt::MouseButtons buttons)
{
    if (!(buttons & Qt::LeftButton))
        w_.state.JogLargeRepeat = 0;
}

void CmdOutDrive::CmdLgSlide_MouseUp(int)
{
    w_.state.JogLargeRepeat = 0;
}

void CmdOutDrive::CmdTop_MouseDown(double x, double y)
{
    w_.state.ThumbDragging = 1;
    w_.state.ThumbMouseX = float(x);
    w_.state.ThumbMouseY = float(y);
    w_.actions.StartTimer2();
}

void CmdOutDrive::CmdTop_MouseMove(Qt::MouseButtons buttons, double x)
{
    // Any move over the thumb ends a held jog of either size.
    w_.state.JogSmallRepeat = 0;
    w_.state.JogLargeRepeat = 0;
    if (!(buttons & Qt::LeftButton)) {
        w_.state.ThumbDragging = 0;
        return;
    }
    if (w_.state.ThumbDragging == 1)
        placeThumb(DriveModel::dragThumb(w_.state, leftOf(w_.CmdTop), x, thumbTravel(), true));
}

void CmdOutDrive::CmdTop_MouseUp(double x)
{
    placeThumb(DriveModel::dragThumb(w_.state, leftOf(w_.CmdTop), x, thumbTravel(), false));
    w_.state.ThumbDragging = 0;
}

void CmdOutDrive::FrmSlide_MouseMove(double x, double y)
{
    w_.state.ThumbMouseX = float(x);
    w_.state.ThumbMouseY = float(y);
}

void CmdOutDrive::FrmSlide_Click()
{
    // The click carries no position, so trackClick uses ThumbMouseX/Y as FrmSlide_MouseMove last
    // stored them.
    placeThumb(DriveModel::trackClick(w_.state, leftOf(w_.CmdTop), thumbTravel()));
}

// ---- Servo, alarm and homing buttons

void CmdOutDrive::showFrame7AndRun()
{
    w_.Frame7->show();
    w_.actions.StartTimer2();
}

void CmdOutDrive::CmdSoff_Click(int index)
{
    // Index 0 asks for servo on. Index 1 first cancels a point move and the automatic sequence,
    // then asks for servo off.
    if (index == 0) {
        w_.state.ServoOffRequest = 0;
        w_.state.ServoOnRequest = 1;
    } else {
        w_.state.ServoOnRequest = 0;
        w_.state.PointMoveRequest = 0;
        w_.actions.StopAutoSequence();
        w_.state.ServoOffRequest = 1;
    }
    showFrame7AndRun();
}

void CmdOutDrive::CmdReset03_Click()
{
    w_.state.PointMoveRequest = 0;
    w_.actions.StopAutoSequence();
    w_.state.AlarmClearRequest = 1;
    showFrame7AndRun();
}

void CmdOutDrive::CmdOrigin_Click()
{
    w_.actions.StopAutoSequence();
    // The slider controls are hidden while homing. The command target is reset to 0 and the homed
    // flag cleared.
    showSliderControls(false);
    w_.state.HomingRequest = 1;
    w_.state.MoveTarget = 0;
    w_.state.HomedFlag = 0;
    showFrame7AndRun();
}

// ---- The teach request

bool CmdOutDrive::openPointEditorView(int point)
{
    // The point list is set even when the connection is unusable; the view changes only after the
    // check passes.
    w_.cmbptload->setCurrentIndex(point);
    if (!MM::ConnectionUsable())
        return false;
    for (QScrollBar *slider : {w_.HScroll2[0], w_.HScroll2[1]})
        slider->setRange(0, kSliderMax);
    w_.actions.ShowView(CmdOutView::PointEditor);
    return true;
}

bool CmdOutDrive::pointRead()
{
    return w_.actions.PointRead();
}
void CmdOutDrive::loadEditPosition()
{
    w_.actions.LoadEditPosition();
}

// ---- Mouse events of the panel's controls

bool CmdOutDrive::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    // The returned value decides whether the event stops here.
    case QEvent::MouseMove: return mouseEvent(watched, event->type(), static_cast<QMouseEvent *>(event));
    case QEvent::Hide:
        // Returning false after ending the jog lets the hide proceed as usual.
        if (watched == w_.window)
            endHeldJog();
        return false;
    case QEvent::FocusIn:
        if (watched == w_.CmbP3)
            CmbP3_GotFocus();
        return false;
    default: return false;
    }
}

bool CmdOutDrive::mouseEvent(QObject *watched, QEvent::Type type, QMouseEvent *e)
{
    // monitorMouse runs only when drivePanelMouse did not consume the event.
    return drivePanelMouse(watched, type, e) || monitorMouse(watched, type);
}

// Moves over a watched control are its own (its frame does not see them); presses and
// releases go on to the buttons.
bool CmdOutDrive::drivePanelMouse(QObject *watched, QEvent::Type type, QMouseEvent *e)
{
    const bool press = type == QEvent::MouseButtonPress;
    const bool release = type == QEvent::MouseButtonRelease;
    if (const int i = indexOf(w_.PointMove, watched); i >= 0) {
        // A click needs a left release inside the label, so pressing and then sliding off cancels
        // it.
        if (release && e->button() == Qt::LeftButton &&
            w_.PointMove[size_t(i)]->rect().contains(e->position().toPoint()))
            PointMove_Click(i);
        // Presses and releases stop here and moves pass on.
        return press || release;
    }
    if (const int i = indexOf(w_.CmdsmlSlide, watched); i >= 0) {
        press ? CmdsmlSlide_MouseDown(i) : release ? CmdsmlSlide_MouseUp(i) : CmdsmlSlide_MouseMove(i, e->buttons());
        return !press && !release;
    }
    if (const int i = indexOf(w_.CmdLgSlide, watched); i >= 0) {
        press ? CmdLgSlide_MouseDown(i) : release ? CmdLgSlide_MouseUp(i) : CmdLgSlide_MouseMove(i, e->buttons());
        return !press && !release;
    }
    if (watched == w_.CmdTop) {
        press         ? CmdTop_MouseDown(twipsX(e), twipsY(e))
            : release ? CmdTop_MouseUp(twipsX(e))
                      : CmdTop_MouseMove(e->buttons(), twipsX(e));
        return !press && !release;
    }
    if (watched == w_.FrmSlide) {
        if (type == QEvent::MouseMove)
            FrmSlide_MouseMove(twipsX(e), twipsY(e));
        else if (release && e->button() == Qt::LeftButton)
            FrmSlide_Click();
        // Every event on the track stops here, so clicks never reach the frame's own handling.
        return true;
    }
    return false;
}

bool CmdOutDrive::monitorMouse(QObject *watched, QEvent::Type type)
{
    if (const int i = indexOf(w_.BitLED, watched); i >= 0) {
        if (type == QEvent::MouseMove)
            BitLED_MouseMove(i);
        // Moves over a lamp stop here, and so do moves over the Frame12 rows, so Frame7 does not
        // hide the hover text while the pointer stays on the lamp rows.
        return type == QEvent::MouseMove;
    }
    if (indexOf(w_.Frame12, watched) >= 0)
        return type == QEvent::MouseMove;
    // Frame7 moves still return false below.
    if (watched == w_.Frame7 && type == QEvent::MouseMove)
        Frame7_MouseMove();
    if (watched == w_.Frame6) {
        if (type == QEvent::MouseButtonRelease)
            Frame6_Click();
        // Frame6 consumes presses and releases and lets moves pass.
        return type != QEvent::MouseMove;
    }
    return false;
}

}  // namespace cmdtool

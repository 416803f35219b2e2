#pragma once
// The Point Drive panel and the status monitors of the command window at work: the
// handlers of their controls, which only post into the window's state record and start
// the poll timer, the display routines of the monitors, and the window side of the
// command sequencer, whose tick Timer2_Timer runs. The window owns one.
#include "cmdtool/CmdOutViews.h"
#include "cmdtool/drive/CmdOutDrivePanel.h"
#include "cmdtool/drive/CmdOutMonitorPanel.h"
#include "cmdtool/drive/Sequencer.h"

#include <QEvent>
#include <QObject>

#include <array>
#include <optional>

class QColor;
class QComboBox;
class QMouseEvent;
class QScrollBar;
class QTimer;
class QWidget;

namespace cmdtool {

// What the drive panel asks of the command window: its poll, its views and the point
// editor's reading.
class DriveWindow {
public:
    virtual ~DriveWindow() = default;
    // Starts the poll timer unless it runs.
    virtual void StartTimer2() = 0;
    virtual void StopAutoSequence() = 0;
    virtual void ShowView(CmdOutView view) = 0;
    virtual bool PointRead() = 0;
    virtual void LoadEditPosition() = 0;
};

// The parts of the command window that the drive panel works on. The controls are made
// once, with the window, before the panel: their pointers stay true.
struct DriveParts : DrivePanelControls, MonitorPanelControls {
    QWidget *window;                       // hidden: a held jog ends
    QTimer *Timer2;                        // the poll timer
    const QComboBox *ComboAxis;            // the answering axes
    QComboBox *cmbptload;                  // the point editor's point list
    std::array<QScrollBar *, 2> HScroll2;  // the point editor's position and width sliders
    CmdOutState &state;
    DriveWindow &actions;
};

class CmdOutDrive : public QObject, public SequencerWindow {
    Q_OBJECT
public:
    explicit CmdOutDrive(const DriveParts &parts);

    CommandSequencer &sequencer() { return sequencer_; }

    // Monitors.
    void PcmdMonit(double &v);
    void ShowStatusBits(const QString &s);
    void ShowStatusNibble(int16_t first, const QString &digit);
    // The monitors were set by other means (at set-up): the next poll shows everything.
    void forgetShownMonitors() { shown_ = {}; }

    // A held small jog button lets go (the window loses the focus, is hidden or changes
    // its view): the axis must not jog on by itself when the timer runs again.
    void endHeldJog();

    // The thumb's travel in twips: the track's width less the thumb's.
    int thumbTravel() const;

public slots:
    void Timer2_Timer();

    void PointMove_Click(int index);
    void RunCommand_Click();
    void CmbP3_Click();
    void CmbP3_GotFocus();
    void BAI1_Click(int index);
    void CmdsmlSlide_MouseDown(int index);
    void CmdsmlSlide_MouseMove(int index, Qt::MouseButtons buttons);
    void CmdsmlSlide_MouseUp(int index);
    void CmdLgSlide_MouseDown(int index);
    void CmdLgSlide_MouseMove(int index, Qt::MouseButtons buttons);
    void CmdLgSlide_MouseUp(int index);
    void CmdTop_MouseDown(double x, double y);
    void CmdTop_MouseMove(Qt::MouseButtons buttons, double x);
    void CmdTop_MouseUp(double x);
    void FrmSlide_MouseMove(double x, double y);
    void FrmSlide_Click();
    void CmdSoff_Click(int index);
    void CmdReset03_Click();
    void CmdOrigin_Click();

    void BitLED_MouseMove(int index);
    void Frame7_MouseMove();
    void Frame6_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // SequencerWindow.
    bool monitorShown() const override;
    void stopTimer() override;
    void setTimerInterval(int ms) override;
    void showTraceState(bool complete) override;
    int markerWidth() const override;
    void placeMarker(int left, const QString &caption) override;
    void showActualPosition(int32_t pulses) override;
    void showStatusBits(const QString &statusText) override { ShowStatusBits(statusText); }
    void showRunLamp(bool run) override;
    void showSliderControls(bool shown) override;
    void showAlarm(int message, QStringView suffix, bool alarm) override;
    void showAlarmAddress(const QString &text) override;
    void showCommandPosition(double v) override { PcmdMonit(v); }
    void showSequenceRunning(bool running) override;
    QString sequenceText() const override;
    void markPointButton(int point) override;
    QStringList axisEntries() const override;
    bool openPointEditorView(int point) override;
    bool pointRead() override;
    void loadEditPosition() override;
    void yield() override;

    void connectControls();
    void watch(QWidget *control, bool tracking = true);
    bool mouseEvent(QObject *watched, QEvent::Type type, QMouseEvent *event);
    bool drivePanelMouse(QObject *watched, QEvent::Type type, QMouseEvent *event);
    bool monitorMouse(QObject *watched, QEvent::Type type);
    void placeThumb(int left);
    void showFrame7AndRun();

    DriveParts w_;
    CommandSequencer sequencer_;
    // What the monitors show, as the poll last set them, so that an unchanged poll touches
    // no control.
    struct ShownMonitors {
        QString status;  // the 32 lamps
        std::optional<bool> traceComplete, run, sliderControls;
        std::optional<int> markerLeft;
        QString markerCaption;
        std::optional<int32_t> position;
        std::optional<int> alarmMessage;
        QString alarmSuffix;
        std::optional<QString> alarmAddress;
        bool alarm = false;
    };
    ShownMonitors shown_;
    int timerInterval_ = 0;  // as the sequencer last set it: the timer is not asked at each tick
};

}  // namespace cmdtool

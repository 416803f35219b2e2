/*
 * Main window of the command tool. It builds its fixed-size client area in twips, the panels and
 * the menu bar, then hands drive and monitor work to CmdOutDrive and editor and configuration work
 * to CmdConfigView; all of them share `state`, `Config` and `Timer2`. Timer2 polls through Drive
 * every 200 ms. Activation, view changes, the axis list and the trace menu stop it, and it starts
 * again only through StartTimer2 or TakeOver. TakeOver must run first: it fills the axis and point
 * lists, reads the first point and starts polling. Closing the window always goes through
 * Form_QueryUnload and MainModule::RequestExit.
 */
#include "cmdtool/CmdOut.h"

#include "cmdtool/CmdOutControls.h"
#include "cmdtool/CmdOutScale.h"
#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/KvrWrapper.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/dialogs/FormComSel.h"
#include "cmdtool/dialogs/SetupSwitches.h"
#include "cmdtool/dialogs/Version0.h"
#include "cmdtool/dialogs/frmSetupDlg.h"
#include "cmdtool/trace/Trace1.h"
#include "common/ui/SettingsProblems.h"
#include "common/CIniFileAcc.h"
#include "common/UnitScale.h"
#include "platform/widgets/Activation.h"
#include "platform/widgets/CommitBox.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/QuietControls.h"
#include "platform/core/HandlerGuard.h"
#include "platform/core/Locale.h"
#include "platform/core/MessageText.h"
#include "platform/core/MsgBox.h"
#include "platform/core/Numeric.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace cmdtool {

namespace {

// The client size in twips, turned into pixels by platform::twipsToPixels in the constructor.
constexpr int kWidth = 8910;  // client area in twips
constexpr int kHeight = 6390;
// Timer2's period; each tick goes straight to Drive->Timer2_Timer.
constexpr int kPollDesignIntervalMs = 200;
// Upper end of both HScroll2 sliders' range, set again by LeedStroke; it is the largest 16-bit
// signed value.
constexpr int kSliderMax = 32767;
// The UnloadMode for which Form_QueryUnload returns at once, without stopping anything or asking.
constexpr int16_t kUnloadByCode = 1;
// cmbptload lists this many points, as the hex texts of 0 through 15.
constexpr int kPointCount = 16;

// A frame label takes a text only when it differs from the one it was given last.
void showFrame(QLabel *label, QString &shown, const QString &text)
{
    // `shown` remembers the last text given, so an unchanged frame costs no setText.
    if (shown == text)
        return;
    shown = text;
    label->setText(text);
}

}  // namespace

// One instance for the process, made on the first call.
platform::FormInstance<CmdOut> &cmdOut()
{
    static platform::FormInstance<CmdOut> instance;
    return instance;
}

CmdOut *loadedCmdOut()
{
    // Gives nullptr rather than loading the window, for callers that only act on a window already
    // loaded.
    return cmdOut().isLoaded() ? cmdOut().get() : nullptr;
}

CmdOut::CmdOut(QWidget *parent)
    : QMainWindow(parent), client(new QWidget(this)), Timer2(new QTimer(this)),
      FrmAxis(control<QGroupBox>(client, "FrmAxis", 0, 0, 1455, 825)),
      ComboAxis(control<platform::DropDownList>(FrmAxis, "ComboAxis", 240, 330, 975, 360))
{
    setObjectName(QStringLiteral("CmdOut"));
    // A fixed client size; together with SetFixedSize below, the main window can't be resized by
    // the user.
    client->setFixedSize(platform::twipsToPixels(kWidth), platform::twipsToPixels(kHeight));
    setCentralWidget(client);
    Timer2->setInterval(kPollDesignIntervalMs);
    // Later frames lie above earlier ones: the panels at the top cover the axis frame.
    buildDrivePanel(*this, client);
    buildEditorPanel(*this, client);
    buildMonitorPanel(*this, client);
    buildTransferPanel(*this, client);
    buildConfigPanel(*this, client);
    Frame9->hide();
    buildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    activation_ = new platform::ActivationTracker(this);
    // Drive and ConfigView take references to controls that the build*Panel calls made, so they
    // must come after them.
    Drive = new CmdOutDrive(driveParts());
    connectEvents();
    ConfigView = new CmdConfigView(configViewParts());
    // The configuration state shows a command position through the drive's monitor, via PcmdMonit.
    Config.showCommandPosition = [this](double &v) { PcmdMonit(v); };
}

void CmdOut::buildMenus()
{
    QMenuBar *bar = menuBar();
    UDFile = bar->addAction(QString());
    Condition = bar->addAction(QString());
    TRACE = bar->addAction(QString());
    mnuOption = bar->addAction(QString());
    HelpRead = bar->addMenu(QString());
    HelpText = HelpRead->addAction(QString());
    VersionInfo = HelpRead->addAction(QString());
    End_end = bar->addAction(QString());
    // Object names let the menus be found by name, as ShowView finds its widgets with findChild.
    const std::pair<QObject *, const char *> names[] = {
        {UDFile, "UDFile"},           {Condition, "Condition"}, {TRACE, "TRACE"},
        {mnuOption, "mnuOption"},     {HelpRead, "HelpRead"},   {HelpText, "HelpText"},
        {VersionInfo, "VersionInfo"}, {End_end, "End_end"}};
    for (const auto &[object, name] : names)
        object->setObjectName(QString::fromLatin1(name));
}

DriveParts CmdOut::driveParts()
{
    return DriveParts {DrivePanelControls(*this),
                       MonitorPanelControls(*this),
                       this,
                       Timer2,
                       ComboAxis,
                       cmbptload,
                       {HScroll2[0], HScroll2[1]},
                       state,
                       *this};
}

ConfigViewParts CmdOut::configViewParts()
{
    return ConfigViewParts {EditorPanelControls(*this),
                            ConfigPanelControls(*this),
                            this,
                            Frame1,
                            ToPtSave,
                            LblFwdLim,
                            LblRvsLim,
                            Timer2,
                            Condition,
                            state,
                            Config,
                            *this};
}

void CmdOut::connectEvents()
{
    connect(Timer2, &QTimer::timeout, this, &CmdOut::Timer2_Timer);
    connect(activation_, &platform::ActivationTracker::activated, this, &CmdOut::Form_Activate);
    connect(activation_, &platform::ActivationTracker::deactivated, this, &CmdOut::Form_Deactivate);
    connect(ComboAxis, &platform::DropDownList::droppedDown, this, &CmdOut::ComboAxis_DropDown);
    platform::onListClick(ComboAxis, [this] { ComboAxis_Click(); });
    connect(LblAbs0, &platform::ChangeLabel::changed, this, &CmdOut::LblAbs0_Change);
    connect(LblCmd0, &platform::ChangeLabel::changed, this, &CmdOut::LblCmd0_Change);
    // Mouse tracking makes MouseMove arrive with no button held, so the eventFilter sees the
    // pointer entering the move frame.
    FrmMove->setMouseTracking(true);
    FrmMove->installEventFilter(this);
    connect(TRACE, &QAction::triggered, this, &CmdOut::TRACE_Click);
    connect(HelpRead, &QMenu::aboutToShow, this, &CmdOut::HelpRead_Click);
    connect(HelpText, &QAction::triggered, this, &CmdOut::HelpText_Click);
    connect(VersionInfo, &QAction::triggered, this, &CmdOut::VersionInfo_Click);
    connect(mnuOption, &QAction::triggered, this, &CmdOut::mnuOption_Click);
    connect(End_end, &QAction::triggered, this, &CmdOut::END_END_Click);
    connectTransferEvents();
}

bool CmdOut::PointRead()
{
    bool isHex = false;
    // The point text is read as hex: "A" gives 10. Text that isn't hex gives point 0.
    const int point = cmbptload->currentText().toInt(&isHex, 16);
    Config.point = int16_t(isHex ? point : 0);
    // The read fills Config. showAll then shows it, whether the read worked or not.
    const bool read = cmdtool::PointRead(Config);
    ConfigView->showAll();
    return read;
}

void CmdOut::LoadEditPosition()
{
    cmdtool::LoadEditPosition(Config);
    ConfigView->showAll();
}

void CmdOut::StopAutoSequence()
{
    state.AutoRunState = 0;
    RunCommand->setText(MainModule::text(StringId::MsgStart));
}

void CmdOut::StartTimer2()
{
    // QTimer::start on a running timer restarts its interval, so a running timer is left alone.
    if (!Timer2->isActive())
        Timer2->start();
}

// ---- Views ----

void CmdOut::ShowView(CmdOutView view)
{
    // A held jog ends before any controls are shown or hidden.
    Drive->endHeldJog();
    const ViewSets &sets = viewSets(view);
    for (const QString &name : sets.shown)
        findChild<QWidget *>(name)->show();
    for (const QString &name : sets.hidden)
        findChild<QWidget *>(name)->hide();
    // Shown widgets first, then hidden ones, then the named one raised above the rest.
    if (!sets.front.isEmpty())
        findChild<QWidget *>(sets.front)->raise();
}

void CmdOut::ShowDriveView()
{
    ShowView(CmdOutView::PointDrive);
    StartTimer2();
}

void CmdOut::Timer2_Timer()
{
    Drive->Timer2_Timer();
}

// Fills the lists without running their handlers: a point read there would still use the
// previous axis.
bool CmdOut::TakeOver(const QStringList &axes, FormComSel &portDialog)
{
    {
        // Handlers stay silent only inside this block, so the PointRead below runs once
        // CurrentAxis has the new axis.
        const platform::QuietControls quiet {ComboAxis, cmbptload};
        QStringList points;
        for (int n = 0; n < kPointCount; ++n)
            points << platform::hexText(uint32_t(n));
        platform::fillList(cmbptload, points);
        cmbptload->setCurrentIndex(0);
        platform::fillList(ComboAxis, axes);
        ComboAxis->setCurrentIndex(0);
    }
    // The first axis is read as hex: "1F" gives 31.
    MainModule::state().CurrentAxis = axes.first().toInt(nullptr, 16);
    // Polling stays off while CmdOut_Init runs and until the point read succeeds.
    Timer2->stop();
    CmdOut_Init();
    platform::showForm(this);
    // Hidden, not closed: a failed PointRead brings it back.
    portDialog.hide();
    if (!PointRead())
        return false;  // reported; the port dialog is back
    if (!Timer2->isActive())
        Timer2->start();
    return true;
}

// ---- The window as the lower files reach it ----

void CmdOut::stopTimer()
{
    Timer2->stop();
}

void CmdOut::stopAutoSequence()
{
    StopAutoSequence();
}

void CmdOut::showFrames(const QString &received, const QString &transmitted)
{
    // Label2 shows the received frame and Label6 the transmitted one, each updated only on change.
    showFrame(Label2, shownFrames_.received, received);
    showFrame(Label6, shownFrames_.transmitted, transmitted);
}

void CmdOut::backToDriveView()
{
    ShowDriveView();
    platform::showForm(this);
}

void CmdOut::showPointButton(int point, bool shown)
{
    // `point` indexes PointMove directly, from 0 to 15.
    PointMove[size_t(point)]->setVisible(shown);
}

void CmdOut::PcmdMonit(double &v)
{
    Drive->PcmdMonit(v);
}

// ---- Conversions ----

QString CmdOut::ScalePosition(const double &pulses) const
{
    // The resolution list's index picks how the pulses are shown.
    return CmdOutScale::ScalePosition(state, pulses, ComboReso->currentIndex());
}

int32_t CmdOut::UnScalePosition(QString &text) const
{
    return CmdOutScale::UnScalePosition(state, text);
}

QString CmdOut::ScaleVelocity(const double &speed) const
{
    return CmdOutScale::ScaleVelocity(state, speed);
}

int32_t CmdOut::UnScaleVelocity(QString &text) const
{
    return CmdOutScale::UnScaleVelocity(state, text);
}

QString CmdOut::ScaleAccell(const double &accel)
{
    // Text7[1] holds the unit text; both acceleration unit labels take the caption derived from it
    // as a side effect.
    const QString unitText = Text7[1]->text();
    const QString result = CmdOutScale::ScaleAccell(state, accel, unitText);
    const QString unit = common::UnitScale::accelUnitCaption(unitText);
    LblAcclUnit->setText(unit);
    LblHAccUnit->setText(unit);
    return result;
}

int32_t CmdOut::UnScaleAccell(QString &text) const
{
    return CmdOutScale::UnScaleAccell(state, text, Text7[1]->text());
}

void CmdOut::LeedStroke(const double &lead, const double &lowerEnd, const double &upperEnd)
{
    CmdOutScale::LeedStroke(state, lead, lowerEnd, upperEnd);
    // The scaling changed with the stroke; both sliders get the full 0..32767 range again.
    for (int i = 0; i < 2; ++i)
        HScroll2[size_t(i)]->setRange(0, kSliderMax);
}

void CmdOut::LblAbs0_Change()
{
    // The raw pulse count in LblAbs0 is shown scaled in LblAbs1; LblCmd0 and LblCmd1 work the same
    // way.
    LblAbs1->setText(ScalePosition(platform::cDbl(LblAbs0->text())));
}

void CmdOut::LblCmd0_Change()
{
    LblCmd1->setText(ScalePosition(platform::cDbl(LblCmd0->text())));
}

// ---- Placement and activation ----

void CmdOut::Form_Resize()
{
    // Placement applies only to a normal window, never to a minimized, maximized or full-screen
    // one.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    platform::placeOnScreen(this, 2, 3);
}

void CmdOut::resizeEvent(QResizeEvent *event)
{
    // Resizing, showing and state changes all place the window again through Form_Resize.
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void CmdOut::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    Form_Resize();
}

void CmdOut::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void CmdOut::Form_Activate()
{
    // Polling runs only while Frame7 is shown; otherwise the auto sequence stops as well.
    if (platform::shownFlag(Frame7)) {
        StartTimer2();
    } else {
        StopAutoSequence();
        Timer2->stop();
    }
    // The settings switches DISFILE and DISSETUP disable the file and setup menus while they are
    // set.
    UDFile->setEnabled(!SetupSwitches::GetINIValue(QStringLiteral("DISFILE")));
    Condition->setEnabled(!SetupSwitches::GetINIValue(QStringLiteral("DISSETUP")));
}

void CmdOut::Form_Deactivate()
{
    // Losing activation stops polling, ends a held jog, drops a pending point move and stops the
    // auto sequence.
    Timer2->stop();
    Drive->endHeldJog();
    state.PointMoveRequest = 0;
    StopAutoSequence();
}

bool CmdOut::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FrmMove && event->type() == QEvent::MouseMove)
        FrmMove_MouseMove();
    // The move is only observed; the base filter decides, so FrmMove still gets the event.
    return QMainWindow::eventFilter(watched, event);
}

void CmdOut::FrmMove_MouseMove()
{
    BitText->hide();
    // Opening the axis list stopped polling. A mouse move over the move frame afterwards resumes
    // it, even when the list closed without a choice.
    if (state.AxisListOpen == MainModule::kTrue) {
        StartTimer2();
        state.AxisListOpen = 0;
    }
}

// ---- Axis choice ----

void CmdOut::ComboAxis_DropDown()
{
    StopAutoSequence();
    Timer2->stop();
    // FrmMove_MouseMove and ChooseAxis look at this flag to start polling again.
    state.AxisListOpen = MainModule::kTrue;
}

void CmdOut::ComboAxis_Click()
{
    if (ComboAxis->currentText().isEmpty()) {
        // An empty choice leaves no current axis (-1) and reads nothing.
        MainModule::state().CurrentAxis = -1;
        return;
    }
    ChooseAxis();
}

void CmdOut::ChooseAxis()
{
    // "&H" makes cDbl read the text as hex: "1F" gives axis 31.
    const int32_t axis = platform::cLng(platform::cDbl(QStringLiteral("&H") + ComboAxis->currentText()));
    int32_t &current = MainModule::state().CurrentAxis;
    // Choosing the same axis again reads nothing and only resumes polling.
    if (axis != current) {
        current = axis;
        // A failed read has closed the bus and hidden the window: nothing to poll.
        if (!PointRead())
            return;
        // In the editor the position row follows the new axis.
        if (!FrmDataSet->isHidden() && !cmdtool::LoadEditPosition(Config))
            return;
        ConfigView->showAll();
    }
    if (platform::shownFlag(FrmMove)) {
        StartTimer2();
        state.AxisListOpen = 0;
    }
}

// ---- Menus and closing ----

void CmdOut::TRACE_Click()
{
    // Polling, a pending point move and the auto sequence all stop before the trace window comes
    // up.
    Timer2->stop();
    state.PointMoveRequest = 0;
    StopAutoSequence();
    common::ui::FrmTrace *trace = trace1().get();  // loaded again after its Set unloaded it
    platform::showForm(trace);
    trace->raise();
    trace->activateWindow();
}

void CmdOut::HelpRead_Click()
{
    StopAutoSequence();
}

void CmdOut::HelpText_Click()
{
    platform::msgBox(platform::messageText("There is no help file (ZELQOHLP.hlp) for this program."),
                     platform::vbInformation);
}

void CmdOut::VersionInfo_Click()
{
    // The guard is false while a previous version window is still showing, so a second click does
    // nothing.
    const platform::HandlerGuard guard(versionShowing_, this);
    if (!guard)
        return;  // the version window is up already
    ShowVersion0();
}

void CmdOut::mnuOption_Click()
{
    // The user may have changed the system's separator meanwhile: numbers read and shown
    // from here on use it as it stands now.
    platform::rereadDecimalSeparator();
    // The settings file and the separator as they stand now: one message when either is
    // there and cannot be read.
    common::CIniFileAcc settings;
    settings.Item(QStringLiteral("Config"), QStringLiteral("LANG"));
    common::ui::reportUnreadableSettings(settings);
    platform::showForm(setupDialog().get());
}

void CmdOut::END_END_Click()
{
    StopAutoSequence();
    MainModule::RequestExit();
}

void CmdOut::Form_QueryUnload(int16_t &Cancel, int16_t UnloadMode)
{
    // Unloading by code is never questioned.
    if (UnloadMode == kUnloadByCode)
        return;
    StopAutoSequence();
    // Cancel takes kTrue when RequestExit returns true, kFalse otherwise.
    Cancel = MainModule::RequestExit() ? MainModule::kTrue : MainModule::kFalse;
}

void CmdOut::closeEvent(QCloseEvent *event)
{
    // The window never closes by itself: a confirmed exit has unloaded it already.
    event->ignore();
    // Mode 0 is not kUnloadByCode, so a user's close stops the auto sequence and goes through
    // RequestExit.
    int16_t cancel = 0;
    Form_QueryUnload(cancel, 0);
}

}  // namespace cmdtool

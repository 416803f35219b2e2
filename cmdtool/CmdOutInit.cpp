// CmdOut_Init: fonts, captions, defaults and the first view of the command window, each
// time the port dialog connects.
#include "cmdtool/CmdOut.h"

#include "cmdtool/CmdOutControls.h"
#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/dialogs/frmSetupDlg.h"
#include "cmdtool/drive/CmdOutDrive.h"
#include "cmdtool/trace/Trace1.h"
#include "platform/widgets/CaptionFit.h"
#include "platform/widgets/CommitBox.h"
#include "platform/widgets/FileLists.h"
#include "platform/widgets/QuietControls.h"
#include "platform/core/Events.h"
#include "platform/core/Numeric.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace cmdtool {

namespace {

namespace S = StringId;

// Pairs a control's object name with a message id; names of array elements take the "Array(index)"
// form that elementName builds, so "CmdSoff(0)" here finds element 0 of CmdSoff.
struct Caption {
    const char *control = nullptr;
    int id = 0;
};

// Captions from the message table, in the order they are set.
constexpr Caption kCaptions[] = {
    {"UDFile", S::MsgMenuFile},
    {"HelpRead", S::MsgMenuHelp},
    {"End_end", S::MsgMenuEnd},
    {"TRACE", S::MsgMenuTrace},
    {"HelpText", S::MsgMenuOnLineHelp},
    {"VersionInfo", S::MsgMenuVersionInformation},
    {"Condition", S::MsgMenuSetUp},
    {"mnuOption", S::MsgMenuOption},
    {"CmdOrigin", S::MsgHoming},
    {"RunCommand", S::MsgStart},
    {"CmdReset03", S::MsgAlarmClear},
    {"CmdSoff(0)", S::MsgServoOn},
    {"CmdSoff(1)", S::MsgServoOff},
    {"FileRdWrite", S::MsgUploadStart},
    {"LoadStop", S::MsgClose},
    {"Frame2", S::MsgResponseMonitor},
    {"Frame5", S::MsgTransmittedData},
    {"Frame6", S::MsgReceivedData},
    {"Frame7", S::MsgServoMonitor},
    {"FrmAlm", S::MsgAlarm},
    {"FrmAxis", S::MsgAxisNo},
    {"FrmCmd", S::MsgCommandMonitor},
    {"FrmDataSet", S::MsgPositionDataEditor},
    {"FrmMove", S::MsgPositionActuatorAndJog},
    {"FrmUpDown", S::MsgUploadDownload},
    {"Frame9", S::MsgPositionNo},
    {"Label1", S::MsgContinuousPosition},
    {"Label11", S::MsgPositionActuatorClick},
    {"LblFwdEnd", S::MsgForwardEnd},
    {"LblRvsEnd", S::MsgReverseEnd},
    {"Label10(0)", S::MsgPositionCurrent},
    {"Label10(1)", S::MsgAtPositionWidth},
    {"Label10(2)", S::MsgSpeedCommand},
    {"Label10(3)", S::MsgAccelerationCommand},
    {"Label10(4)", S::MsgStopCurrent},
    {"Label10(5)", S::MsgDelay},
    {"Label10(6)", S::MsgServoGain},
    {"Label10(7)", S::MsgPushEndDetectCondition},
    {"Label10(8)", S::MsgSpeedToJudge},
    {"Label10(9)", S::MsgTimeToConfirm},
    {"Label4", S::MsgFileName},
    {"ToPtSave", S::MsgPositionDataSaveWindow},
    {"PtSave", S::MsgSave},
    {"OptUpDown(0)", S::MsgUploadOption},
    {"OptUpDown(1)", S::MsgDownloadOption},
    {"OptUpDown(2)", S::CapVerifyOption},
    {"ChkMultAx", S::MsgMultiAxesMode},
    {"Label12(0)", S::MsgJogRun},
    {"Label12(1)", S::MsgPositionMonitor},
    {"LblAlm0", S::MsgAlarmCode},
    {"LblAlmAdr", S::MsgAddress},
    {"FrmCondition", S::MsgActuatorSetUp},
    {"Label22(0)", S::MsgPitch},
    {"Label22(1)", S::MsgUnit},
    {"Label22(2)", S::MsgPerMotorRevolution},
    {"Label22(4)", S::MsgPerMotorRevolution},
    {"Label22(3)", S::MsgMotorResolution},
    {"Label22(5)", S::MsgPulseUnit},
    {"CmdConf(0)", S::MsgSave},
    {"CmdConf(1)", S::MsgClose},
    {"cmdback", S::MsgClose},
    {"LblType", S::MsgTypeOfActuator},
    {"CheckILK", S::MsgIlkCancels},
    {"LblReso", S::MsgDisplayResolution},
    {"Frame4", S::MsgIlkConfiguration},
    {"Option1", S::MsgUltimateDeceleration},
    {"Option2", S::MsgProgrammedDeceleration},
    {"Frmpio", S::MsgPioMode},
    {"Option3(0)", S::MsgPioStandard},
    {"Option3(1)", S::MsgPioAirMode1},
    {"Option3(2)", S::MsgPioAirMode2},
    {"FrmCoord", S::MsgCoordinateSystem},
    {"Label29", S::MsgTotalStroke},
    {"Frame3", S::MsgHomingProfile},
    {"Frame10", S::MsgZoneBoundary},
    {"LblODPW", S::MsgHomingCurrentLimit},
    {"Label8", S::MsgVelocity},
    {"Label9", S::MsgAcceleration},
    {"Label31", S::MsgForwardBoundary},
    {"Label33", S::MsgReverseBoundary},
    {"LblFwdLimit", S::MsgForwardStrokeLimit},
    {"LblRvsLimit", S::MsgReverseStrokeLimit},
    {"LblFdbkSel", S::MsgFeedbackType},
    {"LblTurnover", S::MsgTurnoverDistance},
    {"LblStopVel", S::MsgPusherVelocity},
    {"CheckAccel", S::MsgMaxAcceleration},
    {"CheckIncre", S::MsgRelative},
    {"CheckRotate", S::MsgEndlessRotation},
    {"CheckStopper", S::MsgPusherValid},
    {"CheckSelfControl", S::MsgProgressNext},
    {"CheckLevel", S::MsgJoggingMode},
    {"FrameStopper", S::MsgPusherPositioning},
    {"FrameStopDir", S::MsgPushingDirection},
    {"OptionStopFwd", S::MsgForwardSide},
    {"OptionStopRvs", S::MsgReverseSide},
    {"ChkFrcHome", S::MsgForcedHoming},
    {"ChkPMOut", S::MsgBackupPmOutputs},
    {"ChkBkupAlm", S::MsgDetectBackupAlarm},
    {"ChkAlmClr", S::MsgAlarmClearFromPio},
};

// Controls of the four shared fonts (the window itself takes FontLarge).
const char *const kLargeFont[] = {"CmdOrigin",  "CmdReset03", "CmdSoff(0)", "CmdSoff(1)", "FileRdWrite",
                                  "LoadStop",   "ToPtSave",   "PtSave",     "RunCommand", "CmdConf(0)",
                                  "CmdConf(1)", "cmdback",    "File1",      "Text1"};
// initFonts applies the four groups in the order Large, LargeBold, Small, SmallBold, so a name
// listed in two groups would end up with the later group's font.
const char *const kLargeBoldFont[] = {"FrmAxis",   "FrmDataSet", "FrmMove",      "FrmP3",    "FrmSlide",
                                      "FrmUpDown", "Frame9",     "FrmCondition", "FrmCoord", "Frame3",
                                      "Frame10",   "Label12(0)", "Label12(1)"};
const char *const kSmallFont[] = {"Dir1",       "Drive1",      "ComboType",   "CmbFdbkSel",
                                  "CmbHomeSel", "CmbTurnover", "TxtTurnover", "TxtStopVel"};
const char *const kSmallBoldFont[] = {
    "Frame2",      "Frame5",        "Frame6",           "Frame7",      "FrmAlm",      "FrmCmd",      "Frame4",
    "Frmpio",      "FrameStopper",  "FrameStopDir",     "Label1",      "Label10(0)",  "Label10(1)",  "Label10(2)",
    "Label10(3)",  "Label10(4)",    "Label10(5)",       "Label10(6)",  "Label10(7)",  "Label10(8)",  "Label10(9)",
    "Label11",     "Label4",        "Label22(0)",       "Label22(1)",  "Label22(2)",  "Label22(3)",  "Label22(4)",
    "Label22(5)",  "Label29",       "Label8",           "Label9",      "Label31",     "Label33",     "LblFwdEnd",
    "LblFwdLim",   "LblRvsEnd",     "LblRvsLim",        "LblAlm0",     "LblAlmAdr",   "LblTrace",    "LblType",
    "LblReso",     "LblFdbkSel",    "LblHomeSel",       "LblFwdLimit", "LblRvsLimit", "LblTurnover", "LblStopVel",
    "LblODPW",     "OptUpDown(0)",  "OptUpDown(1)",     "Option1",     "Option2",     "Option3(0)",  "Option3(1)",
    "Option3(2)",  "OptionStopFwd", "OptionStopRvs",    "ChkMultAx",   "CheckILK",    "CheckAccel",  "CheckIncre",
    "CheckRotate", "CheckStopper",  "CheckSelfControl", "CheckLevel",  "ChkFrcHome",  "ChkPMOut",    "ChkBkupAlm",
    "ChkAlmClr"};

// The four presets of the automatic sequence.
const char *const kSequencePresets[] = {"123456789ABCDEF1E2D3C4B5AR", "0123456789ABCDEF", "1234567", "12R"};

// Labels that show the display unit as LblUnit3(0) does.
const char *const kUnitLabels[] = {"LblUnit0",  "LblUnit1",  "LblUnit4",   "LblUnit5",     "LblUnit6",
                                   "LblUnit7",  "LblUnit8",  "LblUnit9",   "LblUnit10",    "LblUnit11",
                                   "LblUnit12", "LblUnit13", "LblUnitTov", "LblStpSpdUnit"};

// The slider marker's leftmost position in twips; initSlider adds the free width of FrmSlide to it
// to get MarkerLeftMax.
constexpr int kMarkerLeftMin = 1560;
// Defaults that initCoordinates writes into the state and the coordinate texts on every
// connection, before LeedStroke derives the stroke from the pitch.
constexpr double kDefaultPitch = 2.5;
constexpr double kDefaultResolution = 800;
constexpr int32_t kDefaultMaxStroke = 160000;
// Only initCoordinates selects this entry; the conversions then read the display resolution from
// ComboReso's current index.
constexpr int kDisplayResolutionMilli = 3;  // ComboReso entry "0.001"

// Magenta marks the first point button and white the others, kFileNameBack fills Text1, and
// kLampGrey clears every BitLED lamp.
const QColor kMagenta(255, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kFileNameBack(128, 255, 255);
const QColor kLampGrey(128, 128, 128);

// Sets the caption of any of the window's controls, its menus and entries included.
void setCaption(QObject *object, const QString &text)
{
    // The casts are tried in this order, and the first type that matches sets the text; an object
    // of none of these types keeps its text unchanged.
    if (auto *box = qobject_cast<QGroupBox *>(object))
        box->setTitle(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(object))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(object))
        label->setText(text);
    else if (auto *menu = qobject_cast<QMenu *>(object))
        menu->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setText(text);
}

// A text of the message table with its line feeds.
QString message(int id)
{
    return MainModule::text(id);
}

// A control of the window by its name; every name of the tables above exists.
QObject *findControl(QObject *window, const char *name)
{
    // findChild searches all of the window's descendants, menus and actions included, by object
    // name, so a name must be unique across the panels for the intended control to be the one
    // found.
    QObject *found = window->findChild<QObject *>(QString::fromLatin1(name));
    // Q_ASSERT_X names the missing control in the message; the check is compiled out when
    // QT_NO_DEBUG is defined.
    Q_ASSERT_X(found, "findControl", name);
    return found;
}

}  // namespace

// The data folder is the "data" directory under the process's current directory, not the
// executable's.
void CmdOut::initDataFolder()
{
    const QString data = QDir::currentPath() + QStringLiteral("/data");
    // When that folder is absent, Dir1 is left alone and keeps the path it already had, for
    // example the folder browsed during an earlier connection.
    if (QFileInfo::exists(data))
        Dir1->setPath(data);
}

// Fonts come before captions: the fitting done in initCaptions then works on the fonts set here.
void CmdOut::initFonts()
{
    // A set-up after a reconnection starts from the fonts as given, without the steps the
    // last one took for cut captions: the captions are then broken and fitted as at the first.
    platform::undoCaptionSteps(this);
    const MainModule::State &st = MainModule::state();
    // The window's own font goes first, and the groups below then override it control by control.
    setFont(st.FontLarge);
    // Each group pairs one of the shared fonts with a copy of its name table, so one loop can
    // serve all four tables.
    const std::pair<const QFont *, std::vector<const char *>> groups[] = {
        {&st.FontLarge, {std::begin(kLargeFont), std::end(kLargeFont)}},
        {&st.FontLargeBold, {std::begin(kLargeBoldFont), std::end(kLargeBoldFont)}},
        {&st.FontSmall, {std::begin(kSmallFont), std::end(kSmallFont)}},
        {&st.FontSmallBold, {std::begin(kSmallBoldFont), std::end(kSmallBoldFont)}}};
    for (const auto &[font, names] : groups) {
        for (const char *name : names)
            static_cast<QWidget *>(findControl(this, name))->setFont(*font);
    }
}

void CmdOut::initCaptions()
{
    // The title and every caption are read from the message table again, so a reconnection shows
    // the table's current texts.
    setWindowTitle(message(S::MsgCmdOutTitle));
    for (const Caption &c : kCaptions)
        setCaption(findControl(this, c.control), message(c.id));
    // Entries 0 to 2 of ComboType become linear, rotary and any type; initCoordinates later
    // selects entry 0, the linear one.
    const int typeEntries[] = {S::MsgLinear, S::MsgRotary, S::MsgAnyType};
    for (int i = 0; i < 3; ++i)
        ComboType->setItemText(i, message(typeEntries[i]));
    CmbFdbkSel->setItemText(0, message(S::MsgIncremental));
    CmbFdbkSel->setItemText(1, message(S::MsgAbsolute));
    // Breaking and stepping down run only after every text is in place, because initFonts undoes
    // exactly these two steps on the next set-up.
    platform::breakSpacelessCaptions(this);
    platform::stepDownCutCaptions(this);
}

void CmdOut::initSlider()
{
    state.MarkerLeftMin = kMarkerLeftMin;
    // MarkerLeftMax is the free width of the slider frame, FrmSlide's width less CmdTop's,
    // converted to twips and added to the left minimum, so the marker can travel the whole frame.
    state.MarkerLeftMax = platform::pixelsToTwips(FrmSlide->width() - CmdTop->width()) + state.MarkerLeftMin;
    SlideTable->move(platform::twipsToPixels(int(state.MarkerLeftMin)), SlideTable->y());
    // Provisional slider range, set before the coordinates are known; CmdOut_Init calls LeedStroke
    // later with the pitch and the two end positions.
    state.PositionSliderOffset = 8000;
    state.PositionSliderSpan = 16000;
}

void CmdOut::initPanelStates()
{
    FrmUpDown->hide();
    for (QWidget *w : {static_cast<QWidget *>(Drive1), static_cast<QWidget *>(Dir1), static_cast<QWidget *>(File1),
                       static_cast<QWidget *>(Text1)})
        w->show();
    // Only the first point button is magenta after a set-up, and every other one is white.
    setBackground(PointMove[0], kMagenta);
    for (size_t n = 1; n < PointMove.size(); ++n)
        setBackground(PointMove[n], kWhite);
    Label1->show();
    Label2->clear();
    Label2->show();
    Label6->clear();
    Label6->show();
    // Cleared together with Label2 and Label6, so the record of the frame texts given last matches
    // the empty labels.
    shownFrames_ = {};
    LblAbs0->setCaption(QStringLiteral("0"));
    LblCmd0->setCaption(QStringLiteral("0"));
    // The casts reach the QLabel side of LblAbs0 and LblCmd0, whose captions were set just above,
    // so all four position labels show "0".
    for (QLabel *label : {static_cast<QLabel *>(LblAbs0), static_cast<QLabel *>(LblCmd0), LblAbs1, LblCmd1}) {
        label->setText(QStringLiteral("0"));
        label->show();
    }
    LblAlmAdr->clear();
    LblAlmAdr->show();
    // The same "Start" text that StopAutoSequence leaves on RunCommand, so an interrupted sequence
    // doesn't carry its stop text into the new connection.
    RunCommand->setText(message(S::MsgStart));
    ToPtSave->show();
    // RunCommand and FileRdWrite are hidden only for now: initTransferDefaults shows FileRdWrite
    // again and CmdOut_Init shows RunCommand near its end, while Text2[0] and Text2[1] stay
    // hidden.
    for (QWidget *w :
         {static_cast<QWidget *>(RunCommand), static_cast<QWidget *>(FileRdWrite), static_cast<QWidget *>(FrmUpDown),
          static_cast<QWidget *>(Text2[0]), static_cast<QWidget *>(Text2[1])})
        w->hide();
    state.AxisListOpen = 0;
}

// The sequence presets, inserted in front of what the list holds.
void CmdOut::initPresets()
{
    {
        // Inserting selects nothing; the selection below runs the list's Click once.
        const platform::QuietControls quiet {CmbP3};
        for (int i = 0; i < 4; ++i)
            CmbP3->insertItem(i, QString::fromLatin1(kSequencePresets[i]));
        // Leaving the index at -1 inside the quiet scope makes the selection below a real change.
        // If the list already stood at 0, setCurrentIndex(0) would emit nothing and Click would
        // not run.
        CmbP3->setCurrentIndex(-1);
    }
    CmbP3->setCurrentIndex(0);

    // The point number frame and cmdback belong to the editor views, so they start hidden in the
    // drive view; the first slider, Text2[0] and Text4[0] start disabled.
    Frame9->hide();
    cmdback->hide();
    HScroll2[0]->setEnabled(false);
    Text2[0]->setEnabled(false);
    Text4[0]->setEnabled(false);
    ComboAxis->show();
    CmbP3->show();
}

void CmdOut::initTransferDefaults()
{
    // The upload option starts checked, which is why FileRdWrite below gets the upload start
    // caption.
    OptUpDown[0]->setChecked(true);
    ChkMultAx->setChecked(false);
    File1->setPattern(QStringLiteral("*.EEP"));
    setBackground(Text1, kFileNameBack);
    // Text1 starts with whatever name File1 holds under the *.EEP pattern just set.
    Text1->setText(File1->fileName());
    FileRdWrite->setText(message(S::MsgUploadStart));
    FileRdWrite->show();
    LoadStop->show();
    // FrmUpDown is hidden again, as in the earlier steps, so that the transfer panel stays closed
    // at this point whatever the steps before it did.
    FrmUpDown->hide();
}

void CmdOut::initDriveView()
{
    FrmP3->show();
    // LblCmd0's caption goes back to "0" before ShowView, so the drive view opens with a zero
    // command position.
    LblCmd0->setCaption(QStringLiteral("0"));
    FrmUpDown->hide();
    // The whole Point Drive view, servo monitor included: a connection made again after a
    // failure in another view would otherwise keep that view's frames hidden and never poll.
    ShowView(CmdOutView::PointDrive);
}

void CmdOut::initEditorDefaults()
{
    // Editor defaults for Text2 elements 1 to 4 and 6; element 0 receives the lower stroke end in
    // CmdOut_Init, and element 5 keeps its text.
    Text2[1]->setText(QStringLiteral("4"));
    Text2[2]->setText(QStringLiteral("200"));
    Text2[3]->setText(platform::cStr(0.5));
    // 6000 / 180 gives 33.33…, which is written in cStr's form and not rounded.
    Text2[4]->setText(platform::cStr(6000.0 / 180));
    Text2[6]->setText(QStringLiteral("3"));
}

void CmdOut::initCoordinates()
{
    state.CmdPitch = kDefaultPitch;
    // Text7[0] shows the default pitch 2.5, and the unit text is fixed at "mm" and disabled, so
    // the user can't edit the unit.
    Text7[0]->setText(platform::cStr(state.CmdPitch));
    Text7[1]->setText(QStringLiteral("mm"));
    Text7[1]->setEnabled(false);
    ComboType->setCurrentIndex(0);
    ComboReso->setCurrentIndex(kDisplayResolutionMilli);
    // With resolution 800 and pitch 2.5, one pulse is 2.5 / 800 = 0.003125 mm once the scale is
    // derived from them.
    state.CmdResolution = kDefaultResolution;
    Text8->setText(platform::cStr(state.CmdResolution));
    state.MaxStroke = kDefaultMaxStroke;
    state.PusherFamily = 0;
    Text6->setText(QStringLiteral("0"));
}

void CmdOut::initUnitLabels()
{
    // Both LblUnit3 labels copy Text7[1], so this step must follow initCoordinates, which has just
    // set that text to "mm".
    LblUnit3[0]->setText(Text7[1]->text());
    LblUnit3[1]->setText(Text7[1]->text());
    // The remaining unit labels copy LblUnit3[0] and not Text7[1] directly, so all of them show
    // the same text.
    for (const char *name : kUnitLabels)
        static_cast<QLabel *>(findControl(this, name))->setText(LblUnit3[0]->text());
}

void CmdOut::initPointButtons()
{
    // Every BitLED lamp starts grey, whatever state the last connection left it in.
    for (QLabel *lamp : BitLED)
        setBackground(lamp, kLampGrey);
    Drive->forgetShownMonitors();
    // The trace window and the setup dialog are loaded, not shown.
    trace1().get();
    setupDialog().get();
    ShowPointButtonsFromFile();
}

// The steps run in a fixed order: fonts before captions, the panel states before the drive view,
// and the coordinates before LeedStroke and the unit labels, which read them.
void CmdOut::CmdOut_Init()
{
    initDataFolder();
    initFonts();
    // These are reset on every connection, before the captions and the slider are set up.
    state.SeqPhase = 4;
    state.SliderUpdateLock = 0;
    initCaptions();
    initSlider();
    initPanelStates();
    initPresets();
    initTransferDefaults();
    initDriveView();
    initEditorDefaults();
    initCoordinates();
    // The homing list CmbHomeSel is filled here by the configuration panel's SetHomeSel.
    LeedStroke(state.CmdPitch, 5, 55);
    // Text2[0] receives state.StrokeMin, read after LeedStroke has run, and written through cStr
    // with no scaling.
    Text2[0]->setText(platform::cStr(state.StrokeMin));
    initUnitLabels();
    ToPtSave->show();
    RunCommand->show();
    Label12[1]->show();
    // Editor mode 0, no pusher set yet and a jog multiplier of 1 are restored for each connection.
    state.EditMode = 0;
    state.PusherWasSet = 0;
    state.JogMultiplier = 1;
    BAI1[0]->setChecked(true);
    // The point buttons come last, after the trace window and the setup dialog have been loaded.
    initPointButtons();
}

}  // namespace cmdtool

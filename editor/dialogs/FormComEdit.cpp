/*
 * Builds the parameter dialog's window and keeps it a view of comParamModel(). The constructor
 * lays out the controls, lets Form_Load fill the fixed lists and captions, and only then connects
 * boxes and choices, so filling those lists calls no model handler. Text edits and check marks
 * write straight into the model. List picks, commits and Save run through guarded, which reports a
 * refused box or a setting error and then calls refresh. refresh rewrites every control from the
 * model and Tables' unit settings. The model reaches back to the window only through requestFocus,
 * which the constructor installs.
 */
#include "editor/dialogs/FormComEdit.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "platform/widgets/CaptionFit.h"
#include "platform/widgets/CommitBox.h"
#include "platform/widgets/ControlHelpers.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/QuietControls.h"
#include "platform/core/Events.h"
#include "platform/core/RuntimeError.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace editor {

namespace {

using platform::twipsToPixels;

using namespace StringId;

using ModuleMain::message;

using platform::make;
using platform::giveFont;
using platform::selectOption;
const auto setText = platform::setBoxText;
const auto setRow = platform::setShown;

// The captions between the first two rows of boxes (their bottoms at 800, the next tops at 1040).
constexpr int CaptionRow2Top = 810;
constexpr int CaptionRow2Height = 225;

// A unit label as tall as a CJK face needs for "pulse" with its descender, centred on its box.
void standTall(QLabel *label)
{
    // The top moves up one pixel and the height becomes 300 twips, with x and width unchanged, so
    // nearly all the added height falls below the old bottom.
    label->setGeometry(label->x(), label->y() - 1, label->width(), twipsToPixels(300));
}

}  // namespace

// A function-local static, built on the first call and kept for the run.
platform::FormInstance<FormComEdit> &formComEdit()
{
    static platform::FormInstance<FormComEdit> instance;
    return instance;
}

FormComEdit::FormComEdit(QWidget *parent) : platform::FormDialog(parent)
{
    setWindowTitle(QStringLiteral("VKM-4JR Common Parameter Editor"));
    setFixedSize(twipsToPixels(8910), twipsToPixels(6135));
    // The condition frame starts 120 twips above the window's top, so its own title line sits
    // above the visible area.
    FrmCondition = platform::makeFrame(this, 0, -120, 8895, 6255);
    buildSettings();
    buildCoordinateFrame();
    buildHomingFrame();
    buildZoneFrame();
    buildOptionFrames();
    // Form_Load runs before connectBoxes and connectChoices, so filling ComboType, ComboReso and
    // CmbFdbkSel reaches no model handler.
    Form_Load();
    connectBoxes();
    connectChoices();
    // The newest dialog takes the focus requests; one unloaded but not yet destroyed, or
    // destroyed after a new one was loaded, is no longer asked.
    comParamModel().requestFocus = [self = QPointer<FormComEdit>(this)](ComBox box) {
        if (self && platform::isFormLoaded(self)) {
            self->boxOf(box)->setFocus(Qt::OtherFocusReason);
            self->boxOf(box)->selectAll();
        }
    };
    // The first refresh shows whatever the model already holds.
    refresh();
}

void FormComEdit::buildSettings()
{
    QWidget *f = FrmCondition;
    LblType = platform::makeLabel(f, 240, 160, 2055);
    ComboType = make<QComboBox>(f, 240, 440, 2055, 360);
    // The second row's captions stand between the two rows of boxes, clear of both.
    LblReso = platform::makeLabel(f, 240, CaptionRow2Top, 2055);
    ComboReso = make<QComboBox>(f, 240, 1040, 2055, 360);
    Label22[3] = platform::makeLabel(f, 2760, 160, 1500);  // wider than its box: the caption stands whole
    Text8 = make<QLineEdit>(f, 2760, 440, 1215, 360);
    Label22[5] = platform::makeLabel(f, 4080, 480, 700);
    Label22[4] = platform::makeLabel(f, 4800, 480, 2400);
    Label22[0] = platform::makeLabel(f, 2760, CaptionRow2Top, 1215);
    Text7[0] = make<QLineEdit>(f, 2760, 1040, 1215, 360);
    Label22[2] = platform::makeLabel(f, 4800, 1080, 2400);
    Label22[1] = platform::makeLabel(f, 4080, CaptionRow2Top, 696);
    Text7[1] = make<QLineEdit>(f, 4080, 1040, 711, 360);  // "pulse" whole, up to the label beside it
    // Cut to 225 twips, the three captions end at 810 + 225 = 1035, just above the boxes' top at
    // 1040.
    for (QLabel *caption : {LblReso, Label22[0], Label22[1]})
        caption->resize(caption->width(), platform::twipsToPixels(CaptionRow2Height));
    CmdConf = make<QPushButton>(f, 7320, 360, 1335, 375);
    CmdCancel = make<QPushButton>(f, 7320, 960, 1335, 375);
    // A click on Close leaves the focus where it is: the box being edited is not committed,
    // so Close closes at once and writes nothing, as the window's close box does.
    CmdCancel->setFocusPolicy(Qt::TabFocus);
}

void FormComEdit::buildCoordinateFrame()
{
    FrmCoord = platform::makeFrame(FrmCondition, 240, 1520, 8535, 1500);
    QWidget *f = FrmCoord;
    LblFdbkSel = platform::makeLabel(f, 120, 400, 1740);
    CmbFdbkSel = make<QComboBox>(f, 1920, 360, 2055, 360);
    LblHomeSel = platform::makeLabel(f, 120, 760, 900);
    CmbHomeSel = make<QComboBox>(f, 1080, 720, 2895, 360);
    // The total-stroke row and the forward-limit row share one place.
    Label29 = platform::makeLabel(f, 4080, 400, 2220);
    Text5 = make<platform::CommitBox>(f, 6360, 360, 1335, 330);
    LblUnit4 = platform::makeLabel(f, 7740, 400, 700);
    // LblFwdLimit and TextFwdLimit stand on Label29's and Text5's place. The model's
    // StrokeRowShown and LimitRowsShown decide which of the two refreshRows shows: rotary shows
    // the stroke, any-type shows the limits, and linear shows one or the other depending on
    // whether it is a pusher.
    LblFwdLimit = platform::makeLabel(f, 4080, 400, 2220);
    TextFwdLimit = make<platform::CommitBox>(f, 6360, 360, 1335, 330);
    LblUnit7 = platform::makeLabel(f, 7740, 400, 700);
    LblRvsLimit = platform::makeLabel(f, 4080, 880, 2220);
    TextRvsLimit = make<platform::CommitBox>(f, 6360, 840, 1335, 330);
    LblUnit8 = platform::makeLabel(f, 7740, 880, 700);
    for (QLabel *unit : {LblUnit4, LblUnit7, LblUnit8})
        standTall(unit);
    ChkPMOut = make<QCheckBox>(f, 120, 1200, 3840, 270);
    ChkBkupAlm = make<QCheckBox>(f, 4080, 1200, 4200, 270);
    // Above the coordinate frame's border line, which runs through its title.
    ChkAlmClr = make<QCheckBox>(FrmCondition, 4920, 1370, 3700, 240);
}

void FormComEdit::buildHomingFrame()
{
    // The frames stack down the condition frame: coordinates at 1520, homing at 3060, zones at
    // 4200, and the option rows from 5040.
    Frame3 = platform::makeFrame(FrmCondition, 240, 3060, 8535, 1095);
    QWidget *f = Frame3;
    Label8 = platform::makeLabel(f, 120, 400, 1380);
    TxtHomeVel = make<QLineEdit>(f, 1560, 360, 1215, 330);
    // The initial "mm" is replaced by the model's UnitCaption at each refresh.
    LblUnit12 = platform::makeLabel(f, 2820, 400, 640, QStringLiteral("mm"));  // "pulse" whole
    standTall(LblUnit12);
    // This x is only a start: refreshRows moves Label15 to just after LblUnit12's text on every
    // refresh.
    Label15 = platform::makeLabel(f, 3320, 400, 500, QStringLiteral("/sec"));
    Label9 = platform::makeLabel(f, 120, 760, 1380);
    TxtHomeAcc = make<QLineEdit>(f, 1560, 720, 1215, 330);
    LblHAccUnit = platform::makeLabel(f, 2820, 760, 1200);
    standTall(LblHAccUnit);
    LblODPW = platform::makeLabel(f, 4080, 400, 2820);
    Text3 = make<QLineEdit>(f, 6960, 360, 900, 330);
    Label5 = platform::makeLabel(f, 7900, 400, 300, QStringLiteral("%"));
    LblTurnover = platform::makeLabel(f, 4080, 760, 2460);
    TxtTurnover = make<QLineEdit>(f, 6600, 720, 1260, 330);
    LblUnitTov = platform::makeLabel(f, 7900, 760, 600, QStringLiteral("mm"));
}

void FormComEdit::buildZoneFrame()
{
    Frame10 = platform::makeFrame(FrmCondition, 240, 4200, 8535, 735);
    QWidget *f = Frame10;
    Label31 = platform::makeLabel(f, 120, 400, 1980);
    FwdZoneTxt = make<platform::CommitBox>(f, 2160, 360, 1335, 330);
    LblUnit5 = platform::makeLabel(f, 3540, 400, 700);
    Label33 = platform::makeLabel(f, 4320, 400, 1980);
    RvsZoneTxt = make<platform::CommitBox>(f, 6360, 360, 1335, 330);
    LblUnit6 = platform::makeLabel(f, 7740, 400, 700);
    for (QLabel *unit : {LblUnit5, LblUnit6})
        standTall(unit);
}

void FormComEdit::buildOptionFrames()
{
    QWidget *f = FrmCondition;
    LblStopVel = platform::makeLabel(f, 240, 5040, 3780);
    TxtStopVel = make<QLineEdit>(f, 4080, 5000, 1215, 330);
    LblUnit13 = platform::makeLabel(f, 5340, 5040, 500, QStringLiteral("mm"));
    Label21 = platform::makeLabel(f, 5840, 5040, 500, QStringLiteral("/sec"));
    Frame4 = platform::makeFrame(f, 240, 5320, 6015, 885);
    CheckILK = make<QCheckBox>(Frame4, 120, 240, 5700, 270);
    Option1 = make<QRadioButton>(Frame4, 360, 540, 2700, 270);
    Option2 = make<QRadioButton>(Frame4, 3120, 540, 2800, 270);
    Frmpio = platform::makeFrame(f, 6360, 5140, 2415, 1060);
    // Tops at 240, 500 and 760. The index of each button is the PioMode it selects.
    for (int i = 0; i < 3; ++i)
        Option3[static_cast<size_t>(i)] = make<QRadioButton>(Frmpio, 120, 240 + 260 * i, 2200, 240);
}

void FormComEdit::Form_Load()
{
    platform::centreOnScreen(this);
    applyFonts();
    applyCaptions();
    // The list order fixes the indices the model uses. ComboType is 0 linear, 1 rotary and 2 any
    // type. ComboReso runs from 0 for "1" to 3 for "0.001". CmbFdbkSel is 1 for Absolute.
    platform::fillList(ComboType, {message(MsgTypeLinear), message(MsgTypeRotary), message(MsgTypeAny)});
    platform::fillList(ComboReso,
                       {QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.01"), QStringLiteral("0.001")});
    platform::fillList(CmbFdbkSel, {message(MsgIncremental), message(MsgAbsolute)});
    platform::stepDownCutCaptions(this);
}

void FormComEdit::applyFonts()
{
    const ModuleMain::State &st = ModuleMain::state();
    giveFont({FrmCondition, FrmCoord, Frame3, Frame10}, st.FontLargeBold);
    giveFont({CmdConf, CmdCancel}, st.FontLarge);
    giveFont({ComboType, CmbFdbkSel, CmbHomeSel, TxtTurnover, TxtStopVel}, st.FontSmall);
    giveFont({LblType,   LblReso, LblFdbkSel, LblHomeSel, Label29,     LblFwdLimit, LblRvsLimit, ChkPMOut,   ChkBkupAlm,
              ChkAlmClr, Label8,  Label9,     LblODPW,    LblTurnover, Label31,     Label33,     LblStopVel, Frame4,
              CheckILK,  Option1, Option2,    Frmpio,     Option3[0],  Option3[1],  Option3[2]},
             st.FontSmallBold);
    // Label22 is an array, so its labels get the font one by one rather than through giveFont.
    for (QLabel *l : Label22)
        l->setFont(st.FontSmallBold);
}

void FormComEdit::applyCaptions()
{
    // Label22[4] and Label22[2] share one caption, standing beside the motor-resolution row and
    // the pitch row.
    const std::pair<QLabel *, int> labels[] = {
        {LblType, MsgActuatorType},
        {LblReso, MsgDisplayResolution},
        {Label22[3], MsgMotorResolution},
        {Label22[5], MsgPulseUnit},
        {Label22[4], MsgPerMotorRevolution},
        {Label22[0], MsgPitch},
        {Label22[2], MsgPerMotorRevolution},
        {Label22[1], MsgUnit},
        {LblFdbkSel, MsgFeedbackType},
        {LblHomeSel, MsgHoming},
        {Label29, MsgTotalStroke},
        {LblFwdLimit, MsgForwardStrokeLimit},
        {LblRvsLimit, MsgReverseStrokeLimit},
        {Label8, MsgHomeVelocity},
        {Label9, MsgHomeAcceleration},
        {LblODPW, MsgHomeCurrentLimit},
        {LblTurnover, MsgTurnoverDistance},
        {Label31, MsgForwardBoundary},
        {Label33, MsgReverseBoundary},
        {LblStopVel, MsgPusherVelocity},
    };
    for (const auto &[l, n] : labels)
        l->setText(message(n));
    CmdConf->setText(message(MsgSave));
    CmdCancel->setText(message(MsgClose));
    FrmCoord->setTitle(message(MsgCoordinateSystem));
    Frame3->setTitle(message(MsgHomingProfile));
    Frame10->setTitle(message(MsgZoneBoundary));
    Frame4->setTitle(message(MsgIlkConfiguration));
    Frmpio->setTitle(message(MsgPioMode));
    ChkPMOut->setText(message(MsgBackupPm));
    ChkBkupAlm->setText(message(MsgDetectBackupAlarm));
    ChkAlmClr->setText(message(MsgAlarmClearFromPio));
    CheckILK->setText(message(MsgIlkCancels));
    Option1->setText(message(MsgUltimateDeceleration));
    Option2->setText(message(MsgProgrammedDeceleration));
    for (int i = 0; i < 3; ++i)
        Option3[static_cast<size_t>(i)]->setText(message(MsgFirstPioMode + i));
}

QLineEdit *FormComEdit::boxOf(ComBox box) const
{
    // Every ComBox value has a case, so the nullptr below is reached only for a value outside the
    // enum.
    switch (box) {
    case ComBox::Text8: return Text8;
    case ComBox::Pitch: return Text7[0];
    case ComBox::Unit: return Text7[1];
    case ComBox::Text5: return Text5;
    case ComBox::TextFwdLimit: return TextFwdLimit;
    case ComBox::TextRvsLimit: return TextRvsLimit;
    case ComBox::FwdZoneTxt: return FwdZoneTxt;
    case ComBox::RvsZoneTxt: return RvsZoneTxt;
    case ComBox::TxtHomeVel: return TxtHomeVel;
    case ComBox::TxtHomeAcc: return TxtHomeAcc;
    case ComBox::Text3: return Text3;
    case ComBox::TxtTurnover: return TxtTurnover;
    case ComBox::TxtStopVel: return TxtStopVel;
    }
    return nullptr;
}

void FormComEdit::connectBoxes()
{
    const ComBox all[] = {ComBox::Text8,        ComBox::Pitch,        ComBox::Unit,       ComBox::Text5,
                          ComBox::TextFwdLimit, ComBox::TextRvsLimit, ComBox::FwdZoneTxt, ComBox::RvsZoneTxt,
                          ComBox::TxtHomeVel,   ComBox::TxtHomeAcc,   ComBox::Text3,      ComBox::TxtTurnover,
                          ComBox::TxtStopVel};
    for (ComBox box : all) {
        // Each change goes straight to edit with no refresh, so the widget's text is left as
        // typed.
        connect(boxOf(box), &QLineEdit::textChanged, this,
                [box](const QString &text) { comParamModel().edit(box, text); });
    }
    // Only these five boxes were made as CommitBox, which is what makes the static_cast below
    // valid. They commit on Enter or when the focus leaves them; the other boxes are taken by
    // Save.
    const ComBox committing[] = {ComBox::Text5, ComBox::TextFwdLimit, ComBox::TextRvsLimit, ComBox::FwdZoneTxt,
                                 ComBox::RvsZoneTxt};
    for (ComBox box : committing) {
        auto *commitBox = static_cast<platform::CommitBox *>(boxOf(box));
        connect(commitBox, &platform::CommitBox::committed, this,
                [this, box] { guarded([box] { comParamModel().commit(box); }); });
    }
}

void FormComEdit::connectChoices()
{
    // ComboType, CmbFdbkSel and CmbHomeSel go through the window's handlers, which read
    // currentIndex and end in refresh. ComboReso's index goes to the model directly, with no
    // refresh.
    connect(ComboType, &QComboBox::currentIndexChanged, this, &FormComEdit::ComboType_Click);
    connect(ComboReso, &QComboBox::currentIndexChanged, this, [](int index) { comParamModel().setComboReso(index); });
    connect(CmbFdbkSel, &QComboBox::currentIndexChanged, this, &FormComEdit::CmbFdbkSel_Click);
    connect(CmbHomeSel, &QComboBox::currentIndexChanged, this, &FormComEdit::CmbHomeSel_Click);
    connect(CmdConf, &QPushButton::clicked, this, &FormComEdit::CmdConf_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FormComEdit::CmdCancel_Click);
    const std::pair<QCheckBox *, Toggle *> checks[] = {{ChkPMOut, &comParamModel().ChkPMOut},
                                                       {ChkBkupAlm, &comParamModel().ChkBkupAlm},
                                                       {ChkAlmClr, &comParamModel().ChkAlmClr},
                                                       {CheckILK, &comParamModel().CheckILK}};
    for (const auto &[control, state] : checks) {
        // Each check mark writes its Toggle directly. The pointers stay valid because
        // comParamModel() always returns the same object.
        connect(control, &QCheckBox::toggled, this, [state = state](bool on) { state->on = on; });
    }
    // Only Option2 is connected. Checking Option1 unchecks Option2 in the same frame, which sets
    // ProgrammedDecel to false.
    connect(Option2, &QRadioButton::toggled, this, [](bool on) { comParamModel().ProgrammedDecel = on; });
    for (int i = 0; i < 3; ++i) {
        connect(Option3[static_cast<size_t>(i)], &QRadioButton::toggled, this, [i](bool on) {
            // An unchecked button is ignored, because the button being checked sets the mode.
            if (on)
                comParamModel().PioMode = i;
        });
    }
}

// A refusal names its box, so it gets message 160 with the focus moved into that box. Any other
// run-time error gets the general setting message. refresh runs whether or not the handler threw,
// so the controls show the model after any rollback it made.
void FormComEdit::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const BoxRefusal &refusal) {
        comParamModel().reportRefusal(refusal);
    } catch (const platform::RuntimeError &) {
        reportSettingError();
    }
    refresh();
}

void FormComEdit::ReadComParam()
{
    // Re-interprets the editor's loaded data set into the model, then rewrites the window from it.
    editor::ReadComParam();
    refresh();
}

void FormComEdit::SetupLead()
{
    guarded([] { comParamModel().SetupLead(); });
}

void FormComEdit::SetHomeSel()
{
    guarded([] { comParamModel().SetHomeSel(); });
}

void FormComEdit::ComboType_Click()
{
    guarded([this] { comParamModel().setComboType(ComboType->currentIndex()); });
}

void FormComEdit::CmbFdbkSel_Click()
{
    guarded([this] { comParamModel().setFdbkSel(CmbFdbkSel->currentIndex()); });
}

void FormComEdit::CmbHomeSel_Click()
{
    guarded([this] { comParamModel().setHomeSel(CmbHomeSel->currentIndex()); });
}

void FormComEdit::CmdConf_Click()
{
    // Save writes into the editor's loaded data set. If a box is refused, the model restores its
    // own state and reports before returning false, and guarded's refresh then shows the restored
    // values.
    guarded([] { comParamModel().CmdConf_Click(ModuleData::state().DataSet.params); });
}

void FormComEdit::CmdCancel_Click()
{
    // The model drops unsaved unit changes first. A loaded form is then unloaded; otherwise the
    // window is only hidden.
    comParamModel().CmdCancel_Click();
    if (platform::isFormLoaded(this))
        platform::unloadForm(this);
    else
        hide();
}

void FormComEdit::showEvent(QShowEvent *event)
{
    // Each show rewrites the controls before the window appears, so a dialog shown again shows the
    // model's current state.
    refresh();
    platform::FormDialog::showEvent(event);
}

void FormComEdit::closeEvent(QCloseEvent *event)
{
    // The close box is accepted and handled exactly as Close.
    event->accept();
    CmdCancel_Click();
}

void FormComEdit::refresh()
{
    const platform::QuietControls quiet(this);
    refreshBoxes();
    refreshLists();
    refreshChoices();
    refreshRows();
}

void FormComEdit::refreshBoxes()
{
    const ComParamModel &model = comParamModel();
    const ComBox valueBoxes[] = {ComBox::Text5,       ComBox::TextFwdLimit, ComBox::TextRvsLimit, ComBox::FwdZoneTxt,
                                 ComBox::RvsZoneTxt,  ComBox::TxtHomeVel,   ComBox::TxtHomeAcc,   ComBox::Text3,
                                 ComBox::TxtTurnover, ComBox::TxtStopVel,   ComBox::Text8,        ComBox::Pitch,
                                 ComBox::Unit};
    for (ComBox box : valueBoxes)
        setText(boxOf(box), model.text(box));
    Text5->setEnabled(model.Text5.editable);
    TextFwdLimit->setEnabled(model.TextFwdLimit.editable);
    TextRvsLimit->setEnabled(model.TextRvsLimit.editable);
    Text7[0]->setEnabled(model.PitchEditable);
    Text7[1]->setEnabled(model.UnitEditable);
    Text8->setEnabled(model.Text8Editable);
}

void FormComEdit::refreshLists()
{
    const ComParamModel &model = comParamModel();
    const Tables::UnitSettings &units = Tables::state().Units;
    // The list indices come from Tables' unit settings, not from members of the model.
    ComboType->setCurrentIndex(units.CoordinateType);
    ComboType->setEnabled(model.TypeEditable);
    ComboReso->setCurrentIndex(units.DisplayResolution);
    ComboReso->setEnabled(model.ResoEditable);
    CmbFdbkSel->setCurrentIndex(model.CmbFdbkSel.index);
    CmbFdbkSel->setEnabled(model.CmbFdbkSel.enabled);
    QStringList shownItems;
    for (int i = 0; i < CmbHomeSel->count(); ++i)
        shownItems << CmbHomeSel->itemText(i);
    // The homing list is refilled only when its items differ from the model's, and the index is
    // set afterwards in either case.
    if (shownItems != model.CmbHomeSel.items)
        platform::fillList(CmbHomeSel, model.CmbHomeSel.items);
    CmbHomeSel->setCurrentIndex(model.CmbHomeSel.index);
    CmbHomeSel->setEnabled(model.CmbHomeSel.enabled);
    CmbHomeSel->setVisible(model.CmbHomeSel.shown);
}

void FormComEdit::refreshChoices()
{
    const ComParamModel &model = comParamModel();
    ChkPMOut->setChecked(model.ChkPMOut.on);
    ChkPMOut->setVisible(model.ChkPMOut.shown);
    ChkBkupAlm->setChecked(model.ChkBkupAlm.on);
    ChkBkupAlm->setVisible(model.ChkBkupAlm.shown);
    ChkAlmClr->setChecked(model.ChkAlmClr.on);
    ChkAlmClr->setVisible(model.ChkAlmClr.shown);
    CheckILK->setChecked(model.CheckILK.on);
    CheckILK->setVisible(model.CheckILK.shown);
    selectOption({Option1, Option2}, model.ProgrammedDecel ? 1 : 0);
    // PioMode is -1 until an interpretation has set it from the MPIO bits.
    selectOption({Option3[0], Option3[1], Option3[2]}, model.PioMode);
}

void FormComEdit::refreshRows()
{
    const ComParamModel &model = comParamModel();
    setRow({Label29, Text5, LblUnit4}, model.StrokeRowShown);
    setRow({LblFwdLimit, TextFwdLimit, LblUnit7, LblRvsLimit, TextRvsLimit, LblUnit8}, model.LimitRowsShown);
    Frame3->setVisible(model.Frame3Shown);
    setRow({LblODPW, Text3, Label5}, model.CurrentLimitRowShown);
    setRow({LblTurnover, TxtTurnover, LblUnitTov, LblStopVel, TxtStopVel, LblUnit13, Label21}, model.TurnoverRowsShown);
    // LblUnit4 to LblUnit8 and LblUnit12 follow UnitCaption. LblUnitTov and LblUnit13 keep the
    // "mm" they were built with.
    for (QLabel *unit : {LblUnit4, LblUnit5, LblUnit6, LblUnit7, LblUnit8, LblUnit12})
        unit->setText(model.UnitCaption);
    // "/sec" follows the unit's text.
    Label15->move(LblUnit12->x() + LblUnit12->fontMetrics().horizontalAdvance(model.UnitCaption), Label15->y());
    // The acceleration unit label takes its text from Tables' unit settings rather than from the
    // model.
    LblHAccUnit->setText(Tables::state().Units.HomeAccelUnit);
}

}  // namespace editor

/*
 * Edits one position point of the loaded data set. It builds its controls at twip design positions
 * and passes every keystroke, commit, slider move and choice to posEditModel(). After each one it
 * redraws every control from the model in refresh. Handlers run through guarded, which reports a
 * RuntimeError as a setting error, always refreshes, and then reselects a box the model refused.
 * The model asks for focus through its requestFocus callback, which focusRefusedBox answers. The
 * point list holds kPointCount entries, so the list index is the point number, and OK writes the
 * current point back into the data set.
 */
#include "editor/dialogs/FormPosEdit.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "editor/Tables.h"
#include "editor/dialogs/ComParamModel.h"
#include "platform/widgets/CaptionFit.h"
#include "platform/widgets/CommitBox.h"
#include "platform/widgets/ControlHelpers.h"
#include "platform/widgets/HScrollBar.h"
#include "platform/widgets/QuietControls.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

namespace editor {

namespace {

using platform::giveFont;
using platform::make;
using platform::makeFrame;
using platform::makeLabel;
using platform::setShown;

// Design coordinates in twips: the value rows start 660 from the top and lie 400 apart; the boxes,
// unit captions and sliders share fixed left edges.
constexpr int kRowTop = 660;  // twips
constexpr int kRowStep = 400;
constexpr int kBoxLeft = 3000;
constexpr int kUnitLeft = 4260;
constexpr int kSliderLeft = 5220;
constexpr int kSliderWidth = 3540;

using namespace StringId;

using ModuleMain::message;

int rowTop(int row)
{
    // Row 5, the delay, lives inside the self-control frame, so row 6 takes row 5's height and
    // rows 0 to 4 and 6 form one column of six. For example, row 4 lies at 660 + 1600 = 2260 and
    // row 6 at 660 + 2000 = 2660.
    return kRowTop + kRowStep * (row == 6 ? 5 : row);
}

const common::ActuatorDataSet &dataSet()
{
    // Reads the module's data set at each call rather than keeping a copy.
    return ModuleData::state().DataSet;
}

// The dialog's fixed texts, the same in every language.
const QString kSec = QStringLiteral("sec");
const QString kPerSec = QStringLiteral("/sec");

}  // namespace

platform::FormInstance<FormPosEdit> &formPosEdit()
{
    static platform::FormInstance<FormPosEdit> instance;
    return instance;
}

FormPosEdit::FormPosEdit(QWidget *parent) : platform::FormDialog(parent)
{
    setWindowTitle(QStringLiteral("VKM-4JR Position Data Editor"));
    setFixedSize(platform::twipsToPixels(8910), platform::twipsToPixels(5670));
    buildPointRow();
    buildValueRows();
    buildOptions();
    buildStopper();
    buildSelfControl();
    buildPushEnd();
    Form_Load();
    connectBoxes();
    connectSliders();
    connectChoices();
    // The newest dialog takes the focus requests.
    posEditModel().requestFocus = [self = QPointer<FormPosEdit>(this)](PosBox box) {
        if (self && platform::isFormLoaded(self))
            self->focusRefusedBox(self->boxOf(box));
    };
    // Runs last, so the controls show the state that the model's Form_Load produced.
    refresh();
}

// --- controls at their design positions ------------------------------------------------------

void FormPosEdit::buildPointRow()
{
    LblPoint = makeLabel(this, 240, 180, 1500);
    CmbPoint = make<QComboBox>(this, 1800, 120, 900, 330);
    CommandOK = make<QPushButton>(this, 5880, 90, 1335, 375);
    CommandCancel = make<QPushButton>(this, 7380, 90, 1335, 375);
    // A click on Close leaves the focus where it is: the box being edited is not committed,
    // so Close closes at once, as the window's close box does.
    CommandCancel->setFocusPolicy(Qt::TabFocus);
}

void FormPosEdit::buildValueRows()
{
    // Row 5 is skipped because its label and box are built in the self-control frame.
    for (int row : {0, 1, 2, 3, 4, 6}) {
        const int y = rowTop(row);
        Label10[size_t(row)] = makeLabel(this, 120, y + 30, row == 0 ? 1920 : 2820);
        Text2[size_t(row)] = make<platform::CommitBox>(this, kBoxLeft, y, 1215, 300);
        if (row <= 1) {
            Text2[size_t(row)]->hide();  // the raw boxes lie under the user-unit boxes
            Text4[size_t(row)] = make<platform::CommitBox>(this, kBoxLeft, y, 1215, 300);
        }
        // The placeholder labels are not indexed by row: rows 0, 1, 2, 3 and 4 get LblDummy 2, 0,
        // 3, 1 and 4, and row 6 gets none. refreshRows relies on this, pairing LblDummy[4] with
        // row 4 and LblDummy[0] with row 1.
        const size_t dummy = row == 0 ? 2 : row == 1 ? 0 : row == 2 ? 3 : row == 3 ? 1 : 4;
        if (row != 6)
            LblDummy[dummy] = make<QLabel>(this, kSliderLeft, y + 15, kSliderWidth, 255);
        HScroll2[size_t(row)] = make<platform::HScrollBar>(this, kSliderLeft, y + 15, kSliderWidth, 255);
    }
    // Text6 and its "rev" caption sit in row 0 between the row label and the value box (2070 to
    // 2970 twips).
    Text6 = make<QLineEdit>(this, 2070, rowTop(0), 480, 300);
    Label19 = makeLabel(this, 2580, rowTop(0) + 30, 390, QStringLiteral("rev"));
    LblUnit9 = makeLabel(this, kUnitLeft, rowTop(0) + 30, 900);
    LblUnit10 = makeLabel(this, kUnitLeft, rowTop(1) + 30, 900);
    LblUnit11 = makeLabel(this, kUnitLeft, rowTop(2) + 30, 450);
    Label3 = makeLabel(this, kUnitLeft + 450, rowTop(2) + 30, 480, kPerSec);
    LblAcclUnit = makeLabel(this, kUnitLeft, rowTop(3) + 30, 900);
    Label7 = makeLabel(this, kUnitLeft, rowTop(4) + 30, 300, QStringLiteral("%"));
}

void FormPosEdit::buildOptions()
{
    CheckAccel = make<QCheckBox>(this, 120, 3060, 2760, 270);
    CheckIncre = make<QCheckBox>(this, 120, 3360, 2760, 270);
    CheckRotate = make<QCheckBox>(this, 120, 3660, 2760, 270);
    FrameRotate = makeFrame(this, 360, 3930, 2280, 480);
    OptCWRot = make<QRadioButton>(FrameRotate, 120, 150, 900, 270);
    OptCCWRot = make<QRadioButton>(FrameRotate, 1140, 150, 1000, 270);
    OptCWRot->setText(QStringLiteral("CW"));
    OptCCWRot->setText(QStringLiteral("CCW"));
    ChkFrcHome = make<QCheckBox>(this, 120, 4560, 3660, 270);
}

void FormPosEdit::buildStopper()
{
    FrameStopper = makeFrame(this, 2940, 3000, 2880, 1500);
    CheckStopper = make<QCheckBox>(FrameStopper, 120, 300, 2600, 270);
    FrameStopDir = makeFrame(FrameStopper, 120, 640, 2640, 780);
    OptionStopFwd = make<QRadioButton>(FrameStopDir, 120, 240, 2400, 240);
    OptionStopRvs = make<QRadioButton>(FrameStopDir, 120, 500, 2400, 240);
}

void FormPosEdit::buildSelfControl()
{
    FrameSelfControl = makeFrame(this, 5940, 3000, 2820, 1500);
    FrameSelfControl->setTitle(QStringLiteral("Self control"));
    CheckSelfControl = make<QCheckBox>(FrameSelfControl, 0, 0, 2700, 270);
    CheckSelfControl->setAutoFillBackground(true);  // lies over the frame's own caption
    Label10[5] = makeLabel(FrameSelfControl, 120, 450, 900);
    TextTime = make<platform::CommitBox>(FrameSelfControl, 1080, 420, 900, 300);
    LabelUnitTime = makeLabel(FrameSelfControl, 2040, 450, 500, kSec);
    CheckLevel = make<QCheckBox>(FrameSelfControl, 120, 960, 2600, 270);
}

void FormPosEdit::buildPushEnd()
{
    PicPtStpCond = make<QFrame>(this, 3840, 4560, 4920, 960);
    PicPtStpCond->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Label10[7] = make<QLabel>(PicPtStpCond, 60, 60, 1200, 840);
    Label10[7]->setWordWrap(true);
    Label10[8] = makeLabel(PicPtStpCond, 1290, 150, 1590);
    TxtStpSpeed = make<platform::CommitBox>(PicPtStpCond, 2910, 120, 750, 300);
    LblStpSpdUnit = makeLabel(PicPtStpCond, 3720, 150, 480);
    Label20 = makeLabel(PicPtStpCond, 4200, 150, 600, kPerSec);
    Label10[9] = makeLabel(PicPtStpCond, 1290, 570, 1590);
    TxtStpTime = make<platform::CommitBox>(PicPtStpCond, 2910, 540, 750, 300);
    LblStpTimeUnit = makeLabel(PicPtStpCond, 3720, 570, 600, kSec);
}

void FormPosEdit::Form_Load()
{
    platform::centreOnScreen(this);
    // Fonts and captions are set before the model loads; the refresh after connecting then fills
    // in the values.
    applyFonts();
    applyCaptions();
    QStringList points;
    for (int n = 0; n < common::kPointCount; ++n)
        points << platform::hexText(uint32_t(n));
    platform::fillList(CmbPoint, points);
    posEditModel().Form_Load();
}

void FormPosEdit::applyFonts()
{
    const ModuleMain::State &st = ModuleMain::state();
    setFont(st.FontLargeBold);
    // The boxes, sliders and the point list keep the design face.
    const QFont design = QApplication::font();
    // Every child first falls back to the application font. The calls that follow then override it
    // for the named controls, so this order must stay.
    for (QWidget *w : findChildren<QWidget *>())
        w->setFont(design);
    giveFont({CommandOK, CommandCancel}, st.FontLarge);
    giveFont({LblPoint, CheckAccel, CheckIncre, CheckRotate, CheckStopper, CheckSelfControl, CheckLevel, FrameStopper,
              FrameStopDir, OptionStopFwd, OptionStopRvs, ChkFrcHome},
             st.FontSmallBold);
    // All ten Label10 entries exist by now: rows 0 to 4 and 6 come from the value rows, 5 from the
    // self-control frame, and 7 to 9 from the push-end panel.
    for (QLabel *label : Label10)
        label->setFont(st.FontSmallBold);
}

void FormPosEdit::applyCaptions()
{
    LblPoint->setText(message(MsgPositionNo));
    // Each pair maps a Label10 index to its message; refreshRows later replaces the caption of row
    // 4 with the model's ForceCaption.
    const std::pair<int, int> rows[] = {{0, MsgPositionRow},    {1, MsgInposRow},         {2, MsgSpeedRow},
                                        {3, MsgAccelRow},       {4, MsgStopCurrent},      {5, MsgDelay},
                                        {6, MsgGainRow},        {7, MsgPushEndCondition}, {8, MsgPushJudgeSpeed},
                                        {9, MsgPushConfirmTime}};
    for (const auto &[row, n] : rows)
        Label10[size_t(row)]->setText(message(n));
    CommandOK->setText(message(MsgSave));
    CommandCancel->setText(message(MsgClose));
    ChkFrcHome->setText(message(MsgForcedHoming));
    CheckAccel->setText(message(MsgMaxAcceleration));
    CheckIncre->setText(message(MsgRelative));
    CheckRotate->setText(message(MsgEndlessRotation));
    CheckStopper->setText(message(MsgPusherValid));
    CheckSelfControl->setText(message(MsgProgressNext));
    // As wide as its caption: the frame's top border shows on beyond it.
    CheckSelfControl->resize(std::min(CheckSelfControl->sizeHint().width(), FrameSelfControl->width() - 8),
                             CheckSelfControl->height());
    CheckLevel->setText(message(MsgJoggingMode));
    FrameStopper->setTitle(message(MsgPusherPositioning));
    FrameStopDir->setTitle(message(MsgPushingDirection));
    OptionStopFwd->setText(message(MsgForwardSide));
    OptionStopRvs->setText(message(MsgReverseSide));
    platform::breakSpacelessCaptions(this);
}

QLineEdit *FormPosEdit::boxOf(PosBox box) const
{
    // Maps a PosBox value to the box member that holds it. connectBoxes and refreshBoxes both rely
    // on this one mapping.
    return posBoxMember<QLineEdit *>(*this, box);
}

// --- the user's actions ----------------------------------------------------------------------

void FormPosEdit::connectBoxes()
{
    for (int i = 0; i < kPosBoxCount; ++i) {
        const PosBox box = static_cast<PosBox>(i);
        // Every text change reaches the model at once; the value is only checked when the box
        // commits.
        connect(boxOf(box), &QLineEdit::textChanged, this,
                [box](const QString &text) { posEditModel().edit(box, text); });
        // Text6 is built as a plain QLineEdit, so it has to be skipped before the cast to
        // CommitBox below.
        if (box == PosBox::Text6)
            continue;  // read when the point is stored
        auto *commitBox = static_cast<platform::CommitBox *>(boxOf(box));
        connect(commitBox, &platform::CommitBox::committed, this,
                [this, box] { guarded([box] { posEditModel().commit(box); }); });
    }
}

void FormPosEdit::connectSliders()
{
    for (int row : {0, 1, 2, 3, 4, 6}) {
        // Each lambda captures its row, so the model learns which slider moved.
        connect(HScroll2[size_t(row)], &platform::HScrollBar::Change, this, [this, row] { HScroll2_Change(row); });
    }
}

void FormPosEdit::connectChoices()
{
    // These four go through their own handlers and are therefore guarded and refreshed. The three
    // plain checks and the option buttons below reach the model directly, with no refresh.
    connect(CheckIncre, &QCheckBox::toggled, this, &FormPosEdit::CheckIncre_Click);
    connect(CheckRotate, &QCheckBox::toggled, this, &FormPosEdit::CheckRotate_Click);
    connect(CheckStopper, &QCheckBox::toggled, this, &FormPosEdit::CheckStopper_Click);
    connect(CheckSelfControl, &QCheckBox::toggled, this, &FormPosEdit::CheckSelfControl_Click);
    const std::pair<QCheckBox *, Toggle PosEditModel::*> plain[] = {{CheckAccel, &PosEditModel::CheckAccel},
                                                                    {ChkFrcHome, &PosEditModel::ChkFrcHome},
                                                                    {CheckLevel, &PosEditModel::CheckLevel}};
    for (const auto &[control, check] : plain) {
        // A structured binding cannot be captured directly in C++17, hence the init-capture.
        connect(control, &QCheckBox::toggled, this, [check = check](bool on) { posEditModel().setCheck(check, on); });
    }
    const std::pair<QRadioButton *, Toggle PosEditModel::*> options[] = {{OptCWRot, &PosEditModel::OptCWRot},
                                                                         {OptCCWRot, &PosEditModel::OptCCWRot},
                                                                         {OptionStopFwd, &PosEditModel::OptionStopFwd},
                                                                         {OptionStopRvs, &PosEditModel::OptionStopRvs}};
    for (const auto &[control, option] : options) {
        connect(control, &QRadioButton::toggled, this,
                [option = option](bool on) { posEditModel().setOption(option, on); });
    }
    platform::onListClick(CmbPoint, [this] { CmbPoint_Click(); });  // the point shown, chosen again, is read again
    connect(CommandOK, &QPushButton::clicked, this, &FormPosEdit::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FormPosEdit::CommandCancel_Click);
}

void FormPosEdit::guarded(const std::function<void()> &handler)
{
    try {
        // A RuntimeError from the handler is turned into a report, and the model keeps its data;
        // other exceptions pass through.
        handler();
    } catch (const platform::RuntimeError &) {
        reportSettingError();
    }
    // The refresh runs even after a failure, so the controls show what the model kept rather than
    // the refused input.
    refresh();
    // A refused box keeps the focus with its text, shown again, selected for correction.
    if (refusedBox_)
        refusedBox_->selectAll();
    // refusedBox_ is set only by focusRefusedBox during this handler, and it is cleared here so
    // the next handler starts afresh.
    refusedBox_ = nullptr;
}

void FormPosEdit::focusRefusedBox(QLineEdit *box)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    refusedBox_ = box;
}

void FormPosEdit::ReadPointData(int16_t n)
{
    // Not guarded: an error while reading the point passes to the caller, and the refresh is then
    // skipped.
    posEditModel().ReadPointData(dataSet(), n);
    refresh();
}

void FormPosEdit::WritePointData(int16_t n)
{
    // The lambda writes into the module's data set at call time rather than through the const view
    // that dataSet() returns.
    guarded([n] { posEditModel().WritePointData(n, ModuleData::state().DataSet.points); });
}

void FormPosEdit::CheckIncre_Click()
{
    guarded([this] { posEditModel().setCheck(&PosEditModel::CheckIncre, CheckIncre->isChecked()); });
}

void FormPosEdit::CheckRotate_Click()
{
    guarded([this] { posEditModel().setCheck(&PosEditModel::CheckRotate, CheckRotate->isChecked()); });
}

void FormPosEdit::CheckStopper_Click()
{
    guarded([this] { posEditModel().setCheck(&PosEditModel::CheckStopper, CheckStopper->isChecked()); });
}

void FormPosEdit::CheckSelfControl_Click()
{
    guarded([this] { posEditModel().setCheck(&PosEditModel::CheckSelfControl, CheckSelfControl->isChecked()); });
}

void FormPosEdit::HScroll2_Change(int index)
{
    // The slider value is read before guarded runs, so the lambda captures a fixed number.
    const int16_t value = HScroll2[size_t(index)]->Value();
    guarded([index, value] { posEditModel().setSlider(index, value); });
}

void FormPosEdit::CmbPoint_Click()
{
    guarded([this] { posEditModel().CmbPoint_Click(dataSet(), CmbPoint->currentIndex()); });
}

void FormPosEdit::CommandOK_Click()
{
    // The list index is the point number, so the current entry names the point to write.
    WritePointData(static_cast<int16_t>(CmbPoint->currentIndex()));
}

void FormPosEdit::CommandCancel_Click()
{
    // A loaded form is unloaded; a window that is not loaded is only hidden.
    if (platform::isFormLoaded(this))
        platform::unloadForm(this);
    else
        hide();
}

void FormPosEdit::closeEvent(QCloseEvent *event)
{
    // The close box is accepted and then does exactly what Close does.
    event->accept();
    CommandCancel_Click();
}

// --- showing the state -----------------------------------------------------------------------

void FormPosEdit::refresh()
{
    const platform::QuietControls quiet(this);
    refreshBoxes();
    refreshRows();
    refreshChoices();
}

void FormPosEdit::refreshBoxes()
{
    const PosEditModel &model = posEditModel();
    for (int i = 0; i < kPosBoxCount; ++i) {
        const PosBox box = static_cast<PosBox>(i);
        platform::setBoxText(boxOf(box), model.box(box).text);
    }
    // The hidden raw boxes of rows 0 and 1 are filled from the model as well.
    platform::setBoxText(Text2[0], model.Text2[0].text);
    platform::setBoxText(Text2[1], model.Text2[1].text);
    for (int row : {0, 1, 2, 3, 4, 6}) {
        const Slider &s = model.HScroll2[size_t(row)];
        platform::HScrollBar *bar = HScroll2[size_t(row)];
        // The range is set before the value, so the value falls within the new limits.
        bar->setRange16(s.min, s.max);
        bar->setValue16(s.value);
        bar->setEnabled(s.enabled);
    }
    Text4[0]->setEnabled(model.Text4[0].editable);
    Text4[1]->setEnabled(model.Text4[1].editable);
    const Tables::PointDialogScale &scale = Tables::state().PointDialog;
    // The unit captions come from the Tables scale for the point dialog, not from the model.
    for (QLabel *unit : {LblUnit9, LblUnit10, LblUnit11, LblStpSpdUnit})
        unit->setText(scale.UnitCaption);
    LblAcclUnit->setText(scale.AcclUnit);
}

void FormPosEdit::refreshRows()
{
    const PosEditModel &model = posEditModel();
    Label10[4]->setText(message(model.ForceCaption));
    // Each group of controls (row label, unit, placeholder, box, slider) shows or hides as a
    // whole.
    setShown({Label10[4], Label7, LblDummy[4], Text2[4], HScroll2[4]}, model.ForceRowShown);
    setShown({Label10[1], LblUnit10, LblDummy[0], Text4[1], HScroll2[1]}, model.InposRowShown);
    setShown({Text6, Label19}, model.Text6.shown);
    PicPtStpCond->setVisible(model.PicPtStpCondShown);
    platform::setEnabled({FrameStopDir, OptionStopFwd, OptionStopRvs}, model.StopDirEnabled);
    platform::setEnabled({FrameStopper, CheckStopper}, model.CheckStopper.enabled);
    platform::setEnabled({TextTime, CheckLevel, Label10[5], LabelUnitTime}, model.SelfControlEnabled);
    const Tables::PointDialogScale &scale = Tables::state().PointDialog;
    // The push-direction captions are replaced only when the scale names a message; otherwise the
    // captions from applyCaptions stay.
    if (scale.StopFwdCaption > 0) {
        OptionStopFwd->setText(message(scale.StopFwdCaption));
        OptionStopRvs->setText(message(scale.StopRvsCaption));
    }
}

void FormPosEdit::refreshChoices()
{
    const PosEditModel &model = posEditModel();
    const std::pair<QCheckBox *, const Toggle *> checks[] = {
        {CheckIncre, &model.CheckIncre}, {CheckRotate, &model.CheckRotate},
        {CheckAccel, &model.CheckAccel}, {CheckStopper, &model.CheckStopper},
        {ChkFrcHome, &model.ChkFrcHome}, {CheckSelfControl, &model.CheckSelfControl},
        {CheckLevel, &model.CheckLevel}};
    for (const auto &[control, state] : checks) {
        control->setChecked(state->on);
        control->setVisible(state->shown);
        // CheckStopper and CheckLevel are left out here because refreshRows enables them through
        // CheckStopper.enabled and SelfControlEnabled; setting them again here would override
        // those rules.
        if (control != CheckStopper && control != CheckLevel)
            control->setEnabled(state->enabled);
    }
    // -1 stands for neither button on.
    platform::selectOption({OptCWRot, OptCCWRot}, model.OptCWRot.on ? 0 : model.OptCCWRot.on ? 1 : -1);
    platform::selectOption({OptionStopFwd, OptionStopRvs},
                           model.OptionStopFwd.on       ? 0
                               : model.OptionStopRvs.on ? 1
                                                        : -1);
    // The rotation frame and both of its buttons follow the shown flag of OptCWRot alone.
    setShown({FrameRotate, OptCWRot, OptCCWRot}, model.OptCWRot.shown);
    CmbPoint->setCurrentIndex(model.CmbPoint);
}

}  // namespace editor

/*
 * Binds the widgets of the command window's point editor and configuration panel to the models in
 * CmdConfig. User actions (typing, commits, clicks and list picks) reach the model through run.
 * run catches a RuntimeError, shows its description, then redraws every widget from the models
 * with showAll. showAll fills the editor, the panel and the unit captions, in that order, while a
 * QuietControls is held on the window. It refreshes the position monitors only after that is
 * released. The panel asks for focus through the requestFocus callback set in connectPanel.
 */
#include "cmdtool/config/CmdConfigView.h"

#include "cmdtool/CmdOutControls.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/config/CmdConfig.h"
#include "common/UnitScale.h"
#include "platform/widgets/CommitBox.h"
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/QuietControls.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

namespace cmdtool {

namespace {

// Writes only a changed text. QLineEdit::setText moves the cursor to the end and clears the undo
// history, so an unchanged box the user is in keeps both.
void setText(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

void showToggle(QAbstractButton *button, const Toggle &t)
{
    button->setChecked(t.on);
    button->setEnabled(t.enabled);
    button->setHidden(!t.shown);
}

// Every widget of a row shares the row's shown and enabled flags; showEditor then narrows the
// enabled state of single boxes.
void showRow(std::initializer_list<QWidget *> widgets, const Toggle &row)
{
    for (QWidget *w : widgets) {
        w->setHidden(!row.shown);
        w->setEnabled(row.enabled);
    }
}

// An empty item list in the model leaves the combo's items as they are, and a different non-empty
// list replaces them. The index is set either way; an index of -1 leaves the combo with no current
// item.
void showList(QComboBox *list, const ListBox &l)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    if (!l.items.isEmpty() && items != l.items) {
        list->clear();
        list->addItems(l.items);
    }
    list->setCurrentIndex(l.index);
    list->setEnabled(l.enabled);
    list->setHidden(!l.shown);
}

void showBox(QLineEdit *box, const common::ValueBox &b)
{
    setText(box, b.text);
    box->setEnabled(b.editable);
}

}  // namespace

// The two rotation-direction options are created here in FrmDataSet rather than taken from parts,
// and get their captions in code before the handlers are connected.
CmdConfigView::CmdConfigView(const ConfigViewParts &parts)
    // The direction of an endless rotation, one above the other in the free corner between
    // the buttons and the pusher frame: the options' own rows have no room beside their captions.
    : QObject(parts.window), OptCWRot(control<QRadioButton>(parts.FrmDataSet, "OptCWRot", 7440, 2460, 1335, 300)),
      OptCCWRot(control<QRadioButton>(parts.FrmDataSet, "OptCCWRot", 7440, 2820, 1335, 300)), w_(parts)
{
    OptCWRot->setText(QStringLiteral("CW"));
    OptCCWRot->setText(QStringLiteral("CCW"));
    connectEditor();
    connectPanel();
}

// Every widget handler that changes a model runs through here. A RuntimeError from the model is
// shown in a message box and swallowed. showAll follows in both cases, so the widgets show the
// model's state after a failed step too. Other exception types pass through without a redraw.
void CmdConfigView::run(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const platform::RuntimeError &error) {
        platform::msgBox(error.description(), platform::vbExclamation);
    }
    showAll();
}

// ---- The editor ----

void CmdConfigView::connectEditor()
{
    // Each box sends typed text to edit and its commit to commit. textEdited fires only for the
    // user's typing, not for the setText calls of showEditor.
    PointEditorModel &e = w_.Config.editor;
    const std::pair<platform::CommitBox *, EditBox> boxes[] = {
        {w_.Text4[0], EditBox::Position}, {w_.Text4[1], EditBox::Inpos}, {w_.Text2[2], EditBox::Speed},
        {w_.Text2[3], EditBox::Accel},    {w_.Text2[4], EditBox::Force}, {w_.Text2[6], EditBox::Gain},
        {w_.Text6, EditBox::Turns},       {w_.TextTime, EditBox::Time},  {w_.TxtStpSpeed, EditBox::StpSpeed},
        {w_.TxtStpTime, EditBox::StpTime}};
    for (const auto &[box, which] : boxes) {
        // Copied because a C++17 lambda cannot capture a structured binding.
        const EditBox b = which;
        connect(box, &QLineEdit::textEdited, this, [this, &e, b](const QString &t) { run([&] { e.edit(b, t); }); });
        connect(box, &platform::CommitBox::committed, this, [this, &e, b] { run([&] { e.commit(b); }); });
    }
    // Only rows 0 to 4 and 6 have sliders in these lists; row 5 has none.
    for (int row : {0, 1, 2, 3, 4, 6})
        connect(w_.HScroll2[size_t(row)], &QScrollBar::valueChanged, this,
                [this, &e, row](int v) { run([&] { e.moveSlider(row, int16_t(v)); }); });
    // Each check box is paired with its Toggle in the model by member pointer. clicked carries the
    // new checked state and is not emitted by setChecked, so showToggle does not call back into
    // these handlers.
    const std::pair<QAbstractButton *, Toggle PointEditorModel::*> checks[] = {
        {w_.CheckIncre, &PointEditorModel::CheckIncre},
        {w_.CheckRotate, &PointEditorModel::CheckRotate},
        {w_.CheckAccel, &PointEditorModel::CheckAccel},
        {w_.CheckStopper, &PointEditorModel::CheckStopper},
        {w_.CheckSelfControl, &PointEditorModel::CheckSelfControl},
        {w_.CheckLevel, &PointEditorModel::CheckLevel},
        {w_.ChkFrcHome, &PointEditorModel::ChkFrcHome}};
    for (const auto &[button, member] : checks) {
        Toggle PointEditorModel::*m = member;
        connect(button, &QAbstractButton::clicked, this, [this, &e, m](bool on) { run([&] { e.setCheck(m, on); }); });
    }
    // A click on an option only selects it: setOption always gets true for the clicked option.
    const std::pair<QAbstractButton *, Toggle PointEditorModel::*> options[] = {
        {OptCWRot, &PointEditorModel::OptCWRot},
        {OptCCWRot, &PointEditorModel::OptCCWRot},
        {w_.OptionStopFwd, &PointEditorModel::OptionStopFwd},
        {w_.OptionStopRvs, &PointEditorModel::OptionStopRvs}};
    for (const auto &[button, member] : options) {
        Toggle PointEditorModel::*m = member;
        connect(button, &QAbstractButton::clicked, this, [this, &e, m] { run([&] { e.setOption(m, true); }); });
    }
    platform::onListClick(w_.cmbptload, [this] { cmbptload_Click(); });
    connect(w_.ToPtSave, &QPushButton::clicked, this, &CmdConfigView::ToPtSave_Click);
    connect(w_.PtSave, &QPushButton::clicked, this, &CmdConfigView::PtSave_Click);
    connect(w_.cmdback, &QPushButton::clicked, this, &CmdConfigView::cmdback_Click);
}

void CmdConfigView::cmbptload_Click()
{
    // A list with no selection (index -1) reads as point 0. The editor counts as shown while
    // FrmDataSet is not hidden.
    const int16_t point = int16_t(std::max(0, w_.cmbptload->currentIndex()));
    run([&] { ChoosePoint(w_.Config, point, !w_.FrmDataSet->isHidden()); });
}

void CmdConfigView::ToPtSave_Click()
{
    // Not run through run, so no redraw follows this handler.
    w_.actions.StopAutoSequence();
    w_.Frame1->hide();
    w_.state.TeachRequest = -1;
}

void CmdConfigView::PtSave_Click()
{
    run([&] { SavePoint(w_.Config); });
}

void CmdConfigView::cmdback_Click()
{
    w_.actions.ShowDriveView();
}

void CmdConfigView::showEditor()
{
    const PointEditorModel &e = w_.Config.editor;
    // setRange comes before setValue because QScrollBar clamps a value to the range in force. A
    // value of 500 set while the range still ended at 100 would stay at 100.
    for (int row : {0, 1, 2, 3, 4, 6}) {
        setText(w_.Text2[size_t(row)], e.Text2[size_t(row)].text);
        QScrollBar *bar = w_.HScroll2[size_t(row)];
        const Slider &s = e.HScroll2[size_t(row)];
        bar->setRange(s.min, s.max);
        bar->setSingleStep(s.smallStep);
        bar->setValue(s.value);
    }
    for (int row : {0, 1})
        setText(w_.Text4[size_t(row)], e.Text4[size_t(row)].text);
    showRow({w_.Label10[0], w_.Text4[0], w_.LblUnit9, w_.HScroll2[0]}, e.PicPtPos);
    showRow({w_.Label10[1], w_.Text4[1], w_.LblUnit10, w_.HScroll2[1]}, e.PicPtInp);
    showRow({w_.Label10[2], w_.Text2[2], w_.LblUnit11, w_.Label3, w_.HScroll2[2]}, e.PicPtVel);
    showRow({w_.Label10[3], w_.Text2[3], w_.LblAcclUnit, w_.HScroll2[3]}, e.PicPtAcc);
    showRow({w_.Label10[4], w_.Text2[4], w_.Label7, w_.HScroll2[4]}, e.PicPtStp);
    showRow({w_.Label10[6], w_.Text2[6], w_.HScroll2[6]}, e.PicPtGain);
    showRow({w_.Label10[7], w_.Label10[8], w_.Label10[9], w_.TxtStpSpeed, w_.LblStpSpdUnit, w_.Label20, w_.TxtStpTime,
             w_.LblStpTimeUnit},
            e.PicPtStpCond);
    showRow({w_.Label10[5], w_.TextTime, w_.LabelUnitTime}, e.FrameSelfControl);
    // showRow enabled the position, in-position and self-control widgets with their rows; here
    // each box also needs its own editable or enabled flag. For example, with PicPtPos enabled and
    // Text4[0] not editable, the position box is disabled while the rest of its row stays enabled.
    const bool positionOn = e.PicPtPos.enabled;
    w_.Text4[0]->setEnabled(positionOn && e.Text4[0].editable);
    w_.Text2[0]->setEnabled(positionOn && e.Text2[0].editable);
    w_.HScroll2[0]->setEnabled(positionOn && e.HScroll2[0].enabled);
    w_.Text4[1]->setEnabled(e.PicPtInp.enabled && e.Text4[1].editable);
    w_.HScroll2[1]->setEnabled(e.PicPtInp.enabled && e.HScroll2[1].enabled);
    w_.TextTime->setEnabled(e.FrameSelfControl.enabled && e.TextTime.editable);
    setText(w_.Text6, e.Text6.text);
    // The turns box hides with the position row as well as on its own flag, and Label19 follows
    // it.
    w_.Text6->setHidden(!e.Text6.shown || !e.PicPtPos.shown);
    w_.Label19->setHidden(w_.Text6->isHidden());
    setText(w_.TextTime, e.TextTime.text);
    setText(w_.TxtStpSpeed, e.TxtStpSpeed.text);
    setText(w_.TxtStpTime, e.TxtStpTime.text);
    showToggle(w_.CheckIncre, e.CheckIncre);
    showToggle(w_.CheckRotate, e.CheckRotate);
    showToggle(OptCWRot, e.OptCWRot);
    showToggle(OptCCWRot, e.OptCCWRot);
    showToggle(w_.CheckAccel, e.CheckAccel);
    showToggle(w_.CheckStopper, e.CheckStopper);
    showToggle(w_.OptionStopFwd, e.OptionStopFwd);
    showToggle(w_.OptionStopRvs, e.OptionStopRvs);
    showToggle(w_.CheckSelfControl, e.CheckSelfControl);
    showToggle(w_.CheckLevel, e.CheckLevel);
    showToggle(w_.ChkFrcHome, e.ChkFrcHome);
    w_.FrameStopper->setHidden(!e.FrameStopper.shown);
    w_.FrameStopper->setEnabled(e.FrameStopper.enabled);
    w_.FrameStopDir->setEnabled(e.FrameStopDir.enabled);
    w_.PtSave->setEnabled(e.PtSave.enabled);
    // These four captions are looked up by the string ids the model holds.
    w_.Label10[0]->setText(MainModule::text(e.PositionCaption));
    w_.Label10[4]->setText(MainModule::text(e.ForceCaption));
    w_.OptionStopFwd->setText(MainModule::text(e.StopFwdCaption));
    w_.OptionStopRvs->setText(MainModule::text(e.StopRvsCaption));
}

// ---- The panel ----

void CmdConfigView::connectPanel()
{
    ConfigModel &p = w_.Config.panel;
    const std::pair<platform::CommitBox *, ConfBox> boxes[] = {{w_.Text8, ConfBox::Text8},
                                                               {w_.Text7[0], ConfBox::Pitch},
                                                               {w_.Text7[1], ConfBox::Unit},
                                                               {w_.TextFwdLimit, ConfBox::TextFwdLimit},
                                                               {w_.TextRvsLimit, ConfBox::TextRvsLimit},
                                                               {w_.Text5, ConfBox::Text5},
                                                               {w_.FwdZoneTxt, ConfBox::FwdZoneTxt},
                                                               {w_.RvsZoneTxt, ConfBox::RvsZoneTxt},
                                                               {w_.TxtHomeVel, ConfBox::TxtHomeVel},
                                                               {w_.TxtHomeAcc, ConfBox::TxtHomeAcc},
                                                               {w_.Text3, ConfBox::Text3},
                                                               {w_.TxtTurnover, ConfBox::TxtTurnover},
                                                               {w_.TxtStopVel, ConfBox::TxtStopVel}};
    for (const auto &[box, which] : boxes) {
        const ConfBox b = which;
        connect(box, &QLineEdit::textEdited, this, [this, &p, b](const QString &t) { run([&] { p.edit(b, t); }); });
        connect(box, &platform::CommitBox::committed, this, [this, &p, b] { run([&] { p.commit(b); }); });
    }
    // The chosen index is stored in the model before ApplyCoordinate runs, so it sees the new
    // choice.
    platform::onListClick(w_.ComboType, [this, &p] {
        run([&] {
            p.ComboType.index = w_.ComboType->currentIndex();
            p.ApplyCoordinate();
        });
    });
    platform::onListClick(w_.ComboReso, [this, &p] {
        run([&] {
            p.ComboReso.index = w_.ComboReso->currentIndex();
            p.ApplyCoordinate();
        });
    });
    platform::onListClick(w_.CmbHomeSel, [this, &p] { run([&] { p.chooseHoming(w_.CmbHomeSel->currentIndex()); }); });
    platform::onListClick(w_.CmbFdbkSel, [this, &p] { run([&] { p.chooseFeedback(w_.CmbFdbkSel->currentIndex()); }); });
    platform::onListClick(w_.CmbTurnover,
                          [this, &p] { run([&] { p.CmbTurnover.index = w_.CmbTurnover->currentIndex(); }); });
    const std::pair<QAbstractButton *, Toggle *> toggles[] = {{w_.CheckILK, &p.CheckILK},
                                                              {w_.ChkPMOut, &p.ChkPMOut},
                                                              {w_.ChkBkupAlm, &p.ChkBkupAlm},
                                                              {w_.ChkAlmClr, &p.ChkAlmClr}};
    for (const auto &[button, toggle] : toggles) {
        Toggle *t = toggle;
        connect(button, &QAbstractButton::clicked, this, [this, t](bool on) { run([&] { t->on = on; }); });
    }
    const std::pair<QAbstractButton *, Toggle *> decel[] = {{w_.Option1, &p.Option1}, {w_.Option2, &p.Option2}};
    // Option1 and Option2 exclude each other in the model: both are cleared, then the clicked one
    // is set.
    for (const auto &[button, toggle] : decel) {
        Toggle *t = toggle;
        connect(button, &QAbstractButton::clicked, this, [this, &p, t] {
            run([&] {
                p.Option1.on = p.Option2.on = false;
                t->on = true;
            });
        });
    }
    // choosePioMode gets the clicked button's index, 0 to 2.
    for (int i = 0; i < 3; ++i)
        connect(w_.Option3[size_t(i)], &QAbstractButton::clicked, this,
                [this, &p, i] { run([&] { p.choosePioMode(i); }); });
    // CmdConf[0] saves the configuration; CmdConf[1] reads it back and leaves the panel.
    connect(w_.CmdConf[0], &QPushButton::clicked, this, [this] { CmdConf_Click(0); });
    connect(w_.CmdConf[1], &QPushButton::clicked, this, [this] { CmdConf_Click(1); });
    connect(w_.Condition, &QAction::triggered, this, &CmdConfigView::Condition_Click);
    // The model asks for focus by box. Only the boxes listed here take it, and only while visible;
    // a request for any other box does nothing.
    w_.Config.panel.requestFocus = [this](ConfBox b) {
        const std::pair<ConfBox, QWidget *> focus[] = {{ConfBox::Pitch, w_.Text7[0]},
                                                       {ConfBox::Text8, w_.Text8},
                                                       {ConfBox::TextFwdLimit, w_.TextFwdLimit},
                                                       {ConfBox::TextRvsLimit, w_.TextRvsLimit},
                                                       {ConfBox::TxtTurnover, w_.TxtTurnover},
                                                       {ConfBox::CmbTurnover, w_.CmbTurnover}};
        for (const auto &[which, widget] : focus)
            if (which == b && widget->isVisible())
                widget->setFocus();
    };
}

void CmdConfigView::Condition_Click()
{
    // The auto sequence and Timer2 are stopped before the panel is opened and its view shown. The
    // redraw is called directly because this handler does not use run.
    w_.actions.StopAutoSequence();
    w_.Timer2->stop();
    w_.Config.panel.open();
    w_.actions.ShowView(CmdOutView::Configuration);
    showAll();
}

void CmdConfigView::CmdConf_Click(int index)
{
    // Saving leaves the panel open, whatever the result.
    if (index == 0) {
        run([&] { SaveConfiguration(w_.Config); });
        return;
    }
    // read stays false when run caught a RuntimeError, so an exception also keeps the panel open.
    bool read = false;
    run([&] { read = ReadActuatorConfig(w_.Config); });
    if (!read)  // a reported failure has ended the connection: nothing more here
        return;
    // Only after a successful read is the condition frame hidden and the drive view shown.
    w_.FrmCondition->hide();
    w_.actions.ShowDriveView();
}

void CmdConfigView::showPanel()
{
    const ConfigModel &p = w_.Config.panel;
    showList(w_.ComboType, p.ComboType);
    showList(w_.ComboReso, p.ComboReso);
    showList(w_.CmbHomeSel, p.CmbHomeSel);
    showList(w_.CmbFdbkSel, p.CmbFdbkSel);
    showList(w_.CmbTurnover, p.CmbTurnover);
    showBox(w_.Text8, p.Text8);
    showBox(w_.Text7[0], p.Text7[0]);
    showBox(w_.Text7[1], p.Text7[1]);
    for (const auto &[box, value] : {std::pair {w_.TextFwdLimit, &p.TextFwdLimit},
                                     {w_.TextRvsLimit, &p.TextRvsLimit},
                                     {w_.Text5, &p.Text5},
                                     {w_.FwdZoneTxt, &p.FwdZoneTxt},
                                     {w_.RvsZoneTxt, &p.RvsZoneTxt},
                                     {w_.TxtHomeVel, &p.TxtHomeVel},
                                     {w_.TxtHomeAcc, &p.TxtHomeAcc},
                                     {w_.Text3, &p.Text3},
                                     {w_.TxtTurnover, &p.TxtTurnover},
                                     {w_.TxtStopVel, &p.TxtStopVel}})
        showBox(box, *value);
    // The forward and reverse limit rows, and the total-stroke row, are each shown or hidden as a
    // group by a single flag.
    for (QWidget *w : {static_cast<QWidget *>(w_.LblFwdLimit), static_cast<QWidget *>(w_.TextFwdLimit),
                       static_cast<QWidget *>(w_.LblUnit7), static_cast<QWidget *>(w_.LblRvsLimit),
                       static_cast<QWidget *>(w_.TextRvsLimit), static_cast<QWidget *>(w_.LblUnit8)})
        w->setHidden(!p.LimitRowsShown);
    for (QWidget *w :
         {static_cast<QWidget *>(w_.Label29), static_cast<QWidget *>(w_.Text5), static_cast<QWidget *>(w_.LblUnit4)})
        w->setHidden(!p.TotalStrokeShown);
    showToggle(w_.CheckILK, p.CheckILK);
    w_.Frame4->setHidden(!p.Frame4.shown);
    showToggle(w_.Option1, p.Option1);
    showToggle(w_.Option2, p.Option2);
    for (int i = 0; i < 3; ++i)
        showToggle(w_.Option3[size_t(i)], p.Option3[size_t(i)]);
    showToggle(w_.ChkPMOut, p.ChkPMOut);
    showToggle(w_.ChkBkupAlm, p.ChkBkupAlm);
    showToggle(w_.ChkAlmClr, p.ChkAlmClr);
    w_.Frame3->setHidden(!p.Frame3.shown);
    // The current-limit label, box and unit share one flag. The turnover box has its own flag,
    // apart from its labels.
    w_.LblODPW->setHidden(!p.CurrentLimitItems.shown);
    w_.Text3->setHidden(!p.CurrentLimitItems.shown);
    w_.Label5->setHidden(!p.CurrentLimitItems.shown);
    w_.LblTurnover->setHidden(!p.TurnoverItems.shown);
    w_.LblUnitTov->setHidden(!p.TurnoverItems.shown);
    w_.TxtTurnover->setHidden(!p.TxtTurnover.shown);
    for (QWidget *w : {static_cast<QWidget *>(w_.LblStopVel), static_cast<QWidget *>(w_.TxtStopVel),
                       static_cast<QWidget *>(w_.LblUnit13), static_cast<QWidget *>(w_.LblStopVelSec)})
        w->setHidden(!p.StopVelItems.shown);
    w_.LblFwdLim->setText(p.LblFwdLim);
    w_.LblHomeSel->setText(p.LblHomeSel);
    w_.LblRvsLim->setText(p.LblRvsLim);
    w_.Frmpio->setHidden(!p.Frmpio.shown);
}

// The unit labels follow the unit box.
void CmdConfigView::showUnits()
{
    // Every QLabel in the window whose name starts with LblUnit, except LblUnitTime, takes the
    // unit text, and so does LblStpSpdUnit. A new label that follows this naming is picked up with
    // no change here.
    const QString unit = w_.Config.units.unitText;
    for (QLabel *label : w_.window->findChildren<QLabel *>()) {
        const QString name = label->objectName();
        const bool unitLabel = (name.startsWith(QLatin1String("LblUnit")) && name != QLatin1String("LblUnitTime")) ||
            name == QLatin1String("LblStpSpdUnit");
        if (unitLabel)
            label->setText(unit);
    }
    // Both acceleration unit labels take the caption UnitScale derives from the unit. Each
    // per-second label is then placed just right of its unit's text. For example, a unit label at
    // x = 100 whose text is 20 pixels wide puts its per-second label at x = 120, on the unit
    // label's y and height.
    const QString accel = common::UnitScale::accelUnitCaption(unit);
    w_.LblAcclUnit->setText(accel);
    w_.LblHAccUnit->setText(accel);
    // "/sec" follows the unit's text, on its line.
    for (const auto &[unitLabel, perSecond] : {std::pair {w_.LblUnit11, w_.Label3},
                                               {w_.LblStpSpdUnit, w_.Label20},
                                               {w_.LblUnit12, w_.LblHomeVelSec},
                                               {w_.LblUnit13, w_.LblStopVelSec}})
        perSecond->setGeometry(unitLabel->x() + unitLabel->fontMetrics().horizontalAdvance(unit), unitLabel->y(),
                               perSecond->width(), unitLabel->height());
}

void CmdConfigView::showAll()
{
    {
        // The three parts are drawn in this order inside the QuietControls scope. The scope ends
        // at the closing brace, before the monitors are refreshed.
        const platform::QuietControls quiet(w_.window);
        showEditor();
        showPanel();
        showUnits();
    }
    w_.actions.LblAbs0_Change();  // the monitors in the scale now in force
    w_.actions.LblCmd0_Change();
}

}  // namespace cmdtool

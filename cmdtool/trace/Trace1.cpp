#include "cmdtool/trace/Trace1.h"

#include "cmdtool/CommandWindowLink.h"
#include "cmdtool/KvrWrapper.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/trace/TraceSetup.h"
#include "common/TraceScreen.h"
#include "common/TraceTextIds.h"
#include "platform/widgets/Colours.h"
#include "platform/core/MsgBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace cmdtool {

namespace {

namespace MM = MainModule;
namespace T = common::trace;
namespace TS = traceset;
namespace Id = common::trace::TextId;

const QColor kYellow(255, 255, 0);  // a live read runs
const QColor kCyan(0, 255, 255);    // after one

bool busUsable()
{
    return MM::ConnectionUsable() && MM::state().CurrentAxis >= 0;
}

int32_t axis()
{
    return MM::state().CurrentAxis;
}

QString hex8(int32_t value)
{
    return MM::ToHexDigits(value, 8);
}

// The period as the labels show it (halves up): 12.5 and 13 show alike.
double shownPeriod(double period)
{
    return std::floor(period + 0.5);
}

}  // namespace

common::trace::TraceData &traceData()
{
    static common::trace::TraceData data;
    return data;
}

Trace1Link &trace1Link()
{
    static Trace1Link link;
    return link;
}

platform::FormInstance<common::ui::FrmTrace> &trace1()
{
    static platform::FormInstance<common::ui::FrmTrace> instance([] {
        MM::State &st = MM::state();
        return new common::ui::FrmTrace(
            {common::ui::TraceConfiguration::CommandTool, &traceData(), &st.Messages, &st, &trace1Link()});
    });
    return instance;
}

// ---- Bus reads ----------------------------------------------------------------------

bool Trace1Link::read(int32_t address, int32_t &value) const
{
    return busUsable() && KvrWrapper::ReadSvmem(axis(), address, value) == 1;
}

// The recorded quantity: ShownAddress and the kind option.
bool Trace1Link::readShownAddress()
{
    int32_t address = 0;
    if (!read(TS::TraceAddressWord, address))
        return false;
    form_->ShownAddress = hex8(address);
    controls_->selectKind(int(TS::kindOf(form_->ShownAddress, CurrentAddressText)));
    return true;
}

// The divider: ShownDivider and DividerN; the period it gives.
std::optional<float> Trace1Link::readShownDivider()
{
    int32_t divider = 0;
    if (!read(TS::TraceDividerWord, divider))
        return std::nullopt;
    form_->ShownDivider = hex8(divider);
    form_->DividerN = T::HexPairToByte(form_->ShownDivider.right(2));
    return T::DivisionTime(form_->DividerN, form_->ShownAddress);
}

bool Trace1Link::readLiveSetup(common::ui::LiveSetup &setup)
{
    int32_t word = 0;
    if (!read(TS::TraceAddressWord, word))
        return false;
    setup.address = hex8(word);
    if (!read(TS::TraceDividerWord, word))
        return false;
    setup.divider = hex8(word);
    for (int k = 0; k < TS::SnapshotCount; ++k) {
        int32_t snapshot = 0;
        read(TS::FirstSnapshotWord + k, snapshot);  // a failed one shows 00000000
        setup.snapshot[size_t(k)] = hex8(snapshot);
    }
    if (read(TS::TraceAddressWord, word))
        setup.address = hex8(word);
    if (read(TS::TraceDividerWord, word))
        setup.divider = hex8(word);
    return true;
}

std::optional<int32_t> Trace1Link::readLiveSample(int i)
{
    int32_t sample = 0;
    if (read(TS::TraceBufferWord + i, sample))
        return sample;
    MM::ShowCommError(QStringLiteral("#0001"));
    return std::nullopt;
}

std::shared_ptr<void> Trace1Link::holdBusy()
{
    return std::make_shared<MM::BusyScope>();
}

// ---- The window's events ------------------------------------------------------------

// The divider of the actuator's trace is read into SetDivider.
void Trace1Link::load(common::ui::FrmTrace &form)
{
    form_ = &form;
    controls_ = new Trace1Controls(form, *this);
    T::TraceData &data = form.data();
    data.SetDivider = 0;
    int32_t divider = 0;
    if (read(TS::TraceDividerWord, divider))
        data.SetDivider = divider;
}

// The model decides the current quantity; the recorded quantity and the divider give the
// kind option and the period. Nothing is read while a drawing winds down.
void Trace1Link::activated()
{
    stopCommandWindow();  // the poll pauses while the trace window works
    if (!form_ || !controls_ || form_->isDrawing() || !busUsable())
        return;
    int32_t model = 0;
    if (KvrWrapper::ReadSvmem(axis(), TS::ModelCodeWord, model) != 1) {
        MM::ShowCommError(QStringLiteral("#0301"));
        return;
    }
    MM::state().ModelText = hex8(model);
    const TS::CurrentQuantity current = TS::currentQuantityOf(MM::state().ModelText);
    CurrentAddress = current.address;
    CurrentAddressText = current.text;
    if (!readShownAddress())
        return;
    const std::optional<float> period = readShownDivider();
    if (!period)
        return;
    form_->data().Period = *period;
    form_->StepMs = *period / 25 * 0.5f;
}

void Trace1Link::deactivated()
{
    setButton(Id::TraceStart, &kCyan);
}

void Trace1Link::clicked()
{
    if (CommandWindowLink *window = loadedCommandWindow())
        window->stopTimer();
    if (controls_)
        controls_->Command1->show();
}

void Trace1Link::drawingChanged(bool drawing)
{
    if (!controls_)
        return;
    controls_->DataSet->setEnabled(!drawing);
    controls_->Command3[0]->setEnabled(!drawing);
    if (!drawing)
        setButton(Id::TraceStart);
}

void Trace1Link::fileReadChanged(bool reading)
{
    setButton(reading ? Id::TraceStop : Id::TraceStart);
    if (reading && controls_)
        controls_->Command1->show();
}

void Trace1Link::setButton(int textId, const QColor *colour)
{
    if (!controls_ || !form_)
        return;
    controls_->Command1->setText(form_->messages()[textId]);
    if (colour)
        platform::setBackColor(controls_->Command1, *colour);
}

// ---- Trace start and stop -----------------------------------------------------------

// By the caption: "Trace start" reads the actuator's trace into the chosen channel (or,
// during a file replay, only stops the replay); "Trace stop" ends a running read.
void Trace1Link::Command1_Click()
{
    const QPointer<common::ui::FrmTrace> form = form_;
    if (!form || !controls_)
        return;
    const QString caption = controls_->Command1->text();
    if (caption == form->messages()[Id::TraceStart]) {
        stopCommandWindow();
        setButton(Id::TraceStop, &kYellow);
        form->SamplesLeft = 0;
        if (form->StopFlag == 0) {
            form->PaintMode = QStringLiteral("DirectTrace");
            form->Form_Paint();
            if (!form)
                return;
            form->StopFlag = 0;
        }
        setButton(Id::TraceStart, &kCyan);
    } else if (caption == form->messages()[Id::TraceStop]) {
        form->StopFlag = 0;
        form->SamplesLeft = 0;
        setButton(Id::TraceStart, &kCyan);
    } else {
        form->SamplesLeft = 0;
    }
}

// ---- The set-up panel ---------------------------------------------------------------

// Opens the panel on the actuator's set-up: its kind, its trace time, the full scales in
// use. A changed trace time clears the screen once the user agrees.
void Trace1Link::DataSet_Click()
{
    if (!form_ || !controls_ || form_->isDrawing())
        return;
    Trace1Controls &c = *controls_;
    c.Command1->hide();
    for (QRadioButton *option : form_->Option1)
        option->hide();
    if (!c.Frame2->isHidden())
        return;
    restoreSavedIndices();
    c.Frame2->show();
    const T::TraceData &data = form_->data();
    if (const int v = TS::indexOfVelocityScale(T::velScaleOf(data.VelFullScale)); v >= 0)
        c.Combo1[0]->setCurrentIndex(v);
    if (const int p = TS::indexOfPositionScale(T::posScaleOf(data.PosFullScale)); p >= 0)
        c.Combo1[1]->setCurrentIndex(p);
    if (!readShownAddress())
        return;
    const std::optional<float> period = readShownDivider();
    if (!period || !periodAccepted(*period))
        return;
    form_->StepMs = form_->data().Period / 25 * 0.5f;
    c.Combo2->setCurrentIndex(TS::indexOfTime(form_->data().Period));
}

// A trace time other than the one on screen clears the screen and the samples, after a
// question when something is on screen; Cancel keeps both.
bool Trace1Link::periodAccepted(float period)
{
    float &shown = form_->data().Period;
    if (shown != 0 && shownPeriod(period) != shownPeriod(shown)) {
        const QPointer<common::ui::FrmTrace> form = form_;
        const int answer =
            platform::msgBox(form->messages()[Id::SettingTimeChanged], platform::vbOKCancel | platform::vbInformation,
                             form->messages()[Id::TraceDisplay]);
        if (answer != platform::vbOK || !form)
            return false;
        form->clearDrawing();
        form->data().clearSamples();
    }
    shown = period;
    return true;
}

void Trace1Link::Combo1_GotFocus(int index)
{
    if (controls_)
        controls_->selectKind(int(index == 0 ? TS::Kind::Velocity : TS::Kind::Position));
}

void Trace1Link::Command3_Click(int index)
{
    if (!form_ || !controls_)
        return;
    if (index == 1) {
        closePanel();
        return;
    }
    if (form_->isDrawing() || !writeSetup())
        return;
    applySet();
}

// Close: the choices not applied by Set are dropped.
void Trace1Link::closePanel()
{
    controls_->Frame2->hide();
    controls_->Command1->show();
    for (QRadioButton *option : form_->Option1)
        option->show();
    restoreSavedIndices();
}

void Trace1Link::restoreSavedIndices()
{
    const T::TraceData &data = form_->data();
    controls_->Combo1[0]->setCurrentIndex(data.SavedVelIndex);
    controls_->Combo1[1]->setCurrentIndex(data.SavedPosIndex);
    controls_->Combo2->setCurrentIndex(data.SavedTimeIndex);
}

// Writes the chosen kind and trace time to the actuator; every write must succeed before
// anything of the window changes.
bool Trace1Link::writeSetup()
{
    if (!busUsable())
        return false;
    Trace1Controls &c = *controls_;
    T::TraceData &data = form_->data();
    const auto kind = TS::Kind(c.selectedKind());
    const int32_t divider = TS::dividerFor(kind, c.Combo2->currentIndex()).value_or(int32_t(data.SetDivider));
    for (TS::SvmemWrite write : TS::setWrites(kind, divider, CurrentAddress)) {
        if (KvrWrapper::WriteSvmem(axis(), write.address, write.value) != 1) {
            MM::ShowCommError(QStringLiteral("#0002"));
            return false;
        }
    }
    data.SetDivider = divider;
    const int vel = c.Combo1[0]->currentIndex(), pos = c.Combo1[1]->currentIndex();
    if (kind == TS::Kind::Velocity && vel >= 0)
        data.VelFullScale = TS::VelocityScales[size_t(vel)];
    if (kind == TS::Kind::Position && pos >= 0)
        data.PosFullScale = TS::PositionScales[size_t(pos)];
    return true;
}

// After a new set-up: the command window's Point Drive view and poll come back, the screen
// and the samples are cleared, and the trace window goes until it is shown again.
void Trace1Link::applySet()
{
    const QPointer<common::ui::FrmTrace> form = form_;
    T::TraceData &data = form->data();
    data.SavedVelIndex = int16_t(controls_->Combo1[0]->currentIndex());
    data.SavedPosIndex = int16_t(controls_->Combo1[1]->currentIndex());
    data.SavedTimeIndex = int16_t(controls_->Combo2->currentIndex());
    if (CommandWindowLink *window = loadedCommandWindow())
        window->backToDriveView();
    form->SamplesLeft = 0;
    form->clearDrawing();
    data.clearSamples();
    const common::TextRange &m = form->messages();
    platform::msgBox(m[Id::TraceDataChanged] + m[Id::DriveAgain], platform::vbExclamation, m[Id::CautionTitle]);
    if (form)
        trace1().unload();
}

void Trace1Link::hideSetupPanel()
{
    if (controls_ && !controls_->Frame2->isHidden())
        closePanel();
}

}  // namespace cmdtool

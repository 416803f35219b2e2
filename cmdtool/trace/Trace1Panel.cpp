// The command tool's controls of the trace window: the Trace start button, the menu item
// Trace Set and the set-up panel with its lists.
#include "cmdtool/trace/Trace1.h"

#include "cmdtool/trace/TraceSetup.h"
#include "common/TraceTextIds.h"
#include "platform/widgets/Colours.h"
#include "platform/widgets/ControlHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QMenuBar>
#include <QPushButton>

namespace cmdtool {

namespace {

namespace TS = traceset;
namespace Id = common::trace::TextId;

// The Trace start button's colour when it is built; Trace1Link later repaints it yellow while a
// read runs and cyan after one.
const QColor kLightCyan(128, 255, 255);

// Appends each value with a blank and the unit, in array order, so a list index is also the index
// into the array, which writeSetup and the indexOf lookups rely on.
template <size_t N> void fillList(QComboBox *list, const std::array<int32_t, N> &values, const QString &unit)
{
    for (const int32_t value : values)
        list->addItem(QString::number(value) + u' ' + unit);
}

}  // namespace

// Parented to the form, so the controls go with the window and the link's QPointer to them then
// reads null.
Trace1Controls::Trace1Controls(common::ui::FrmTrace &form, Trace1Link &link) : QObject(&form), link_(link)
{
    QWidget *canvas = form.canvas();
    Command1 = platform::make<QPushButton>(canvas, 120, 120, 1485, 375);
    platform::setBackColor(Command1, kLightCyan);
    DataSet = new QAction(form.menuBar());
    // Trace Set is placed in the menu bar just before the form's DClear item.
    form.menuBar()->insertAction(form.DClear, DataSet);
    buildPanel(form);
    setTexts(form);
    connectEvents(link);
}

void Trace1Controls::buildPanel(common::ui::FrmTrace &form)
{
    Frame2 = platform::makeFrame(form.canvas(), 120, 480, 3900, 3050);
    Frame2->setAutoFillBackground(true);  // over the drawing, not through it
    for (int i = 0; i < 3; ++i)
        Option2[size_t(i)] = platform::make<QRadioButton>(Frame2, 120, 600 + 360 * i, 1500, 300);
    Label2 = platform::makeLabel(Frame2, 1860, 300, 1890);  // clear of the frame's title
    for (int i = 0; i < 2; ++i) {
        Combo1[size_t(i)] = platform::make<QComboBox>(Frame2, 1700, 580 + 360 * i, 2050, 330);
        // The filter sends focus on either full-scale list to the link, which checks the matching
        // kind option.
        Combo1[size_t(i)]->installEventFilter(this);
    }
    Label3 = platform::makeLabel(Frame2, 120, 1800, 1500);
    Combo2 = platform::make<QComboBox>(Frame2, 1700, 1760, 2050, 330);
    for (int i = 0; i < 2; ++i)
        Command3[size_t(i)] = platform::make<QPushButton>(Frame2, 300 + 1800 * i, 2400, 1500, 450);
    // The panel starts hidden; DataSet_Click and hideSetupPanel test its hidden state to decide
    // whether to open or close it.
    Frame2->hide();
}

void Trace1Controls::setTexts(const common::ui::FrmTrace &form)
{
    const common::TextRange &m = form.messages();
    const auto &fonts = form.fonts();
    DataSet->setText(m[Id::MenuTraceSet]);
    Command1->setText(m[Id::TraceStart]);
    Frame2->setTitle(m[Id::MenuTraceSet]);
    const int kinds[] = {Id::KindVelocity, Id::KindPosition, Id::KindCurrent};
    for (int i = 0; i < 3; ++i)
        Option2[size_t(i)]->setText(m[kinds[i]]);
    // Velocity is checked until an actuator read or a click on a list chooses another kind.
    selectKind(int(TS::Kind::Velocity));
    fillList(Combo1[0], TS::VelocityScales, m[Id::VelocityUnit]);
    fillList(Combo1[1], TS::PositionScales, m[Id::PulseUnit]);
    fillList(Combo2, TS::TraceTimes, m[Id::MsUnit]);
    // Index 3 is the 5000 entry of each full-scale list; no trace time is chosen until
    // DataSet_Click derives one from the period.
    Combo1[0]->setCurrentIndex(3);
    Combo1[1]->setCurrentIndex(3);
    Combo2->setCurrentIndex(-1);
    Label2->setText(m[Id::MaxValue]);
    Label3->setText(m[Id::TimeCaption]);
    Command3[0]->setText(m[Id::SetButton]);
    Command3[1]->setText(m[Id::CloseButton]);

    Frame2->setFont(fonts.FontLargeBold);
    platform::giveFont({Command1, Combo1[0], Combo1[1], Combo2}, fonts.FontSmall);
    platform::giveFont({Option2[0], Option2[1], Option2[2], Label2, Label3}, fonts.FontSmallBold);
    platform::giveFont({Command3[0], Command3[1]}, fonts.FontLarge);
}

void Trace1Controls::connectEvents(Trace1Link &link)
{
    connect(Command1, &QPushButton::clicked, this, [&link] { link.Command1_Click(); });
    connect(DataSet, &QAction::triggered, this, [&link] { link.DataSet_Click(); });
    // Each button captures its own index, so Set reports 0 and Close reports 1 to Command3_Click.
    for (int i = 0; i < 2; ++i)
        connect(Command3[size_t(i)], &QPushButton::clicked, this, [&link, i] { link.Command3_Click(i); });
}

bool Trace1Controls::eventFilter(QObject *watched, QEvent *event)
{
    // Only FocusIn is acted on, and every event is still passed to the base filter, so nothing is
    // swallowed.
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 2; ++i)
            if (watched == Combo1[size_t(i)])
                link_.Combo1_GotFocus(i);
    }
    return QObject::eventFilter(watched, event);
}

int Trace1Controls::selectedKind() const
{
    // The option's position is the Kind value; if none is checked, velocity is returned.
    for (int i = 0; i < 3; ++i)
        if (Option2[size_t(i)]->isChecked())
            return i;
    return int(TS::Kind::Velocity);
}

void Trace1Controls::selectKind(int kind)
{
    // The kind indexes the options in the order velocity, position, current.
    platform::selectOption({Option2[0], Option2[1], Option2[2]}, kind);
}

}  // namespace cmdtool

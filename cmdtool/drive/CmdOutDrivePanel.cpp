#include "cmdtool/drive/CmdOutDrivePanel.h"

#include "cmdtool/CmdOutControls.h"
#include "platform/widgets/CaptionFit.h"
#include "platform/core/Numeric.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace cmdtool {

namespace {

void buildFrame1(DrivePanelControls &c, QWidget *client)
{
    c.Frame1 = control<QGroupBox>(client, "Frame1", 1440, 0, 7455, 855);
    // The lamps stand inside the frame's two-pixel border and a pixel clear of their
    // buttons; the left one ends before "Homing", which would cover its right line.
    c.Shape1[0] = control<QFrame>(c.Frame1, elementName("Shape1", 0), 120, 30, 1065, 795);
    c.Shape1[1] = control<QFrame>(c.Frame1, elementName("Shape1", 1), 6320, 30, 1110, 795);
    for (QFrame *shape : c.Shape1)
        shape->setFrameShape(QFrame::Box);
    c.CmdSoff[0] = control<QPushButton>(c.Frame1, elementName("CmdSoff", 0), 160, 60, 1000, 735);
    c.CmdOrigin = control<QPushButton>(c.Frame1, "CmdOrigin", 1200, 66, 1752, 735);
    c.CmdReset03 = control<QPushButton>(c.Frame1, "CmdReset03", 3000, 60, 3312, 735);
    c.CmdSoff[1] = control<QPushButton>(c.Frame1, elementName("CmdSoff", 1), 6360, 60, 1000, 735);
}

void buildSequence(DrivePanelControls &c)
{
    // Lower than designed: the two lines of Label11 above it stand whole in every face.
    c.FrmP3 = control<QGroupBox>(c.FrmMove, "FrmP3", 0, 750, 8895, 1100);
    for (int n = 0; n < int(c.PointMove.size()); ++n) {
        QLabel *button = control<QLabel>(c.FrmP3, elementName("PointMove", n), 2640 + 360 * n, 120, 375, 375);
        button->setText(QStringLiteral(" ") + platform::hexText(uint32_t(n)));
        button->setFrameShape(QFrame::Box);
        button->setAlignment(Qt::AlignCenter);
        button->setAutoFillBackground(true);
        c.PointMove[size_t(n)] = button;
    }
    c.Label1 = control<QLabel>(c.FrmP3, "Label1", 120, 480, 2400, 540);
    c.CmbP3 = control<QComboBox>(c.FrmP3, "CmbP3", 2640, 540, 4335, 360);
    c.CmbP3->setEditable(true);
    c.RunCommand = control<QPushButton>(c.FrmP3, "RunCommand", 7200, 540, 1215, 400);
}

void buildJog(DrivePanelControls &c)
{
    c.Label12[0] = control<QLabel>(c.FrmMove, elementName("Label12", 0), 120, 2400, 2100, 615);
    c.Label12[0]->setWordWrap(true);
    const char *multipliers[] = {"*1", "*10", "*100"};
    for (int i = 0; i < 3; ++i) {
        c.BAI1[size_t(i)] = control<QRadioButton>(c.FrmMove, elementName("BAI1", i), 8040, 2400 + 240 * i, 800, 240);
        c.BAI1[size_t(i)]->setText(QString::fromLatin1(multipliers[i]));
    }
    c.CmdsmlSlide[0] = control<QPushButton>(c.FrmMove, elementName("CmdsmlSlide", 0), 2280, 2460, 375, 555);
    c.CmdsmlSlide[1] = control<QPushButton>(c.FrmMove, elementName("CmdsmlSlide", 1), 7560, 2460, 375, 555);
    c.CmdsmlSlide[0]->setText(QStringLiteral("<"));
    c.CmdsmlSlide[1]->setText(QStringLiteral(">"));
    c.Picture1 = control<QWidget>(c.FrmMove, "Picture1", 1080, 2040, 6960, 420);
    c.SlideTable = control<QPushButton>(c.Picture1, "SlideTable", 1560, 0, 525, 405);
    c.FrmSlide = control<QGroupBox>(c.FrmMove, "FrmSlide", 2640, 2520, 4935, 435);
    c.CmdLgSlide[0] = control<QPushButton>(c.FrmSlide, elementName("CmdLgSlide", 0), -60, 0, 5655, 435);
    c.CmdLgSlide[1] = control<QPushButton>(c.FrmSlide, elementName("CmdLgSlide", 1), 525, 0, 5715, 435);
    c.CmdLgSlide[0]->setText(QString(32, u'<'));
    c.CmdLgSlide[1]->setText(QString(31, u'>'));
    c.CmdTop = control<QPushButton>(c.FrmSlide, "CmdTop", 0, 0, 525, 435);
    c.CmdTop->setText(QStringLiteral("<>"));
    // Below the track's ends: the lower limit (forward end) at the left, where the thumb
    // stands for StrokeMin, the upper limit (reverse end) at the right.
    c.LblFwdEnd = control<QLabel>(c.FrmMove, "LblFwdEnd", 2670, 2980, 1270, 255);  // clear of the "<" button
    c.LblFwdLim = control<QLabel>(c.FrmMove, "LblFwdLim", 3940, 2980, 860, 255);
    c.LblUnit0 = control<QLabel>(c.FrmMove, "LblUnit0", 4840, 2980, 500, 255);
    c.LblRvsEnd = control<QLabel>(c.FrmMove, "LblRvsEnd", 5380, 2980, 1300, 255);
    c.LblRvsLim = control<QLabel>(c.FrmMove, "LblRvsLim", 6680, 2980, 860, 255);
    // Apart from its value by as much as the left end's unit, up to the multipliers.
    c.LblUnit1 = control<QLabel>(c.FrmMove, "LblUnit1", 7580, 2980, 460, 255);
    for (QLabel *value : {c.LblFwdLim, c.LblRvsLim})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void buildMonitors(DrivePanelControls &c)
{
    c.Label12[1] = control<QLabel>(c.FrmMove, elementName("Label12", 1), 120, 3030, 2400, 270);
    c.Frame2 = control<QGroupBox>(c.FrmMove, "Frame2", 120, 3300, 3480, 720);
    c.LblAbs0 = control<platform::ChangeLabel>(c.Frame2, "LblAbs0", 120, 300, 1320, 300);
    c.LblAbs1 = control<QLabel>(c.Frame2, "LblAbs1", 1500, 300, 1320, 300);
    c.LblUnit3[0] = control<QLabel>(c.Frame2, elementName("LblUnit3", 0), 2880, 300, 540, 300);
    c.FrmCmd = control<QGroupBox>(c.FrmMove, "FrmCmd", 3720, 3300, 3480, 720);
    c.LblCmd0 = control<platform::ChangeLabel>(c.FrmCmd, "LblCmd0", 120, 300, 1320, 300);
    c.LblCmd1 = control<QLabel>(c.FrmCmd, "LblCmd1", 1500, 300, 1320, 300);
    c.LblUnit3[1] = control<QLabel>(c.FrmCmd, elementName("LblUnit3", 1), 2880, 300, 540, 300);
    for (QLabel *label : {static_cast<QLabel *>(c.LblAbs0), c.LblAbs1, static_cast<QLabel *>(c.LblCmd0), c.LblCmd1})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Its top below the units of the track's ends, which the CJK faces draw lower.
    c.ToPtSave = control<platform::WrapButton>(c.FrmMove, "ToPtSave", 7320, 3250, 1455, 770);
    // Below the frame title, which the CJK faces draw taller.
    c.LblTrace = control<QLabel>(c.FrmMove, "LblTrace", 2760, 300, 2175, 312);
}

}  // namespace

void buildDrivePanel(DrivePanelControls &c, QWidget *client)
{
    buildFrame1(c, client);
    c.FrmMove = control<QGroupBox>(client, "FrmMove", 0, 840, 8895, 4095);
    c.Label11 = control<QLabel>(c.FrmMove, "Label11", 120, 270, 2400, 480);
    buildSequence(c);
    buildJog(c);
    buildMonitors(c);
}

}  // namespace cmdtool

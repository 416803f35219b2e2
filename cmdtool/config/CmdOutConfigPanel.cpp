/*
 * Builds the configuration panel's controls and stores their pointers in ConfigPanelControls.
 * buildConfigPanel first makes FrmCondition on the client widget, hidden. It must come first,
 * because the four section builders put their controls inside it. The sections are the scale row,
 * the coordinate frame, the homing frame, and the zone, *ILK and PIO frames. The positions and
 * sizes are fixed numbers. The unit labels are given the boxes' height, so that tall glyphs are
 * not clipped.
 */
#include "cmdtool/config/CmdOutConfigPanel.h"

#include "cmdtool/CmdOutControls.h"
#include "platform/widgets/CommitBox.h"
#include "platform/widgets/FormDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace cmdtool {

namespace {

using Box = platform::CommitBox;

// A box of the panel, and the unit label beside it as tall as the box, so that the CJK
// faces show a unit's descender ("deg") whole.
constexpr int kBoxHeight = 330;
constexpr int kUnitWidth = 600;

// The height is always kBoxHeight, so the label lines up with the box before it. The width
// defaults to kUnitWidth, and a caller passes a wider one for a long unit.
QLabel *unitLabel(QWidget *frame, const char *name, int x, int y, int width = kUnitWidth)
{
    return control<QLabel>(frame, name, x, y, width, kBoxHeight);
}

void buildScale(ConfigPanelControls &c)
{
    QWidget *f = c.FrmCondition;
    c.LblType = control<QLabel>(f, "LblType", 120, 300, 1680, 300);  // up to LblReso: whole in Japanese
    c.ComboType = control<QComboBox>(f, "ComboType", 120, 600, 1560, 360);
    platform::fillList(c.ComboType, {QStringLiteral("Linear"), QStringLiteral("Rotary"), QStringLiteral("Any Type")});
    c.LblReso = control<QLabel>(f, "LblReso", 1800, 300, 1400, 300);
    c.ComboReso = control<QComboBox>(f, "ComboReso", 1800, 600, 1320, 360);
    platform::fillList(c.ComboReso,
                       {QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.01"), QStringLiteral("0.001")});
    // Each entry of places is left, top and width for one Label22 element, in index order. Every
    // element gets the same height of 300.
    for (int i = 0; i < 6; ++i) {
        const int places[6][3] = {{5700, 300, 1100}, {6900, 300, 800},  {5700, 960, 2000},
                                  {3300, 300, 2300}, {3300, 960, 2300}, {4340, 600, 900}};
        c.Label22[size_t(i)] =
            control<QLabel>(f, elementName("Label22", i), places[i][0], places[i][1], places[i][2], 300);
    }
    // One row of boxes, taller than the others: the unit box shows "deg" whole in the CJK faces.
    constexpr int scaleBoxHeight = 360;
    // This row of boxes takes 360, the same height as the two combo boxes above the captions. The
    // pitch and unit boxes sit in the same columns as Label22 elements 0 and 1 (5700 and 6900).
    c.Text8 = control<Box>(f, "Text8", 3300, 600, 1000, scaleBoxHeight);
    c.Text7[0] = control<Box>(f, elementName("Text7", 0), 5700, 600, 1100, scaleBoxHeight);
    c.Text7[1] = control<Box>(f, elementName("Text7", 1), 6900, 600, 800, scaleBoxHeight);
    // The two buttons stack at the right edge, 480 apart: element 0 at top 300 and element 1 at
    // top 780.
    c.CmdConf[0] = control<QPushButton>(f, elementName("CmdConf", 0), 7800, 300, 960, 420);
    c.CmdConf[1] = control<QPushButton>(f, elementName("CmdConf", 1), 7800, 780, 960, 420);
    c.LblStopVel = control<QLabel>(f, "LblStopVel", 120, 1280, 2600, 300);
    c.TxtStopVel = control<Box>(f, "TxtStopVel", 2760, 1280, 1000, kBoxHeight);
    c.LblUnit13 = unitLabel(f, "LblUnit13", 3800, 1280);
    c.LblStopVelSec = perSecond(f, "LblStopVelSec", 4400, 1280);
    c.ChkAlmClr = control<QCheckBox>(f, "ChkAlmClr", 4960, 1280, 3800, 300);
}

// The two lists are wider than designed so that every homing method reads whole; the
// limits beside them moved right into the frame's free end.
constexpr int kCoordListWidth = 2820;
constexpr int kLimitShift = 900;

void buildCoordinates(ConfigPanelControls &c)
{
    // FrmCoord is chained into f, so every control below is placed relative to this frame and not
    // to FrmCondition.
    QWidget *f = c.FrmCoord = control<QGroupBox>(c.FrmCondition, "FrmCoord", 120, 1660, 8655, 1455);
    c.LblFdbkSel = control<QLabel>(f, "LblFdbkSel", 120, 300, 1500, 300);
    c.CmbFdbkSel = control<QComboBox>(f, "CmbFdbkSel", 1680, 300, kCoordListWidth, 360);
    platform::fillList(c.CmbFdbkSel, {QStringLiteral("Incremental"), QStringLiteral("Absolute")});
    // Every control in the limit column moves by the same shift. For example, LblFwdLimit goes
    // from 3600 to 4500 and the forward box from 5700 to 6600.
    const int right = kLimitShift;
    c.LblFwdLimit = control<QLabel>(f, "LblFwdLimit", 3600 + right, 300, 2000, 300);
    c.TextFwdLimit = control<Box>(f, "TextFwdLimit", 5700 + right, 300, 1300, kBoxHeight);
    c.LblUnit7 = unitLabel(f, "LblUnit7", 7100 + right, 300);
    // Label29, Text5 and LblUnit4 take exactly the place of the forward limit row: the same left,
    // top and size. Only one of the two rows can be seen at a time.
    c.Label29 = control<QLabel>(f, "Label29", 3600 + right, 300, 2000, 300);
    c.Text5 = control<Box>(f, "Text5", 5700 + right, 300, 1300, kBoxHeight);
    c.LblUnit4 = unitLabel(f, "LblUnit4", 7100 + right, 300);
    // The casts give the initializer list a single element type. Without them the list would mix
    // QLabel and CommitBox pointers and would not compile.
    for (QWidget *w :
         {static_cast<QWidget *>(c.Label29), static_cast<QWidget *>(c.Text5), static_cast<QWidget *>(c.LblUnit4)})
        w->hide();  // shown in the place of the limit for the pusher family
    c.LblHomeSel = control<QLabel>(f, "LblHomeSel", 120, 700, 1500, 300);
    c.CmbHomeSel = control<QComboBox>(f, "CmbHomeSel", 1680, 700, kCoordListWidth, 360);
    c.LblRvsLimit = control<QLabel>(f, "LblRvsLimit", 3600 + right, 700, 2000, 300);
    c.TextRvsLimit = control<Box>(f, "TextRvsLimit", 5700 + right, 700, 1300, kBoxHeight);
    c.LblUnit8 = unitLabel(f, "LblUnit8", 7100 + right, 700);
    c.ChkPMOut = control<QCheckBox>(f, "ChkPMOut", 120, 1080, 3400, 300);
    c.ChkBkupAlm = control<QCheckBox>(f, "ChkBkupAlm", 3600, 1080, 4000, 300);
}

void buildHoming(ConfigPanelControls &c)
{
    QWidget *f = c.Frame3 = control<QGroupBox>(c.FrmCondition, "Frame3", 120, 3160, 8655, 1095);
    constexpr int top = 330;  // below the frame's title in the CJK faces
    c.Label8 = control<QLabel>(f, "Label8", 120, top, 1000, 300);
    c.TxtHomeVel = control<Box>(f, "TxtHomeVel", 1140, top, 900, kBoxHeight);
    c.LblUnit12 = unitLabel(f, "LblUnit12", 2060, top);
    c.LblHomeVelSec = perSecond(f, "LblHomeVelSec", 2660, top);
    c.Label9 = control<QLabel>(f, "Label9", 3300, top, 1100, 300);
    c.TxtHomeAcc = control<Box>(f, "TxtHomeAcc", 4420, top, 900, kBoxHeight);
    // "r/min/ms" whole in every face.
    c.LblHAccUnit = unitLabel(f, "LblHAccUnit", 5340, top, 1200);
    c.LblODPW = control<QLabel>(f, "LblODPW", 120, 680, 2400, 300);
    c.Text3 = control<Box>(f, "Text3", 2540, 680, 700, kBoxHeight);
    c.Label5 = control<QLabel>(f, "Label5", 3280, 680, 300, 300);
    c.Label5->setText(QStringLiteral("%"));
    c.LblTurnover = control<QLabel>(f, "LblTurnover", 3600, 680, 2000, 300);
    c.TxtTurnover = control<Box>(f, "TxtTurnover", 5700, 680, 1000, kBoxHeight);
    // The list is made at the same left and top as TxtTurnover, with the same width. It starts
    // hidden, so the box shows by default.
    c.CmbTurnover = control<QComboBox>(f, "CmbTurnover", 5700, 680, 1000, 360);
    c.CmbTurnover->hide();  // in the place of TxtTurnover where the actuator asks for it
    c.LblUnitTov = unitLabel(f, "LblUnitTov", 6760, 680);
}

void buildZonesAndPio(ConfigPanelControls &c)
{
    // f is reassigned for each of the three frames, so each group of controls is placed relative
    // to its own frame.
    QWidget *f = c.Frame10 = control<QGroupBox>(c.FrmCondition, "Frame10", 120, 4310, 8655, 735);
    c.Label31 = control<QLabel>(f, "Label31", 120, 300, 1600, 300);
    c.FwdZoneTxt = control<Box>(f, "FwdZoneTxt", 1760, 300, 1300, kBoxHeight);
    c.LblUnit5 = unitLabel(f, "LblUnit5", 3100, 300);
    c.Label33 = control<QLabel>(f, "Label33", 4200, 300, 1600, 300);
    c.RvsZoneTxt = control<Box>(f, "RvsZoneTxt", 5840, 300, 1300, kBoxHeight);
    c.LblUnit6 = unitLabel(f, "LblUnit6", 7180, 300);
    f = c.Frame4 = control<QGroupBox>(c.FrmCondition, "Frame4", 120, 5450, 6135, 855);
    c.CheckILK = control<QCheckBox>(f, "CheckILK", 120, 260, 5880, 270);
    c.Option1 = control<QRadioButton>(f, "Option1", 120, 540, 2800, 270);
    c.Option2 = control<QRadioButton>(f, "Option2", 3000, 540, 3000, 270);
    // Frmpio sits beside Frame4, starting at 6360 just after Frame4's right edge (120 + 6135). Its
    // top is 200 higher, so it can hold three rows of options.
    f = c.Frmpio = control<QGroupBox>(c.FrmCondition, "Frmpio", 6360, 5250, 2415, 1060);
    // The three PIO options stack 240 apart, at tops 280, 520 and 760.
    for (int i = 0; i < 3; ++i)
        c.Option3[size_t(i)] = control<QRadioButton>(f, elementName("Option3", i), 120, 280 + 240 * i, 2200, 240);
}

}  // namespace

void buildConfigPanel(ConfigPanelControls &c, QWidget *client)
{
    // The panel covers the whole client area and stays hidden until it is shown. With a filled
    // background it paints over any controls of the same client that lie beneath it.
    c.FrmCondition = control<QGroupBox>(client, "FrmCondition", 0, 0, 8895, 6375);
    c.FrmCondition->setAutoFillBackground(true);
    c.FrmCondition->hide();
    buildScale(c);
    buildCoordinates(c);
    buildHoming(c);
    buildZonesAndPio(c);
}

}  // namespace cmdtool

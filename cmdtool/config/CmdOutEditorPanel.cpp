/*
 * Builds the point data editor's controls and stores their pointers in EditorPanelControls. Frame9
 * holds the point list, and FrmDataSet below it holds everything else. Inside FrmDataSet the
 * controls are laid out on rows 480 apart starting at 360 (rowTop). There are value rows (box,
 * unit, slider), caption rows, an option column with the pusher frame, and the Save and Close
 * buttons. The three section builders only read c.FrmDataSet, so buildEditorPanel has to create it
 * before calling them.
 */
#include "cmdtool/config/CmdOutEditorPanel.h"

#include "cmdtool/CmdOutControls.h"
#include "platform/widgets/CommitBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace cmdtool {

namespace {

constexpr int kRowTop = 360;
constexpr int kRowStep = 480;
constexpr int kBoxLeft = 2400;
constexpr int kUnitLeft = 3760;
constexpr int kSliderLeft = 5060;  // room for a unit and "/sec" between box and slider
constexpr int kSliderWidth = 2260;
constexpr int kOptionsLeft = 4560;

// This gives the top of a grid row. For example, row 3 starts at 360 + 480 * 3 = 1800.
int rowTop(int row)
{
    return kRowTop + kRowStep * row;
}

// One value row: caption, box, unit label and slider; the rows of elements 0..4 and 6.
void buildValueRows(EditorPanelControls &c)
{
    // This maps each Text2 and HScroll2 element to a grid row. Elements 0 to 4 take rows 0 to 4
    // and element 6 takes row 5. Element 5 is still built, at row 5, so every index from 0 to 6
    // holds a control, but it is hidden below.
    const int rows[] = {0, 1, 2, 3, 4, -1, 5};
    for (int i = 0; i < 7; ++i) {
        const int top = rows[i] < 0 ? rowTop(5) : rowTop(rows[i]);
        c.Text2[size_t(i)] =
            control<platform::CommitBox>(c.FrmDataSet, elementName("Text2", i), kBoxLeft, top, 1300, 330);
        c.HScroll2[size_t(i)] =
            control<QScrollBar>(c.FrmDataSet, elementName("HScroll2", i), kSliderLeft, top, kSliderWidth, 300);
        c.HScroll2[size_t(i)]->setOrientation(Qt::Horizontal);
        if (rows[i] < 0) {
            c.Text2[size_t(i)]->hide();
            c.HScroll2[size_t(i)]->hide();
        }
    }
    // The two Text4 boxes are placed exactly over Text2 elements 0 and 1, with the same left, top
    // and size.
    for (int i = 0; i < 2; ++i)
        c.Text4[size_t(i)] =
            control<platform::CommitBox>(c.FrmDataSet, elementName("Text4", i), kBoxLeft, rowTop(i), 1300, 330);
    // As tall as the boxes, so that the CJK faces' units stand whole; the acceleration unit
    // ("r/min/ms") reaches up to its slider.
    c.LblUnit9 = control<QLabel>(c.FrmDataSet, "LblUnit9", kUnitLeft, rowTop(0), 760, 330);
    c.LblUnit10 = control<QLabel>(c.FrmDataSet, "LblUnit10", kUnitLeft, rowTop(1), 760, 330);
    c.LblUnit11 = control<QLabel>(c.FrmDataSet, "LblUnit11", kUnitLeft, rowTop(2), 760, 330);
    // The acceleration unit runs from 3760 to 5000, which is 60 short of the slider at 5060.
    c.LblAcclUnit =
        control<QLabel>(c.FrmDataSet, "LblAcclUnit", kUnitLeft, rowTop(3), kSliderLeft - 60 - kUnitLeft, 330);
    // The "/sec" label goes on the speed row (row 2), just after the 760-wide unit label.
    c.Label3 = perSecond(c.FrmDataSet, "Label3", kUnitLeft + 760, rowTop(2));
    c.Label7 = control<QLabel>(c.FrmDataSet, "Label7", kUnitLeft, rowTop(4), 300, 300);
    c.Label7->setText(QStringLiteral("%"));
    // The whole-turns box sits on row 0, to the right of the slider's end at 7320 (5060 + 2260).
    c.Text6 = control<platform::CommitBox>(c.FrmDataSet, "Text6", 7440, rowTop(0), 700, 330);
    c.Label19 = control<QLabel>(c.FrmDataSet, "Label19", 8200, rowTop(0), 600, 300);
    c.Label19->setText(QStringLiteral("rev"));
}

void buildCaptions(EditorPanelControls &c)
{
    // Caption rows: the value rows, then delay, push-end condition, its speed and time.
    const int rows[] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9};
    // Caption element 5 goes to row 6, which is the delay row with TextTime. Caption element 6
    // goes to row 5, matching Text2 element 6, which is also on row 5.
    for (int i = 0; i < 10; ++i)
        c.Label10[size_t(i)] =
            control<QLabel>(c.FrmDataSet, elementName("Label10", i), 120, rowTop(rows[i]), 2220, 330);
    c.TextTime = control<platform::CommitBox>(c.FrmDataSet, "TextTime", kBoxLeft, rowTop(6), 1300, 330);
    c.LabelUnitTime = control<QLabel>(c.FrmDataSet, "LabelUnitTime", kUnitLeft, rowTop(6), 600, 300);
    c.LabelUnitTime->setText(QStringLiteral("sec"));
    // Narrower boxes: the unit and "/sec" end before the option column beside them.
    c.TxtStpSpeed = control<platform::CommitBox>(c.FrmDataSet, "TxtStpSpeed", kBoxLeft, rowTop(8), 1000, 330);
    // The push-end boxes are 1000 wide and end at 3400. The unit starts at 3460 and "/sec" at
    // 4220, both before the option column at 4560.
    c.LblStpSpdUnit = control<QLabel>(c.FrmDataSet, "LblStpSpdUnit", kBoxLeft + 1060, rowTop(8), 760, 300);
    c.Label20 = perSecond(c.FrmDataSet, "Label20", kBoxLeft + 1820, rowTop(8));
    c.TxtStpTime = control<platform::CommitBox>(c.FrmDataSet, "TxtStpTime", kBoxLeft, rowTop(9), 1000, 330);
    c.LblStpTimeUnit = control<QLabel>(c.FrmDataSet, "LblStpTimeUnit", kBoxLeft + 1060, rowTop(9), 600, 300);
    c.LblStpTimeUnit->setText(QStringLiteral("sec"));
}

void buildOptions(EditorPanelControls &c)
{
    const int left = kOptionsLeft;
    // The boxes end before the pusher frame, which is wider than designed so that its
    // titles and options stand whole.
    constexpr int width = 2460;
    // The check boxes stack 300 apart from 3240. At 2460 wide they end at 7020, before
    // FrameStopper at 7080.
    c.CheckIncre = control<QCheckBox>(c.FrmDataSet, "CheckIncre", left, 3240, width, 300);
    c.CheckRotate = control<QCheckBox>(c.FrmDataSet, "CheckRotate", left, 3540, width, 300);
    c.CheckAccel = control<QCheckBox>(c.FrmDataSet, "CheckAccel", left, 3840, width, 300);
    c.CheckStopper = control<QCheckBox>(c.FrmDataSet, "CheckStopper", left, 4140, width, 300);
    c.CheckSelfControl = control<QCheckBox>(c.FrmDataSet, "CheckSelfControl", left, 4440, width, 300);
    c.CheckLevel = control<QCheckBox>(c.FrmDataSet, "CheckLevel", left, 4740, width, 300);
    // ChkFrcHome can be 4200 wide because its top, 5040, is below FrameStopper's bottom at 4920
    // (3240 + 1680).
    c.ChkFrcHome = control<QCheckBox>(c.FrmDataSet, "ChkFrcHome", left, 5040, 4200, 300);
    c.FrameStopper = control<QGroupBox>(c.FrmDataSet, "FrameStopper", 7080, 3240, 1755, 1680);
    // FrameStopDir is nested inside FrameStopper, and the two direction options are inside
    // FrameStopDir. Their positions are relative to that inner frame.
    c.FrameStopDir = control<QGroupBox>(c.FrameStopper, "FrameStopDir", 60, 300, 1635, 1260);
    c.OptionStopFwd = control<QRadioButton>(c.FrameStopDir, "OptionStopFwd", 60, 360, 1515, 300);
    c.OptionStopRvs = control<QRadioButton>(c.FrameStopDir, "OptionStopRvs", 60, 780, 1515, 300);
}

}  // namespace

void buildEditorPanel(EditorPanelControls &c, QWidget *client)
{
    // Frame9 takes the band above FrmDataSet: it ends at 825 and FrmDataSet starts at 840.
    c.Frame9 = control<QGroupBox>(client, "Frame9", 1440, 0, 1770, 825);
    c.cmbptload = control<QComboBox>(c.Frame9, "cmbptload", 240, 330, 1095, 360);
    c.FrmDataSet = control<QGroupBox>(client, "FrmDataSet", 0, 840, 8895, 5535);
    buildValueRows(c);
    buildCaptions(c);
    buildOptions(c);
    // Save and Close sit in the right column below the whole-turns box, at tops 1200 and 1800.
    c.PtSave = control<QPushButton>(c.FrmDataSet, "PtSave", 7440, 1200, 1335, 500);
    c.cmdback = control<QPushButton>(c.FrmDataSet, "cmdback", 7440, 1800, 1335, 500);
}

}  // namespace cmdtool

// The editor and the panel driven through the command window's controls.
#include "tests/cmdtool/config/CmdConfigFixture.h"
#include "tests/support/TextFitLanguages.h"
#include "tests/support/UserInput.h"
#include "cmdtool/CmdOutViews.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/widgets/CommitBox.h"
#include "platform/core/MsgBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <numeric>

using namespace cmdtooltest;

namespace {

namespace PT = common::ProgramTexts;
using testsupport::chooseEntry;
using testsupport::chooseMenu;
using testsupport::click;
using testsupport::tabTo;
using testsupport::typeOverAndEnter;

// The axis list with the arrow keys: down to the next axis and back.
void readAxisAgain(cmdtool::CmdOut *out)
{
    // Moving the axis list away and back makes the window read the axis again. Tests call this
    // after writeParams so the panels show the changed block.
    ASSERT_TRUE(tabTo(out->ComboAxis));
    QTest::keyClick(out->ComboAxis, Qt::Key_Down);
    QTest::keyClick(out->ComboAxis, Qt::Key_Up);
}

// The button "Position data save window", then the window's ticks until the editor shows;
// the edit-mode question answered as given.
void openEditorByButton(cmdtool::CmdOut *out, int answer)
{
    testsupport::BoxRecorder boxes;
    boxes.answer(answer);
    click(out->ToPtSave);
    // Each pass moves the simulated clock 50 ms and runs the poll tick by hand, so the editor has
    // at most 20 ticks, 1000 ms of simulated time, to appear.
    int32_t now = 0;
    for (int i = 0; i < 20 && out->FrmDataSet->isHidden(); ++i) {
        sim_set_clock(now += 50);
        out->Timer2_Timer();
    }
    ASSERT_FALSE(out->FrmDataSet->isHidden());
    // The edit-mode question must come exactly once during those ticks.
    ASSERT_EQ(boxes.calls().size(), 1u);
}

// Axis 0's stored parameter block with the words changed as given.
void writeParams(const std::function<void(int32_t *values)> &change)
{
    std::array<int32_t, 64> block {};
    // The first 32 words are numbered 0 to 31 before the read. The change gets the pointer
    // block+32, so its values[22] is word 54 of the block.
    std::iota(block.begin(), block.begin() + 32, 0);
    // Each bus call returns 1 on success. The block is read, changed, written and then loaded, in
    // that order.
    ASSERT_EQ(common::buslib::read_param(0, block.data()), 1);
    change(block.data() + 32);
    ASSERT_EQ(common::buslib::write_param(0, block.data()), 1);
    ASSERT_EQ(common::buslib::load_param(0), 1);
}

TEST_F(CmdConfigTest, TheSetUpMenuShowsTheAxisAndCloseGoesBackToTheDriveView)
{
    connect();
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    chooseMenu(out->menuBar(), out->Condition);
    EXPECT_FALSE(out->FrmCondition->isHidden());
    EXPECT_FALSE(out->Timer2->isActive());
    EXPECT_EQ(out->Text7[1]->text(), "mm");
    EXPECT_EQ(out->ComboType->currentIndex(), 0);
    EXPECT_FALSE(out->Text7[0]->isEnabled());
    // The live default axis has an upper limit of 80000 pulses, shown scaled.
    EXPECT_EQ(out->TextRvsLimit->text(), out->ScalePosition(80000));
    EXPECT_EQ(out->LblUnit8->text(), "mm");
    EXPECT_FALSE(out->Text5->isHidden() && out->TextFwdLimit->isHidden());

    // A typed upper limit below the lower one is refused at its commit.
    {
        testsupport::BoxRecorder boxes;
        // "-5" lies below the lower limit, so the commit raises the box with text 160 and the box
        // goes back to the 80000 it showed.
        typeOverAndEnter(out->TextRvsLimit, QStringLiteral("-5"));
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, MM::text(160));
    }
    EXPECT_EQ(out->TextRvsLimit->text(), out->ScalePosition(80000));
    typeOverAndEnter(out->TextRvsLimit, out->ScalePosition(60000));
    EXPECT_EQ(out->state.StrokeMax, 60000);

    // The log is cleared so the read_param found afterwards can only come from Close.
    sim_clear_call_log();
    click(out->CmdConf[1]);  // Close: read again, unsaved edits are gone
    EXPECT_TRUE(out->FrmCondition->isHidden());
    EXPECT_TRUE(out->Timer2->isActive());
    // Close reads the axis again, so the 60000 typed earlier is gone.
    EXPECT_EQ(out->state.StrokeMax, 80000);
    EXPECT_FALSE(callLog().filter("read_param").isEmpty());
}

TEST_F(CmdConfigTest, TheEditorSavesWhatWasTyped)
{
    connect();
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    openEditorByButton(out, platform::vbNo);
    {
        testsupport::BoxRecorder boxes;
        boxes.answer(platform::vbNo);
        chooseEntry(out->cmbptload, 2);  // the point list: the stored target
        ASSERT_EQ(boxes.calls().size(), 1u);
    }
    EXPECT_EQ(out->Label10[0]->text(), MM::text(58));
    EXPECT_TRUE(out->Text4[0]->isEnabled());
    // The position is typed in scaled units, and the pulse box shows the raw 12345.
    typeOverAndEnter(out->Text4[0], out->ScalePosition(12345));
    EXPECT_EQ(out->Text2[0]->text(), "12345");
    typeOverAndEnter(out->Text2[6], QStringLiteral("40"));
    // After 40 is typed, both the box and its slider stand at 15.
    EXPECT_EQ(out->Text2[6]->text(), "15");
    EXPECT_EQ(out->HScroll2[6]->value(), 15);
    click(out->CheckAccel);

    testsupport::BoxRecorder boxes;
    boxes.answer(platform::vbOK);
    click(out->PtSave);
    ASSERT_EQ(boxes.calls().size(), 1u);
    // points[2] holds point 2's words. Word 0 is the target, word 8 is the value typed into
    // Text2[6], and bit 0 of word 9 follows CheckAccel.
    const SimAxisState s = testsupport::axisState("COM1", 0);
    EXPECT_EQ(s.points[2][0], 12345);
    EXPECT_EQ(s.points[2][8], 15);
    EXPECT_EQ(s.points[2][9] & 0x01, 0x01);
    click(out->cmdback);
    EXPECT_TRUE(out->FrmDataSet->isHidden());
}

TEST_F(CmdConfigTest, PushRowsOfAnEndlessRotationPointTurnedPusherCanBeEdited)
{
    connect();
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    ASSERT_TRUE(tabTo(out->ComboAxis));
    QTest::keyClick(out->ComboAxis, Qt::Key_Down);  // axis 1, rotary: point E turns endlessly
    ASSERT_EQ(MM::state().CurrentAxis, 1);
    openEditorByButton(out, platform::vbNo);  // the edit mode: the stored target
    testsupport::BoxRecorder boxes;
    boxes.answer(platform::vbNo);
    ASSERT_TRUE(tabTo(out->cmbptload));
    QTest::keyClick(out->cmbptload, Qt::Key_E);
    ASSERT_EQ(out->cmbptload->currentText(), "E");
    ASSERT_TRUE(out->CheckRotate->isChecked());

    // Unchecking Rotate and then checking Stopper turns point E into a push point.
    QTest::mouseClick(out->CheckRotate, Qt::LeftButton);
    QTest::mouseClick(out->CheckStopper, Qt::LeftButton);
    ASSERT_TRUE(out->CheckStopper->isChecked());
    for (QWidget *w :
         std::initializer_list<QWidget *> {out->Text2[4], out->HScroll2[4], out->TxtStpSpeed, out->TxtStpTime}) {
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }
}

TEST_F(CmdConfigTest, ASaveKeepsTheBitsNoControlShowsAndAnEditChangesOnlyItsOwn)
{
    connect();
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    // Axis 0 with MPIO bits 3 and 2 set (no PIO option shows them) and bits 29..24 of 0xFFD4B.
    writeParams([](int32_t *values) { values[22] = 0x0C; });
    int32_t reply1 = 0, reply2 = 0;
    ASSERT_EQ(common::buslib::cmd_unform(0, 0, "W4ORGRET52Z", &reply1, &reply2), 1);
    ASSERT_EQ(common::buslib::set_son(0), 1);  // the save's homing move needs it
    readAxisAgain(out);
    ASSERT_EQ(MM::state().CurrentAxis, 0);
    const SimAxisState before = testsupport::axisState("COM1", 0);
    // The command string is checked only by its effect: ffd4b reads 0x52000000.
    ASSERT_EQ(before.ffd4b, 0x52000000);

    QMenuBar *bar = out->menuBar();
    chooseMenu(bar, out->Condition);
    ASSERT_TRUE(out->Option3[0]->isChecked());  // "Standard"
    // A save with no option clicked writes back every parameter word unchanged, 0x0C included.
    QTest::mouseClick(out->CmdConf[0], Qt::LeftButton);
    SimAxisState after = testsupport::axisState("COM1", 0);
    EXPECT_TRUE(std::equal(std::begin(after.params), std::end(after.params), std::begin(before.params)));
    EXPECT_EQ(after.params[22], 0x0C);
    EXPECT_EQ(after.ffd4b, 0x52000000);

    // A clicked option replaces the mode bits: 0x0C becomes 0x01, while ffd4b stays 0x52000000.
    QTest::mouseClick(out->Option3[1], Qt::LeftButton);  // "Air Mode1"
    QTest::mouseClick(out->CmdConf[0], Qt::LeftButton);
    after = testsupport::axisState("COM1", 0);
    EXPECT_EQ(after.params[22], 0x01);
    EXPECT_EQ(after.ffd4b, 0x52000000);
}

TEST_F(CmdConfigTest, AChosenPioModeWritesItsFourBitsAndThePanelShowsItAgain)
{
    connect();
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    ASSERT_EQ(common::buslib::set_son(0), 1);  // the save's homing move needs it
    QMenuBar *bar = out->menuBar();
    const auto openPanel = [&] {
        chooseMenu(bar, out->Condition);
        ASSERT_FALSE(out->Frmpio->isHidden());
    };
    struct Case {
        int32_t held;
        int shownAsRead;  // 0 "Standard", 1 "Air Mode1", 2 "Air Mode2"
        int clicked;
        int32_t written;
    };
    // In each case only the low four bits are replaced. For example, 0x5B with Air Mode2 keeps
    // 0x50 and gets 2, giving 0x52. Of the words read, 0x5E shows as Air Mode2, 0x0F and 0x5B show
    // as Air Mode1, and 0x0C and 0x24 show as Standard.
    const Case cases[] = {
        {0x0C, 0, 1, 0x01}, {0x0C, 0, 2, 0x02}, {0x0C, 0, 0, 0x00},  // the option already shown, clicked: its own bits
        {0x0F, 1, 0, 0x00}, {0x5E, 2, 0, 0x50}, {0x5B, 1, 2, 0x52}, {0x24, 0, 1, 0x21},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.held);
        writeParams([&c](int32_t *values) { values[22] = c.held; });
        readAxisAgain(out);
        openPanel();
        EXPECT_TRUE(out->Option3[size_t(c.shownAsRead)]->isChecked());
        click(out->Option3[size_t(c.clicked)]);
        QTest::mouseClick(out->CmdConf[0], Qt::LeftButton);
        EXPECT_EQ(testsupport::axisState("COM1", 0).params[22], c.written);

        // After Close has read the axis again, only the clicked option must be checked when the
        // panel reopens.
        QTest::mouseClick(out->CmdConf[1], Qt::LeftButton);  // Close reads the actuator again
        openPanel();
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(out->Option3[size_t(k)]->isChecked(), k == c.clicked) << k;
        QTest::mouseClick(out->CmdConf[1], Qt::LeftButton);
    }
}

TEST_F(CmdConfigTest, ShortStrokesGiveTheEditorsSlidersALargerArrowStep)
{
    connect();
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    struct Case {
        int32_t upperLimit;  // the lower one is 0
        int step;
    };
    // With the lower limit at 0, an upper limit of 1000 gives 33 per arrow click, 20000 gives 2,
    // and 30000 or 100000 give 1.
    for (const Case &c : {Case {1000, 33}, Case {100000, 1}, Case {30000, 1}, Case {20000, 2}}) {
        SCOPED_TRACE(c.upperLimit);
        writeParams([&c](int32_t *values) { values[2] = c.upperLimit; });
        readAxisAgain(out);
        openEditorByButton(out, platform::vbNo);
        for (QScrollBar *bar : {out->HScroll2[0], out->HScroll2[1]}) {
            SCOPED_TRACE(bar->objectName().toStdString());
            const int before = bar->value();
            // Three pixels from the right edge lies on the slider's right arrow.
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));  // the right arrow
            EXPECT_EQ(bar->value(), before + c.step);
        }
        QTest::mouseClick(out->cmdback, Qt::LeftButton);
    }
}

TEST_F(CmdConfigTest, SpeedsShowPerSecondAfterTheirUnit)
{
    connect();
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    // "/sec" must sit on its unit's line, start after the unit's text and end before the next
    // control.
    const auto expectAfterUnit = [](QLabel *perSecond, QLabel *unit, QWidget *next) {
        SCOPED_TRACE(perSecond->objectName().toStdString());
        EXPECT_EQ(perSecond->text(), "/sec");
        EXPECT_EQ(perSecond->y(), unit->y());
        EXPECT_GE(perSecond->x(), unit->x() + unit->fontMetrics().horizontalAdvance(unit->text()));
        EXPECT_LT(perSecond->x() + perSecond->fontMetrics().horizontalAdvance(perSecond->text()), next->x());
    };
    const auto expectAll = [&](const char *unit) {
        SCOPED_TRACE(unit);
        ASSERT_EQ(out->LblUnit11->text(), QString::fromLatin1(unit));
        expectAfterUnit(out->Label3, out->LblUnit11, out->HScroll2[2]);
        expectAfterUnit(out->Label20, out->LblStpSpdUnit, out->CheckStopper);
        expectAfterUnit(out->LblHomeVelSec, out->LblUnit12, out->Label9);
        expectAfterUnit(out->LblStopVelSec, out->LblUnit13, out->ChkAlmClr);
    };
    expectAll("mm");
    ASSERT_TRUE(tabTo(out->ComboAxis));
    QTest::keyClick(out->ComboAxis, Qt::Key_Down);  // axis 1, rotary
    expectAll("deg");
    // Word 23 of the upper half is the axis type, as wordsOf's p[23]. Type 0 shows pulses.
    writeParams([](int32_t *values) { values[23] = 0; });  // axis 0 as type 0
    QTest::keyClick(out->ComboAxis, Qt::Key_Up);
    expectAll("pulse");

    // Each goes with its row.
    openEditorByButton(out, platform::vbNo);
    EXPECT_FALSE(out->Label3->isHidden());
    // The push-speed unit is shown only together with its box.
    EXPECT_EQ(out->Label20->isHidden(), out->TxtStpSpeed->isHidden());
}

TEST_F(CmdConfigTest, ThePushEndTimeShowsItsUnitWithItsRow)
{
    connect();
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    openEditorByButton(out, platform::vbNo);
    QLabel *unit = out->LblStpTimeUnit;
    // Point 0 is not a push point, so the time row and its unit start hidden, and a second Stopper
    // click hides them again.
    EXPECT_TRUE(unit->isHidden());  // point 0 is no push point
    QTest::mouseClick(out->CheckStopper, Qt::LeftButton);
    ASSERT_FALSE(out->TxtStpTime->isHidden());
    EXPECT_FALSE(unit->isHidden());
    EXPECT_EQ(unit->text(), "sec");
    EXPECT_EQ(unit->y(), out->TxtStpTime->y());
    EXPECT_GT(unit->x(), out->TxtStpTime->geometry().right());
    EXPECT_LE(unit->fontMetrics().horizontalAdvance(unit->text()), unit->width());
    EXPECT_LT(unit->geometry().right(), out->CheckLevel->x());
    QTest::mouseClick(out->CheckStopper, Qt::LeftButton);
    EXPECT_TRUE(out->TxtStpTime->isHidden());
    EXPECT_TRUE(unit->isHidden());
}

// A unit caption stands whole on its box's line, after the box and before the next control.
void expectUnitBeside(const QLabel *unit, const char *text, const QWidget *box, const QWidget *next)
{
    SCOPED_TRACE(unit->objectName().toStdString());
    EXPECT_EQ(unit->text(), QString::fromLatin1(text));
    EXPECT_EQ(unit->y(), box->y());
    EXPECT_GT(unit->x(), box->geometry().right());
    EXPECT_LE(unit->fontMetrics().horizontalAdvance(unit->text()), unit->width());
    EXPECT_LT(unit->geometry().right(), next->x());
}

TEST_F(CmdConfigTest, TheDelayAndTheStopCurrentShowTheirUnitsWithTheirRows)
{
    connect();
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    openEditorByButton(out, platform::vbNo);
    QLabel *seconds = out->LabelUnitTime;
    ASSERT_FALSE(out->TextTime->isHidden());
    EXPECT_FALSE(seconds->isHidden());
    expectUnitBeside(seconds, "sec", out->TextTime, out->CheckIncre);
    // Each click toggles Progress Next. Both the unit and the box follow it, and two clicks leave
    // the point as read.
    for (int click = 0; click < 2; ++click) {  // the delay row is usable with "Progress Next" only
        QTest::mouseClick(out->CheckSelfControl, Qt::LeftButton);
        EXPECT_EQ(seconds->isEnabled(), out->CheckSelfControl->isChecked());
        EXPECT_EQ(seconds->isEnabled(), out->TextTime->isEnabled());
    }

    QLabel *percent = out->Label7;
    // The current row and its "%" show only while Stopper is checked.
    EXPECT_TRUE(percent->isHidden());  // point 0 is no push point: no current row
    QTest::mouseClick(out->CheckStopper, Qt::LeftButton);
    ASSERT_FALSE(out->Text2[4]->isHidden());
    EXPECT_FALSE(percent->isHidden());
    expectUnitBeside(percent, "%", out->Text2[4], out->HScroll2[4]);
    QTest::mouseClick(out->CheckStopper, Qt::LeftButton);
    EXPECT_TRUE(out->Text2[4]->isHidden());
    EXPECT_TRUE(percent->isHidden());
}

TEST_F(CmdConfigTest, TheHomingCurrentShowsItsPercentWithItsBox)
{
    connect();
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    QMenuBar *bar = out->menuBar();
    chooseMenu(bar, out->Condition);
    ASSERT_FALSE(out->FrmCondition->isHidden());
    struct Case {
        int entry;
        bool shown;  // the current limit goes with the stopper methods only
    };
    QComboBox *list = out->CmbHomeSel;
    ASSERT_TRUE(tabTo(list));
    // Entries 3 and 4 show the current limit and its "%", while 0 and 1 hide them. The last case
    // returns to 3 from 0.
    for (const Case &c : {Case {3, true}, Case {4, true}, Case {1, false}, Case {0, false}, Case {3, true}}) {
        SCOPED_TRACE(c.entry);
        // The list is moved one key at a time until it reaches the entry, in either direction.
        while (list->currentIndex() < c.entry)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > c.entry)
            QTest::keyClick(list, Qt::Key_Up);
        EXPECT_EQ(out->Text3->isVisible(), c.shown);
        EXPECT_EQ(out->Label5->isVisible(), c.shown);
        if (c.shown)
            expectUnitBeside(out->Label5, "%", out->Text3, out->LblTurnover);
    }
}

TEST_F(CmdConfigTest, PositionDataSaveWindowOpensTheEditorOnTheLastPoint)
{
    connect();
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    click(out->ToPtSave);
    // Right after the click, before any tick, the request stands at -1 and Frame1 is hidden.
    EXPECT_EQ(out->state.TeachRequest, -1);
    EXPECT_TRUE(out->Frame1->isHidden());
    testsupport::BoxRecorder boxes;
    boxes.answer(platform::vbNo);
    int32_t now = 0;
    for (int i = 0; i < 20 && out->FrmDataSet->isHidden(); ++i) {
        sim_set_clock(now += 50);
        out->Timer2_Timer();
    }
    ASSERT_FALSE(out->FrmDataSet->isHidden());
    ASSERT_EQ(boxes.calls().size(), 1u);  // the edit mode: No keeps the stored target
    // Once the editor shows, the request is 0 and the list is on point 0, with its stored target
    // in Text2[0].
    EXPECT_EQ(out->state.TeachRequest, 0);
    EXPECT_EQ(out->cmbptload->currentText(), "0");
    EXPECT_EQ(out->Label10[0]->text(), MM::text(58));
    EXPECT_EQ(out->Text2[0]->text(), QString::number(testsupport::axisState("COM1", 0).points[0][0]));
    EXPECT_TRUE(out->Text4[0]->isEnabled());
}

// The homing method list's caption, in each language, for a plain axis and a pusher.
class CmdConfigLanguageTest : public CmdConfigTest, public ::testing::WithParamInterface<testsupport::WalkLanguage> {
protected:
    void SetUp() override
    {
        // Strings, fonts and language code are set for the parameter's language before each test
        // connects.
        CmdConfigTest::SetUp();
        MM::LoadCommandToolStrings(GetParam().base);
        PT::setUpFonts(MM::state(), PT::languageRow(GetParam().code));
        MM::state().LanguageCode = GetParam().code;
    }
};

TEST_P(CmdConfigLanguageTest, TheHomingListHasItsCaption)
{
    const std::map<std::string, QString> homing = {
        {"English", "Homing"}, {"Japanese", QString::fromUtf8("原点復帰")}, {"Chinese", QString::fromUtf8("原点回归")}};
    connect();
    cmdtool::CmdOut *out = cmdtool::cmdOut().get();
    QMenuBar *bar = out->menuBar();
    for (int axis : {0, 2}) {  // 2 is the pusher
        SCOPED_TRACE(axis);
        ASSERT_TRUE(tabTo(out->ComboAxis));
        // After connect the list starts at axis 0, and each Down moves CurrentAxis one axis on.
        while (MM::state().CurrentAxis < axis)
            QTest::keyClick(out->ComboAxis, Qt::Key_Down);
        ASSERT_EQ(MM::state().CurrentAxis, axis);
        chooseMenu(bar, out->Condition);
        QLabel *caption = out->LblHomeSel;
        EXPECT_EQ(caption->text(), homing.at(GetParam().name));
        EXPECT_TRUE(caption->isVisible());
        EXPECT_EQ(caption->y(), out->CmbHomeSel->y());
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
        EXPECT_LT(caption->geometry().right(), out->CmbHomeSel->x());
        // Close ends the panel before the next axis is chosen.
        QTest::mouseClick(out->CmdConf[1], Qt::LeftButton);
    }
}

// Each instance is named by its language's name, which is also the key into the homing map.
INSTANTIATE_TEST_SUITE_P(Languages, CmdConfigLanguageTest, ::testing::ValuesIn(testsupport::WalkLanguages),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace

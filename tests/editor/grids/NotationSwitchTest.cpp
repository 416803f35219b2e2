// The notation chooser of the main window's toolbar.
#include "tests/editor/MainWindowFixture.h"
#include "tests/support/UserInput.h"
#include "editor/grids/ValueNotation.h"
#include "common/WordVocabulary.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/core/MsgBox.h"

#include <QComboBox>
#include <QLabel>

namespace {

using namespace common;

// Runs the main window past its port dialog and drives the toolbar's notation combo box, counting
// only the message boxes raised after start-up.
class NotationSwitchTest : public mainwintest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        showAfterPortDialog();
        boxes.clear();
    }

    // The combo box entry index equals the mode value, as the check against currentIndex() in the
    // bad-cell test relies on.
    void choose(DisplayMode mode) { testsupport::chooseEntry(form->ComboHex, mode); }
    DisplayMode mode() const { return data().DisplayMode; }
    // A switch that went through or was refused must leave both grids enabled.
    bool gridsEnabled() const { return form->PrgGrid->isEnabled() && form->PrmGrid->isEnabled(); }
};

// Each switch rewrites headings, marker and cells for the new notation, and the data set stays
// equal to loaded after the round of switches.
TEST_F(NotationSwitchTest, EveryNotationShowsTheSameWords)
{
    choose(DisplayDecimal);
    EXPECT_EQ(mode(), DisplayDecimal);
    EXPECT_EQ(form->PrgGrid->TextMatrix(0, 14), QStringLiteral("d"));
    EXPECT_EQ(form->PrgGrid->TextMatrix(1, 4), QString::number(loaded.points[0].value[PointWord::VCMD]));

    choose(DisplayUser);
    EXPECT_EQ(mode(), DisplayUser);
    EXPECT_EQ(form->PrgGrid->TextMatrix(0, 1), QStringLiteral("PCMD [mm]"));
    EXPECT_EQ(form->PrmGrid->TextMatrix(0, 2), QStringLiteral("u"));
    EXPECT_EQ(form->PrgGrid->TextMatrix(1, 4),
              editor::FormatValue(VelocityWord, loaded.points[0].value[PointWord::VCMD]));

    choose(DisplayHex);
    EXPECT_EQ(form->PrgGrid->TextMatrix(0, 1), QStringLiteral("PCMD [count]"));
    EXPECT_EQ(data().DataSet, loaded);
    EXPECT_TRUE(gridsEnabled());
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(NotationSwitchTest, UnchangedUserUnitCellsKeepTheirWords)
{
    // A rotary axis shows accelerations in whole r/min/ms: these words only rounded.
    data().DataSet.params.value[kActuatorTypeWord] = 1;
    // Small words on a rotary axis give user texts that do not all parse back to the same words,
    // which the loop below asserts.
    for (int p = 0; p < kPointCount; ++p) {
        data().DataSet.points[size_t(p)].value[PointWord::PCMD] = 1 + p;
        data().DataSet.points[size_t(p)].value[PointWord::VCMD] = 1 + p;
        data().DataSet.points[size_t(p)].value[PointWord::ACMD] = 3 + p;
    }
    // The data set was changed directly, so the point grid is refilled to show it before the
    // switch.
    editor::ModuleGrid::PointsToGrid(*form->PrgGrid, data().DataSet.points);
    const ActuatorDataSet shown = data().DataSet;
    choose(DisplayUser);
    bool rounded = false;
    for (int p = 0; p < kPointCount; ++p) {
        rounded = rounded || editor::ParseValue(PositionWord, form->PrgGrid->TextMatrix(p + 1, 1)) != 1 + p ||
            editor::ParseValue(VelocityWord, form->PrgGrid->TextMatrix(p + 1, 4)) != 1 + p ||
            editor::ParseValue(AccelWord, form->PrgGrid->TextMatrix(p + 1, 5)) != 3 + p;
    }
    ASSERT_TRUE(rounded) << "the texts must not all read back exactly";

    // Switching back to hex keeps every word exactly, because no cell was edited.
    choose(DisplayHex);
    EXPECT_EQ(data().DataSet, shown);
    choose(DisplayUser);
    form->PrgGrid->setTextMatrix(2, 1, QStringLiteral("12.5"));  // an edit is read as typed
    // ParseValue reads the current mode, so the expected word is taken while user units are still
    // in force.
    const int32_t typed = editor::ParseValue(PositionWord, QStringLiteral("12.5"));
    choose(DisplayDecimal);
    EXPECT_EQ(data().DataSet.points[1].value[PointWord::PCMD], typed);
    EXPECT_EQ(data().DataSet.points[0].value[PointWord::PCMD], 1);
    EXPECT_EQ(actuatorType(data().DataSet.params), 1);
}

// A bad cell keeps the old mode and combo box entry, leaves the data set and the good edit's text
// as they are, puts the cursor on the bad cell, keeps the hex headings and raises one box.
TEST_F(NotationSwitchTest, ABadCellRefusesTheSwitch)
{
    form->PrgGrid->setTextMatrix(1, 1, QStringLiteral("5"));
    form->PrgGrid->setTextMatrix(4, 5, QStringLiteral("ZZ"));
    choose(DisplayUser);

    EXPECT_EQ(mode(), DisplayHex);
    EXPECT_EQ(form->ComboHex->currentIndex(), DisplayHex);
    EXPECT_TRUE(gridsEnabled());
    EXPECT_EQ(data().DataSet, loaded);
    EXPECT_EQ(form->PrgGrid->Row(), 4);
    EXPECT_EQ(form->PrgGrid->Col(), 5);
    EXPECT_EQ(form->PrgGrid->TextMatrix(1, 1), QStringLiteral("5"));
    EXPECT_EQ(form->PrgGrid->TextMatrix(0, 1), QStringLiteral("PCMD [count]"));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains(QStringLiteral("Point 3, ACMD"))) << qPrintable(boxes.calls()[0].text);

    // Corrected, the switch goes through and takes the edit.
    form->PrgGrid->setTextMatrix(4, 5, QStringLiteral("64"));
    // Hex "64" is 100, and the edit "5" at row 1 is stored as point 0's PCMD.
    choose(DisplayDecimal);
    EXPECT_EQ(mode(), DisplayDecimal);
    EXPECT_EQ(data().DataSet.points[0].value[PointWord::PCMD], 5);
    EXPECT_EQ(data().DataSet.points[3].value[PointWord::ACMD], 100);
}

TEST_F(NotationSwitchTest, ABadCellInTheHiddenGridIsShown)
{
    // After this menu choice the parameter grid is shown, so the point grid holding the bad cell
    // is the hidden one.
    testsupport::chooseMenu(form->menuBar(), form->mnuPrmWin);
    form->PrgGrid->setTextMatrix(9, 2, QStringLiteral("-"));
    choose(DisplayDecimal);
    EXPECT_EQ(mode(), DisplayHex);
    // The refusal shows the grid with the bad cell, hides the other, and names that grid in panel
    // 3.
    EXPECT_FALSE(form->PrgGrid->isHidden());
    EXPECT_TRUE(form->PrmGrid->isHidden());
    EXPECT_EQ(form->Panel(3)->text(), QStringLiteral("Position Data"));
    EXPECT_EQ(form->PrgGrid->Row(), 9);
    EXPECT_EQ(boxes.calls().size(), 1u);
}

TEST_F(NotationSwitchTest, UserUnitVelocitiesMustFitSixteenBits)
{
    choose(DisplayUser);
    // 99999 mm/sec is beyond a 16-bit velocity word, so the read overflows and the switch back to
    // hex is refused.
    form->PrmGrid->setTextMatrix(15, 1, QStringLiteral("99999"));  // 00E: VCMD
    choose(DisplayHex);
    EXPECT_EQ(mode(), DisplayUser);
    EXPECT_EQ(form->ComboHex->currentIndex(), DisplayUser);
    EXPECT_EQ(data().DataSet, loaded);
    EXPECT_EQ(form->PrmGrid->Row(), 15);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains(QStringLiteral("00E: VCMD [mm/sec]: \"99999\" (Overflow)")))
        << qPrintable(boxes.calls()[0].text);
}

TEST_F(NotationSwitchTest, TheNotationInForceIsNotReadAgain)
{
    form->PrgGrid->setTextMatrix(2, 2, QStringLiteral("not read"));
    // Choosing the entry already in force reads no grid, so the bad text raises no box and stays
    // in its cell.
    testsupport::chooseEntry(form->ComboHex, form->ComboHex->currentIndex());  // the entry in force chosen again
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(form->PrgGrid->TextMatrix(2, 2), QStringLiteral("not read"));
}

TEST_F(NotationSwitchTest, UserUnitHeadingsShowTheUnitOfTheDataJustRead)
{
    ASSERT_EQ(editor::Tables::state().Units.UnitText, QStringLiteral("mm"));
    // The unit text still says mm, but the switch reads the data set and its headings take the
    // rotary unit, deg.
    data().DataSet.params.value[kActuatorTypeWord] = 1;  // a rotary axis, not yet interpreted
    choose(DisplayUser);
    EXPECT_EQ(form->PrgGrid->TextMatrix(0, 1), QStringLiteral("PCMD [deg]"));
    EXPECT_EQ(form->PrmGrid->TextMatrix(11, 0), QStringLiteral("00A: OVCM [deg/sec]"));
}

}  // namespace

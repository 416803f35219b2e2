// One user story through the editor and its point dialog against the simulated bus: open
// COM1, edit a point of the pusher axis with Easy Edit, save, switch points, close, download,
// and check the actuator; then a relative point of the rotary axis with whole turns.
#include "tests/editor/ScenarioStart.h"
#include "tests/editor/TransferFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"
#include "editor/FormMain.h"
#include "editor/dialogs/FormComEdit.h"
#include "editor/dialogs/FormComSel.h"
#include "editor/dialogs/FormPosEdit.h"
#include "editor/dialogs/FormVKMLogo.h"
#include "editor/grids/ModuleGrid.h"
#include "editor/grids/ValueNotation.h"
#include "editor/transfer/FormMsg.h"
#include "common/Tables.h"
#include "common/WordVocabulary.h"
#include "platform/widgets/CommitBox.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Forms.h"
#include "platform/core/Locale.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace transfertest;
using namespace common::PointWord;
using editor::FormMain;
using editor::FormPosEdit;
using testsupport::chooseEntry;
using testsupport::chooseMenu;
using testsupport::click;
using testsupport::clickCell;
using testsupport::typeOver;
using testsupport::typeOverAndEnter;

namespace {

// The bus the scenario starts from: three axes on COM1, of which the tests edit axis 2 (the
// pusher) and axis 1 (the rotary axis).
constexpr const char *kDefaultBus = "baud 0\n"
                                    "port COM1\n"
                                    "axis 0 type 7\n"
                                    "axis 1 type 1\n"
                                    "axis 2 type 91\n";

class PointScenario : public editortest::ScenarioTest {
protected:
    PointScenario() : ScenarioTest(kDefaultBus) { }

    void chooseAxis(int axis)
    {
        // The combo lists axes in upper-case hexadecimal, so axis 10 would be found as "A"; the
        // assert confirms the selection reached the main window.
        chooseEntry(main->ComboAxis, main->ComboAxis->findText(QString::number(axis, 16).toUpper()));
        ASSERT_EQ(main->SelectedAxis, axis);
    }

    // Easy Edit on the point grid's row of the point; the dialog is driven by `inside`
    // while it is shown modally, and must be closed by it.
    void easyEdit(int point, const std::function<void(FormPosEdit &)> &inside)
    {
        // Row 0 is the heading, so point n sits on grid row n + 1; the selected row tells Easy
        // Edit which point to open.
        clickCell(main->PrgGrid, point + 1, 3);
        bool ran = false;
        // Queued before the menu command because the dialog is modal: chooseMenu does not return
        // until the dialog closes, and this zero-delay timer fires inside the dialog's own event
        // loop.
        QTimer::singleShot(0, main, [&] {
            FormPosEdit *dialog = editor::formPosEdit().get();
            EXPECT_TRUE(dialog->isVisible() && dialog->isModal());
            inside(*dialog);
            ran = true;
            // Cancelling whatever `inside` left open ends the modal loop so chooseMenu can return;
            // without it the test would hang.
            if (dialog->isVisible())
                click(dialog->CommandCancel);
        });
        chooseMenu(main->menuBar(), main->mnuZELQO);
        // `ran` is still false here if no modal loop ran the queued step.
        EXPECT_TRUE(ran);
    }

    // Text of one point-grid cell, offset by the heading row like easyEdit.
    QString cell(int point, int col) const { return main->PrgGrid->TextMatrix(point + 1, col); }
};

TEST_F(PointScenario, PusherPointEditedSavedAndDownloaded)
{
    chooseAxis(2);
    // Snapshot of the simulated actuator before any edit; the download check compares every point
    // word and parameter against it.
    const SimAxisState before = axisState("COM1", 2);
    // The axis's upper soft limit; a position entered beyond it is replaced by it.
    const double upper = before.params[common::ParamWord::LIMM];
    testsupport::BoxRecorder boxes;

    easyEdit(3, [&](FormPosEdit &dialog) {
        EXPECT_EQ(dialog.CmbPoint->currentText(), "3");
        typeOverAndEnter(dialog.Text4[0], QStringLiteral("200"));  // 53333 pulses: beyond the end
        // The typed 200 lies beyond the end, so the dialog shows the upper limit instead.
        EXPECT_EQ(dialog.Text2[0]->text(), QString::number(upper));
        typeOverAndEnter(dialog.Text2[2], QStringLiteral("50"));  // mm/sec
        EXPECT_FALSE(dialog.TextTime->isEnabled());
        click(dialog.CheckSelfControl);  // "Progress Next" makes the delay editable
        typeOverAndEnter(dialog.TextTime, QStringLiteral("1.5"));
        // The first OK stores the point with PCMD 15 below the shown limit; the later checks for
        // 39985 in the grid and on the actuator therefore only hold if that limit is 40000.
        click(dialog.CommandOK);
        const common::PointBlock saved = editor::ModuleData::state().DataSet.points[3];
        EXPECT_EQ(saved.value[PCMD], upper - 15);
        click(dialog.CommandOK);
        EXPECT_EQ(editor::ModuleData::state().DataSet.points[3], saved) << "a second Save stores the same words";
        // After saving, the dialog shows the stored, lowered position rather than the limit.
        EXPECT_EQ(dialog.Text2[0]->text(), QString::number(upper - 15));
        const QString width = dialog.Text4[1]->text();
        // Switching to point 8 and back must reload point 3's own values and not keep the ones
        // shown for point 8.
        chooseEntry(dialog.CmbPoint, 8);
        EXPECT_TRUE(dialog.CheckStopper->isChecked());
        chooseEntry(dialog.CmbPoint, 3);
        EXPECT_EQ(dialog.Text4[1]->text(), width) << "point 3's own width";
        click(dialog.CommandCancel);
    });

    // Three boxes: message 100 first, then one "Save position data" box for each OK.
    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_EQ(boxes.calls()[0].text, editor::ModuleMain::state().Messages[100]);
    for (int i : {1, 2})
        EXPECT_EQ(boxes.calls()[size_t(i)].text, "Save position data");
    // After the dialog closes, the grid cursor is on point 3's row (3 + 1), column 1.
    EXPECT_EQ(main->PrgGrid->Row(), 4);
    EXPECT_EQ(main->PrgGrid->Col(), 1);
    EXPECT_EQ(cell(3, 1), editor::FormatValue(common::PositionWord, 39985));
    EXPECT_EQ(cell(3, 4), editor::FormatValue(common::VelocityWord, 5000));

    // The download sends the edited data set to the simulated COM1 bus.
    chooseMenu(main->menuBar(), main->mnuDownload);
    ASSERT_EQ(boxes.calls().size(), 4u);
    EXPECT_EQ(boxes.calls()[3].text, "Download was completed.");
    const SimAxisState after = axisState("COM1", 2);
    // The expected actuator image of 16 points by 32 words: the snapshot with only point 3's
    // edited words changed.
    int32_t expected[16][32];
    std::copy(&before.points[0][0], &before.points[0][0] + 16 * 32, &expected[0][0]);
    expected[3][PCMD] = 39985;
    expected[3][VCMD] = 5000;  // 50 x 60 / (3 x 0.2)
    // The delay typed as 1.5 is stored as 150.
    expected[3][STIM] = 150;
    // Set by ticking Progress Next.
    expected[3][SMOD] = 1;
    expected[3][MXAC] = 0x04;  // a point without the push bit is stored with the reverse bit
    for (int n = 0; n < 16; ++n)
        for (int w = 0; w < 32; ++w)
            EXPECT_EQ(after.points[n][w], expected[n][w]) << "point " << n << " word " << w;
    // Editing a point leaves every parameter word as it was.
    for (int w = 0; w < 32; ++w)
        EXPECT_EQ(after.params[w], before.params[w]) << "parameter " << w;
}

TEST_F(PointScenario, RotaryRelativePointKeepsWholeTurns)
{
    chooseAxis(1);
    testsupport::BoxRecorder boxes;
    easyEdit(15, [&](FormPosEdit &dialog) {
        // Point 15 of the rotary axis is relative, so the whole-turns field is shown.
        EXPECT_TRUE(dialog.CheckIncre->isChecked());
        EXPECT_FALSE(dialog.Text6->isHidden());
        typeOver(dialog.Text6, QStringLiteral("2"));
        typeOverAndEnter(dialog.Text4[0], QStringLiteral("90"));
        click(dialog.CommandOK);
    });
    ASSERT_EQ(boxes.calls().size(), 1u);
    // Two turns and 90 within a turn are stored together as the single PCMD value 64800.
    EXPECT_EQ(editor::ModuleData::state().DataSet.points[15].value[PCMD], 64800);
    EXPECT_EQ(main->PrgGrid->Row(), 16);

    // Reopening splits PCMD back into 2 turns and 90.000; the helper's Cancel closes this dialog.
    easyEdit(15, [&](FormPosEdit &dialog) {
        EXPECT_EQ(dialog.Text6->text(), "2");
        EXPECT_EQ(dialog.Text4[0]->text(), "90.000");
    });
}

TEST_F(PointScenario, EasyEditReadsBothGridsFirstAndRefusesABadCell)
{
    testsupport::BoxRecorder boxes;
    // On the heading row Easy Edit opens nothing and raises no box.
    main->PrgGrid->setRow(0);  // the heading row: nothing happens
    chooseMenu(main->menuBar(), main->mnuZELQO);
    EXPECT_TRUE(boxes.calls().empty());

    // A parameter-grid cell, hidden behind the point grid, whose text cannot be read.
    main->PrmGrid->setTextMatrix(1, editor::ModuleGrid::ParamValueCol, QStringLiteral("xyz"));
    clickCell(main->PrgGrid, 2, 1);
    const common::ActuatorDataSet before = editor::ModuleData::state().DataSet;
    chooseMenu(main->menuBar(), main->mnuZELQO);  // no dialog: the bad cell is shown and named
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains(QStringLiteral("xyz")));
    // The grid holding the bad cell is brought to the front.
    EXPECT_TRUE(platform::shownFlag(main->PrmGrid));
    // A failed read leaves the data set unchanged.
    EXPECT_EQ(editor::ModuleData::state().DataSet, before);

    // With the parameter grid shown, Easy Edit opens the parameter dialog.
    main->PrmGrid->setTextMatrix(1, editor::ModuleGrid::ParamValueCol, editor::FormatValue(common::PositionWord, 1));
    // The parameter dialog is cancelled from inside its modal loop, the same way easyEdit does it.
    bool shown = false;
    QTimer::singleShot(0, main, [&] {
        shown = editor::formComEdit()->isVisible();
        click(editor::formComEdit()->CmdCancel);
    });
    chooseMenu(main->menuBar(), main->mnuZELQO);
    EXPECT_TRUE(shown);
    EXPECT_EQ(boxes.calls().size(), 1u);
    // The corrected cell was read into the data set even though the dialog was cancelled.
    EXPECT_EQ(editor::ModuleData::state().DataSet.params.value[0], 1);
}

TEST_F(PointScenario, TheMainWindowsUnloadUnloadsTheDialog)
{
    // get() loads the dialog, so the unload has something to remove.
    editor::formPosEdit().get();
    editor::UnloadFormMain();
    EXPECT_FALSE(editor::formPosEdit().isLoaded());
}

}  // namespace

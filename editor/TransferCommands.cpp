#include "editor/TransferCommands.h"

#include "editor/EditorStringIds.h"
#include "editor/FormMain.h"
#include "editor/FormMsg.h"
#include "editor/ModuleBus.h"
#include "editor/ModuleData.h"
#include "editor/ModuleGrid.h"
#include "editor/ModuleMain.h"
#include "editor/Transfer.h"
#include "platform/core/Numeric.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/QuietControls.h"
#include "platform/core/RuntimeError.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <optional>

namespace editor::TransferCommands {

namespace {

constexpr int UploadButton = 6;
constexpr int DownloadButton = 7;

using ModuleMain::caption;

// The main window while a transfer runs: both grids hidden, no input.
void lockMainWindow(FormMain &main)
{
    main.PrmGrid->hide();
    main.PrgGrid->hide();
    main.setEnabled(false);
}

void unlockMainWindow(FormMain &main)
{
    main.setEnabled(true);
    main.activateWindow();
    main.setFocus(Qt::OtherFocusReason);
}

// The progress window with an empty bar and the text; Cancel shown or not.
FormMsg &showProgress(const QString &text, bool cancellable)
{
    Transfer::state().TransferAbort = false;
    FormMsg &form = *formMsg().get();
    platform::showForm(&form);
    form.ProgressBar1->setRange(0, Transfer::BarSteps);
    form.ProgressBar1->setValue(0);
    form.ProgressBar1->setVisible(true);
    form.LblMsg->setText(text);
    form.BtnCommand->setText(caption(StringId::CapCancel));
    form.BtnCommand->setVisible(cancellable);
    form.repaint();
    return form;
}

bool paramWindowChosen(const FormMain &main) { return main.mnuPrmWin->isChecked(); }

// Shows the uploaded data set; false when there is none or it cannot be shown (a word the
// notation in force cannot write): the data set shown before then stays.
bool showUpload(FormMain &main, const std::optional<common::ActuatorDataSet> &uploaded)
{
    if (!uploaded)
        return false;
    try {
        main.ShowDataSet(*uploaded, main.SelectedAxis);
    } catch (const platform::RuntimeError &) {
        return false;
    }
    return true;
}

// After a failed upload the transfers and the axis list go back to the axis whose data the
// grids show. That axis is shown again, not chosen: it is not uploaded.
void backToShownAxis(FormMain &main)
{
    if (main.ShownAxis < 0 || main.ShownAxis == main.SelectedAxis)
        return;
    main.SelectedAxis = main.ShownAxis;
    const platform::QuietControls quiet{main.ComboAxis};
    main.ComboAxis->setCurrentIndex(main.ComboAxis->findText(platform::hexText(uint32_t(main.ShownAxis))));
}

void reportFailedUpload(FormMain &main)
{
    ModuleGrid::SelectFirstCell(*main.PrgGrid);
    ModuleGrid::SelectFirstCell(*main.PrmGrid);
    main.PrgGrid->show();
    main.GridTextsReplaced();
    platform::msgBox(caption(StringId::CapUploadFailed), platform::vbExclamation);
    ModuleBus::ReportLibraryProblem();
}

// The parameter grid, then the point grid, read over the data set on screen. A cell that
// cannot be read gives nothing: the window comes back with the grid of that cell shown,
// the cell selected and named in a message, and nothing goes to the bus.
std::optional<common::ActuatorDataSet> takeGrids(FormMain &main)
{
    common::ActuatorDataSet data = ModuleData::state().DataSet;
    auto fault = ModuleGrid::ReadParamCells(*main.PrmGrid, data.params);
    if (!fault)
        fault = ModuleGrid::ReadPointCells(*main.PrgGrid, data.points);
    if (!fault)
        return data;
    formMsg()->hide();
    unlockMainWindow(main);
    main.ShowCellFault(*fault);
    return std::nullopt;
}

}  // namespace

void SelectAxis(FormMain &main)
{
    bool ok = false;
    const int axis = main.ComboAxis->currentText().toInt(&ok, 16);
    if (main.ComboAxis->currentIndex() < 0 || !ok)
        return;
    main.SelectedAxis = int16_t(axis);
    main.mnuUpload_Click();
}

void Upload(FormMain &main)
{
    lockMainWindow(main);
    FormMsg &progress = showProgress(caption(StringId::CapUploading), true);
    const bool ok = showUpload(main, Transfer::UploadAxis(main.SelectedAxis, progress.ProgressBar1));
    progress.hide();
    unlockMainWindow(main);
    if (!ok) {
        backToShownAxis(main);
        reportFailedUpload(main);
    }
    main.ShowChosenWindow();
}

void Download(FormMain &main)
{
    lockMainWindow(main);
    FormMsg &progress = showProgress(caption(StringId::CapPreparingDownload), false);
    const std::optional<common::ActuatorDataSet> data = takeGrids(main);
    if (!data)
        return;
    ModuleData::state().DataSet = *data;  // what the grids show is the data set on screen
    progress.LblMsg->setText(caption(StringId::CapDownloading));
    progress.BtnCommand->setVisible(true);
    progress.repaint();

    const bool ok = Transfer::DownloadAxis(main.SelectedAxis, *data, progress.ProgressBar1);
    progress.hide();
    (paramWindowChosen(main) ? main.PrmGrid : main.PrgGrid)->show();
    if (ok) {
        platform::msgBox(caption(StringId::CapDownloadDone), platform::vbInformation);
    } else {
        platform::msgBox(caption(StringId::CapDownloadFailed), platform::vbExclamation);
        ModuleBus::ReportLibraryProblem();
    }
    unlockMainWindow(main);
    main.ShowChosenWindow();
}

void EnableTransferCommands(FormMain &main, bool enabled)
{
    main.mnuTrans->setEnabled(enabled);
    main.ToolbarButton(UploadButton)->setEnabled(enabled);
    main.ToolbarButton(DownloadButton)->setEnabled(enabled);
}

void ShowAxisChooser(FormMain &main, bool shown)
{
    main.ComboAxis->setVisible(shown);
    main.TextAxis->setVisible(shown);
}

}  // namespace editor::TransferCommands

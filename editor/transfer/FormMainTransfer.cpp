// The main window's transfer commands around the plain upload and download: the progress
// window, the grids, the messages, the axis list and which transfer commands the window
// offers.
#include "editor/FormMain.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleBus.h"
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "editor/grids/ModuleGrid.h"
#include "editor/transfer/FormMsg.h"
#include "editor/transfer/Transfer.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/QuietControls.h"
#include "platform/core/MsgBox.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace editor {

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

bool paramWindowChosen(const FormMain &main)
{
    return main.mnuPrmWin->isChecked();
}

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
    const platform::QuietControls quiet {main.ComboAxis};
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

// Choosing an axis in the axis list: that axis becomes the one every transfer addresses
// and is uploaded at once.
void FormMain::ComboAxis_Click()
{
    bool ok = false;
    const int axis = ComboAxis->currentText().toInt(&ok, 16);
    if (ComboAxis->currentIndex() < 0 || !ok)
        return;
    SelectedAxis = int16_t(axis);
    mnuUpload_Click();
}

// Upload of the chosen axis into the grids; a failure leaves the data set and the grids as
// they were and says so.
void FormMain::mnuUpload_Click()
{
    lockMainWindow(*this);
    FormMsg &progress = showProgress(caption(StringId::CapUploading), true);
    const bool ok = showUpload(*this, Transfer::UploadAxis(SelectedAxis, platform::progressOn(progress.ProgressBar1)));
    progress.hide();
    unlockMainWindow(*this);
    if (!ok) {
        backToShownAxis(*this);
        reportFailedUpload(*this);
    }
    ShowChosenWindow();
}

// Download of what the grids show to the chosen axis, with a message at the end. A cell
// that cannot be read stops it before any bus call.
void FormMain::mnuDownload_Click()
{
    lockMainWindow(*this);
    FormMsg &progress = showProgress(caption(StringId::CapPreparingDownload), false);
    const std::optional<common::ActuatorDataSet> data = takeGrids(*this);
    if (!data)
        return;
    ModuleData::state().DataSet = *data;  // what the grids show is the data set on screen
    progress.LblMsg->setText(caption(StringId::CapDownloading));
    progress.BtnCommand->setVisible(true);
    progress.repaint();

    const bool ok = Transfer::DownloadAxis(SelectedAxis, *data, platform::progressOn(progress.ProgressBar1));
    progress.hide();
    (paramWindowChosen(*this) ? PrmGrid : PrgGrid)->show();
    if (ok) {
        platform::msgBox(caption(StringId::CapDownloadDone), platform::vbInformation);
    } else {
        platform::msgBox(caption(StringId::CapDownloadFailed), platform::vbExclamation);
        ModuleBus::ReportLibraryProblem();
    }
    unlockMainWindow(*this);
    ShowChosenWindow();
}

// The Transfer menu and the toolbar's upload and download buttons.
void FormMain::enableTransferCommands(bool enabled)
{
    mnuTrans->setEnabled(enabled);
    ToolbarButton(UploadButton)->setEnabled(enabled);
    ToolbarButton(DownloadButton)->setEnabled(enabled);
}

// The axis list with its label on the toolbar.
void FormMain::showAxisChooser(bool shown)
{
    ComboAxis->setVisible(shown);
    TextAxis->setVisible(shown);
}

}  // namespace editor

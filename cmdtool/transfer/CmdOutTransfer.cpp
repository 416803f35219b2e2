// The file transfer panel FrmUpDown of the command window: mode, folder and file lists,
// name box, Start and Close. The transfers themselves are in EepTransfer.
#include "cmdtool/CmdOut.h"

#include "cmdtool/CmdOutControls.h"
#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/transfer/EepTransfer.h"
#include "platform/widgets/FileLists.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <utility>
#include <vector>

namespace cmdtool {

namespace {

namespace MM = MainModule;
namespace ET = EepTransfer;
using ET::Result;

enum TransferMode { UploadMode = 0, DownloadMode = 1, VerifyMode = 2 };

const QColor kLightCyan(64, 255, 255);
const QColor kLightYellow(255, 255, 64);

QColor modeColour(int mode)
{
    return mode == DownloadMode ? kLightYellow : kLightCyan;
}

// One axis of a Start: its digit as the axis list shows it ("" without Multi Axes Mode).
struct TransferAxis {
    QString digit;
    int32_t axis = 0;
};

}  // namespace

void CmdOut::connectTransferEvents()
{
    connect(UDFile, &QAction::triggered, this, &CmdOut::UDFile_Click);
    for (int i = 0; i < 3; ++i)
        connect(OptUpDown[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptUpDown_Click(i);
        });
    connect(Drive1, &QComboBox::currentIndexChanged, this, &CmdOut::Drive1_Change);
    connect(Dir1, &platform::DirListBox::pathChanged, this, &CmdOut::Dir1_Change);
    connect(Dir1, &QListWidget::itemClicked, this, &CmdOut::Dir1_Click);
    connect(File1, &platform::FileListBox::fileChosen, this, &CmdOut::File1_Click);
    connect(Text1, &QLineEdit::textChanged, this, &CmdOut::Text1_Change);
    connect(FileRdWrite, &QPushButton::clicked, this, &CmdOut::FileRdWrite_Click);
    connect(LoadStop, &QPushButton::clicked, this, &CmdOut::LoadStop_Click);
}

namespace {

int currentMode(const TransferPanelControls &c)
{
    for (int i = 0; i < 3; ++i)
        if (c.OptUpDown[size_t(i)]->isChecked())
            return i;
    return UploadMode;
}

// Selects the first file of the list, when it lists any.
void selectFirstFile(platform::FileListBox *list)
{
    if (list->count() > 0)
        list->setCurrentRow(0);
}

}  // namespace

void CmdOut::UDFile_Click()
{
    FrmCondition->hide();
    Frame7->hide();
    Text1->setEnabled(true);
    if (OptUpDown[0]->isChecked())
        OptUpDown_Click(UploadMode);
    else
        OptUpDown[0]->setChecked(true);
    ChkMultAx->setChecked(false);
    setBackground(OptUpDown[0], kLightCyan);
    setBackground(OptUpDown[1], kLightYellow);
    setBackground(Label16, kLightCyan);
    setBackground(Text1, kLightCyan);
    StopAutoSequence();
    Timer2->stop();
    Label16->setText(QString::fromLatin1(ET::kProgressIdle));
    ShowView(CmdOutView::FileTransfer);
    File1->refresh();
}

void CmdOut::OptUpDown_Click(int index)
{
    Text1->setEnabled(index != DownloadMode);
    Label16->setText(QString::fromLatin1(ET::kProgressIdle));
    setBackground(Label16, modeColour(index));
    setBackground(Text1, modeColour(index));
    // The list as the folder holds it now (an upload may have added files), its first
    // file chosen.
    File1->setPattern(QStringLiteral("*.EEP"));
    File1->refresh();
    selectFirstFile(File1);
    File1_Click();
    const int captions[] = {StringId::MsgUploadStart, StringId::MsgDownloadStart, StringId::CapVerifyStart};
    FileRdWrite->setText(MM::text(captions[index]));
    if (index != DownloadMode) {
        FileRdWrite->show();
        LoadStop->show();
    }
    FrmUpDown->show();
}

void CmdOut::Drive1_Change()
{
    const QString root = Drive1->currentText();
    if (!QDir(root).isReadable()) {
        ET::ShowFileError(platform::ErrDiskNotReady, root);
        return;  // the lists stay in the folder they showed
    }
    Dir1->setPath(root);
    Dir1->refresh();
}

void CmdOut::Dir1_Change()
{
    File1->setPath(Dir1->path());
    File1->refresh();
    selectFirstFile(File1);
    File1_Click();
}

void CmdOut::Dir1_Click()
{
    File1->refresh();
}

void CmdOut::File1_Click()
{
    nameFromList_ = true;
    Text1->setText(ET::nameFromList(File1->fileName()));
    nameFromList_ = false;
}

void CmdOut::Text1_Change()
{
    if (nameFromList_)
        return;
    if (currentMode(*this) == DownloadMode) {
        File1_Click();  // the box always names the file chosen in the list
        return;
    }
    const QString cut = ET::cutAtFirstDot(Text1->text());
    if (cut != Text1->text())
        Text1->setText(cut);
}

void CmdOut::LoadStop_Click()
{
    if (FileRdWrite->isHidden())
        return;  // a transfer is running
    FrmUpDown->hide();
    ComboAxis->setEnabled(true);
    ShowDriveView();
}

namespace {

// The axes of a Start: every listed axis in Multi Axes Mode, else the current one.
std::vector<TransferAxis> transferAxes(const CmdOut &w)
{
    if (!w.ChkMultAx->isChecked())
        return {{QString(), MM::state().CurrentAxis}};
    std::vector<TransferAxis> axes;
    for (int i = 0; i < w.ComboAxis->count(); ++i) {
        bool ok = false;
        const QString digit = w.ComboAxis->itemText(i);
        const int axis = digit.toInt(&ok, 16);
        if (ok)
            axes.push_back({digit, axis});
    }
    return axes;
}

// The file of one axis of a Start.
QString transferPath(const CmdOut &w, int mode, const TransferAxis &a)
{
    const QString folder = ET::transferFolder(w.File1->path());
    const QString name = w.Text1->text();
    const QString chosen = w.File1->fileName();
    // The file chosen in the list is read itself, whatever the case of its extension (X.EEP
    // and X.eep may both be there): always by a download, by a verify while the name box
    // still names it.
    const bool readsChosen = mode == DownloadMode || (mode == VerifyMode && ET::nameFromList(chosen) == name);
    if (a.digit.isEmpty() && readsChosen)
        return folder + u'/' + chosen;
    if (mode != DownloadMode)
        return ET::eepFileIn(folder, name + a.digit);
    return ET::eepFileIn(folder, name.left(name.size() - 1) + a.digit);
}

void showVerifyResult(const TransferAxis &a, bool equal, const QString &path)
{
    const QString result = MM::text(equal ? StringId::CapVerifyComplete : StringId::CapVerifyIncomplete);
    const QString title = QStringLiteral("Verify Result");
    if (a.digit.isEmpty() || equal)
        platform::msgBox(a.digit + result + QStringLiteral("\r\n") + path, platform::vbInformation, title);
    else
        platform::msgBox(a.digit + result, platform::vbInformation, path);
}

}  // namespace

namespace {

// While a transfer runs: no axis choice, no Close, no Start, no menu.
void setTransferRunning(CmdOut &w, bool running)
{
    w.ComboAxis->setEnabled(!running);
    w.LoadStop->setEnabled(!running);
    w.FileRdWrite->setVisible(!running);
    w.LoadStop->show();
    w.menuBar()->setEnabled(!running);
    if (running)
        return;
    w.LoadStop->setText(MM::text(StringId::MsgClose));
    w.ComboAxis->show();
}

Result transferOne(int mode, const TransferAxis &a, const QString &path, const QString &name, const ET::Panel &panel)
{
    switch (mode) {
    case DownloadMode: return ET::DownloadEepFile(a.axis, path, panel);
    case UploadMode: return ET::UploadEepFile(a.axis, path, name, panel);
    default: return ET::VerifyEepFile(a.axis, path, panel);
    }
}

}  // namespace

void CmdOut::FileRdWrite_Click()
{
    if (Text1->text().isEmpty()) {
        platform::msgBox(MM::text(StringId::MsgInputFileName), platform::vbExclamation,
                         MM::text(StringId::MsgFileNotAssigned));
        return;
    }
    // An exit asked for meanwhile waits for the end of the whole Start.
    const MM::BusyScope busy;
    setTransferRunning(*this, true);
    const int mode = currentMode(*this);
    ET::Panel panel;
    panel.progress = [this](const QString &text) { Label16->setText(text); };
    panel.overwriteDeclined = [this] {
        if (isVisible())
            Text1->setFocus();
    };
    panel.driveText = Drive1->currentText();
    const int32_t current = MM::state().CurrentAxis;
    // The names are fixed before the first transfer: the lists and the name box may change
    // while it lets events run.
    const QString name = Text1->text();
    std::vector<std::pair<TransferAxis, QString>> files;
    for (const TransferAxis &a : transferAxes(*this))
        files.emplace_back(a, transferPath(*this, mode, a));
    bool downloadedCurrent = false;
    for (const auto &[a, path] : files) {
        Label16->setText(QString::fromLatin1(ET::kProgressIdle));
        const Result r = transferOne(mode, a, path, name, panel);
        if (r == Result::CommFailed) {
            downloadedCurrent = false;  // the connection is closed: no further axis, no read
            break;
        }
        if (mode == VerifyMode)
            showVerifyResult(a, r == Result::Done, path);
        downloadedCurrent |= mode == DownloadMode && r == Result::Done && a.axis == current;
    }
    if (mode == DownloadMode)
        File1->refresh();
    else if (isVisible())
        Text1->setFocus();
    setTransferRunning(*this, false);
    if (downloadedCurrent)
        ReadCurrentAxisAgain();
}

void CmdOut::ReadCurrentAxisAgain()
{
    // The chosen point and the configuration, shown in the editor and the panel.
    PointRead();
}

}  // namespace cmdtool

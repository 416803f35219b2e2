/*
 * Builds the file transfer panel inside the window's client area and leaves it hidden. The panel
 * is one group box, FrmUpDown, holding the drive, directory and file lists, a label and a file
 * name box, three option buttons, a multi-axis check box and two push buttons.
 */
#include "cmdtool/CmdOutTransferPanel.h"

#include "cmdtool/CmdOutControls.h"
#include "platform/widgets/FileLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace cmdtool {

void buildTransferPanel(TransferPanelControls &c, QWidget *client)
{
    QWidget *f = c.FrmUpDown = control<QGroupBox>(client, "FrmUpDown", 0, 0, 8895, 4920);
    c.FrmUpDown->setAutoFillBackground(true);
    // The panel starts hidden; the FileTransfer view of viewSets shows FrmUpDown and brings it to
    // the front.
    c.FrmUpDown->hide();
    c.Drive1 = control<QComboBox>(f, "Drive1", 240, 360, 2800, 330);
    // The drive list starts with one entry, the file system root.
    c.Drive1->addItem(QDir::rootPath());
    c.Dir1 = control<platform::DirListBox>(f, "Dir1", 240, 780, 2800, 3900);
    c.Label4 = control<QLabel>(f, "Label4", 3240, 360, 2800, 300);
    c.Text1 = control<QLineEdit>(f, "Text1", 3240, 660, 2800, 330);
    c.File1 = control<platform::FileListBox>(f, "File1", 3240, 1080, 2800, 3600);
    // OptUpDown(0..2) stack in one column, 420 apart: their tops are at 600, 1020 and 1440.
    for (int i = 0; i < 3; ++i)
        c.OptUpDown[size_t(i)] = control<QRadioButton>(f, elementName("OptUpDown", i), 6240, 600 + 420 * i, 2500, 330);
    c.ChkMultAx = control<QCheckBox>(f, "ChkMultAx", 6240, 2000, 2500, 330);
    c.FileRdWrite = control<QPushButton>(f, "FileRdWrite", 6240, 2700, 2400, 600);
    c.LoadStop = control<QPushButton>(f, "LoadStop", 6240, 3500, 2400, 600);
}

}  // namespace cmdtool

/*
 * Builds the file transfer frame and its child controls inside the client widget, storing each
 * control's handle in the TransferPanelControls it is given. The frame starts hidden and fills its
 * own background. Every child is placed inside the frame, not the client. The drive list is filled
 * only once, here, with the drives present when the panel is built.
 */
#include "cmdtool/transfer/CmdOutTransferPanel.h"

#include "cmdtool/CmdOutControls.h"
#include "platform/widgets/FileLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace cmdtool {

void buildTransferPanel(TransferPanelControls &c, QWidget *client)
{
    // f keeps the frame as a plain QWidget parent, so each child below is positioned relative to
    // the frame rather than the client.
    QWidget *f = c.FrmUpDown = control<QGroupBox>(client, "FrmUpDown", 0, 0, 8895, 4920);
    c.FrmUpDown->setAutoFillBackground(true);
    c.FrmUpDown->hide();
    // Below the frame's title, which the coloured option strips would cover.
    for (int i = 0; i < 3; ++i)
        c.OptUpDown[size_t(i)] = control<QRadioButton>(f, elementName("OptUpDown", i), 240, 300 + 360 * i, 3612, 345);
    // The three options sit at y = 300, 660 and 1020, so the last one ends at 1020 + 345 = 1365,
    // just above the drive list at 1440.
    c.Drive1 = control<QComboBox>(f, "Drive1", 120, 1440, 2772, 336);
    // A drive that appears after this point is not listed until the panel is built again.
    for (const QFileInfo &drive : QDir::drives())
        c.Drive1->addItem(drive.absoluteFilePath());
    c.Dir1 = control<platform::DirListBox>(f, "Dir1", 180, 1800, 2712, 2976);
    c.File1 = control<platform::FileListBox>(f, "File1", 3000, 1800, 2505, 2490);
    c.FileRdWrite = control<QPushButton>(f, "FileRdWrite", 4560, 360, 2532, 372);
    c.LoadStop = control<QPushButton>(f, "LoadStop", 7320, 360, 1308, 372);
    c.Label16 = control<QLabel>(f, "Label16", 5760, 840, 2892, 324);
    c.Label16->setAutoFillBackground(true);
    c.Label4 = control<QLabel>(f, "Label4", 5760, 1470, 1395, 315);  // clear of the box below it
    c.Text1 = control<QLineEdit>(f, "Text1", 5760, 1800, 2532, 345);
    c.ChkMultAx = control<QCheckBox>(f, "ChkMultAx", 5760, 2160, 2535, 375);
}

}  // namespace cmdtool

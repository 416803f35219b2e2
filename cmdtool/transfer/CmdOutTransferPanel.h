#pragma once
// The controls of the file transfer panel FrmUpDown: drive, folder and file lists, the
// file name box, the transfer kind, the multi-axes switch, the Start and Close buttons and
// the progress label.
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace platform {
class DirListBox;
class FileListBox;
}  // namespace platform

namespace cmdtool {

struct TransferPanelControls {
    QGroupBox *FrmUpDown = nullptr;
    QComboBox *Drive1 = nullptr;
    platform::DirListBox *Dir1 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Text1 = nullptr;  // file name
    platform::FileListBox *File1 = nullptr;
    std::array<QRadioButton *, 3> OptUpDown {};  // upload, download, verify
    QCheckBox *ChkMultAx = nullptr;
    QPushButton *FileRdWrite = nullptr;
    QPushButton *LoadStop = nullptr;
    QLabel *Label16 = nullptr;  // progress: the points still to come
};

void buildTransferPanel(TransferPanelControls &c, QWidget *client);

}  // namespace cmdtool

#pragma once
// The command window: the command tool's main window, where the port dialog hands over
// after a successful opening. Here its shell: the axis and point lists, the frame texts,
// the point buttons and the poll timer.
#include "common/ActuatorData.h"
#include "platform/widgets/Forms.h"

#include <QWidget>
#include <array>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QTimer;

namespace cmdtool {

class CmdOut : public QWidget {
    Q_OBJECT
public:
    explicit CmdOut(QWidget *parent = nullptr);

    QTimer *Timer2;  // the poll timer: 200 ms, stopped at design
    QGroupBox *FrmAxis;
    QComboBox *ComboAxis;  // the answering axes
    QGroupBox *Frame9;
    QComboBox *cmbptload;  // the points 0..F
    QGroupBox *FrmMove;
    std::array<QLabel *, 16> PointMove;  // point buttons " 0".." F"
    QGroupBox *Frame5;
    QLabel *Label6;  // transmitted frame
    QGroupBox *Frame6;
    QLabel *Label2;  // received frame

    // The window's state that this shell keeps.
    int16_t AutoRunState = 0;  // automatic point sequence: 0 none
    common::PointBlock PointBlock;

    // Sets the window up for a new connection.
    void CmdOut_Init();
    // Reads the point chosen in cmbptload from CurrentAxis into PointBlock. Nothing to do
    // without an axis. A failed read reports "#0601" and returns false.
    bool PointRead();
    // Stops a running automatic point sequence.
    void StopAutoSequence();

protected:
    // The close box asks whether to end the program.
    void closeEvent(QCloseEvent *event) override;
};

// The command window: constructed hidden at its first use.
platform::FormInstance<CmdOut> &cmdOut();
// The command window when it is loaded, else null (never constructs it).
CmdOut *loadedCmdOut();

}  // namespace cmdtool

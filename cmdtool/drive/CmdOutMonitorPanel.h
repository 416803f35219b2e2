#pragma once
// The controls of the monitors below the Point Drive panel: the last transmitted and
// received bus frames, and the servo monitor with its 32 status lamps, the bit name box
// and the alarm frame.
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace cmdtool {

struct MonitorPanelControls {
    QGroupBox *Frame5 = nullptr;
    QLabel *Label6 = nullptr;  // transmitted frame
    QGroupBox *Frame6 = nullptr;
    QLabel *Label2 = nullptr;  // received frame
    QGroupBox *Frame7 = nullptr;
    std::array<QLabel *, 4> Frame12 {};  // lamp rows: state, alarm, PIO inputs, PIO outputs
    std::array<QLabel *, 32> BitLED {};
    QLineEdit *BitText = nullptr;
    QGroupBox *FrmAlm = nullptr;
    QLabel *LblAlm0 = nullptr;
    QLabel *LblAlmAdr = nullptr;
};

void buildMonitorPanel(MonitorPanelControls &c, QWidget *client);

}  // namespace cmdtool

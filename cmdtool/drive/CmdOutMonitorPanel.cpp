/*
 * Creates the monitor controls under the drive panel and keeps each pointer in a
 * MonitorPanelControls record. Two group boxes each hold a label, for the transmitted and the
 * received frame. The servo monitor group Frame7 holds four titled lamp rows of eight lamps, a
 * read-only bit name box and the alarm group with its two labels. A parent must exist before its
 * children, so Frame7 is made before buildLamps, and each lamp is placed inside its row label.
 */
#include "cmdtool/drive/CmdOutMonitorPanel.h"

#include "cmdtool/CmdOutControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace cmdtool {

namespace {

void buildLamps(MonitorPanelControls &c)
{
    const char *titles[] = {" STAT   bit", " ALRM  bit", "   P I     bit", "   P O    bit"};
    for (int row = 0; row < 4; ++row) {
        // Rows are 270 apart, starting at 300: row 0 is at 300 and row 3 at 1110.
        QLabel *frame = control<QLabel>(c.Frame7, elementName("Frame12", row), 210, 300 + 270 * row, 2790, 255);
        frame->setText(QString::fromLatin1(titles[row]));
        c.Frame12[size_t(row)] = frame;
    }
    for (int n = 0; n < 32; ++n) {
        // Lamp n sits in row n / 8 with bit 0 rightmost: n = 13 goes to row 1 as bit 5, at left
        // 2580 - 1050 = 1530.
        QLabel *lamp =
            control<QLabel>(c.Frame12[size_t(n / 8)], elementName("BitLED", n), 2580 - 210 * (n % 8), 0, 165, 255);
        lamp->setText(QString::number(n % 8));
        lamp->setAlignment(Qt::AlignCenter);
        lamp->setFrameShape(QFrame::Box);
        // A filled background lets a colour set on the lamp later show.
        lamp->setAutoFillBackground(true);
        c.BitLED[size_t(n)] = lamp;
    }
}

}  // namespace

void buildMonitorPanel(MonitorPanelControls &c, QWidget *client)
{
    c.Frame5 = control<QGroupBox>(client, "Frame5", 0, 4920, 3015, 705);
    c.Label6 = control<QLabel>(c.Frame5, "Label6", 120, 300, 2775, 315);
    c.Frame6 = control<QGroupBox>(client, "Frame6", 0, 5640, 3015, 735);
    c.Label2 = control<QLabel>(c.Frame6, "Label2", 120, 300, 2775, 315);
    c.Frame7 = control<QGroupBox>(client, "Frame7", 3000, 4920, 5895, 1455);
    buildLamps(c);
    c.FrmAlm = control<QGroupBox>(c.Frame7, "FrmAlm", 3120, 240, 2595, 1155);
    c.LblAlm0 = control<QLabel>(c.FrmAlm, "LblAlm0", 120, 360, 2355, 315);
    c.LblAlmAdr = control<QLabel>(c.FrmAlm, "LblAlmAdr", 120, 720, 2355, 315);
    // Made after the alarm frame so that it lies above it: the name of a high bit reaches
    // over the frame's title.
    c.BitText = control<QLineEdit>(c.Frame7, "BitText", 3120, 0, 2655, 240);
    c.BitText->setReadOnly(true);
    c.LblAlm0->setAutoFillBackground(true);
}

}  // namespace cmdtool

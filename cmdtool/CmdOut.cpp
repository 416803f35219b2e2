#include "cmdtool/CmdOut.h"

#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/KvrWrapper.h"
#include "cmdtool/MainModule.h"
#include "platform/widgets/Placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

namespace cmdtool {

namespace {

constexpr int kWidth = 8910;   // client area in twips
constexpr int kHeight = 6390;
constexpr int kPollDesignIntervalMs = 200;
constexpr int kPointCount = 16;

using platform::make;

}  // namespace

platform::FormInstance<CmdOut> &cmdOut()
{
    static platform::FormInstance<CmdOut> instance;
    return instance;
}

CmdOut *loadedCmdOut() { return cmdOut().isLoaded() ? cmdOut().get() : nullptr; }

CmdOut::CmdOut(QWidget *parent)
    : QWidget(parent, Qt::Window), Timer2(new QTimer(this)), FrmAxis(make<QGroupBox>(this, 0, 0, 1455, 825)),
      ComboAxis(make<QComboBox>(FrmAxis, 240, 330, 975, 360)), Frame9(make<QGroupBox>(this, 1440, 0, 1770, 825)),
      cmbptload(make<QComboBox>(Frame9, 240, 330, 1095, 360)), FrmMove(make<QGroupBox>(this, 0, 840, 8895, 4095)),
      PointMove{}, Frame5(make<QGroupBox>(this, 0, 4920, 3015, 705)), Label6(make<QLabel>(Frame5, 120, 300, 2775, 315)),
      Frame6(make<QGroupBox>(this, 0, 5640, 3015, 735)), Label2(make<QLabel>(Frame6, 120, 300, 2775, 315))
{
    setFixedSize(platform::twipsToPixels(kWidth), platform::twipsToPixels(kHeight));
    Timer2->setInterval(kPollDesignIntervalMs);
    for (int n = 0; n < kPointCount; ++n) {
        PointMove[size_t(n)] = make<QLabel>(FrmMove, 2640 + 360 * n, 360, 375, 375);
        PointMove[size_t(n)]->setText(QStringLiteral(" %1").arg(n, 0, 16).toUpper());
        PointMove[size_t(n)]->setFrameShape(QFrame::Box);
        PointMove[size_t(n)]->setAlignment(Qt::AlignCenter);
    }
    Frame9->hide();
}

void CmdOut::CmdOut_Init() {}

bool CmdOut::PointRead()
{
    const int32_t axis = MainModule::state().CurrentAxis;
    if (axis == -1)
        return true;
    common::PointBlock block;
    for (int i = 0; i < common::kWordsPerBlock; ++i)
        block.item[size_t(i)] = i;
    bool isHex = false;
    const int point = cmbptload->currentText().toInt(&isHex, 16);
    if (KvrWrapper::ReadPoint(axis, isHex ? point : 0, block) != 1) {
        MainModule::ShowCommError(QStringLiteral("#0601"));
        return false;
    }
    PointBlock = block;
    return true;
}

void CmdOut::StopAutoSequence() { AutoRunState = 0; }

void CmdOut::closeEvent(QCloseEvent *event)
{
    event->ignore();
    MainModule::RequestExit();
}

}  // namespace cmdtool

#include "cmdtool/Version0.h"

#include "platform/widgets/FormDialog.h"

#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QTimer>

// The picture is in the command tool's resources, which a static library registers by hand.
static void registerCmdToolImages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(cmdtool_images);
        return true;
    }();
    (void)registered;
}

namespace cmdtool {

namespace {

constexpr int kPictureWidth = 512;
constexpr int kPictureHeight = 364;
constexpr int kDisplayMs = 2000;

}  // namespace

platform::FormInstance<Version0> &version0()
{
    static platform::FormInstance<Version0> instance;
    return instance;
}

void ShowVersion0()
{
    version0().unload();
    version0()->Display();
}

Version0::Version0(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), Timer1(new QTimer(this))
{
    registerCmdToolImages();
    picture_ = QPixmap(QStringLiteral(":/images/zelqo_splash.png"));
    setWindowTitle(QStringLiteral("Vesion0"));
    Timer1->setTimerType(Qt::PreciseTimer);  // the display lasts its full 2 seconds
    connect(Timer1, &QTimer::timeout, this, &Version0::Timer1_Timer);
}

Version0::~Version0() { endWait(); }

void Version0::Display()
{
    setFixedSize(kPictureWidth, kPictureHeight);
    platform::centreOnScreen(this);
    show();
    Timer1->setInterval(kDisplayMs);
    Timer1->start();
    QPointer<Version0> self(this);
    QEventLoop wait;
    wait_ = &wait;
    wait.exec();
    if (!self)
        return;  // unloaded meanwhile
    wait_ = nullptr;
    hide();
}

void Version0::Timer1_Timer()
{
    Timer1->stop();
    endWait();
}

void Version0::mousePressEvent(QMouseEvent *)
{
    Timer1->stop();
    endWait();
}

// Hidden by an unload: the display ends.
void Version0::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    Timer1->stop();
    endWait();
}

void Version0::endWait()
{
    if (wait_)
        wait_->quit();
}

void Version0::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), picture_);
}

}  // namespace cmdtool

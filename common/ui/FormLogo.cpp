#include "common/ui/FormLogo.h"

#include "platform/widgets/Forms.h"
#include "platform/core/Events.h"
#include "platform/core/TextFile.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <cctype>

namespace common::ui {

namespace {

constexpr int PictureWidth = 512;
constexpr int PictureHeight = 364;

// The header of a binary PPM: "P6", width, height and 255, each after white space, and one
// white-space byte before the pixels. Null when the bytes do not start with one.
QImage plainPpm(const QByteArray &bytes)
{
    qsizetype pos = 0;
    const auto field = [&bytes, &pos] {
        while (pos < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[pos])))
            ++pos;
        const qsizetype start = pos;
        while (pos < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[pos])))
            ++pos;
        return bytes.mid(start, pos - start);
    };
    if (field() != "P6")
        return {};
    const int width = field().toInt(), height = field().toInt();
    const bool byteSamples = field() == "255";
    ++pos;
    constexpr int MaxSide = 32767;
    if (!byteSamples || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide ||
        bytes.size() - pos < qsizetype(width) * height * 3)
        return {};
    const auto *pixels = reinterpret_cast<const uchar *>(bytes.constData() + pos);
    return QImage(pixels, width, height, 3 * width, QImage::Format_RGB888).convertToFormat(QImage::Format_RGB32);
}

// The splash pictures are binary PPM files, stored uncompressed, taken straight from
// their bytes: up at once, with no decoder and no image plug-in looked for. Any other
// picture goes through the image readers.
QPixmap loadPicture(const QString &path)
{
    constexpr qsizetype MaxPictureBytes = qsizetype(64) << 20;
    const std::optional<platform::FileHead> file = platform::readFileHead(path, MaxPictureBytes);
    if (!file || !file->whole)
        return QPixmap();
    const QImage image = plainPpm(file->bytes);
    if (!image.isNull())
        return QPixmap::fromImage(image);
    QPixmap picture;
    picture.loadFromData(file->bytes);
    return picture;
}

}  // namespace

FormLogo::FormLogo(const LogoLook &look, std::function<void()> afterSplash, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), CmdOK(new QPushButton(QStringLiteral("OK"), this)),
      Timer1(new QTimer(this)), picture_(loadPicture(look.picture)), clickEndsSplash_(look.clickEndsSplash),
      afterSplash_(std::move(afterSplash))
{
    setWindowTitle(look.caption);
    if (!look.icon.isEmpty())
        setWindowIcon(QIcon(look.icon));
    connect(Timer1, &QTimer::timeout, this, &FormLogo::Timer1_Timer);
    connect(CmdOK, &QPushButton::clicked, this, &FormLogo::CmdOK_Click);
    Form_Load();
}

void FormLogo::Form_Load()
{
    CmdOK->hide();
    setFixedSize(PictureWidth, PictureHeight);
    CmdOK->setGeometry(296, 208, 100, 28);
    // The splash lasts its full 2 seconds: a coarse timer may end it up to 5 % early.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(2000);
    Timer1->start();
}

// The end of the splash: the window stays loaded, hidden, and what follows the splash
// comes up.
void FormLogo::Timer1_Timer()
{
    Timer1->stop();
    hide();
    emit splashEnded();
    if (afterSplash_)
        afterSplash_();
}

void FormLogo::CmdOK_Click()
{
    hide();
}

void FormLogo::showAndWait()
{
    show();
    if (!Timer1->isActive()) {
        hide();
        return;
    }
    QPointer<FormLogo> self(this);
    const platform::NestedWait nested;
    QEventLoop wait;
    connect(this, &FormLogo::splashEnded, &wait, &QEventLoop::quit);
    connect(this, &FormLogo::hidden, &wait, &QEventLoop::quit);  // OK, or an unload
    connect(this, &QObject::destroyed, &wait, &QEventLoop::quit);
    wait.exec();
    if (self)
        hide();
}

// The programs show the splash first and then load their windows, which takes a while: the
// picture is up while they do. Its two seconds count from the moment it is on screen (a
// window manager takes a while to map it), not from its loading. The splash runs on while
// the window comes on screen, with its timer held: a click meanwhile ends it.
void FormLogo::setVisible(bool visible)
{
    const bool appearing = visible && !isVisible() && Timer1->isActive();
    if (appearing) {
        Timer1->stop();
        comingOnScreen_ = true;
    }
    QWidget::setVisible(visible);
    if (visible)
        platform::waitUntilOnScreen(this);
    if (!appearing)
        return;
    if (comingOnScreen_ && !isHidden())  // neither ended by a click nor unloaded meanwhile
        Timer1->start();
    comingOnScreen_ = false;
}

bool FormLogo::splashRunning() const
{
    return Timer1->isActive() || comingOnScreen_;
}

void FormLogo::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit hidden();
}

void FormLogo::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (!clickEndsSplash_ || !splashRunning())
        return;
    event->accept();
    Timer1->stop();
    comingOnScreen_ = false;
    emit splashEnded();
}

void FormLogo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), picture_);
}

// Centred on the screen whenever it is shown.
void FormLogo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

}  // namespace common::ui

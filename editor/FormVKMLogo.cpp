/*
 * Shows a fixed-size frameless picture window whose 2-second timer hides it and then runs the
 * action stored by setShowPortDialog, if one is set. That action lives in a function-local static
 * shared by every instance, so it has to be set before the timer fires. The OK button is hidden at
 * load and only hides the window. Showing the window centres it on its screen, and hiding it stops
 * the timer, so a window hidden early never runs the action.
 */
#include "editor/FormVKMLogo.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

// The picture is in the editor's resources, which a static library registers by hand.
static void registerEditorImages()
{
    // The lambda runs on the first call only, so the resource is registered once however many
    // windows are built.
    static const bool registered = [] {
        Q_INIT_RESOURCE(editor_images);
        return true;
    }();
    (void)registered;
}

namespace editor {

namespace {

std::function<void()> &portDialogAction()
{
    static std::function<void()> action;
    return action;
}

constexpr int PictureWidth = 512;
constexpr int PictureHeight = 364;

}  // namespace

void FormVKMLogo::setShowPortDialog(std::function<void()> action) { portDialogAction() = std::move(action); }

FormVKMLogo::FormVKMLogo(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), CmdOK(new QPushButton(QStringLiteral("OK"), this)),
      Timer1(new QTimer(this))
{
    registerEditorImages();
    picture_ = QPixmap(QStringLiteral(":/images/vkm_splash.png"));
    setWindowTitle(QStringLiteral("Vesion0"));
    connect(Timer1, &QTimer::timeout, this, &FormVKMLogo::Timer1_Timer);
    connect(CmdOK, &QPushButton::clicked, this, &FormVKMLogo::CmdOK_Click);
    Form_Load();
}

void FormVKMLogo::Form_Load()
{
    CmdOK->hide();
    setFixedSize(PictureWidth, PictureHeight);
    CmdOK->setGeometry(296, 208, 100, 28);
    Timer1->setInterval(2000);
    Timer1->start();
}

// The end of the splash: the window stays loaded, hidden, and the port dialog comes up.
void FormVKMLogo::Timer1_Timer()
{
    Timer1->stop();
    hide();
    if (portDialogAction())
        portDialogAction()();
}

void FormVKMLogo::CmdOK_Click() { hide(); }

void FormVKMLogo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), picture_);
}

// Centred on the screen whenever it is shown.
void FormVKMLogo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show the program asked for re-centres the window; a spontaneous show from the window
    // system keeps its position.
    if (event->spontaneous())
        return;
    // Falls back to the primary screen while the window has no screen yet.
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void FormVKMLogo::hideEvent(QHideEvent *event)
{
    Timer1->stop();
    QWidget::hideEvent(event);
}

platform::FormInstance<FormVKMLogo> &formVKMLogo()
{
    static platform::FormInstance<FormVKMLogo> instance;
    return instance;
}

}  // namespace editor

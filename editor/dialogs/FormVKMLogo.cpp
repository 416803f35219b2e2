/*
 * Builds the editor's splash window from its picture and hands the base window a callback for the
 * end of the splash. That callback calls whatever action the start routine stored, and hiding the
 * window stops the timer first.
 */
#include "editor/dialogs/FormVKMLogo.h"

#include "editor/ProgramResources.h"

#include <QHideEvent>
#include <QTimer>

namespace editor {

namespace {

std::function<void()> &portDialogAction()
{
    static std::function<void()> action;
    return action;
}

common::ui::LogoLook editorLook()
{
    initResources();
    return {QStringLiteral(":/images/vkm_splash.ppm"), QStringLiteral("Vesion0"), QString(), false};
}

}  // namespace

void FormVKMLogo::setShowPortDialog(std::function<void()> action)
{
    portDialogAction() = std::move(action);
}

FormVKMLogo::FormVKMLogo(QWidget *parent)
    : common::ui::FormLogo(
          editorLook(),
          [] {
              // The action is looked up when the splash ends, not at construction, so one set
              // afterwards still applies. An empty action calls nothing.
              if (portDialogAction())
                  portDialogAction()();
          },
          parent)
{
}

void FormVKMLogo::hideEvent(QHideEvent *event)
{
    // Stopped before the base class hides the window, so a later tick can't open the port dialog.
    Timer1->stop();
    common::ui::FormLogo::hideEvent(event);
}

platform::FormInstance<FormVKMLogo> &formVKMLogo()
{
    static platform::FormInstance<FormVKMLogo> instance;
    return instance;
}

}  // namespace editor

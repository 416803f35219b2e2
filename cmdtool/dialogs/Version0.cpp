/*
 * Builds the version window from the splash picture look and keeps a single instance. ShowVersion0
 * first unloads any loaded instance, so each showing uses a freshly constructed window.
 */
#include "cmdtool/dialogs/Version0.h"

#include "cmdtool/ProgramResources.h"

namespace cmdtool {

namespace {

common::ui::LogoLook version0Look()
{
    initResources();
    return {QStringLiteral(":/images/zelqo_splash.ppm"), QStringLiteral("Vesion0"), QString(), true};
}

}  // namespace

Version0::Version0(QWidget *parent) : common::ui::FormLogo(version0Look(), {}, parent) { }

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

}  // namespace cmdtool

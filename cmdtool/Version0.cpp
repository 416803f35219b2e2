#include "cmdtool/Version0.h"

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

common::ui::LogoLook version0Look()
{
    registerCmdToolImages();
    return {QStringLiteral(":/images/zelqo_splash.ppm"), QStringLiteral("Vesion0"), QString(), true};
}

}  // namespace

Version0::Version0(QWidget *parent) : common::ui::FormLogo(version0Look(), {}, parent) {}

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

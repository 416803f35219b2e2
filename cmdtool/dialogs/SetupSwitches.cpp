/*
 * Reads the setup switches from the Config section, opening the settings file afresh for each
 * query. A numbered key joins a prefix with one hex digit, so only numbers 0..15 have a key.
 */
#include "cmdtool/dialogs/SetupSwitches.h"

#include "common/CIniFileAcc.h"
#include "platform/core/Numeric.h"

namespace cmdtool::SetupSwitches {

namespace {

constexpr int kNumberedKeyCount = 16;

bool keyIsSet(const QString &key)
{
    // Out-of-range numbers produce an empty key, which counts as unset. Such a point therefore
    // stays enabled and such an axis is not synchronised.
    if (key.isEmpty())
        return false;
    common::CIniFileAcc ini;
    return ini.Item(kSection, key) == u"1";
}

}  // namespace

QString digit(int n)
{
    return platform::hexText(uint32_t(n));
}

QString numberedKey(const char *prefix, int64_t n)
{
    if (n < 0 || n >= kNumberedKeyCount)
        return QString();
    return QString::fromLatin1(prefix) + digit(int(n));
}

bool GetINIValue(const QString &strKey)
{
    return keyIsSet(strKey);
}
bool GetPointEnable(int16_t PtNum)
{
    return !keyIsSet(numberedKey("DISPOINT", PtNum));
}
bool GetExePointEnable(int16_t PtNum)
{
    return !keyIsSet(numberedKey("DISEXEPOINT", PtNum));
}
bool IsSyncAxis(int32_t Axis)
{
    return keyIsSet(numberedKey("SYNCAXIS", Axis));
}

}  // namespace cmdtool::SetupSwitches

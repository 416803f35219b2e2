#include "common/CIniFileAcc.h"

#include "platform/core/Locale.h"
#include "platform/core/Numeric.h"
#include "platform/core/Profile.h"

namespace common {

namespace {
const QString kMissing = QStringLiteral("ERROR");
constexpr int kBufferSize = 255;  // value read: at most kBufferSize - 1 characters
using platform::kFalse;
using platform::kTrue;
}  // namespace

CIniFileAcc::CIniFileAcc() : ININame_(platform::programFolder() + QStringLiteral("/zelqo.ini")) { }

QString CIniFileAcc::Item(const QString &section, const QString &key)
{
    // The text up to its first NUL, at most kBufferSize - 1 characters.
    const QString value = platform::getPrivateProfileString(section, key, kMissing, kBufferSize, ININame_, &RdError_);
    RdStatus_ = value != kMissing ? kTrue : kFalse;
    return value;
}

void CIniFileAcc::setItem(const QString &section, const QString &key, const QString &value)
{
    WrError_.clear();
    WrStatus_ = platform::writePrivateProfileString(section, key, value, ININame_, &WrError_) ? kTrue : kFalse;
}

}  // namespace common

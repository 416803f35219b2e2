/*
 * Converts positions, velocities and accelerations between the stored whole numbers and text in
 * display units. Each unScale function turns display units back into the stored number that the
 * matching scale function started from.
 */
#include "common/UnitScale.h"

#include "platform/core/Numeric.h"

namespace common::UnitScale {

QString scalePosition(double pulses, double unitsPerPulse, int resolutionIndex)
{
    const double x = pulses * unitsPerPulse;
    switch (resolutionIndex) {
    // Index 0 rounds to a whole number: 1234 pulses at 0.01 units each show as "12", while index 2
    // shows "12.34".
    case 0: return QString::number(platform::cLng(x));
    case 1: return platform::formatFixed(x, QStringLiteral("#########0.0"));
    case 2: return platform::formatFixed(x, QStringLiteral("########0.00"));
    default: return platform::formatFixed(x, QStringLiteral("#######0.000"));
    }
}

int32_t unScalePosition(double units, double pitch, double resolution)
{
    return platform::cLng(units / pitch * resolution);
}

QString scaleVelocity(double speed, double pitch)
{
    // 3000 at pitch 10 gives 10 × 3000 × 0.2 / 60 = 100, shown as "100.00"; unScaleVelocity gives
    // 100 × 60 / 2 = 3000 back.
    return platform::formatFixed(pitch * speed * 0.2 / 60, QStringLiteral("#0.00"));
}

int32_t unScaleVelocity(double units, double pitch)
{
    return platform::cLng((units * 60) / (pitch * 0.2));
}

bool accelInG(const QString &unitText)
{
    return unitText == QStringLiteral("mm");
}

QString accelUnitCaption(const QString &unitText)
{
    return accelInG(unitText) ? QStringLiteral("G") : QStringLiteral("r/min/ms");
}

QString scaleAccel(double accel, double pitch, const QString &unitText)
{
    if (accelInG(unitText))
        return platform::formatFixed(pitch * accel * 0.1 / 588, QStringLiteral("#0.000"));
    return QString::number(platform::cLng(accel * 0.1));
}

int32_t unScaleAccel(double units, double pitch, const QString &unitText)
{
    // 60 × 9.8 is the 588 that scaleAccel divides by, so this undoes it; in r/min/ms a text of 30
    // gives 300.
    if (accelInG(unitText))
        return platform::cLng((units * 60 * 9.8) / (pitch * 0.1));
    return platform::cLng(units * 10);
}

}  // namespace common::UnitScale

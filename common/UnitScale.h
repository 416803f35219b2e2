#pragma once
// Conversions between an actuator's internal units and display units, shared by the
// editor and the command window: positions in pulses, velocity in 0.2 r/min, acceleration
// in 0.1 r/min/ms. Text is read and written with the decimal separator in force.
// Failures are platform::RuntimeError: 13 for text that is not a number, 6 for a result
// outside 32 bits.
#include <QString>

#include <cstdint>

namespace common::UnitScale {

// Display resolution index (the list ComboReso): 0 "1", 1 "0.1", 2 "0.01", 3 "0.001";
// any other index shows three decimals.
QString scalePosition(double pulses, double unitsPerPulse, int resolutionIndex);
int32_t unScalePosition(double units, double pitch, double resolution);

QString scaleVelocity(double speed, double pitch);
int32_t unScaleVelocity(double units, double pitch);

// Only the exact unit text "mm" shows accelerations in G; every other text in r/min/ms.
bool accelInG(const QString &unitText);
QString accelUnitCaption(const QString &unitText);  // "G" or "r/min/ms"
QString scaleAccel(double accel, double pitch, const QString &unitText);
int32_t unScaleAccel(double units, double pitch, const QString &unitText);

}  // namespace common::UnitScale

#pragma once
// A data set that differs from every set an EEP file gives, to see that a failed read
// leaves the data set as it was.
#include "common/ActuatorData.h"

namespace eeptest {

inline common::ActuatorDataSet sentinelSet()
{
    common::ActuatorDataSet set;
    set.params.value.fill(0x5A5A5A5A);
    set.points[15].value.fill(-7);
    set.extParam = 0x13572468;
    return set;
}

}  // namespace eeptest

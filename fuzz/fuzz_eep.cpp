// The EEP reader on arbitrary bytes: it must not crash or hang, a failed read leaves the
// target data set as it was, and whatever it reads is written and read back unchanged.
#include "common/EepFile.h"
#include "fuzz/FuzzInput.h"

#include <cstdint>
#include <cstdlib>

namespace {

using fuzzinput::check;

common::ActuatorDataSet sentinel()
{
    common::ActuatorDataSet set;
    set.params.value.fill(0x5A5A5A5A);
    set.points[7].value.fill(-3);
    set.extParam = 0x13572468;
    return set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const fuzzinput::ScratchFile scratch("fuzz_eep_%1.eep");
    const QString &path = scratch.path;
    if (!scratch.write(data, size))
        return 0;

    common::ActuatorDataSet target = sentinel();
    common::EepReadResult result;
    if (!common::readEepFileInto(path, target, &result)) {
        check(target == sentinel() && !result.data && result.errorNumber != 0 && !result.error.isEmpty());
        return 0;
    }
    check(result.data && *result.data == target);
    const QDateTime stamp(QDate(2025, 1, 2), QTime(3, 4, 5));
    const common::EepReadResult again = common::readEepLines(common::eepLines(target, QStringLiteral("f.eep"), stamp));
    check(again && *again.data == target);
    return 0;
}

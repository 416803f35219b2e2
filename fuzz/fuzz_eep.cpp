// The EEP reader on arbitrary bytes: it must not crash or hang, a failed read leaves the
// target data set as it was, and whatever it reads is written and read back unchanged.
#include "common/EepFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

namespace {

common::ActuatorDataSet sentinel()
{
    common::ActuatorDataSet set;
    set.params.value.fill(0x5A5A5A5A);
    set.points[7].value.fill(-3);
    set.extParam = 0x13572468;
    return set;
}

// The file that holds the input, removed when the run ends.
struct ScratchFile {
    const QString path =
        QDir::temp().filePath(QStringLiteral("fuzz_eep_%1.eep").arg(QCoreApplication::applicationPid()));
    ~ScratchFile() { QFile::remove(path); }
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ScratchFile scratch;
    const QString &path = scratch.path;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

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

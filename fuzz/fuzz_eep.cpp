// The EEP reader on arbitrary bytes: it must not crash or hang, a failed read leaves the
// target data set as it was, and whatever it reads is written and read back unchanged.
#include "common/EepFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

namespace {

// Lines as text files are read: CR LF, LF or CR end a line; a last line without one counts.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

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
    const QByteArray bytes = size ? QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)) : QByteArray();
    const QStringList lines = splitLines(QString::fromLatin1(bytes));

    common::ActuatorDataSet target = sentinel();
    common::EepReadResult result;
    if (!common::readEepInto(lines, target, &result)) {
        if (!(target == sentinel()) || result.errorNumber == 0 || result.error.isEmpty())
            std::abort();
        return 0;
    }
    const QDateTime stamp(QDate(2025, 1, 2), QTime(3, 4, 5));
    const common::EepReadResult again = common::readEepLines(common::eepLines(target, QStringLiteral("f.eep"), stamp));
    if (!again || !(*again.data == target))
        std::abort();
    return 0;
}

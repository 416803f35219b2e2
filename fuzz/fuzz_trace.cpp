// The trace file reader on arbitrary bytes: it must not crash or hang, and whatever it
// reads, written again and read back, gives the same file.
#include "common/TraceFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

namespace {

// The file that holds the input, removed when the run ends.
struct ScratchFile {
    const QString path =
        QDir::temp().filePath(QStringLiteral("fuzz_trace_%1.trc").arg(QCoreApplication::applicationPid()));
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
    {
        QFile file(scratch.path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const auto read = common::trace::readTraceFile(scratch.path);
    if (!read)
        return 0;
    for (const auto &samples : read->samples)
        check(!samples.empty() && samples.size() <= size_t(common::trace::SampleLines) &&
              samples.size() == read->samples[0].size());
    const QDateTime stamp(QDate(2025, 1, 2), QTime(3, 4, 5));
    const QStringList lines = common::trace::traceFileLines(*read, stamp);
    const auto again = common::trace::parseTraceLines(lines);
    check(again && common::trace::traceFileLines(*again, stamp) == lines);
    return 0;
}

// The trace file reader on arbitrary bytes: it must not crash or hang, and whatever it
// reads, written again and read back, gives the same file. The bytes are taken as the
// reader takes a file's (the file's own opening and reading are tested elsewhere).
#include "common/TraceFile.h"
#include "platform/core/TextFile.h"
#include "fuzz/FuzzInput.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using fuzzinput::check;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (size > size_t(platform::kTextReadLimit))
        return 0;
    const auto read = common::trace::parseTraceLines(platform::textLines(bytes));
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

// The trace file reader on arbitrary bytes: it must not crash or hang, and what it reads
// has the shape of a trace: as many entries in each channel, the file's 1201 or, when fewer,
// the reason why, each sample and set-up field of 8 characters, table cells without the
// blanks that pad them. On a share of the inputs that read as a trace, the costly round
// trip as well: written again and read back, it gives the same file, with all its samples.
// The bytes are taken as the reader takes a file's (the file's own opening and reading are
// tested elsewhere).
#include "common/TraceFile.h"
#include "platform/core/TextFile.h"
#include "fuzz/FuzzInput.h"

#include <cstdint>

namespace {

using fuzzinput::check;
using common::trace::TraceFileData;

constexpr size_t FieldWidth = 8;

void checkShape(const TraceFileData &read)
{
    for (const auto &samples : read.samples) {
        check(!samples.empty() && samples.size() == read.samples[0].size());
        check(read.missingSamples.isEmpty() ? samples.size() == size_t(common::trace::SampleLines)
                                            : samples.size() < size_t(common::trace::SampleLines));
        for (const QString &sample : samples)
            check(size_t(sample.size()) == FieldWidth);
    }
    for (const auto &setup : read.setup)
        check(size_t(setup.address.size()) == FieldWidth && size_t(setup.divider.size()) == FieldWidth);
    for (const auto &table : read.cells)
        for (const QString &cell : table)
            check(!cell.endsWith(u' '));
}

// The file written from what was read, read back and written again, is the same file.
void checkRoundTrip(const TraceFileData &read)
{
    const QDateTime stamp(QDate(2025, 1, 2), QTime(3, 4, 5));
    const QStringList lines = common::trace::traceFileLines(read, stamp);
    const auto again = common::trace::parseTraceLines(lines);
    check(again && again->missingSamples.isEmpty() && again->setup == read.setup &&
          common::trace::traceFileLines(*again, stamp) == lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (size > size_t(platform::kTextReadLimit))
        return 0;
    const auto read = common::trace::parseTraceLines(platform::textLines(bytes));
    if (!read)
        return 0;
    checkShape(*read);
    // Each round trip writes and reads the file's 1201 sample lines twice, whatever the
    // input holds: many times the cost of the read itself.
    if (fuzzinput::sampled(data, size, 8))
        checkRoundTrip(*read);
    return 0;
}

#pragma once
// The trace file (*.trc) that the trace window of every program writes and reads: a banner,
// rows 0 to 7 of the three channel tables, the set-up of each channel and 1201 sample
// lines. Text in the system's ANSI code page with CR LF line ends.
#include "common/TraceData.h"
#include "platform/core/ReadFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace common::trace {

using TableCells = std::array<std::array<QString, TableRows>, ChannelCount>;

// What a trace file holds.
struct TraceFileData {
    TableCells cells;  // rows 0..10 of the tables of R, G and B
    std::array<ChannelSetup, ChannelCount> setup;
    // Sample entries 0.. of R, G and B. The writer writes 1201 entries and takes missing
    // ones as "--------"; the reader gives as many entries as the file has sample lines.
    std::array<std::vector<QString>, ChannelCount> samples;
    // From the reader: why the file has fewer than its 1201 sample lines (it ends early, or a
    // sample line is damaged and the samples stop before it), where and what was expected;
    // empty when all are there. A file the writer wrote always has them all.
    QString missingSamples;
};

// The lines of the file, without line ends; stamp is the date and time of line 3.
// Only table rows 0 to 7 are written, each cell cut or padded to 16 characters. A
// channel's data ends at its first "--------": every later field is "--------" too.
QStringList traceFileLines(const TraceFileData &data, const QDateTime &stamp);

// Writes the file; an existing file is replaced only by a complete new one. False on
// failure, with the reason in error.
bool writeTraceFile(const QString &path, const TraceFileData &data, const QDateTime &stamp, QString *error = nullptr);

// The three cells of a table row line, without the blanks that pad them. A row in the
// writer's layout is split at its fixed columns (so a ":" in a cell reads back); any other
// row at its ":" separators.
std::array<QString, ChannelCount> tableRowCells(const QString &line);

// The whole file read from its lines, or nothing when it is not a trace file: it ends
// before its first sample, it has no Address line within 30 lines after the table rows,
// or its set-up lines or first sample line are not 35 characters long; reason (when
// given) then says which line went wrong and what it should hold. Table rows 8 to 10
// come from up to three lines between row 7 and the ";=========" line. The samples end at
// the first sample line that is not 35 characters long, or at the file's end: before the
// 1201st, missingSamples says so.
std::optional<TraceFileData> parseTraceLines(const QStringList &lines, QString *reason = nullptr);
// The same from a file; nothing too when the file cannot be read, and then openError (when
// given) says why (its number is 0 when the file was read but holds no trace, its reason
// the one above).
std::optional<TraceFileData> readTraceFile(const QString &path, platform::FileReadError *openError = nullptr);

// A table text that the file's code page cannot hold, as the file gives it back.
struct UnheldText {
    QString text;    // as written: the cell cut to its 16 characters
    QString readAs;  // what reading the file gives, a character the code page lacks as "?"
};
// The table texts of a file written from data that would read back otherwise, each once,
// in the order of the file.
std::vector<UnheldText> textsTheCodePageCannotHold(const TraceFileData &data);

}  // namespace common::trace

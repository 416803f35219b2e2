#include "common/TraceFile.h"

#include "common/MemoryMap.h"
#include "platform/core/MessageText.h"
#include "platform/core/Numeric.h"
#include "platform/core/TextFile.h"

#include <algorithm>

namespace common::trace {

namespace {

constexpr int CellWidth = 16;
constexpr int LineWidth = 35;  // set-up and sample lines
constexpr int WrittenTableRows = 8;
constexpr int AddressSearchLines = 30;
const QString AddressHeading = QStringLiteral("Address :Trace(R):Trace(G):Trace(B)");
const QString FirstSampleAddress = QStringLiteral("10000000:");
const QString TableEnd = QStringLiteral(";=========");

QString cell(const QString &text)
{
    return text.left(CellWidth).leftJustified(CellWidth, u' ');
}

// The blanks that pad a cell to its column are not part of its text.
QString withoutTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

QString last8(const QString &text)
{
    if (text.size() == 8)
        return text;  // shared, not copied: a sample line writes three of them
    return (QStringLiteral("00000000") + text).right(8);
}

bool isBlank(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

QString fieldsLine(const QString &head, const QString &r, const QString &g, const QString &b)
{
    QString line;
    line.reserve(head.size() + r.size() + g.size() + b.size() + 3);
    line.append(head).append(u':').append(r).append(u':').append(g).append(u':').append(b);
    return line;
}

// Sample fields of one channel: once "--------" (or a field of blanks) is written, the
// channel has ended and every later field is "--------".
class ChannelWriter {
public:
    explicit ChannelWriter(const std::vector<QString> &samples) : samples_(samples) { }
    QString next(size_t i)
    {
        if (last_ == noData() || isBlank(last_))
            last_ = noData();
        else
            last_ = last8(i < samples_.size() ? samples_[i] : noData());
        return last_;
    }

private:
    const std::vector<QString> &samples_;
    QString last_ = QStringLiteral("00000000");
};

// The 8-character fields of a 35-character line.
std::array<QString, ChannelCount> fields(const QString &line)
{
    return {line.mid(9, 8), line.mid(18, 8), line.mid(27, 8)};
}

// Cells of a row by its ":" separators, each searched up to its column limit.
std::array<QString, ChannelCount> cellsBySeparators(const QString &line)
{
    const QString row = line.left(54) + QStringLiteral("                :                :                ");
    std::array<QString, ChannelCount> cells;
    const int limits[ChannelCount] = {20, 38, 55};  // last position (1-based) of each cell
    const int skipWhenNone[ChannelCount] = {2, 2, 0};
    int start = 2;
    for (int c = 0; c < ChannelCount; ++c) {
        const int colon = row.indexOf(u':', start);
        if (colon >= 0 && colon < limits[c]) {
            cells[size_t(c)] = row.mid(start, colon - start);
            start = colon + 1;
        } else {
            cells[size_t(c)] = row.mid(start, limits[c] - start);
            start = limits[c] + skipWhenNone[c] - 1;
        }
    }
    return cells;
}

// The file's lines in order, and why the file is refused when it is: where it went wrong
// and what was expected there.
class LineReader {
public:
    explicit LineReader(const QStringList &lines) : lines_(lines) { }
    const QString *next() { return at_ < lines_.size() ? &lines_[at_++] : nullptr; }
    // The number of the line next() gave last (from 1).
    int lineNumber() const { return int(at_); }

    bool refuse(const QString &reason)
    {
        reason_ = reason;
        return false;
    }
    // The file ended where what was expected should have followed.
    bool refuseAtEnd(const QString &what) { return refuse(endText(what)); }
    QString endText(const QString &what) const
    {
        if (lines_.isEmpty())
            return platform::messageText("The file is empty.");
        return platform::messageText("The file ends after line %1; %2 should follow.")
            .arg(QString::number(lines_.size()), what);
    }
    // The line next() gave last is not the 35 characters that hold what.
    bool refuseLength(const QString &what, const QString &line) { return refuse(lengthText(what, line)); }
    QString lengthText(const QString &what, const QString &line) const
    {
        return platform::messageText("Line %1 should hold %2 in 35 characters; it has %3.")
            .arg(QString::number(lineNumber()), what, QString::number(line.size()));
    }
    const QString &reason() const { return reason_; }

private:
    const QStringList &lines_;
    qsizetype at_ = 0;
    QString reason_;
};

QString tableRowsText()
{
    return platform::messageText("the rows of the channel tables");
}
QString addressHeadingText()
{
    return platform::messageText("the line \"Address :Trace(R):Trace(G):Trace(B)\"");
}
QString firstSampleText()
{
    return platform::messageText("the first sample (\"10000000:\" and three fields)");
}
// The address that the line of sample i starts with.
QString sampleAddress(int i)
{
    return platform::hexText(uint32_t(kMemTraceBuffer) + uint32_t(i));
}
QString sampleText(int i)
{
    return platform::messageText("sample %1 (\"%2:\" and three fields)").arg(QString::number(i), sampleAddress(i));
}

// Lines 1 to 4: the banner with the date.
bool skipBanner(LineReader &in)
{
    for (int n = 0; n < 4; ++n)
        if (!in.next())
            return in.refuseAtEnd(tableRowsText());
    return true;
}

bool readTableRows(LineReader &in, TableCells &cells)
{
    for (int row = 0; row < WrittenTableRows; ++row) {
        const QString *line = in.next();
        if (!line)
            return in.refuseAtEnd(tableRowsText());
        const auto rowCells = tableRowCells(*line);
        for (int c = 0; c < ChannelCount; ++c)
            cells[size_t(c)][size_t(row)] = rowCells[size_t(c)];
    }
    // Up to three more rows before the line that ends the table.
    for (int row = WrittenTableRows; row < TableRows; ++row) {
        const QString *line = in.next();
        if (!line || line->startsWith(TableEnd))
            break;
        const auto rowCells = tableRowCells(*line);
        for (int c = 0; c < ChannelCount; ++c)
            cells[size_t(c)][size_t(row)] = rowCells[size_t(c)];
    }
    return true;
}

bool findAddressLine(LineReader &in)
{
    const int first = in.lineNumber() + 1;
    for (int n = 0; n < AddressSearchLines; ++n) {
        const QString *line = in.next();
        if (!line)
            break;
        if (*line == AddressHeading)
            return true;
    }
    if (in.lineNumber() < first)
        return in.refuseAtEnd(addressHeadingText());
    return in.refuse(platform::messageText("Lines %1 to %2 hold no line \"%3\".")
                         .arg(QString::number(first), QString::number(in.lineNumber()), AddressHeading));
}

// One of the two set-up lines: its three fields.
std::optional<std::array<QString, ChannelCount>> setupFields(LineReader &in, const QString &what)
{
    const QString *line = in.next();
    if (!line) {
        in.refuseAtEnd(what);
        return std::nullopt;
    }
    if (line->size() != LineWidth) {
        in.refuseLength(what, *line);
        return std::nullopt;
    }
    return fields(*line);
}

bool readSetup(LineReader &in, std::array<ChannelSetup, ChannelCount> &setup)
{
    const auto address = setupFields(in, platform::messageText("the trace addresses of R, G and B"));
    if (!address)
        return false;
    const auto divider = setupFields(in, platform::messageText("the dividers of R, G and B"));
    if (!divider)
        return false;
    for (size_t c = 0; c < ChannelCount; ++c)
        setup[c] = {(*address)[c], (*divider)[c]};
    return true;
}

// The 8-character sample field at a column; the many "--------" of ended channels share
// one text instead of each being a copy.
QString sampleField(const QString &line, qsizetype column)
{
    const QStringView field = QStringView(line).mid(column, 8);
    return field == noData() ? noData() : field.toString();
}

// Samples i to 1200, which the file lacks from where it ends.
QString samplesFromText(int i)
{
    if (i == SampleLines - 1)
        return sampleText(i);
    return platform::messageText("samples %1 to %2 (\"%3:\" to \"%4:\")")
        .arg(QString::number(i), QString::number(SampleLines - 1), sampleAddress(i), sampleAddress(SampleLines - 1));
}

// What a damaged sample line holds, as a message shows it: at most a little more than a
// sample line, its control characters shown.
QString heldText(const QString &line)
{
    constexpr qsizetype Shown = 40;
    const QString held = platform::visibleText(line.left(Shown));
    return line.size() > Shown ? held + QStringLiteral("...") : held;
}

// Why sample i and those after it are missing: the file ends before them, or line is no
// sample line.
QString missingSamplesText(const LineReader &in, const QString *line, int i)
{
    if (!line)
        return in.endText(samplesFromText(i));
    return platform::messageText("%1 It holds \"%2\"; the samples from this line on are not read.")
        .arg(in.lengthText(sampleText(i), *line), heldText(*line));
}

// The sample lines from the first one on. A file the writer wrote has all 1201; reading
// stops at the first line that is not a sample line or at the file's end, and what the
// lines before it hold is kept.
bool readSamples(LineReader &in, TraceFileData &data)
{
    const QString *line = in.next();
    while (line && !line->startsWith(FirstSampleAddress))
        line = in.next();
    if (!line)
        return in.refuseAtEnd(firstSampleText());
    if (line->size() != LineWidth)
        return in.refuseLength(firstSampleText(), *line);
    const auto take = [&data](const QString &sampleLine) {
        for (size_t c = 0; c < ChannelCount; ++c)
            data.samples[c].push_back(sampleField(sampleLine, qsizetype(9 + 9 * c)));
    };
    take(*line);
    for (int i = 1; i < SampleLines; ++i) {
        line = in.next();
        if (!line || line->size() != LineWidth) {
            data.missingSamples = missingSamplesText(in, line, i);
            return true;
        }
        take(*line);
    }
    return true;
}

}  // namespace

QStringList traceFileLines(const TraceFileData &data, const QDateTime &stamp)
{
    const QString stars = u';' + QString(54, u'*');
    QStringList lines {stars, QStringLiteral(";            Trace data"),
                       QStringLiteral("; Date = %1 / Time = %2")
                           .arg(stamp.date().toString(QStringLiteral("MM-dd-yyyy")),
                                stamp.time().toString(QStringLiteral("HH:mm:ss"))),
                       stars};
    for (int row = 0; row < WrittenTableRows; ++row) {
        const QString head = row == 0 ? QStringLiteral("; ") : QString::number(row) + u':';
        lines << head + cell(data.cells[0][size_t(row)]) + QStringLiteral(" :") + cell(data.cells[1][size_t(row)]) +
                QStringLiteral(" :") + cell(data.cells[2][size_t(row)]);
    }
    lines << u';' + QString(54, u'=') << AddressHeading;
    lines << fieldsLine(QStringLiteral("00006C02"), data.setup[0].address, data.setup[1].address,
                        data.setup[2].address);
    lines << fieldsLine(QStringLiteral("00006C03"), data.setup[0].divider, data.setup[1].divider,
                        data.setup[2].divider);
    lines << u';' + QString(35, u'-');
    lines.reserve(lines.size() + SampleLines);
    ChannelWriter r(data.samples[0]), g(data.samples[1]), b(data.samples[2]);
    for (size_t i = 0; i < size_t(SampleLines); ++i) {
        lines << fieldsLine(sampleAddress(int(i)), r.next(i), g.next(i), b.next(i));
    }
    return lines;
}

bool writeTraceFile(const QString &path, const TraceFileData &data, const QDateTime &stamp, QString *error)
{
    return platform::writeTextLines(path, traceFileLines(data, stamp), true, error);
}

std::vector<UnheldText> textsTheCodePageCannotHold(const TraceFileData &data)
{
    std::vector<UnheldText> unheld;
    for (int row = 0; row < WrittenTableRows; ++row) {
        for (const auto &table : data.cells) {
            const QString text = table[size_t(row)].left(CellWidth);
            const QString readAs = platform::fromAnsi(platform::toAnsi(text));
            const auto listed = [&](const UnheldText &u) { return u.text == text; };
            if (readAs != text && std::none_of(unheld.begin(), unheld.end(), listed))
                unheld.push_back({text, readAs});
        }
    }
    return unheld;
}

std::array<QString, ChannelCount> tableRowCells(const QString &line)
{
    const bool writerLayout = line.size() == 54 && line.mid(18, 2) == u" :" && line.mid(36, 2) == u" :";
    std::array<QString, ChannelCount> cells = writerLayout
        ? std::array<QString, ChannelCount> {line.mid(2, CellWidth), line.mid(20, CellWidth), line.mid(38, CellWidth)}
        : cellsBySeparators(line);
    for (QString &text : cells)
        text = withoutTrailingBlanks(text);
    return cells;
}

std::optional<TraceFileData> parseTraceLines(const QStringList &lines, QString *reason)
{
    LineReader in(lines);
    TraceFileData data;
    const bool read = skipBanner(in) && readTableRows(in, data.cells) && findAddressLine(in) &&
        readSetup(in, data.setup) && readSamples(in, data);
    if (reason)
        *reason = in.reason();
    if (!read)
        return std::nullopt;
    return data;
}

std::optional<TraceFileData> readTraceFile(const QString &path, platform::FileReadError *openError)
{
    platform::FileReadError error;
    const std::optional<QStringList> lines = platform::readTextLines(path, error);
    std::optional<TraceFileData> data;
    if (lines)
        data = parseTraceLines(*lines, &error.reason);
    if (openError)
        *openError = error;
    return data;
}

}  // namespace common::trace

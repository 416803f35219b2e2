/*
 * Reads and writes the EEP text form of an ActuatorDataSet. readEepFile loads the lines up to
 * kEepReadLimit, and readEepLines walks them with EepItemReader. It skips three header lines,
 * reads 32 parameter items, then reads one header line plus 32 items for each of the 16 points,
 * then the optional extra word. Any failure produces an error number and message with no data.
 * eepLines writes the same layout; its "NN:" line prefixes are dropped on reading because
 * eepItemValue keeps only the last eight characters of each item.
 */
#include "common/EepFile.h"

#include "platform/core/MessageText.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace common {

namespace {

const QString kCommonDataLine = QStringLiteral(";------------ COMMON DATA ------------");

// Reads items one by one: an item is the text up to the next comma or line end (the line
// end is consumed with it), blanks around it dropped. Reading goes on across lines.
class EepItemReader {
public:
    // The reader keeps only a reference, so the list must outlive it.
    explicit EepItemReader(const QStringList &lines) : lines_(lines) { }
    bool atEnd() const { return row_ >= lines_.size(); }
    // True when what is left of the current line is blank.
    bool atBlankLine() const { return !atEnd() && lines_.at(row_).mid(column_).trimmed().isEmpty(); }
    // False when there is no line left.
    bool skipLine();
    // The rest of the current line (a whole line unless an item ended at a comma in it).
    std::optional<QString> restOfLine();
    // The next item, blanks around it dropped; no value when there is no line left.
    std::optional<QString> item();
    int lineNumber() const { return static_cast<int>(row_) + 1; }  // 1-based, of what comes next

private:
    const QStringList &lines_;
    qsizetype row_ = 0;
    qsizetype column_ = 0;
};

bool EepItemReader::skipLine()
{
    if (atEnd())
        return false;
    ++row_;
    column_ = 0;
    return true;
}

std::optional<QString> EepItemReader::restOfLine()
{
    if (atEnd())
        return std::nullopt;
    const QString rest = lines_.at(row_).mid(column_);
    skipLine();
    return rest;
}

// An item never spans lines. With a comma, the column moves past it and the row stays the same;
// without one, the rest of the line is taken and the reader moves to the next row. For "a,b," the
// items are "a", "b" and then "", and "" fails as a value.
std::optional<QString> EepItemReader::item()
{
    if (atEnd())
        return std::nullopt;
    const QString &line = lines_.at(row_);
    const qsizetype comma = line.indexOf(QLatin1Char(','), column_);
    if (comma < 0)
        return restOfLine().value_or(QString()).trimmed();
    const QString text = line.mid(column_, comma - column_).trimmed();
    column_ = comma + 1;
    return text;
}

bool isHexDigit(QChar c)
{
    // The ASCII check comes first because std::isxdigit is undefined for values that do not fit an
    // unsigned char. It also keeps out non-ASCII digit forms.
    return c.unicode() < 0x80 && std::isxdigit(c.unicode());
}

// A piece of a line for a message, short enough to read whatever the file holds.
QString quoted(const QString &text)
{
    constexpr qsizetype kShown = 40;
    // Text longer than 40 characters is cut to 40 and followed by "...".
    const QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text;
    return QLatin1Char('"') + platform::visibleText(shown) + QLatin1Char('"');
}

struct Failure {
    int number = 0;
    QString text;
};

QString blockName(int point)
{
    return point < 0 ? platform::messageText("the parameters")
                     : platform::messageText("point %1").arg(platform::hexText(static_cast<uint32_t>(point), 2));
}

// Reads the 32 items of one block; point -1 is the parameter block.
std::optional<Failure> readBlock(EepItemReader &in, DataBlock &block, int point)
{
    for (int k = 0; k < kWordsPerBlock; ++k) {
        // The line number is taken before item(), because item() can move the reader on to the
        // next row.
        const int line = in.lineNumber();
        const std::optional<QString> text = in.item();
        if (!text)
            return Failure {platform::ErrInputPastEnd,
                            platform::messageText("The file ends before word %1 of %2.").arg(k).arg(blockName(point))};
        const std::optional<int32_t> value = eepItemValue(*text);
        if (!value)
            return Failure {platform::ErrTypeMismatch,
                            platform::messageText("Line %1: %2 is not a hexadecimal number (word %3 of %4).")
                                .arg(QString::number(line), quoted(*text), QString::number(k), blockName(point))};
        // Item numbers are always set to 0..31 in order, whatever the file's line prefixes say.
        block.item[k] = k;
        block.value[k] = *value;
    }
    return std::nullopt;
}

std::optional<Failure> skipLine(EepItemReader &in, const QString &what)
{
    if (in.skipLine())
        return std::nullopt;
    return Failure {platform::ErrInputPastEnd, platform::messageText("The file ends before %1.").arg(what)};
}

std::optional<Failure> readBlocks(EepItemReader &in, ActuatorDataSet &data)
{
    // The three header lines are skipped without their text being checked. The same holds for each
    // point's header line below.
    for (int i = 0; i < 3; ++i)
        if (auto failure = skipLine(in, platform::messageText("the parameters")))
            return failure;
    if (auto failure = readBlock(in, data.params, -1))
        return failure;
    for (int p = 0; p < kPointCount; ++p) {
        if (auto failure = skipLine(in, blockName(p)))
            return failure;
        if (auto failure = readBlock(in, data.points[p], p))
            return failure;
    }
    return std::nullopt;
}

// The optional last item: the extra device word, read as one item like every value; 0 when
// the file ends after point 0F or holds nothing but blank lines after it.
std::optional<Failure> readExtParam(EepItemReader &in, ActuatorDataSet &data, EepReadResult &result)
{
    // Blank lines are skipped. Only the first item of the next line is read; the rest of that line
    // after a comma, and every line after it, are ignored.
    data.extParam = 0;
    while (in.atBlankLine())
        in.skipLine();
    if (in.atEnd())
        return std::nullopt;
    const int line = in.lineNumber();
    result.hasExtParamLine = true;
    result.extParamText = in.item().value_or(QString());
    const std::optional<int32_t> value = eepItemValue(result.extParamText);
    if (!value)
        return Failure {platform::ErrTypeMismatch,
                        platform::messageText("Line %1: the extra word line %2 is not a hexadecimal number.")
                            .arg(QString::number(line), quoted(result.extParamText))};
    data.extParam = *value;
    return std::nullopt;
}

void appendBlock(QStringList &out, const DataBlock &block)
{
    // Each block becomes 8 lines of 4 values. The prefix is the index of the line's first word, so
    // words 28 to 31 follow "1C:".
    for (int first = 0; first < kWordsPerBlock; first += 4) {
        QString line = platform::hexText(static_cast<uint32_t>(first), 2) + QLatin1Char(':');
        for (int k = first; k < first + 4; ++k) {
            if (k != first)
                line += QLatin1Char(',');
            line += platform::hexText(static_cast<uint32_t>(block.value[k]), 8);
        }
        out << line;
    }
}

}  // namespace

std::optional<int32_t> eepItemValue(const QString &item)
{
    // Only the last eight characters count. "00:0000000A" gives 10, "ABC" gives 0xABC, and
    // "FFFFFFFF" gives -1 after the cast. An empty item, or one with a blank or other non-hex
    // character among those eight, gives no value.
    const QString text = item.trimmed().right(8);
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), isHexDigit))
        return std::nullopt;
    return static_cast<int32_t>(text.toUInt(nullptr, 16));
}

EepReadResult readEepLines(const QStringList &lines)
{
    // data is set only when the blocks and the extra word were all read without a failure.
    EepReadResult result;
    ActuatorDataSet data;
    EepItemReader in(lines);
    std::optional<Failure> failure = readBlocks(in, data);
    if (!failure)
        failure = readExtParam(in, data, result);
    if (failure) {
        result.errorNumber = failure->number;
        result.error = failure->text;
        return result;
    }
    result.data = data;
    return result;
}

EepReadResult readEepFile(const QString &path)
{
    platform::FileReadError openError;
    bool whole = true;
    const std::optional<QStringList> lines = platform::readTextLines(path, openError, kEepReadLimit, &whole);
    if (!lines) {
        EepReadResult result;
        // When the reader gives no error number, the error falls back to file not found.
        result.errorNumber = openError.number != 0 ? openError.number : int(platform::ErrFileNotFound);
        result.error = platform::messageText("The file %1 cannot be opened.").arg(platform::visibleText(path)) + u' ' +
            openError.reason;
        return result;
    }
    EepReadResult result = readEepLines(*lines);
    // Only a file cut off at the read limit that ran out of input is renamed as a type mismatch.
    // Any other parse error keeps its own number.
    if (!result && !whole && result.errorNumber == platform::ErrInputPastEnd) {
        // It did not end: its data does not fit where an EEP file holds it.
        result.errorNumber = platform::ErrTypeMismatch;
        result.error =
            platform::messageText("The file %1 is not an EEP file: its first %2 bytes hold no complete data set.")
                .arg(platform::visibleText(path))
                .arg(kEepReadLimit);
    }
    return result;
}

bool readEepFileInto(const QString &path, ActuatorDataSet &target, EepReadResult *result)
{
    // On failure, target is left unchanged. The full result is handed over only when the caller
    // asks for it.
    EepReadResult read = readEepFile(path);
    const bool ok = read.data.has_value();
    if (ok)
        target = *read.data;
    if (result)
        *result = std::move(read);
    return ok;
}

QStringList eepLines(const ActuatorDataSet &data, const QString &title, const QDateTime &stamp)
{
    QStringList out;
    out.reserve(kEepLineCount);
    QString oneLineTitle = title;
    // Carriage returns and line feeds become spaces, so the header stays three lines and the
    // reader's three skipped lines still land on the parameter data.
    oneLineTitle.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    out << QStringLiteral(";*********  ") + oneLineTitle + QStringLiteral("  *********");
    out << QStringLiteral("; Date = ") + stamp.toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(" , Time = ") +
            stamp.toString(QStringLiteral("HH:mm:ss"));
    out << kCommonDataLine;
    appendBlock(out, data.params);
    for (int p = 0; p < kPointCount; ++p) {
        out << QStringLiteral(";------------ POINT %1 DATA ----------")
                   .arg(platform::hexText(static_cast<uint32_t>(p), 2));
        appendBlock(out, data.points[p]);
    }
    // The extra word line uses the same "00:" prefix form, which the reader drops when it takes
    // the value.
    out << QStringLiteral("00:") + platform::hexText(static_cast<uint32_t>(data.extParam), 8);
    return out;
}

bool writeEepFile(const QString &path, const ActuatorDataSet &data, const EepWriteStyle &style, QString *error,
                  const QDateTime &stamp)
{
    // The two overloads differ only in how the write error is returned to the caller.
    return platform::writeTextLines(path, eepLines(data, style.title, stamp), style.lastLineBreak, error);
}

bool writeEepFile(const QString &path, const ActuatorDataSet &data, const EepWriteStyle &style,
                  platform::FileWriteError &error, const QDateTime &stamp)
{
    return platform::writeTextLines(path, eepLines(data, style.title, stamp), style.lastLineBreak, &error);
}

}  // namespace common

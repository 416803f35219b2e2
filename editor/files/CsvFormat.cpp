/*
 * Writes rows of fields as CSV lines and reads such text back into rows. csvLine quotes only the
 * fields that need it. parseCsv runs a CsvReader that moves one position through the text. For
 * each field it picks quotedField or plainField by the first character, and it calls skipLineEnd
 * after the last field of a row. The line count serves only the error messages.
 */
#include "editor/files/CsvFormat.h"

#include "platform/core/MessageText.h"

namespace editor::CsvFormat {

namespace {

bool needsQuotes(const QString &field)
{
    return field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n');
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Reads fields and rows from the text, one character at a time.
class CsvReader {
public:
    explicit CsvReader(const QString &text) : text_(text) { }
    std::optional<Rows> rows(QString *error);

private:
    bool quotedField(QString &field, QString *error);
    void plainField(QString &field);
    void skipLineEnd();

    // Only a reference is held, so the text must outlive the reader; parseCsv keeps it alive for
    // the whole call.
    const QString &text_;
    qsizetype pos_ = 0;
    int line_ = 1;  // physical line, for messages
};

std::optional<Rows> CsvReader::rows(QString *error)
{
    Rows rows;
    QStringList fields;
    while (pos_ < text_.size()) {
        QString field;
        if (text_[pos_] == u'"') {
            if (!quotedField(field, error))
                return std::nullopt;
        } else {
            plainField(field);
        }
        fields << field;
        // A comma keeps the next field in the same row; anything else ends the row.
        if (pos_ < text_.size() && text_[pos_] == u',') {
            ++pos_;
            // For "a," the loop would stop with only "a", so the empty last field is added here,
            // giving ["a", ""].
            if (pos_ == text_.size())
                fields << QString();  // a comma at the very end: an empty last field
            continue;
        }
        // An empty line reaches here with one empty field from plainField. So "a\n\nb" gives three
        // rows, the middle one [""].
        rows.push_back(fields);
        fields.clear();
        skipLineEnd();
    }
    // Only the trailing-comma case leaves fields pending when the loop ends.
    if (!fields.isEmpty())
        rows.push_back(fields);
    return rows;
}

bool CsvReader::quotedField(QString &field, QString *error)
{
    const int startLine = line_;
    for (++pos_; pos_ < text_.size(); ++pos_) {
        const QChar c = text_[pos_];
        // Inside quotes, a doubled quote stands for one quote character and both are consumed.
        if (c == u'"' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'"') {
            field += c;
            ++pos_;
        } else if (c == u'"') {
            ++pos_;
            // A closing quote must be followed by the end of the text, a comma or a line end.
            // "ab"c fails here.
            if (pos_ < text_.size() && text_[pos_] != u',' && !isLineEnd(text_[pos_])) {
                if (error)
                    *error = platform::messageText("line %1: text after a closing quote").arg(line_);
                return false;
            }
            return true;
        } else {
            // A CR followed by LF is counted once, at the LF, so CR LF, LF and a lone CR each
            // advance the line once.
            if (c == u'\n' || (c == u'\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != u'\n')))
                ++line_;
            field += c;
        }
    }
    if (error)
        *error = platform::messageText("line %1: a quote that is not closed").arg(startLine);
    return false;
}

void CsvReader::plainField(QString &field)
{
    const qsizetype start = pos_;
    // The field runs to the next comma or line end; any quote inside it is kept as a plain
    // character.
    while (pos_ < text_.size() && text_[pos_] != u',' && !isLineEnd(text_[pos_]))
        ++pos_;
    field = text_.mid(start, pos_ - start);
}

void CsvReader::skipLineEnd()
{
    if (pos_ < text_.size() && text_[pos_] == u'\r')
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == u'\n')
        ++pos_;
    ++line_;
}

}  // namespace

QString csvLine(const QStringList &fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += u',';
        const QString &field = fields[i];
        if (needsQuotes(field))
            line += u'"' + QString(field).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        else
            line += field;
    }
    return line;
}

QStringList csvLines(const Rows &rows)
{
    QStringList lines;
    for (const QStringList &fields : rows)
        lines << csvLine(fields);
    return lines;
}

std::optional<Rows> parseCsv(const QString &text, QString *error)
{
    return CsvReader(text).rows(error);
}

}  // namespace editor::CsvFormat

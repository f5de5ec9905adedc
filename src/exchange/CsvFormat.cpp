/*
 * Reads and writes comma-separated text. ParseCsv is a single pass over the characters. Inside
 * quotes it collects everything, commas and line breaks included; outside quotes a comma ends a
 * field and a line feed ends a row. Each row keeps the line it started on, for error messages.
 * CsvField and CsvLine do the reverse, quoting a value only where a reader would otherwise misread
 * it.
 */
#include "exchange/CsvFormat.h"

#include "exchange/ExchangeError.h"

QList<TCsvRow> ParseCsv(const QString& text, const QString& fileName)
{
    QList<TCsvRow> rows;
    TCsvRow row;
    QString field;
    int line = 1;
    row.Line = 1;
    bool quoted = false;
    int quoteLine = 0;
    bool fieldStarted = false;
    // A row holding one empty field is a blank line and is dropped. The next row starts on line +
    // 1 because endRow runs before line is incremented.
    const auto endRow = [&] {
        row.Fields.append(field);
        const bool blank = row.Fields.size() == 1 && row.Fields.first().isEmpty();
        if (!blank)
            rows.append(row);
        row = TCsvRow{line + 1, {}};
        field.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote inside quotes is a literal quote: "a""b" reads as a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    // The field stays started, so text after the closing quote joins it: "ab"c
                    // reads as abc.
                    quoted = false;
                }
            } else {
                // Line breaks inside quotes are counted, so later rows keep their true line
                // numbers.
                if (c == '\n')
                    ++line;
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            quoted = true;
            quoteLine = line;
            fieldStarted = true;
        } else if (c == ',') {
            row.Fields.append(field);
            field.clear();
            fieldStarted = false;
        } else if (c == '\n') {
            endRow();
            ++line;
        } else if (c != '\r') {
            field += c;
            fieldStarted = true;
        }
    }
    // The error names the line where the unclosed quote opened.
    if (quoted)
        throw EImportError(fileName, quoteLine, QStringLiteral("a quoted field that never ends"));
    // Keeps a last row that has no final line feed. For example, "a," gives ["a", ""], while text
    // ending in a line feed leaves nothing pending.
    if (fieldStarted || !row.Fields.isEmpty())
        endRow();
    return rows;
}

QString CsvField(const QString& value)
{
    // A value with leading or trailing whitespace is quoted, so that readers which trim fields
    // keep it.
    const bool quote = value.contains(',') || value.contains('"') || value.contains('\n') || value.contains('\r') ||
                       (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!quote)
        return value;
    QString out = value;
    // For example, a"b is written as "a""b".
    out.replace('"', QLatin1String("\"\""));
    return '"' + out + '"';
}

QString CsvLine(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        line += CsvField(fields[i]);
    }
    return line + QLatin1String("\r\n");
}

/*
 * Writes the content lines that vCard and iCalendar output share: long UTF-8 lines are folded, and
 * text values are escaped.
 */
#include "contact/ContentLines.h"

void AppendContentLine(QByteArray& out, const QByteArray& line)
{
    constexpr qsizetype kWidth = 75;
    qsizetype start = 0;
    qsizetype width = kWidth;
    while (line.size() - start > width) {
        qsizetype end = start + width;
        // A byte of the form 10xxxxxx continues a UTF-8 sequence. Stepping back to its lead byte
        // breaks the line before the whole character.
        while (end > start && (uchar(line[end]) & 0xC0) == 0x80)
            --end;
        out += line.mid(start, end - start);
        out += "\r\n ";
        start = end;
        // The blank that starts a continuation counts among its 75.
        width = kWidth - 1;
    }
    out += line.mid(start);
    out += "\r\n";
}

QString EscapedText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // For example, "a,b" becomes "a\,b", and a backslash is doubled.
        if (c == '\\' || c == ',' || c == ';')
            out += '\\';
        if (c == '\n')
            out += QLatin1String("\\n");
        else if (c != '\r')
            out += c;
    }
    return out;
}

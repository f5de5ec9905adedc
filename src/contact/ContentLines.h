#pragma once

#include <QByteArray>
#include <QString>

// The content lines that vCards and iCalendar files share: "NAME;PARAM=x:value", folded and
// ended as both standards want.

// Appends the line in UTF-8, folded at 75 octets (never inside a UTF-8 sequence: a continuation
// starts with a blank), each part ended with CRLF.
void AppendContentLine(QByteArray& out, const QByteArray& line);
// A text value with backslash, comma, semicolon and line break escaped; carriage returns go.
QString EscapedText(const QString& text);

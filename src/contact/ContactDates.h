#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

// Dates of staying in touch are calendar dates of the user's own calendar, kept as text
// "YYYY-MM-DD": never a moment in time, so that no time zone moves them a day.

// Today in the user's time zone: the date the local clock shows.
QDate Today();
// The clock Today reads (a moment; its local date counts); none for the system's. Returns the
// clock that was set before, so that a test can put it back.
using TClock = std::function<QDateTime()>;
TClock SetClock(TClock clock);

// "2025-03-14": how a date is kept.
QString DateText(QDate date);
// A kept date: "YYYY-MM-DD" only, whatever the locale, so that a file reads the same everywhere.
// Invalid when the text is no such date.
QDate ParseStoredDate(const QString& text);
// A date as the user types it: "YYYY-MM-DD", or the locale's short date with a four-digit year
// ("14.03.2025", "3/14/2025"). Invalid when it is neither.
QDate ParseTypedDate(const QString& text, const QLocale& locale = QLocale());
// What is kept of a typed date: the date as "YYYY-MM-DD", or the text as typed when it is no date,
// so that nothing typed is lost.
QString StoredDateText(const QString& typed, const QLocale& locale = QLocale());

// "1 day", "3 days": the count with the word for one or for many.
QString Counted(qsizetype count, const char* one, const char* many);
// A span of days as a person says it: "today", "1 day", "12 days", "3 weeks", "5 months",
// "1 year 8 months".
QString SpanText(int days);

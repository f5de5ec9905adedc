/*
 * Converts calendar dates to and from the kept "YYYY-MM-DD" text, reads dates typed in the
 * locale's short form, and words day counts for display. Today reads a replaceable clock held in
 * one function-local static, so a test can pin the date with SetClock and put the old clock back
 * from its return value.
 */
#include "contact/ContactDates.h"

#include <QRegularExpression>

#include <utility>

namespace {

TClock& Clock()
{
    // Shared by Today and SetClock; it stays empty until a clock is set.
    static TClock clock;
    return clock;
}

} // namespace

QDate Today()
{
    // An empty std::function tests false, so the system clock is used. The local date is taken
    // after conversion, so a UTC moment late in the evening can fall on the next local day.
    const QDateTime now = Clock() ? Clock()() : QDateTime::currentDateTime();
    return now.toLocalTime().date();
}

TClock SetClock(TClock clock)
{
    // std::exchange installs the new clock and returns the one it replaces in a single step.
    return std::exchange(Clock(), std::move(clock));
}

QString DateText(QDate date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate ParseStoredDate(const QString& text)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch m = iso.match(text.trimmed());
    // The pattern checks only the shape. For example, "2025-02-30" matches, but QDate(2025, 2, 30)
    // is invalid, so the result is invalid.
    return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
}

QDate ParseTypedDate(const QString& text, const QLocale& locale)
{
    if (const QDate stored = ParseStoredDate(text); stored.isValid())
        return stored;
    // A two-digit year would be read as 19yy: the locale's format is taken with four.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // For example, "dd.MM.yy" becomes "dd.MM.yyyy". A format that already has "yyyy" is left
    // alone, since replacing inside it would double the year.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toDate(text.trimmed(), format);
}

QString StoredDateText(const QString& typed, const QLocale& locale)
{
    const QDate date = ParseTypedDate(typed, locale);
    return date.isValid() ? DateText(date) : typed.trimmed();
}

QString Counted(qsizetype count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

QString SpanText(int days)
{
    if (days == 0)
        return QStringLiteral("today");
    if (days < 14)
        return Counted(days, "day", "days");
    // Worked examples: 13 gives "13 days", 20 gives 20/7 = "2 weeks", and 60 gives "8 weeks".
    if (days < 61)
        return Counted(days / 7, "week", "weeks");
    // For example, 100 days gives 1200/365 = "3 months".
    if (days < 365)
        return Counted(days * 12 / 365, "month", "months");
    // The months come from the remainder of a year. For example, 600 days gives 1 year plus
    // 235*12/365 = 7, so "1 year 7 months". For 730 days the remainder is 0, so the result is just
    // "2 years".
    const int months = days % 365 * 12 / 365;
    return Counted(days / 365, "year", "years") + (months > 0 ? QLatin1Char(' ') + Counted(months, "month", "months")
                                                              : QString());
}

#include "contact/TCalendarWriter.h"

#include "contact/ContactDates.h"
#include "contact/ContentLines.h"
#include "contact/TReminders.h"

namespace {

// The year a birthday without one starts in: a leap year, so that 29 February is a day of it.
constexpr int kYearlessStart = 2000;

QByteArray DateValue(QDate date)
{
    // Writes the basic date form that VALUE=DATE wants, such as "20250314", with no time and no
    // zone.
    return date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

class TCalendar
{
public:
    // Formatted once in UTC with a trailing Z, so every component carries the same DTSTAMP.
    explicit TCalendar(const QDateTime& stamp)
        : FStamp(stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1())
    {
        Line("BEGIN:VCALENDAR");
        Line("VERSION:2.0");
        Line("PRODID:-//Circlewright//Circlewright " CW_VERSION "//EN");
        Line("CALSCALE:GREGORIAN");
    }

    void Birthday(const TContactPerson& person)
    {
        const TBirthday& birthday = person.Birthday;
        // A known year starts the event in the birth year. A 29 February birth in a common year
        // fails IsDate, so Write never gets here with it.
        const QDate start = birthday.In(birthday.Year > 0 ? birthday.Year : kYearlessStart);
        Begin("VEVENT", person, "birthday");
        Line("DTSTART;VALUE=DATE:" + DateValue(start));
        // DTEND is exclusive, so the day after makes a single all-day event.
        Line("DTEND;VALUE=DATE:" + DateValue(start.addDays(1)));
        // The last day of February: the 29th in leap years, the 28th in others.
        Line(birthday.Month == 2 && birthday.Day == 29 ? "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1"
                                                       : "RRULE:FREQ=YEARLY");
        Text("SUMMARY", QStringLiteral("Birthday: %1").arg(person.Name));
        // Without a year there is no birth date to state.
        if (birthday.Year > 0)
            Text("DESCRIPTION", QStringLiteral("Born %1").arg(DateText(start)));
        Line("CATEGORIES:Birthday");
        // TRANSPARENT means the event does not mark the day as busy.
        Line("TRANSP:TRANSPARENT");
        Line("END:VEVENT");
    }

    void Todo(const TContactPerson& person, const TOverdue& overdue, QDate today)
    {
        Begin("VTODO", person, "keep-in-touch");
        // A person never in touch has an invalid Due, so the to-do falls due today.
        Line("DUE;VALUE=DATE:" + DateValue(overdue.Due.isValid() ? overdue.Due : today));
        Text("SUMMARY", QStringLiteral("Get in touch with %1").arg(person.Name));
        const QString interval = KeepInTouchText(person.KeepInTouch);
        Text("DESCRIPTION", overdue.Due.isValid()
                                ? QStringLiteral("Last contact %1, keep in touch %2.")
                                      .arg(DateText(person.LastContact), interval)
                                : QStringLiteral("No contact yet, keep in touch %1.").arg(interval));
        Line("STATUS:NEEDS-ACTION");
        Line("END:VTODO");
    }

    QByteArray End()
    {
        Line("END:VCALENDAR");
        return FOut;
    }

private:
    void Begin(const char* component, const TContactPerson& person, const char* kind)
    {
        // The kind suffix keeps a person's birthday UID and to-do UID apart.
        Line(QByteArray("BEGIN:") + component);
        // The person's ID keeps the UID the same from one export to the next.
        Text("UID", QStringLiteral("%1-%2@circlewright").arg(person.ID, QLatin1String(kind)));
        Line("DTSTAMP:" + FStamp);
    }
    // Only the value is escaped; the name and the colon are written as they stand.
    void Text(const char* name, const QString& value) { Line(QByteArray(name) + ':' + EscapedText(value).toUtf8()); }
    void Line(const QByteArray& line) { AppendContentLine(FOut, line); }

    QByteArray FStamp;
    QByteArray FOut;
};

} // namespace

QByteArray TCalendarWriter::Write(const TReminders& reminders, const QDateTime& stamp)
{
    TCalendar calendar(stamp);
    // Persons whose birthday is not a date get no event.
    for (const TContactPerson& person : reminders.Persons())
        if (person.Birthday.IsDate())
            calendar.Birthday(person);
    for (const TOverdue& overdue : reminders.Overdue())
        calendar.Todo(reminders.Person(overdue.Person), overdue, reminders.Today());
    return calendar.End();
}

#pragma once

#include <QByteArray>
#include <QDateTime>

class TReminders;

// The iCalendar file (RFC 5545) of File > Export > Birthdays and Reminders: a yearly all-day event
// on every birthday that is a date (29 February on the last day of February, so the 28th in
// other years), and a to-do for every person overdue for contact, due on the day the contact fell
// due (today for a person never in touch). Each has a UID made of the person's ID, so that a
// calendar that imports the file again updates what it has instead of adding it twice. Dates are
// floating calendar dates, in no time zone. Lines end in CRLF and are folded at 75 octets.
class TCalendarWriter
{
public:
    // stamp: the moment the file is made (DTSTAMP, in UTC).
    static QByteArray Write(const TReminders& reminders, const QDateTime& stamp);
};

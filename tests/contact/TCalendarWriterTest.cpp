// The iCalendar file as RFC 5545 wants it: CRLF, 75 octets a line, stable UIDs, yearly birthdays
// on calendar dates, one to-do per overdue contact.
#include "ContactTestSupport.h"

#include "contact/ContentLines.h"
#include "contact/TCalendarWriter.h"
#include "contact/TReminders.h"

#include <gtest/gtest.h>

namespace {

const QDate kToday(2027, 6, 1);

// Each person brings one case. Ann has a leap-day birthday with a year, a name with a comma, a
// semicolon and quotes, and is overdue monthly. Bo has a leap-day birthday without a year and
// Never. C3 has a name of 40 two-byte UTF-8 letters, no contact and a yearly interval. Di has no
// birthday day and was contacted today.
TReminders Example()
{
    using enum TKeepInTouch;
    return TReminders({{"A1", "Ann, the \"Great\"; of Åre", {29, 2, 1988}, QDate(2027, 1, 10), Month, {}},
                       {"B2", "Bo", {29, 2, 0}, {}, Never, {}},
                       {"C3", QString(40, QChar(0x00E9)), {12, 4, 0}, {}, Year, {}},
                       {"D4", "Di", {0, 5, 1990}, kToday, TwoWeeks, {}}},
                      kToday);
}

QList<QByteArray> Component(const QList<QByteArray>& lines, const QByteArray& uid)
{
    const qsizetype at = lines.indexOf("UID:" + uid);
    qsizetype end = at;
    // end starts at -1 when the UID is missing, and the end >= 0 guard then skips the loop so that
    // the function returns an empty list. If no END: line follows, end stops at lines.size() and
    // the rest of the file is returned. Only the lines from the UID onward are returned, so the
    // checks below see only properties written after the UID.
    while (end >= 0 && end < lines.size() && !lines[end].startsWith("END:"))
        ++end;
    return at < 0 ? QList<QByteArray>() : lines.mid(at, end - at);
}

} // namespace

TEST(ContentLines, FoldAt75OctetsNeverInsideACharacterAndEscapeText)
{
    QByteArray out;
    // Sixty 'é' take 120 UTF-8 octets, and with the 8 of "SUMMARY:" the line has 128. That exceeds
    // one 75-octet line but fits in two, since the continuation holds 74 more after its space.
    // Splitting on '\n' gives those two lines and the empty piece after the final LF, which makes
    // 3.
    const QByteArray line = "SUMMARY:" + QString(60, QChar(0x00E9)).toUtf8();
    AppendContentLine(out, line);
    const QList<QByteArray> physical = out.split('\n');
    ASSERT_EQ(physical.size(), 3);
    // The 75-octet limit is checked without the CR. Decoding each physical line alone must give no
    // replacement character, which would appear if a fold split the two octets of an é.
    for (const QByteArray& part : physical.first(2)) {
        EXPECT_TRUE(part.endsWith('\r'));
        EXPECT_LE(part.size() - 1, 75);
        EXPECT_FALSE(QString::fromUtf8(part).contains(QChar::ReplacementCharacter));
    }
    EXPECT_TRUE(physical[1].startsWith(' '));
    EXPECT_EQ(Unfolded(out), QList<QByteArray>{line});
    // Backslash, comma and semicolon each get a backslash, and the CRLF pair becomes the two
    // characters \n.
    EXPECT_EQ(EscapedText("a\\b,c;d\r\ne"), "a\\\\b\\,c\\;d\\ne");
}

TEST(CalendarWriter, BirthdaysAreYearlyAllDayEventsAndOverdueContactsToDos)
{
    const QByteArray file = TCalendarWriter::Write(Example(), QDateTime(kToday, QTime(9, 0), Qt::UTC));
    EXPECT_EQ(file.count('\n'), file.count("\r\n")) << "every line ends in CRLF";
    for (const QByteArray& line : file.split('\n'))
        EXPECT_LE(line.size(), 76) << line.constData();
    const QList<QByteArray> lines = Unfolded(file);
    EXPECT_EQ(lines.first(), "BEGIN:VCALENDAR");
    EXPECT_EQ(lines.last(), "END:VCALENDAR");
    EXPECT_TRUE(lines.contains("VERSION:2.0"));

    const QList<QByteArray> ann = Component(lines, "A1-birthday@circlewright");
    // DTEND is the day after DTSTART, so the event covers one whole day. In February,
    // BYMONTHDAY=-1 makes it fall on the last day of the month in later years, which is the 28th
    // in common years.
    EXPECT_TRUE(ann.contains("DTSTART;VALUE=DATE:19880229"));
    EXPECT_TRUE(ann.contains("DTEND;VALUE=DATE:19880301"));
    EXPECT_TRUE(ann.contains("RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1"));
    // Comma and semicolon are escaped, the quotes are kept, and the Å goes out as UTF-8.
    EXPECT_TRUE(ann.contains("SUMMARY:Birthday: Ann\\, the \"Great\"\\; of " + QString("Åre").toUtf8()));
    EXPECT_TRUE(ann.contains("DTSTAMP:20270601T090000Z"));
    // Without a year the event starts in a leap year, so 29 February is a day of it.
    EXPECT_TRUE(Component(lines, "B2-birthday@circlewright").contains("DTSTART;VALUE=DATE:20000229"));
    const QList<QByteArray> c3 = Component(lines, "C3-birthday@circlewright");
    // Without a year, C3 also starts in 2000. Since 12 April exists in every year, its rule is the
    // bare FREQ=YEARLY.
    EXPECT_TRUE(c3.contains("DTSTART;VALUE=DATE:20000412"));
    EXPECT_TRUE(c3.contains("RRULE:FREQ=YEARLY"));
    EXPECT_TRUE(Component(lines, "D4-birthday@circlewright").isEmpty()) << "a birthday without a day";

    // Ann was due on 10 February; C3 never was in touch; Di is not due.
    const QList<QByteArray> annDue = Component(lines, "A1-keep-in-touch@circlewright");
    // Ann's last contact of 10 January plus one month gives the 10 February due date, which is
    // before kToday, so a to-do is written.
    EXPECT_TRUE(annDue.contains("DUE;VALUE=DATE:20270210"));
    EXPECT_TRUE(annDue.contains("DESCRIPTION:Last contact 2027-01-10\\, keep in touch every month."));
    // A person never in touch is due on the export day itself.
    EXPECT_TRUE(Component(lines, "C3-keep-in-touch@circlewright").contains("DUE;VALUE=DATE:20270601"));
    // Di was contacted on kToday with a two-week interval, so Di is due 15 June, after kToday, and
    // gets no to-do.
    EXPECT_TRUE(Component(lines, "D4-keep-in-touch@circlewright").isEmpty());
    EXPECT_EQ(lines.count("BEGIN:VTODO"), 2);
    EXPECT_EQ(lines.count("BEGIN:VEVENT"), 3);

    // The same persons give the same file, but for its stamp.
    const QByteArray again = TCalendarWriter::Write(Example(), QDateTime(kToday, QTime(9, 5), Qt::UTC));
    // After the 09:05 stamps are rewritten to 09:00, the two outputs must match byte for byte.
    // That shows UIDs, order and all other content do not depend on the moment of writing.
    EXPECT_EQ(QByteArray(again).replace("T090500Z", "T090000Z"), file);
}

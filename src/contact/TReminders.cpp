/*
 * The constructor does all the work. One pass over the persons fills the overdue, coming-birthday
 * and recent-contact lists with indexes into FPersons. Each list is then stable-sorted, with ties
 * broken by locale-aware name order. Summary, Text and Json only read these lists, so all three
 * reflect the day and span given at construction. Text and Json also report every person's
 * Problems.
 */
#include "contact/TReminders.h"

#include "contact/ContactDates.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

QJsonValue DateOrNull(QDate date)
{
    // An invalid date becomes JSON null instead of an empty string.
    return date.isValid() ? QJsonValue(DateText(date)) : QJsonValue();
}

} // namespace

TReminders::TReminders(QList<TContactPerson> persons, QDate today, int days)
    : FPersons(std::move(persons)), FToday(today), FDays(days)
{
    // Entries hold the index i rather than a copy of the person. FPersons is private and is set
    // only here, so the indexes stay valid.
    for (qsizetype i = 0; i < FPersons.size(); ++i) {
        const TContactPerson& person = FPersons[i];
        if (person.KeepInTouch != TKeepInTouch::Never) {
            // Worked example: last contact 1 March, monthly, gives a due date of 1 April. On 10
            // April the person is overdue with Days 9. A contact due exactly today is not overdue.
            // A person with an interval but no contact gets an invalid Due and Days -1.
            const QDate due = person.LastContact.isValid() ? DueDate(person.LastContact, person.KeepInTouch) : QDate();
            if (!due.isValid())
                FOverdue.append({i, QDate(), -1});
            else if (due < today)
                FOverdue.append({i, due, int(due.daysTo(today))});
        }
        // Next(today) returns today on the birthday itself, which gives InDays 0. For example, on
        // 20 March a 4 April birthday is 15 days away, so it is kept when days is at least 15.
        if (const QDate next = person.Birthday.Next(today); next.isValid() && today.daysTo(next) <= days)
            FBirthdays.append({i, next, int(today.daysTo(next)), person.Birthday.AgeOn(next)});
        // A contact kept where the calendar was already a day ahead (another time zone) is today's.
        if (const qint64 ago = person.LastContact.isValid() ? person.LastContact.daysTo(today) : -2;
            ago >= -1 && ago <= days)
            FRecent.append({i, int(std::max<qint64>(ago, 0))});
    }
    // The lists hold indexes, so the name comparison looks the persons up.
    const auto byName = [this](qsizetype a, qsizetype b) {
        return QString::localeAwareCompare(FPersons[a].Name, FPersons[b].Name) < 0;
    };
    // Never in touch counts as the most overdue of all.
    std::stable_sort(FOverdue.begin(), FOverdue.end(), [&](const TOverdue& a, const TOverdue& b) {
        const bool aNever = !a.Due.isValid();
        const bool bNever = !b.Due.isValid();
        if (aNever != bNever)
            return aNever;
        // Dated entries with the larger Days come first. All never-in-touch entries have Days -1,
        // so among them only the name order decides.
        return a.Days != b.Days ? a.Days > b.Days : byName(a.Person, b.Person);
    });
    std::stable_sort(FBirthdays.begin(), FBirthdays.end(), [&](const TComingBirthday& a, const TComingBirthday& b) {
        // The nearest birthday comes first.
        return a.InDays != b.InDays ? a.InDays < b.InDays : byName(a.Person, b.Person);
    });
    std::stable_sort(FRecent.begin(), FRecent.end(), [&](const TRecentContact& a, const TRecentContact& b) {
        // The smallest DaysAgo, meaning the latest contact, comes first.
        return a.DaysAgo != b.DaysAgo ? a.DaysAgo < b.DaysAgo : byName(a.Person, b.Person);
    });
}

QString TReminders::Summary() const
{
    return QStringLiteral("%1 overdue for contact, %2 in the next %3")
        .arg(Counted(FOverdue.size(), "person", "persons"), Counted(FBirthdays.size(), "birthday", "birthdays"),
             Counted(FDays, "day", "days"));
}

QString TReminders::Text() const
{
    QStringList lines{QStringLiteral("Today: %1").arg(DateText(FToday))};
    // Each section starts with a blank line and "Title (count):", and shows "  none" when it is
    // empty.
    const auto heading = [&lines](const QString& title, qsizetype count) {
        lines << QString() << QStringLiteral("%1 (%2):").arg(title).arg(count);
        if (count == 0)
            lines << QStringLiteral("  none");
    };
    heading(QStringLiteral("Overdue for contact"), FOverdue.size());
    for (const TOverdue& o : FOverdue) {
        const TContactPerson& p = FPersons[o.Person];
        const QString interval = KeepInTouchText(p.KeepInTouch);
        // For example, Days 9 reads as "overdue by 9 days".
        lines << (o.Due.isValid() ? QStringLiteral("  %1: overdue by %2 (last contact %3, %4)")
                                        .arg(p.Name, SpanText(o.Days), DateText(p.LastContact), interval)
                                  : QStringLiteral("  %1: never in touch (%2)").arg(p.Name, interval));
    }
    heading(QStringLiteral("Birthdays in the next %1").arg(Counted(FDays, "day", "days")), FBirthdays.size());
    for (const TComingBirthday& b : FBirthdays) {
        // For example, InDays 20 reads as "in 2 weeks".
        const QString when = b.InDays == 0 ? QStringLiteral("today") : QStringLiteral("in ") + SpanText(b.InDays);
        QString line = QStringLiteral("  %1 (%2): %3").arg(DateText(b.Date), when, FPersons[b.Person].Name);
        if (b.Age >= 0)
            line += QStringLiteral(", turns %1").arg(b.Age);
        lines << line;
    }
    heading(QStringLiteral("Contacted in the last %1").arg(Counted(FDays, "day", "days")), FRecent.size());
    for (const TRecentContact& r : FRecent)
        lines << QStringLiteral("  %1 (%2): %3")
                     .arg(DateText(FPersons[r.Person].LastContact),
                          r.DaysAgo == 0 ? QStringLiteral("today") : SpanText(r.DaysAgo) + QStringLiteral(" ago"),
                          FPersons[r.Person].Name);
    QStringList problems;
    for (const TContactPerson& p : FPersons)
        for (const QString& problem : p.Problems)
            problems << QStringLiteral("  %1: %2").arg(p.Name, problem);
    // The problems section appears only when some person has one. Its count is of problems, not of
    // persons.
    if (!problems.isEmpty())
        lines << QString() << QStringLiteral("Not understood (%1):").arg(problems.size()) << problems;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray TReminders::Json() const
{
    const auto named = [this](qsizetype index) {
        const TContactPerson& p = FPersons[index];
        return QJsonObject{{"id", p.ID}, {"name", p.Name}};
    };
    QJsonArray overdue;
    for (const TOverdue& o : FOverdue) {
        QJsonObject entry = named(o.Person);
        entry.insert("last_contact", DateOrNull(FPersons[o.Person].LastContact));
        entry.insert("keep_in_touch", KeepInTouchText(FPersons[o.Person].KeepInTouch));
        entry.insert("due", DateOrNull(o.Due));
        // Null for a person never in touch, whose Days is -1.
        entry.insert("days_overdue", o.Due.isValid() ? QJsonValue(o.Days) : QJsonValue());
        overdue.append(entry);
    }
    QJsonArray birthdays;
    for (const TComingBirthday& b : FBirthdays) {
        QJsonObject entry = named(b.Person);
        // "birthday" is the kept form, "--MM-DD" when there is no year, while "date" is the coming
        // occurrence.
        entry.insert("birthday", BirthdayDateText(FPersons[b.Person].Birthday));
        entry.insert("date", DateText(b.Date));
        entry.insert("in_days", b.InDays);
        entry.insert("age", b.Age >= 0 ? QJsonValue(b.Age) : QJsonValue());
        birthdays.append(entry);
    }
    QJsonArray recent;
    for (const TRecentContact& r : FRecent) {
        QJsonObject entry = named(r.Person);
        // Every recent entry has a valid LastContact, so no null is needed here.
        entry.insert("last_contact", DateText(FPersons[r.Person].LastContact));
        entry.insert("days_ago", r.DaysAgo);
        recent.append(entry);
    }
    QJsonArray problems;
    for (qsizetype i = 0; i < FPersons.size(); ++i)
        for (const QString& problem : FPersons[i].Problems) {
            QJsonObject entry = named(i);
            entry.insert("problem", problem);
            problems.append(entry);
        }
    const QJsonObject root{{"today", DateText(FToday)}, {"days", FDays},   {"overdue", overdue},
                           {"birthdays", birthdays},    {"recent", recent}, {"problems", problems}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString BirthdayDateText(const TBirthday& birthday)
{
    // Zero-padded: month 4 and day 2 give "04-02". A year such as 985 is padded to "0985", and a
    // yearless birthday gives "--04-02".
    const QString monthDay =
        QStringLiteral("%1-%2").arg(birthday.Month, 2, 10, QChar('0')).arg(birthday.Day, 2, 10, QChar('0'));
    return birthday.Year > 0 ? QStringLiteral("%1-%2").arg(birthday.Year, 4, 10, QChar('0')).arg(monthDay)
                             : QStringLiteral("--") + monthDay;
}

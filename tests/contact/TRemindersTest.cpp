// Who is overdue, whose birthday comes, who was contacted: the lists, their order and their texts.
#include "ContactTestSupport.h"

#include "contact/TReminders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// 20 December puts the birthday window across the new year.
const QDate kToday(2027, 12, 20);

// The id is the first three letters of the name in upper case. The person has no birthday and no
// problems.
TContactPerson Person(const QString& name, QDate last = {}, TKeepInTouch keep = TKeepInTouch::Never)
{
    return {name.left(3).toUpper(), name, {}, last, keep, {}};
}

TContactPerson Born(const QString& name, TBirthday birthday)
{
    return {name.left(3).toUpper(), name, birthday, {}, TKeepInTouch::Never, {}};
}

// The helper works for any of the reminder lists, since each entry's Person is resolved through
// the reminders' own Person lookup.
QStringList Names(const TReminders& reminders, const auto& list)
{
    QStringList names;
    for (const auto& entry : list)
        names << reminders.Person(entry.Person).Name;
    return names;
}

} // namespace

TEST(Reminders, OverdueNeverInTouchFirstThenTheMostOverdueDueTodayIsNotYet)
{
    using enum TKeepInTouch;
    // Ann is 15 days past a two-week interval, so 1 day overdue. Bo is exactly 14 days past and
    // due today, which is not yet overdue. Ed has Never, and Fa's contact lies ahead of kToday. Al
    // and Di were never in touch and come before the others. Cy, then Ann, follow in order of days
    // overdue.
    const TReminders reminders({Person("Ann", kToday.addDays(-15), TwoWeeks), Person("Bo", kToday.addDays(-14), TwoWeeks),
                                Person("Cy", QDate(2027, 10, 1), Month), Person("Di", {}, Year),
                                Person("Ed", QDate(2020, 1, 1), Never), Person("Al", {}, SixMonths),
                                Person("Fa", kToday.addDays(3), Month)},
                               kToday);
    EXPECT_EQ(reminders.Days(), TReminders::DefaultDays);
    EXPECT_EQ(Names(reminders, reminders.Overdue()), QStringList({"Al", "Di", "Cy", "Ann"}));
    const TOverdue& cy = reminders.Overdue()[2];
    // 1 October plus a month is 1 November. From 1 November to 20 December is 30 + 19 = 49 days.
    EXPECT_EQ(cy.Due, QDate(2027, 11, 1));
    EXPECT_EQ(cy.Days, 49);
    EXPECT_EQ(reminders.Overdue()[3].Days, 1);
    EXPECT_FALSE(reminders.Overdue()[0].Due.isValid());
}

TEST(Reminders, BirthdaysFromTodayOnAcrossTheNewYearWithTheAgeWhenTheYearIsKnown)
{
    // Today's birthday counts, and yesterday's (Gone) does not. Edge on 19 January is 11 + 19 = 30
    // days ahead and is listed, while Beyond on the 20th (31 days) is not. Leap is too far off,
    // and NoDay has day 0.
    const TReminders reminders({Born("Today", {20, 12, 1990}), Born("Gone", {19, 12, 1990}), Born("NewYear", {1, 1, 0}),
                                Born("Edge", {19, 1, 2000}), Born("Beyond", {20, 1, 2000}), Born("Leap", {29, 2, 2000}),
                                Born("NoDay", {0, 12, 1990})},
                               kToday);
    EXPECT_EQ(Names(reminders, reminders.Birthdays()), QStringList({"Today", "NewYear", "Edge"}));
    // Born in 1990, the person turns 37 on 20 December 2027.
    EXPECT_EQ(reminders.Birthdays()[0].Age, 37);
    EXPECT_EQ(reminders.Birthdays()[0].InDays, 0);
    EXPECT_EQ(reminders.Birthdays()[1].Date, QDate(2028, 1, 1));
    // A birthday without a year gives an age of -1.
    EXPECT_EQ(reminders.Birthdays()[1].Age, -1);
    EXPECT_EQ(reminders.Birthdays()[2].InDays, 30) << "the thirtieth day counts";

    // On 20 February 2027, with a 10-day window, the leap-day birthday falls on 28 February, 8
    // days ahead.
    const TReminders later(reminders.Persons(), QDate(2027, 2, 20), 10);
    ASSERT_EQ(Names(later, later.Birthdays()), QStringList({"Leap"}));
    EXPECT_EQ(later.Birthdays()[0].Date, QDate(2027, 2, 28));
}

TEST(Reminders, RecentContactsTheLatestFirstADayAheadCountsAsToday)
{
    // Contacts 30 days back are still recent, and 31 are not. One day ahead counts, and two days
    // ahead does not. The list runs latest first.
    const TReminders reminders({Person("Old", kToday.addDays(-31)), Person("Month", kToday.addDays(-30)),
                                Person("Now", kToday), Person("Ahead", kToday.addDays(1)),
                                Person("Future", kToday.addDays(2)), Person("Week", kToday.addDays(-7))},
                               kToday);
    EXPECT_EQ(Names(reminders, reminders.Recent()), QStringList({"Ahead", "Now", "Week", "Month"}));
    // A contact one day ahead reports 0 days ago, not -1.
    EXPECT_EQ(reminders.Recent()[0].DaysAgo, 0);
    EXPECT_EQ(reminders.Recent()[3].DaysAgo, 30);
}

TEST(Reminders, TextJsonAndSummarySayTheSame)
{
    // Odd has Never and no date, so it appears only among the problems, with the reader's message
    // shown as given.
    TContactPerson odd = Person("Odd", {}, TKeepInTouch::Never);
    odd.Problems << "last_contact \"soon\" is not a date (YYYY-MM-DD)";
    TContactPerson zoe = Person("Zoë Äberg", QDate(2027, 10, 1), TKeepInTouch::Month);
    zoe.Birthday = {24, 12, 1987};
    // The window is 7 days. Zoë was due 1 November and is 49 days, i.e. 7 weeks, overdue. Her
    // birthday on 24 December is 4 days ahead, and born in 1987 she turns 40. Bo was never in
    // touch, so the count is 2 overdue and 1 birthday.
    const TReminders reminders({zoe, Person("Bo", {}, TKeepInTouch::Year), odd}, kToday, 7);
    EXPECT_EQ(reminders.Summary(), "2 persons overdue for contact, 1 birthday in the next 7 days");
    const QString text = reminders.Text();
    EXPECT_TRUE(text.contains("  Bo: never in touch (every year)\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("  Zoë Äberg: overdue by 7 weeks (last contact 2027-10-01, every month)\n"));
    EXPECT_TRUE(text.contains("  2027-12-24 (in 4 days): Zoë Äberg, turns 40\n"));
    EXPECT_TRUE(text.contains("Contacted in the last 7 days (0):\n  none\n"));
    EXPECT_TRUE(text.contains("  Odd: last_contact \"soon\" is not a date (YYYY-MM-DD)\n"));

    const QJsonObject json = QJsonDocument::fromJson(reminders.Json()).object();
    EXPECT_EQ(json["today"].toString(), "2027-12-20");
    EXPECT_EQ(json["days"].toInt(), 7);
    const QJsonArray overdue = json["overdue"].toArray();
    ASSERT_EQ(overdue.size(), 2);
    // Bo, never in touch, sorts first and has a null days_overdue rather than 0.
    EXPECT_TRUE(overdue[0].toObject()["days_overdue"].isNull());
    EXPECT_EQ(overdue[1].toObject()["name"].toString(), "Zoë Äberg");
    EXPECT_EQ(overdue[1].toObject()["due"].toString(), "2027-11-01");
    EXPECT_EQ(overdue[1].toObject()["days_overdue"].toInt(), 49);
    const QJsonObject birthday = json["birthdays"].toArray()[0].toObject();
    // The birthday is given in full with its year.
    EXPECT_EQ(birthday["birthday"].toString(), "1987-12-24");
    EXPECT_EQ(birthday["age"].toInt(), 40);
    EXPECT_EQ(json["problems"].toArray()[0].toObject()["name"].toString(), "Odd");
}

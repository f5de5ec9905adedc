// Dates of staying in touch: kept as calendar dates, typed in the user's way, today by the local
// calendar whatever the time zone. This suite also runs under two time zones and a German locale.
#include "ContactTestSupport.h"

#include "contact/ContactIntervals.h"
#include "contact/TBirthday.h"

#include <gtest/gtest.h>

TEST(ContactDates, KeptDatesAreIsoOnlyTypedOnesAlsoTheLocalesWithFourDigits)
{
    EXPECT_EQ(ParseStoredDate(" 2028-02-29 "), QDate(2028, 2, 29));
    for (const char* text : {"2027-02-29", "2027-13-01", "14.03.2027", "20270314", "2027-3-14", ""})
        EXPECT_FALSE(ParseStoredDate(text).isValid()) << text;

    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(ParseTypedDate("14.03.2027", german), QDate(2027, 3, 14));
    EXPECT_EQ(ParseTypedDate("3/14/2027", american), QDate(2027, 3, 14));
    EXPECT_EQ(ParseTypedDate("2027-03-14", german), QDate(2027, 3, 14));
    // Day and month are not guessed from another locale's order.
    EXPECT_FALSE(ParseTypedDate("3/14/2027", german).isValid());
    // A two-digit year is not read as 19yy.
    EXPECT_FALSE(ParseTypedDate("14.03.27", german).isValid());

    EXPECT_EQ(StoredDateText("14.03.2027", german), "2027-03-14");
    EXPECT_EQ(StoredDateText(" last spring ", german), "last spring") << "nothing typed is lost";
}

TEST(ContactDates, TodayIsTheLocalCalendarsDateNearMidnightAndInAnotherTimeZone)
{
    // Just before and just after midnight by the local clock: a date taken from the moment in UTC
    // would be another day in one of the zones the suite runs in.
    for (const QTime time : {QTime(0, 30), QTime(23, 30)}) {
        const TClockAt clock(QDateTime(QDate(2027, 3, 1), time));
        EXPECT_EQ(Today(), QDate(2027, 3, 1)) << time.toString().toStdString();
        EXPECT_EQ(DateText(Today()), "2027-03-01");
    }
    // Kept at 23:30 on 1 March in Pago Pago (UTC-11), the contact is seen at the same moment in
    // Kiritimati (UTC+14), where it is 3 March already: it keeps its day.
    const QDateTime moment(QDate(2027, 3, 2), QTime(10, 30), Qt::UTC);
    QString kept;
    {
        const TTimeZone zone("Pacific/Pago_Pago");
        const TClockAt clock(moment);
        kept = DateText(Today());
    }
    EXPECT_EQ(kept, "2027-03-01");
    const TTimeZone zone("Pacific/Kiritimati");
    const TClockAt clock(moment);
    EXPECT_EQ(Today(), QDate(2027, 3, 3));
    EXPECT_EQ(ParseStoredDate(kept), QDate(2027, 3, 1));
}

TEST(ContactDates, SpansAreSaidAsAPersonSaysThemAtTheirBoundaries)
{
    const QStringList said{SpanText(0), SpanText(13), SpanText(14), SpanText(61), SpanText(364), SpanText(365),
                           SpanText(365 + 245)};
    EXPECT_EQ(said, QStringList({"today", "13 days", "2 weeks", "2 months", "11 months", "1 year", "1 year 8 months"}));
}

TEST(ContactIntervals, KeepInTouchReadsItsTextsAndCommonWordsAndRefusesOthers)
{
    for (qsizetype i = 0; i < KeepInTouchTexts().size(); ++i)
        EXPECT_EQ(ParseKeepInTouch(KeepInTouchTexts()[i]), TKeepInTouch(i));
    EXPECT_EQ(ParseKeepInTouch(" Every  MONTH "), TKeepInTouch::Month);
    EXPECT_EQ(ParseKeepInTouch("quarterly"), TKeepInTouch::ThreeMonths);
    EXPECT_EQ(ParseKeepInTouch("na"), TKeepInTouch::Never);
    EXPECT_EQ(ParseKeepInTouch(""), TKeepInTouch::Never);
    EXPECT_EQ(ParseKeepInTouch("weekly"), std::nullopt);
    EXPECT_EQ(ParseKeepInTouch("every 5 months"), std::nullopt);
}

TEST(ContactIntervals, DueDatesFollowTheCalendarAndStepsSinceContactTheDueDates)
{
    EXPECT_EQ(DueDate(QDate(2027, 1, 31), TKeepInTouch::Month), QDate(2027, 2, 28));
    EXPECT_EQ(DueDate(QDate(2028, 1, 31), TKeepInTouch::Month), QDate(2028, 2, 29));
    EXPECT_EQ(DueDate(QDate(2027, 12, 20), TKeepInTouch::TwoWeeks), QDate(2028, 1, 3));
    EXPECT_EQ(DueDate(QDate(2028, 2, 29), TKeepInTouch::Year), QDate(2029, 2, 28));
    EXPECT_FALSE(DueDate(QDate(2027, 1, 1), TKeepInTouch::Never).isValid());

    const QDate today(2027, 6, 30);
    using enum TSinceContact;
    EXPECT_EQ(SinceContact(today.addDays(-14), today), TwoWeeks);
    EXPECT_EQ(SinceContact(today.addDays(-15), today), Month);
    EXPECT_EQ(SinceContact(QDate(2027, 5, 30), today), Month);
    EXPECT_EQ(SinceContact(QDate(2027, 5, 29), today), ThreeMonths);
    EXPECT_EQ(SinceContact(QDate(2026, 6, 30), today), Year);
    EXPECT_EQ(SinceContact(QDate(2026, 6, 29), today), OverAYear);
    EXPECT_EQ(SinceContact(QDate(), today), Never);
    EXPECT_EQ(SinceContactTexts().size(), 7);
}

TEST(Birthday, TwentyNinthOfFebruaryFallsOnTheTwentyEighthInOtherYears)
{
    const TBirthday leap{29, 2, 1988};
    EXPECT_TRUE(leap.IsDate());
    EXPECT_EQ(leap.In(2027), QDate(2027, 2, 28));
    EXPECT_EQ(leap.In(2028), QDate(2028, 2, 29));
    EXPECT_EQ(leap.Next(QDate(2027, 3, 1)), QDate(2028, 2, 29));
    EXPECT_EQ(leap.AgeOn(QDate(2027, 2, 27)), 38);
    EXPECT_EQ(leap.AgeOn(QDate(2027, 2, 28)), 39);
    EXPECT_TRUE((TBirthday{29, 2, 0}).IsDate()) << "without a year";
    EXPECT_FALSE((TBirthday{29, 2, 1985}).IsDate());
    EXPECT_FALSE((TBirthday{31, 4, 0}).IsDate());
    EXPECT_FALSE((TBirthday{0, 4, 1985}).IsDate()) << "no day";

    const TBirthday yearless{24, 12, 0};
    EXPECT_EQ(yearless.Next(QDate(2027, 12, 24)), QDate(2027, 12, 24));
    EXPECT_EQ(yearless.Next(QDate(2027, 12, 25)), QDate(2028, 12, 24));
    EXPECT_EQ(yearless.AgeOn(QDate(2027, 12, 24)), -1);
    EXPECT_EQ((TBirthday{1, 1, 2030}).AgeOn(QDate(2027, 1, 1)), -1) << "not born yet";
}

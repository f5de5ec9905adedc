/*
 * Finds a birthday's date in a given year, its next occurrence and the age it brings, moving 29
 * February to 28 February in common years.
 */
#include "contact/TBirthday.h"

namespace {

// A leap year, so that 29 February is a day of it.
constexpr int kLeapYear = 2000;

} // namespace

bool TBirthday::IsDate() const
{
    // Without a year, the day is checked in a leap year, so 29 February counts.
    return QDate::isValid(Year > 0 ? Year : kLeapYear, Month, Day);
}

QDate TBirthday::In(int year) const
{
    if (!IsDate())
        return QDate();
    if (Month == 2 && Day == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, Month, Day);
}

QDate TBirthday::Next(QDate from) const
{
    const QDate date = In(from.year());
    // For example, from 1 May 2025, a 12 April birthday gives 12 April 2026.
    return !date.isValid() || date >= from ? date : In(from.year() + 1);
}

int TBirthday::AgeOn(QDate date) const
{
    if (Year <= 0 || !IsDate())
        return -1;
    int age = date.year() - Year;
    // Not yet had this year's birthday. For example, born 12 April 1985, on 11 April 2025 the age
    // is 40 - 1 = 39.
    if (date < In(date.year()))
        --age;
    return age >= 0 ? age : -1;
}

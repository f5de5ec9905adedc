#pragma once

#include <QDate>

// A birthday as a person's fields hold it: day, month and year, each 0 when not known. A birthday
// without a year is a birthday all the same.
struct TBirthday
{
    int Day = 0;
    int Month = 0;
    int Year = 0;

    // Day and month make a date: in some year for 29 February, in the year itself when known.
    bool IsDate() const;
    // Its date in the year: 29 February falls on 28 February in other years. Invalid unless IsDate.
    QDate In(int year) const;
    // The first birthday on or after the date.
    QDate Next(QDate from) const;
    // The age reached on the date; -1 without a year, or before the birth.
    int AgeOn(QDate date) const;

    bool operator==(const TBirthday&) const = default;
};

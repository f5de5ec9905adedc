#pragma once

#include "contact/ContactIntervals.h"
#include "contact/TBirthday.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A person as staying in touch sees it.
struct TContactPerson
{
    QString ID;
    QString Name;
    TBirthday Birthday;
    // Invalid when no contact is kept.
    QDate LastContact;
    TKeepInTouch KeepInTouch = TKeepInTouch::Never;
    // What the person's fields hold that cannot be read, in the user's words
    // ("last contact \"soon\" is not a date").
    QStringList Problems;
};

// A person overdue for contact: due since Due, Days days ago; never in touch yet: Due invalid.
struct TOverdue
{
    qsizetype Person = 0;
    QDate Due;
    int Days = 0;
};

// A birthday on Date, InDays days from today; Age reached then, -1 without a year.
struct TComingBirthday
{
    qsizetype Person = 0;
    QDate Date;
    int InDays = 0;
    int Age = -1;
};

// A contact DaysAgo days ago.
struct TRecentContact
{
    qsizetype Person = 0;
    int DaysAgo = 0;
};

// What the persons remind the user of on a day: who is overdue for contact (the most overdue
// first; those never in touch before all), whose birthday comes from today on within the days
// (the nearest first), and who was contacted within the days up to today (the latest first; a
// contact dated tomorrow, kept in a time zone a day ahead, counts as today's).
class TReminders
{
public:
    static constexpr int DefaultDays = 30;

    TReminders(QList<TContactPerson> persons, QDate today, int days = DefaultDays);

    const QList<TContactPerson>& Persons() const { return FPersons; }
    const TContactPerson& Person(qsizetype index) const { return FPersons[index]; }
    QDate Today() const { return FToday; }
    int Days() const { return FDays; }
    const QList<TOverdue>& Overdue() const { return FOverdue; }
    const QList<TComingBirthday>& Birthdays() const { return FBirthdays; }
    const QList<TRecentContact>& Recent() const { return FRecent; }

    // "3 persons overdue for contact, 1 birthday in the next 7 days"
    QString Summary() const;
    // The three lists and what could not be read, one person a line.
    QString Text() const;
    QByteArray Json() const;

private:
    QList<TContactPerson> FPersons;
    QDate FToday;
    int FDays;
    QList<TOverdue> FOverdue;
    QList<TComingBirthday> FBirthdays;
    QList<TRecentContact> FRecent;
};

// How a birthday is written: "1985-04-12", or "--04-12" without a year.
QString BirthdayDateText(const TBirthday& birthday);

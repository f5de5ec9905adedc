#pragma once

#include "contact/TReminders.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// What reminders was asked to do.
struct TRemindersOptions
{
    QString Input;
    // How far the birthdays look ahead and the contacts back.
    int Days = TReminders::DefaultDays;
    bool Json = false;
    // Where the calendar of birthdays and reminders goes; none for no calendar.
    QString Calendar;
    // The day the lists are for; today unless given.
    QDate Today;
};

// IN.eng [--days N] [--json] [--ics OUT.ics] [--today YYYY-MM-DD]; raises EToolError otherwise.
TRemindersOptions ParseRemindersOptions(const QStringList& arguments);

// Opens the graph file as the program does, writes the calendar when asked, and returns the lists
// of Person > Stay in Touch: overdue for contact, birthdays to come, contacted lately (plain text,
// or JSON). Raises EToolError; needs a QApplication.
QByteArray RemindersOfGraphFile(const TRemindersOptions& options);

#pragma once

#include <QString>
#include <QStringList>

// The personal details as the Persons page keeps them: free attributes of a person under fixed
// keys. The contact formats of import and export map their fields onto these, both ways.
namespace PersonKeys {
inline const QString FirstName = QStringLiteral("name_first");
inline const QString LastName = QStringLiteral("name_last");
inline const QString Sex = QStringLiteral("sex");
inline const QString BirthdayMonth = QStringLiteral("birthday_month");
inline const QString BirthdayYear = QStringLiteral("birthday_year");
inline const QString BirthdayDay = QStringLiteral("birthday_day");
// Staying in touch: the date of the last contact ("YYYY-MM-DD") and how often to be in touch.
inline const QString LastContact = QStringLiteral("last_contact");
inline const QString KeepInTouch = QStringLiteral("keep_in_touch");
// Written by Color by time since contact: how long ago the last contact was, when it coloured.
inline const QString TimeSinceContact = QStringLiteral("time_since_contact");
inline const QString Work = QStringLiteral("work_type");
inline const QString EMail = QStringLiteral("email");
inline const QString HomePhoneArea = QStringLiteral("homephone_area");
inline const QString HomePhone = QStringLiteral("homephone");
inline const QString WorkPhoneArea = QStringLiteral("workphone_area");
inline const QString WorkPhone = QStringLiteral("workphone");
inline const QString CellPhoneArea = QStringLiteral("cellphone_area");
inline const QString CellPhone = QStringLiteral("cellphone");
inline const QString Education = QStringLiteral("education");
inline const QString Entertainments = QStringLiteral("entertainments");
inline const QString Movies = QStringLiteral("movies");
inline const QString Sports = QStringLiteral("sports");
inline const QString Foods = QStringLiteral("foods");
// Contact groups ("CATEGORIES", "Labels", "Categories") land here.
inline const QString Categories = QStringLiteral("categories");
} // namespace PersonKeys

// The label a person gets from first and last name, as the Persons page builds it: both with a
// blank between, or the one there is.
inline QString FullName(const QString& first, const QString& last)
{
    if (first.isEmpty())
        return last;
    return last.isEmpty() ? first : first + QLatin1Char(' ') + last;
}

// A label taken apart into names as the Persons page does: the first name before the first
// blank, the last name after it.
inline void SplitName(const QString& label, QString& first, QString& last)
{
    const qsizetype blank = label.indexOf(QLatin1Char(' '));
    first = blank < 0 ? label : label.left(blank);
    last = blank < 0 ? QString() : label.mid(blank + 1);
}

// The page's values for sex.
inline const QString kMale = QStringLiteral("male");
inline const QString kFemale = QStringLiteral("female");

// The birthday months as the Persons page offers them, January first.
inline const QStringList& MonthNames()
{
    static const QStringList months{"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
    return months;
}

// 1 to 12 for an English month name (any case, blanks around it ignored), 0 otherwise.
inline int MonthNumber(const QString& name)
{
    for (int i = 0; i < 12; ++i)
        if (name.trimmed().compare(MonthNames()[i], Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

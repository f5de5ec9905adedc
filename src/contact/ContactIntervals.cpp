/*
 * Maps keep-in-touch intervals and time-since-contact steps to and from their texts, and computes
 * when a contact falls due. Both text lists are indexed by enum value, so their order must follow
 * the enum declarations. SinceContact turns a TKeepInTouch straight into a TSinceContact, which
 * holds only while the first five members of both enums line up.
 */
#include "contact/ContactIntervals.h"

#include <QHash>

const QStringList& KeepInTouchTexts()
{
    static const QStringList texts{"every 2 weeks", "every month", "every 3 months", "every 6 months", "every year",
                                   "never"};
    return texts;
}

QString KeepInTouchText(TKeepInTouch interval)
{
    // Indexes the list by the enum's value, so a reordered list would give wrong texts.
    return KeepInTouchTexts()[int(interval)];
}

std::optional<TKeepInTouch> ParseKeepInTouch(const QString& text)
{
    using enum TKeepInTouch;
    // The keys are lower case and have no "every", to match the key built below. The empty key
    // maps to Never, so a blank field reads as never.
    static const QHash<QString, TKeepInTouch> words{
        {"2 weeks", TwoWeeks},   {"two weeks", TwoWeeks}, {"fortnight", TwoWeeks}, {"fortnightly", TwoWeeks},
        {"month", Month},        {"monthly", Month},      {"3 months", ThreeMonths}, {"quarterly", ThreeMonths},
        {"6 months", SixMonths}, {"half-yearly", SixMonths}, {"year", Year},      {"yearly", Year},
        {"annually", Year},      {"never", Never},        {"", Never},            {"na", Never},
        {"n/a", Never}};
    // simplified() trims the text and collapses inner whitespace. For example, "Every  3   Months"
    // becomes "every 3 months", and dropping "every " then leaves "3 months".
    QString key = text.simplified().toLower();
    if (key.startsWith(QLatin1String("every ")))
        key = key.mid(6);
    const auto found = words.constFind(key);
    return found == words.cend() ? std::nullopt : std::optional(*found);
}

QDate DueDate(QDate lastContact, TKeepInTouch interval)
{
    switch (interval) {
    case TKeepInTouch::TwoWeeks:
        return lastContact.addDays(14);
    case TKeepInTouch::Month:
        // addMonths clamps to the end of the month: 31 January plus one month gives 28 or 29
        // February.
        return lastContact.addMonths(1);
    case TKeepInTouch::ThreeMonths:
        return lastContact.addMonths(3);
    case TKeepInTouch::SixMonths:
        return lastContact.addMonths(6);
    case TKeepInTouch::Year:
        return lastContact.addYears(1);
    case TKeepInTouch::Never:
        break;
    }
    // Only Never gets here. The invalid date it returns means there is no due date.
    return QDate();
}

const QStringList& SinceContactTexts()
{
    static const QStringList texts{"within 2 weeks", "within a month", "within 3 months", "within 6 months",
                                   "within a year",  "over a year",    "never"};
    return texts;
}

QString SinceContactText(TSinceContact since)
{
    return SinceContactTexts()[int(since)];
}

TSinceContact SinceContact(QDate lastContact, QDate today)
{
    // With no contact kept, the result is never, whatever today is.
    if (!lastContact.isValid())
        return TSinceContact::Never;
    // The steps are the intervals': a contact is within a month while it is not yet due monthly.
    for (const TKeepInTouch interval : {TKeepInTouch::TwoWeeks, TKeepInTouch::Month, TKeepInTouch::ThreeMonths,
                                        TKeepInTouch::SixMonths, TKeepInTouch::Year})
        if (DueDate(lastContact, interval) >= today)
            return TSinceContact(int(interval));
    // Worked example of the loop: last contact 1 March, today 20 March. The two-week step is due
    // 15 March, which is before today; the month step is due 1 April, so the result is Month. A
    // contact later than today passes the first step and returns TwoWeeks.
    return TSinceContact::OverAYear;
}

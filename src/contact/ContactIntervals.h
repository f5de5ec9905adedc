#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// How often the user wants to be in touch with a person: the values of "keep_in_touch".
enum class TKeepInTouch { TwoWeeks, Month, ThreeMonths, SixMonths, Year, Never };

// "every 2 weeks", "every month", "every 3 months", "every 6 months", "every year", "never", in
// that order: the texts the persons keep and the Persons page offers.
const QStringList& KeepInTouchTexts();
QString KeepInTouchText(TKeepInTouch interval);
// A kept or typed text, any case, with or without "every", also "monthly", "quarterly", "yearly";
// empty or missing ("na") is never. None for a text that is no interval.
std::optional<TKeepInTouch> ParseKeepInTouch(const QString& text);
// The day a contact on lastContact is due again: that many weeks, months or years later (a month
// after 31 January is the last day of February). Invalid for never.
QDate DueDate(QDate lastContact, TKeepInTouch interval);

// How long ago the last contact was, in the steps of the intervals: the values of
// "time_since_contact" that Color by time since contact writes.
enum class TSinceContact { TwoWeeks, Month, ThreeMonths, SixMonths, Year, OverAYear, Never };
// "within 2 weeks", "within a month", "within 3 months", "within 6 months", "within a year",
// "over a year", "never", from the most recent on.
const QStringList& SinceContactTexts();
QString SinceContactText(TSinceContact since);
// The step of a last contact seen from today; a contact later than today counts as recent.
TSinceContact SinceContact(QDate lastContact, QDate today);

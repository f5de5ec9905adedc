/*
 * Turns the arguments of the reminders verb into a TRemindersOptions, then opens the graph and
 * builds TReminders from its contact persons for the given or current day and look-ahead. It
 * writes an .ics calendar when asked and returns the lists as text or JSON. ParseRemindersOptions
 * must succeed before RemindersOfGraphFile is called with its result.
 */
#include "Reminders.h"

#include "ToolView.h"

#include "contact/ContactDates.h"
#include "contact/TReminders.h"
#include "exchange/ExchangeFormats.h"
#include "exchange/PersonFields.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphDocument.h"

namespace {

int DaysOption(const QString& value)
{
    bool isNumber = false;
    const int days = value.toInt(&isNumber);
    // Accepts 0 to 3660 inclusive; "-1", "3661" and "ten" all raise EToolError.
    if (!isNumber || days < 0 || days > 3660)
        throw EToolError(QStringLiteral("--days wants a number of days from 0 to 3660, not \"%1\"").arg(value));
    return days;
}

QDate TodayOption(const QString& value)
{
    // An unparseable value gives an invalid QDate, which is turned into EToolError here rather
    // than left to mean "today".
    const QDate today = ParseStoredDate(value);
    if (!today.isValid())
        throw EToolError(QStringLiteral("--today wants a date YYYY-MM-DD, not \"%1\"").arg(value));
    return today;
}

} // namespace

TRemindersOptions ParseRemindersOptions(const QStringList& arguments)
{
    TRemindersOptions options;
    const QStringList files = ScanArguments(arguments, {"--days", "--ics", "--today"}, {"--json"},
                                            [&](const QString& option, const QString& value) {
                                                if (option == "--json")
                                                    options.Json = true;
                                                else if (option == "--days")
                                                    options.Days = DaysOption(value);
                                                else if (option == "--ics")
                                                    options.Calendar = value;
                                                else
                                                    options.Today = TodayOption(value);
                                            });
    // Exactly one plain argument, the input graph, must remain.
    if (files.size() != 1)
        throw EToolError(QStringLiteral("reminders wants IN.eng [--days N] [--json] [--ics OUT.ics] "
                                        "[--today YYYY-MM-DD] (see --help)"));
    // The suffix test ignores case, so "out.ICS" passes and "out.txt" fails; an empty Calendar
    // means no calendar and skips the test.
    if (!options.Calendar.isEmpty() && !options.Calendar.endsWith(QLatin1String(".ics"), Qt::CaseInsensitive))
        throw EToolError(QStringLiteral("--ics writes a calendar ending in .ics, not \"%1\"").arg(options.Calendar));
    options.Input = files.first();
    return options;
}

QByteArray RemindersOfGraphFile(const TRemindersOptions& options)
{
    TEgoNetGraphDisplay view;
    TGraphDocument document(view);
    OpenGraph(document, options.Input);
    // An invalid Today, which is the default, means --today was absent, so the current day is
    // used.
    const TReminders reminders(ContactPersons(view.Model()), options.Today.isValid() ? options.Today : Today(),
                               options.Days);
    // The calendar file is written in addition to the returned lists, not instead of them.
    if (!options.Calendar.isEmpty())
        ExportCalendar(reminders, options.Calendar);
    // The JSON is returned as it comes, and the text is encoded as UTF-8.
    return options.Json ? reminders.Json() : reminders.Text().toUtf8();
}

/*
 * Wires the stay-in-touch features into the Person and Export menus and into the status message
 * shown when a network opens. Each use builds a fresh TReminders from the model's contact persons
 * and today's date, so the lists always follow the current network. The Stay in Touch window is
 * created on the first ShowWindow and then reused; its callbacks lead back to Reminders, OnChoose
 * and MarkContacted. The commands call CommitPages first, so pending page edits reach the persons
 * before lists are built or changed.
 */
#include "app/mainwindow/TStayInTouchCommands.h"

#include "app/dialogs/FileDialogs.h"
#include "app/dialogs/TfrmStayInTouch.h"
#include "app/mainwindow/WindowFitting.h"
#include "contact/ContactDates.h"
#include "contact/TReminders.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExchangeFormats.h"
#include "exchange/PersonFields.h"
#include "foundation/UserDialogs.h"
#include "model/TEgoNetModel.h"
#include "view/TEgoNetGraphDisplay.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {

// The start-up word looks this far ahead for birthdays.
constexpr int kOpeningDays = 7;

} // namespace

TStayInTouchCommands::TStayInTouchCommands(QWidget& window, TEgoNetGraphDisplay& view, QMenu& personMenu,
                                           QMenu& exportMenu)
    : FMainWindow(window), FView(view)
{
    QAction* show = personMenu.addAction(QStringLiteral("Stay in Touch"));
    show->setObjectName(QStringLiteral("StayInTouch1"));
    QObject::connect(show, &QAction::triggered, &window, [this] { ShowWindow(); });
    QAction* calendar = exportMenu.addAction(QStringLiteral("Birthdays and Reminders (.ics)"));
    calendar->setObjectName(QStringLiteral("ExportCalendar1"));
    QObject::connect(calendar, &QAction::triggered, &window, [this] { ExportCalendar(); });
}

TReminders TStayInTouchCommands::Reminders(int days) const
{
    return TReminders(ContactPersons(FView.Model()), Today(), days);
}

QString TStayInTouchCommands::NetworkOpened()
{
    // Only a visible window is refreshed here; a hidden one is refreshed when ShowWindow shows it
    // again.
    if (FWindow && FWindow->isVisible())
        FWindow->Refresh();
    // Uses the seven-day look-ahead of kOpeningDays, while the window and the calendar use
    // TReminders::DefaultDays.
    const TReminders reminders = Reminders(kOpeningDays);
    return reminders.Persons().isEmpty() ? QString() : QStringLiteral("Stay in touch: ") + reminders.Summary();
}

void TStayInTouchCommands::ShowWindow()
{
    if (CommitPages)
        CommitPages();
    if (!FWindow) {
        // Parented to the main window; the pointer is kept so later calls reuse the same window.
        FWindow = new TfrmStayInTouch(&FMainWindow);
        PlaceWithin(*FWindow, FMainWindow, QSize(520, 400));
        FWindow->Reminders = [this] { return Reminders(TReminders::DefaultDays); };
        FWindow->OnChoose = [this](const QString& id) {
            // The ID is looked up when it is chosen, so a person no longer in the model is
            // ignored.
            if (TOrganizedNode* person = FView.Model().FindNodeByID(id); person && OnChoose)
                OnChoose(person);
        };
        FWindow->OnContacted = [this](const QStringList& ids) { MarkContacted(ids); };
    }
    FWindow->Refresh();
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
}

void TStayInTouchCommands::MarkContacted(const QStringList& ids)
{
    if (CommitPages)
        CommitPages();
    // Unknown IDs are dropped. If none remain, nothing is changed and no undo step is made.
    const QList<TOrganizedNode*> persons = FView.Model().FindNodesByIDs(ids);
    if (persons.isEmpty())
        return;
    // PrepareEdit before the changes and Edited after them bracket all the persons as one undo
    // step, "Contacted Today".
    FView.PrepareEdit(true);
    // Every person gets the same date text.
    const QString today = DateText(Today());
    for (TOrganizedNode* person : persons)
        SetPersonValue(*person, PersonKeys::LastContact, today);
    FView.Model().NormalizeNodeAttrs();
    FView.Edited(QStringLiteral("Contacted Today"));
    FView.update();
    if (OnChanged)
        OnChanged();
    if (OnDone)
        OnDone(persons.size() == 1 ? QStringLiteral("Contacted today: %1").arg(persons.first()->Caption())
                                   : QStringLiteral("Contacted today: %1 persons").arg(persons.size()));
}

void TStayInTouchCommands::ExportCalendar()
{
    if (CommitPages)
        CommitPages();
    // Built after the commit and before the dialog, from the network as it is now.
    const TReminders reminders = Reminders(TReminders::DefaultDays);
    const QString fileName = AskFileToExport(&FMainWindow, QStringLiteral("iCalendar files (*.ics)"),
                                             QStringLiteral("ics"), SuggestedFile(NetworkFile ? NetworkFile() : QString()));
    // Redraws the main window where the closed dialog covered it before the export works.
    FMainWindow.repaint();
    if (fileName.isEmpty())
        return;
    // An EExportError is shown as a warning and OnDone is skipped. Other exceptions are not caught
    // here.
    try {
        ::ExportCalendar(reminders, fileName);
    } catch (const EExportError& error) {
        UserDialogs().Show(error.Message(), TMessageKind::Warning);
        return;
    }
    // IsDate adds 0 or 1 per person. With 3 dated birthdays and 2 overdue persons, the message
    // reads "Exported 3 birthdays and 2 reminders to friends.ics".
    int birthdays = 0;
    for (const TContactPerson& person : reminders.Persons())
        birthdays += person.Birthday.IsDate();
    if (OnDone)
        OnDone(QStringLiteral("Exported %1 birthdays and %2 reminders to %3")
                   .arg(birthdays)
                   .arg(reminders.Overdue().size())
                   .arg(QFileInfo(fileName).fileName()));
}

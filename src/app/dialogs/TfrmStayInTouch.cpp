/*
 * A top-level window showing three lists of persons on tabs, filled from a TReminders that the
 * Reminders callback gives on each Refresh, which runs on every activation of the window.
 * ShowReminders rebuilds all three lists and keeps the selection on the current tab by person ID.
 * It also relabels the tabs with counts and days, lists the persons whose data was not understood,
 * and then reapplies the filter and the empty-list hint. Every row carries its person's ID under
 * kIDRole, and choosing a row or pressing "Contacted Today" reports IDs through OnChoose and
 * OnContacted. The button is enabled only while the current tab has a selection.
 */
#include "app/dialogs/TfrmStayInTouch.h"

#include "contact/ContactDates.h"
#include "contact/TReminders.h"

#include "ui_TfrmStayInTouch.h"

#include <QEvent>
#include <QSet>

namespace {

// Role under which column 0 of every row keeps the person's ID.
constexpr int kIDRole = Qt::UserRole;

QTreeWidgetItem* Row(QTreeWidget& list, const TContactPerson& person, const QStringList& cells)
{
    // The name fills column 0 and cells fill the columns after it. The item belongs to list, and
    // list's clear() deletes it.
    auto* row = new QTreeWidgetItem(&list, QStringList{person.Name} + cells);
    row->setData(0, kIDRole, person.ID);
    return row;
}

// A date as the user's desktop writes it.
QString ShownDate(QDate date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

} // namespace

TfrmStayInTouch::TfrmStayInTouch(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , FUi(std::make_unique<Ui::TfrmStayInTouch>())
{
    FUi->setupUi(this);
    connect(FUi->edFilter, &QLineEdit::textChanged, this, &TfrmStayInTouch::ApplyFilter);
    for (QTreeWidget* list : {FUi->lvOverdue, FUi->lvBirthdays, FUi->lvRecent}) {
        // itemActivated comes on a double click or Enter; without OnChoose nothing is sent.
        connect(list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* row) {
            if (OnChoose)
                OnChoose(row->data(0, kIDRole).toString());
        });
        connect(list, &QTreeWidget::itemSelectionChanged, this, &TfrmStayInTouch::UpdateButtons);
    }
    // A tab switch changes what SelectedIDs reads, so the button and the hint follow it.
    connect(FUi->tabLists, &QTabWidget::currentChanged, this, &TfrmStayInTouch::UpdateButtons);
    connect(FUi->tabLists, &QTabWidget::currentChanged, this, &TfrmStayInTouch::ShowEmptyHint);
    connect(FUi->btnContactedToday, &QPushButton::clicked, this, [this] {
        const QStringList ids = SelectedIDs();
        if (!ids.isEmpty() && OnContacted)
            OnContacted(ids);
        // Refresh runs even when nothing was reported, so the lists show whatever OnContacted
        // changed.
        Refresh();
    });
    connect(FUi->btnClose, &QPushButton::clicked, this, &QWidget::close);
    // With no rows yet, the button starts disabled.
    UpdateButtons();
}

TfrmStayInTouch::~TfrmStayInTouch() = default;

QLineEdit& TfrmStayInTouch::Filter() const
{
    return *FUi->edFilter;
}

QTabWidget& TfrmStayInTouch::Tabs() const
{
    return *FUi->tabLists;
}

QTreeWidget& TfrmStayInTouch::List(TTab tab) const
{
    // Any value other than tabOverdue and tabBirthdays gives the recent list.
    return *(tab == tabOverdue ? FUi->lvOverdue : tab == tabBirthdays ? FUi->lvBirthdays : FUi->lvRecent);
}

void TfrmStayInTouch::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The network may have changed while another window was active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Refresh();
}

void TfrmStayInTouch::Refresh()
{
    // Without a Reminders callback the lists are neither filled nor cleared.
    if (Reminders)
        ShowReminders(Reminders());
}

void TfrmStayInTouch::ShowReminders(const TReminders& reminders)
{
    // The selection is read before the lists are cleared, because the rows are rebuilt as new
    // items. It is restored by ID, on the tab current now only.
    const QStringList ids = SelectedIDs();
    const QSet<QString> selected(ids.cbegin(), ids.cend());
    const int current = FUi->tabLists->currentIndex();
    for (QTreeWidget* list : {FUi->lvOverdue, FUi->lvBirthdays, FUi->lvRecent})
        list->clear();
    // An entry without a valid Due date is a person never in touch. The last-contact column stays
    // empty when no contact date is valid.
    for (const TOverdue& overdue : reminders.Overdue()) {
        const TContactPerson& person = reminders.Person(overdue.Person);
        Row(*FUi->lvOverdue, person,
            {overdue.Due.isValid() ? SpanText(overdue.Days) : QStringLiteral("never in touch"),
             person.LastContact.isValid() ? ShownDate(person.LastContact) : QString(),
             KeepInTouchText(person.KeepInTouch)});
    }
    // A negative Age means the year is unknown, so the age column stays empty. InDays 0 shows
    // "today", and InDays 3 shows "in " followed by SpanText(3).
    for (const TComingBirthday& birthday : reminders.Birthdays())
        Row(*FUi->lvBirthdays, reminders.Person(birthday.Person),
            {ShownDate(birthday.Date),
             birthday.InDays == 0 ? QStringLiteral("today") : QStringLiteral("in ") + SpanText(birthday.InDays),
             birthday.Age >= 0 ? QStringLiteral("turns %1").arg(birthday.Age) : QString()});
    for (const TRecentContact& recent : reminders.Recent())
        Row(*FUi->lvRecent, reminders.Person(recent.Person),
            {ShownDate(reminders.Person(recent.Person).LastContact),
             recent.DaysAgo == 0 ? QStringLiteral("today") : SpanText(recent.DaysAgo) + QStringLiteral(" ago")});
    // Kept in FDays because ShowEmptyHint builds its hints from it later, also on a tab switch.
    const int days = FDays = reminders.Days();
    const QString tabs[] = {QStringLiteral("Overdue (%1)").arg(reminders.Overdue().size()),
                            QStringLiteral("Birthdays (%1)").arg(reminders.Birthdays().size()),
                            QStringLiteral("Contacted (%1)").arg(reminders.Recent().size())};
    const QString tips[] = {QStringLiteral("Overdue for contact, the most overdue first"),
                            QStringLiteral("Birthdays of today and the next %1 days").arg(days),
                            QStringLiteral("Contacted in the last %1 days").arg(days)};
    // Tab indices 0 to 2 are taken as the TTab values, which assumes the form's tabs are in that
    // order.
    for (int tab = tabOverdue; tab <= tabRecent; ++tab) {
        FUi->tabLists->setTabText(tab, tabs[tab]);
        FUi->tabLists->setTabToolTip(tab, tips[tab]);
        QTreeWidget& list = List(TTab(tab));
        // The condition tab == current ends the loop at once for the other tabs, so their rows
        // stay unselected.
        for (int i = 0; i < list.topLevelItemCount() && tab == current; ++i)
            list.topLevelItem(i)->setSelected(selected.contains(list.topLevelItem(i)->data(0, kIDRole).toString()));
        for (int column = 0; column < list.columnCount(); ++column)
            list.resizeColumnToContents(column);
    }
    // Each problem of each person becomes "Name: problem", and the label is shown only when there
    // is one.
    QStringList problems;
    for (const TContactPerson& person : reminders.Persons())
        for (const QString& problem : person.Problems)
            problems << QStringLiteral("%1: %2").arg(person.Name, problem);
    FUi->lbProblems->setText(problems.isEmpty() ? QString()
                                                : QStringLiteral("Not understood, so left out: ") + problems.join("; "));
    FUi->lbProblems->setVisible(!problems.isEmpty());
    // ApplyFilter runs after the selection was restored, so hidden rows get deselected; it also
    // updates the button.
    ApplyFilter();
    ShowEmptyHint();
}

void TfrmStayInTouch::ShowEmptyHint()
{
    const TTab tab = TTab(FUi->tabLists->currentIndex());
    // A new user sees an empty list first: it says what fills it.
    const QString hints[] = {
        QStringLiteral("Nobody is overdue. A person is listed here when \"Keep in touch\" is set on the Persons "
                       "page and the last contact lies further back than that."),
        QStringLiteral("No birthdays in the next %1 days. A birthday is listed when its day and month are set "
                       "on the Persons page.").arg(FDays),
        QStringLiteral("Nobody was contacted in the last %1 days. Press \"Contacted Today\" after a call, a "
                       "visit or a letter.").arg(FDays)};
    // All rows are counted, hidden ones too, so a list the filter hides entirely is not called
    // empty.
    const bool empty = List(tab).topLevelItemCount() == 0;
    FUi->lbEmpty->setText(empty ? hints[tab] : QString());
    FUi->lbEmpty->setVisible(empty);
}

void TfrmStayInTouch::ApplyFilter()
{
    // An empty text is contained in every name, so an empty filter shows all rows.
    const QString text = FUi->edFilter->text().trimmed();
    for (QTreeWidget* list : {FUi->lvOverdue, FUi->lvBirthdays, FUi->lvRecent})
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = list->topLevelItem(i);
            // Only the name in column 0 is matched, ignoring case.
            const bool hidden = !row->text(0).contains(text, Qt::CaseInsensitive);
            row->setHidden(hidden);
            // What the filter hides is not acted on.
            if (hidden)
                row->setSelected(false);
        }
    UpdateButtons();
}

QStringList TfrmStayInTouch::SelectedIDs() const
{
    QStringList ids;
    // Only the current tab counts, and ApplyFilter has already deselected the rows it hides.
    for (const QTreeWidgetItem* row : List(TTab(FUi->tabLists->currentIndex())).selectedItems())
        ids << row->data(0, kIDRole).toString();
    return ids;
}

void TfrmStayInTouch::UpdateButtons()
{
    FUi->btnContactedToday->setEnabled(!SelectedIDs().isEmpty());
}

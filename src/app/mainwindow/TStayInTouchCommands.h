#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;
class TEgoNetGraphDisplay;
class TOrganizedNode;
class TReminders;
class TfrmStayInTouch;

// Person > Stay in Touch, File > Export > Birthdays and Reminders (.ics) and the word on the
// status bar when a network opens: who is overdue for contact and whose birthday comes. The
// commands make their own menu items and put them into the menus they are given. What the pages
// hold is committed first; marking persons contacted today is one undo step.
class TStayInTouchCommands
{
public:
    TStayInTouchCommands(QWidget& window, TEgoNetGraphDisplay& view, QMenu& personMenu, QMenu& exportMenu);

    // Pending edits of the pages go into the persons.
    std::function<void()> CommitPages;
    // The open network's file, whose folder and name the calendar is first offered under.
    std::function<QString()> NetworkFile;
    // The person was chosen in the Stay in Touch window: the graph and the pages choose it too.
    std::function<void(TOrganizedNode*)> OnChoose;
    // Persons' last contacts changed: the pages show them.
    std::function<void()> OnChanged;
    // A short word of what was done, for the status bar.
    std::function<void(const QString&)> OnDone;

    // The lists of the network as it is now, for today.
    TReminders Reminders(int days) const;
    // A network was opened: the window, if shown, lists its persons. Returns the word for the
    // status bar, "Stay in touch: 3 persons overdue for contact, 1 birthday in the next 7 days",
    // empty for a network without persons.
    QString NetworkOpened();
    void ShowWindow();
    void ExportCalendar();
    // Sets the last contact of the persons (by ID) to today.
    void MarkContacted(const QStringList& ids);

private:
    QWidget& FMainWindow;
    TEgoNetGraphDisplay& FView;
    TfrmStayInTouch* FWindow = nullptr;
};

#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TfrmStayInTouch;
}

class QLineEdit;
class QTabWidget;
class QTreeWidget;
class TReminders;

// Person > Stay in Touch: the persons overdue for contact (how long, the most overdue first), the
// birthdays to come (date, and age when the year is known) and the persons contacted lately, on
// three tabs. Typing into Filter keeps the persons whose name holds the text; a double click (or
// Enter) on a person chooses the person in the graph; "Contacted Today" marks the selected persons.
class TfrmStayInTouch : public QWidget
{
    Q_OBJECT

public:
    enum TTab { tabOverdue, tabBirthdays, tabRecent };

    explicit TfrmStayInTouch(QWidget* parent = nullptr);
    ~TfrmStayInTouch() override;

    // The lists of the network as it is now; asked for whenever the window is activated.
    std::function<TReminders()> Reminders;
    // A person (by ID) was chosen.
    std::function<void(const QString&)> OnChoose;
    // "Contacted Today" for these persons (by ID).
    std::function<void(const QStringList&)> OnContacted;

    // Fills the lists anew, keeping the filter, the tab and the selected persons.
    void Refresh();

    QLineEdit& Filter() const;
    QTabWidget& Tabs() const;
    QTreeWidget& List(TTab tab) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowReminders(const TReminders& reminders);
    void ApplyFilter();
    QStringList SelectedIDs() const;
    void UpdateButtons();
    // Under an empty list: how a person comes onto it.
    void ShowEmptyHint();

    std::unique_ptr<Ui::TfrmStayInTouch> FUi;
    // How far the lists look ahead and back.
    int FDays = 0;
};

#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QStatusBar;
class QWidget;
class TAnalysisGraph;
class TEgoNetGraphDisplay;
class TfrmHowConnected;
class TOrganizedNode;
struct TConnectionPaths;

// Person > "This Is Me" and "How Are They Connected?". The owner of the network (one person at
// most, kept as a person attribute) is named in the status bar; while a network has one person
// and no owner, the Persons page offers that person as the owner.
class TOwnerCommands : public QObject
{
public:
    // Inserts "This Is Me" into the Person menu before its first separator and "How Are They
    // Connected?" at its end, the owner's name into the status bar, and the offer into the
    // Persons page's details. Owned by the window.
    TOwnerCommands(QWidget& window, TEgoNetGraphDisplay& view, QMenu& personMenu, QStatusBar& bar,
                   QWidget& personsPage);

    // The chosen person (or the owner, with nobody chosen); the same or none after telling the
    // user to choose one.
    std::function<TOrganizedNode*()> ChosenPerson;
    std::function<TOrganizedNode*()> ChosenPersonOrSay;
    // A short word of what was done, for the status bar.
    std::function<void(const QString&)> OnDone;
    // Before the mark changes: what the pages still hold (a name just typed) goes into the network.
    std::function<void()> CommitEdits;

    // Marks the chosen person as the owner, or, when it is the owner, marks nobody; one undo step.
    void ThisIsMe();
    // Opens the window that connects the chosen person with a second one.
    void HowConnected();
    // The owner's name and the offer follow the network (after an edit, undo, redo, opening).
    void Update();

    QAction* ThisIsMeAction() const { return FThisIsMe; }

private:
    void MarkOwner(const TOrganizedNode* person);
    void Connect(const QString& toID);
    // Selects the persons and links of the chains, which stay marked until the next click.
    void Highlight(const TAnalysisGraph& graph, const TConnectionPaths& paths);

    QWidget& FWindow;
    TEgoNetGraphDisplay& FView;
    QAction* FThisIsMe;
    QAction* FHowConnected;
    QLabel* FOwnerName;
    QCheckBox* FOffer = nullptr;
    TfrmHowConnected* FConnection = nullptr;
    QString FFromID;
};

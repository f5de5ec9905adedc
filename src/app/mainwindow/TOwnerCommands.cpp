/*
 * Adds This Is Me and How Are They Connected? to the Person menu, an owner label at the front of
 * the status bar, and a "This is me" box on the Persons page. Update keeps all three in step with
 * the network's owner. MarkOwner commits the page edits and sets or clears the owner as one undo
 * step. HowConnected opens a single dialog that is made once and reused; the person picked there
 * goes to Connect, which finds chains between the two persons on a fresh TAnalysisGraph and
 * selects them on the graph. FFromID carries the starting person from HowConnected to Connect.
 */
#include "app/mainwindow/TOwnerCommands.h"

#include "analysis/TAnalysisGraph.h"
#include "analysis/TConnectionPaths.h"
#include "app/dialogs/TfrmHowConnected.h"
#include "app/mainwindow/WindowFitting.h"
#include "model/NetworkOwner.h"
#include "view/TEgoNetGraphDisplay.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QStatusBar>

#include <algorithm>

TOwnerCommands::TOwnerCommands(QWidget& window, TEgoNetGraphDisplay& view, QMenu& personMenu, QStatusBar& bar,
                               QWidget& personsPage)
    : QObject(&window)
    , FWindow(window)
    , FView(view)
    , FThisIsMe(new QAction(QStringLiteral("This Is Me"), &personMenu))
    , FHowConnected(new QAction(QStringLiteral("How Are They Connected?"), &personMenu))
    , FOwnerName(new QLabel(&bar))
{
    FThisIsMe->setObjectName(QStringLiteral("ThisIsMe1"));
    FThisIsMe->setCheckable(true);
    FHowConnected->setObjectName(QStringLiteral("HowConnected1"));
    const QList<QAction*> items = personMenu.actions();
    const auto separator =
        std::find_if(items.cbegin(), items.cend(), [](QAction* item) { return item->isSeparator(); });
    // This Is Me goes before the menu's first separator, or at the end when there is none. How Are
    // They Connected? always goes last.
    personMenu.insertAction(separator == items.cend() ? nullptr : *separator, FThisIsMe);
    personMenu.addAction(FHowConnected);
    // Checked when the chosen person (or, with nobody chosen, the owner) is the owner.
    connect(&personMenu, &QMenu::aboutToShow, this, [this] {
        const TOrganizedNode* chosen = ChosenPerson ? ChosenPerson() : nullptr;
        // The item is left unchecked when no one is chosen or when no person is the owner.
        FThisIsMe->setChecked(chosen && chosen == OwnerOf(FView.Model()));
    });
    connect(FThisIsMe, &QAction::triggered, this, [this] { ThisIsMe(); });
    connect(FHowConnected, &QAction::triggered, this, [this] { HowConnected(); });

    FOwnerName->setObjectName(QStringLiteral("lbOwner"));
    bar.insertPermanentWidget(0, FOwnerName);
    // Under the new person's picture and name; a page without that place offers nothing.
    auto* details = personsPage.findChild<QBoxLayout*>(QStringLiteral("layDetails"));
    // The result is -1 when the layout or the name label is missing, or when the label is not in
    // that layout. FOffer then stays null, and Update returns before it touches FOffer.
    const int name = details ? details->indexOf(personsPage.findChild<QWidget*>(QStringLiteral("lbFullName"))) : -1;
    if (name >= 0) {
        FOffer = new QCheckBox(QStringLiteral("This is me"), &personsPage);
        FOffer->setObjectName(QStringLiteral("chkThisIsMe"));
        FOffer->setAccessibleName(FOffer->text());
        FOffer->setToolTip(QStringLiteral("Mark this person as the one whose network it is (Person > This Is Me)"));
        details->insertWidget(name + 1, FOffer);
        // The box is shown only while the network has exactly one person, so the first non-group
        // node is that person. Unchecking the box does nothing.
        connect(FOffer, &QCheckBox::toggled, this, [this](bool checked) {
            const QList<TOrganizedNode*>& nodes = FView.Model().Nodes();
            const auto person = std::find_if(nodes.cbegin(), nodes.cend(), [](const TOrganizedNode* node) {
                return !node->IsGroup;
            });
            if (checked && person != nodes.cend())
                MarkOwner(*person);
        });
    }
    Update();
}

void TOwnerCommands::Update()
{
    const TEgoNetModel& model = FView.Model();
    const TOrganizedNode* owner = OwnerOf(model);
    const QString name = owner ? QStringLiteral("%1's network").arg(owner->Caption()) : QString();
    if (FOwnerName->text() != name)
        FOwnerName->setText(name);
    FOwnerName->setVisible(owner != nullptr);
    if (!FOffer)
        return;
    const auto persons = std::count_if(model.Nodes().cbegin(), model.Nodes().cend(),
                                       [](const TOrganizedNode* node) { return !node->IsGroup; });
    // Offered, never asked: a network that has only its first person and nobody marked yet.
    const QSignalBlocker quiet(FOffer);
    // The signal blocker keeps this reset from reaching the toggled handler.
    FOffer->setChecked(false);
    // Example: a new network with one person and no owner shows the box. A second person, or an
    // owner, hides it.
    FOffer->setVisible(!owner && persons == 1);
}

void TOwnerCommands::MarkOwner(const TOrganizedNode* person)
{
    if (CommitEdits)
        CommitEdits();
    FView.PrepareEdit(true);
    // Edited runs only when SetOwner reports a change. The label, the box and the view are
    // refreshed either way.
    if (SetOwner(FView.Model(), person))
        FView.Edited(QStringLiteral("This Is Me"));
    Update();
    FView.update();
    if (OnDone)
        OnDone(person ? QStringLiteral("%1 is marked as you: this is %1's network").arg(person->Caption())
                      : QStringLiteral("Nobody is marked as you now"));
}

void TOwnerCommands::ThisIsMe()
{
    const TOrganizedNode* chosen = ChosenPersonOrSay ? ChosenPersonOrSay() : nullptr;
    // Choosing the current owner again clears the owner, so the menu item works as a switch.
    if (chosen)
        MarkOwner(chosen == OwnerOf(FView.Model()) ? nullptr : chosen);
}

void TOwnerCommands::HowConnected()
{
    const TOrganizedNode* from = ChosenPersonOrSay ? ChosenPersonOrSay() : nullptr;
    if (!from)
        return;
    if (!FConnection) {
        FConnection = new TfrmHowConnected(&FWindow);
        // The dialog is a child of the window. Later calls only restart it with the new starting
        // person.
        PlaceWithin(*FConnection, FWindow, QSize(480, 300));
        // Over the pages, so that the chains it marks on the graph stay in sight.
        FConnection->move(std::max(FWindow.geometry().left(), FConnection->screen()->availableGeometry().left()),
                          FConnection->y());
        FConnection->OnPicked = [this](const QString& id) { Connect(id); };
    }
    FFromID = from->ID;
    // The others by name, as the Persons page lists them.
    const TAnalysisGraph graph(FView.Model());
    QStringList ids;
    QStringList captions;
    // ByCaption gives places in caption order. The starting person is left out of the list of
    // others.
    for (const int person : graph.ByCaption()) {
        if (graph.PersonIDs[person] == FFromID)
            continue;
        ids.append(graph.PersonIDs[person]);
        captions.append(graph.Captions[person]);
    }
    FConnection->Start(graph.Captions[graph.FindPerson(FFromID)], ids, captions);
    FConnection->show();
    FConnection->raise();
    FConnection->activateWindow();
}

void TOwnerCommands::Connect(const QString& toID)
{
    // The network as it is now: it may have changed since the window opened.
    const TAnalysisGraph graph(FView.Model());
    // Places are looked up again on the new snapshot, since the one built in HowConnected may be
    // out of date. A person removed since then gives -1.
    const int from = int(graph.PersonIDs.indexOf(FFromID));
    const int to = int(graph.PersonIDs.indexOf(toID));
    const TConnectionPaths paths = FindConnectionPaths(graph, from, to, graph.Owner);
    FConnection->ShowPaths(graph, paths);
    Highlight(graph, paths);
    if (OnDone)
        OnDone(paths.Headline(graph));
}

void TOwnerCommands::Highlight(const TAnalysisGraph& graph, const TConnectionPaths& paths)
{
    TEgoNetModel& model = FView.Model();
    // Every selection is cleared first, so only the chains' persons and ties end up selected.
    model.SelectAll(false);
    // The persons of the chains by ID, with their places in the snapshot, and the ties by place.
    QHash<QString, int> persons;
    QSet<quint64> ties;
    for (const TConnectionPaths::TChain& chain : paths.Chains) {
        for (size_t i = 0; i < chain.Persons.size(); ++i) {
            // A person who appears in several chains is inserted each time with the same place,
            // which leaves a single entry.
            persons.insert(graph.PersonIDs[chain.Persons[i]], chain.Persons[i]);
            if (i > 0)
                ties.insert(TEgoNetModel::NodePair(chain.Persons[i - 1], chain.Persons[i]));
        }
    }
    for (TOrganizedNode* person : model.FindNodesByIDs(persons.keys()))
        person->SetSelected(true);
    for (TEgoNetEdge* link : model.ShownLinks()) {
        // Only shown links are considered. A link with a missing end, or with an end outside the
        // chains, gives -1 and stays unselected.
        const int a = link->Source ? persons.value(link->Source->ID, -1) : -1;
        const int b = link->Target ? persons.value(link->Target->ID, -1) : -1;
        if (a >= 0 && b >= 0 && ties.contains(TEgoNetModel::NodePair(a, b)))
            link->SetSelected(true);
    }
    FView.update();
}

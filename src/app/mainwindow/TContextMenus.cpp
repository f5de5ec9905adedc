/*
 * Builds the four right-click menus of the graph (person, link, group and empty space) once in the
 * constructor, and Open pops up the one that fits the point clicked. An item is either an alias
 * that triggers an existing main-window action or a graph item that GraphItem pairs with a
 * TGraphMenuItem in FGraphList for TGraphMenus. Before any of these menus opens, each alias copies
 * the enabled state of its original and the group actions are refreshed. The clicked person or
 * link, and each group of Add to Group, is held as a TObjectRef and looked up again in the model
 * when an item runs, so an object removed in the meantime is skipped.
 */
#include "app/mainwindow/TContextMenus.h"

#include "app/dialogs/DialogRunner.h"
#include "app/mainwindow/TGraphMenus.h"
#include "app/mainwindow/TMnemonics.h"
#include "model/NetworkOwner.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphCommands.h"
#include "view/TGraphInteraction.h"
#include "view/ViewEvents.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>

namespace {

// A caption shows an ampersand as such, not as the mark of a key.
QString Caption(QString text)
{
    // For example, "R&D" becomes "R&&D".
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

// The window is the parent of this object and of all four menus.
TContextMenus::TContextMenus(QWidget& window, TEgoNetGraphDisplay& view, TMnemonics& mnemonics, const TActions& actions)
    : QObject(&window)
    , FWindow(window)
    , FView(view)
    , FActions(actions)
    , FPerson(new QMenu(QStringLiteral("Person"), &window))
    , FLink(new QMenu(QStringLiteral("Link"), &window))
    , FGroup(new QMenu(QStringLiteral("Group"), &window))
    , FSpace(new QMenu(QStringLiteral("Graph"), &window))
{
    using enum TGraphMenuItem;
    Alias(*FPerson, QStringLiteral("Edit"), *actions.EditPerson);
    // Checked for the owner of the network, as in the Person menu.
    FThisIsMe = Alias(*FPerson, QStringLiteral("This Is Me"), *actions.ThisIsMe);
    FThisIsMe->setCheckable(true);
    // The check is worked out again each time the menu opens, because the owner or the person
    // shown may have changed since.
    connect(FPerson, &QMenu::aboutToShow, this, [this] {
        const TOrganizedNode* person = FPersonShown.Get(FView.Model());
        FThisIsMe->setChecked(person && person == OwnerOf(FView.Model()));
    });
    connect(FPerson->addAction(QStringLiteral("Contacted Today")), &QAction::triggered, this, &TContextMenus::ContactedToday);
    Alias(*FPerson, QStringLiteral("Focus"), *actions.FocusOn);
    Alias(*FPerson, QStringLiteral("Personal Map..."), *actions.PersonalMap);
    connect(FPerson->addAction(QStringLiteral("Arrange Around")), &QAction::triggered, this, [this] {
        if (TOrganizedNode* person = FPersonShown.Get(FView.Model()); person && ArrangeAround)
            ArrangeAround(person);
    });
    connect(FPerson->addAction(QStringLiteral("Hide")), &QAction::triggered, this, &TContextMenus::HidePersons);
    // FillGroups rebuilds the list of groups each time the submenu opens.
    FAddToGroup = FPerson->addMenu(QStringLiteral("Add to Group"));
    GraphItem(*FAddToGroup, QStringLiteral("New Group"), CreateGroup, QKeySequence(Qt::Key_F8));
    FAddToGroup->addSeparator();
    connect(FAddToGroup, &QMenu::aboutToShow, this, &TContextMenus::FillGroups);
    FPerson->addSeparator();
    Alias(*FPerson, QStringLiteral("Delete"), *actions.DeletePersons);

    connect(FLink->addAction(QStringLiteral("Edit on the Connections Page")), &QAction::triggered, this, [this] {
        if (TEgoNetEdge* link = FLinkShown.Get(FView.Model()); link && this->EditLink)
            this->EditLink(link);
    });
    FHideType = FLink->addAction(QStringLiteral("Hide Its Type"));
    connect(FHideType, &QAction::triggered, this, [this] {
        if (TEgoNetEdge* link = FLinkShown.Get(FView.Model()); link && HideLinkType)
            HideLinkType(link->TypeName());
    });
    FLink->addSeparator();
    GraphItem(*FLink, QStringLiteral("Delete"), DeleteLinks);

    Alias(*FGroup, QStringLiteral("Rename..."), *actions.RenameGroup);
    FExpand = GraphItem(*FGroup, QStringLiteral("Expand"), Expand);
    FCollapse = Alias(*FGroup, QStringLiteral("Collapse"), *actions.CollapseGroup);
    GraphItem(*FGroup, QStringLiteral("Ungroup"), Ungroup);

    Alias(*FSpace, QStringLiteral("New Person"), *actions.NewPerson);
    GraphItem(*FSpace, QStringLiteral("Paste"), Paste, QKeySequence::Paste);
    Alias(*FSpace, QStringLiteral("Best Fit"), *actions.BestFit);
    GraphItem(*FSpace, QStringLiteral("Select All"), SelectAll, QKeySequence::SelectAll);

    // TGraphMenus gets the view, these menus and the list that the GraphItem calls above have
    // filled.
    const QList<QMenu*> menus{FPerson, FAddToGroup, FLink, FGroup, FSpace};
    FGraphItems = std::make_unique<TGraphMenus>(view, menus, FGraphList);
    for (QMenu* menu : menus) {
        // Aliases do not follow the enabled state of their originals by themselves, so it is
        // copied each time a menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            GroupMenuShown();
            for (const auto& [item, original] : std::as_const(FAliases))
                if (item->parent() == menu)
                    item->setEnabled(original->isEnabled());
        });
        mnemonics.Watch(*menu);
    }
    // The main window's Group menu refreshes the same two actions.
    connect(actions.GroupMenu, &QMenu::aboutToShow, this, &TContextMenus::GroupMenuShown);
    connect(actions.RenameGroup, &QAction::triggered, this, &TContextMenus::RenameGroup);
    connect(actions.CollapseGroup, &QAction::triggered, this, [this] { FView.Commands().Collapse(); });
    // The view asks for a menu through this callback.
    view.OnContextRequest = [this](QPoint at) { Open(at); };
}

TContextMenus::~TContextMenus() = default;

QAction* TContextMenus::Alias(QMenu& menu, const QString& caption, QAction& original)
{
    QAction* item = menu.addAction(caption);
    // The key is shown; it acts through the original.
    item->setShortcut(original.shortcut());
    // With a widget context the alias's key does not compete with the same key on the original,
    // which could otherwise make the shortcut ambiguous.
    item->setShortcutContext(Qt::WidgetShortcut);
    connect(item, &QAction::triggered, &original, &QAction::trigger);
    // Remembered so that the enabled state can be copied when the menu opens.
    FAliases.append(qMakePair(item, &original));
    return item;
}

QAction* TContextMenus::GraphItem(QMenu& menu, const QString& caption, TGraphMenuItem item, const QKeySequence& key)
{
    QAction* action = menu.addAction(caption);
    action->setShortcut(key);
    // The key works only through the menu item, with the same widget context as the aliases.
    action->setShortcutContext(Qt::WidgetShortcut);
    // TGraphMenus finds its actions through this pairing.
    FGraphList.append(qMakePair(action, item));
    return action;
}

void TContextMenus::Open(QPoint at)
{
    TEgoNetModel& model = FView.Model();
    const TGraphInteraction& interaction = FView.Interaction();
    // A click on empty space, with no person, group or link under it, gets the Graph menu.
    QMenu* menu = FSpace;
    if (const int n = interaction.NodeAt(at); n >= 0) {
        // The press chose the person or group already.
        TOrganizedNode* node = model.GetNode(n);
        FPersonShown = node;
        menu = node->IsGroup ? FGroup : FPerson;
        // Expand is shown only for a collapsed group and Collapse only for an expanded one.
        FExpand->setVisible(!node->Expanded);
        FCollapse->setVisible(node->Expanded);
    } else if (const int l = interaction.LinkAt(at).Index; l >= 0) {
        // Chosen as a click chooses it, so that Delete takes this link.
        TEgoNetEdge* link = model.GetShownLink(l);
        // A link that is already selected keeps the rest of the selection. Otherwise it becomes
        // the only selected item.
        if (!link->Selected()) {
            model.SelectAll(false);
            link->SetSelected(true);
        }
        // The current node is cleared so that the link becomes the current item.
        FView.CurrentNode = nullptr;
        FView.CurrentNodeIndex = -1;
        FView.CurrentLink = link;
        FLinkShown = link;
        FHideType->setText(QStringLiteral("Hide Its Type (%1)").arg(Caption(link->TypeName())));
        FView.update();
        // Listeners hear of the choice as they would after a click.
        Raise(FView.OnSelect, &FView);
        menu = FLink;
    }
    // The point is in magnified coordinates, so it is mapped to the widget and then to the screen.
    menu->popup(FView.mapToGlobal(FView.Magnifier().ToWidget(at)));
}

void TContextMenus::FillGroups()
{
    // Deleting an action also takes it out of the menu.
    const QList<QAction*> items = FAddToGroup->actions();
    // The items after New Group and its separator are the groups as they were.
    for (qsizetype i = 2; i < items.size(); ++i)
        delete items[i];
    for (TOrganizedNode* group : FView.Model().Nodes()) {
        if (!group->IsGroup)
            continue;
        QAction* item = FAddToGroup->addAction(Caption(group->Caption()));
        // The group is held by reference and looked up again, so a group gone by the time the item
        // runs is skipped.
        connect(item, &QAction::triggered, this, [this, target = TObjectRef<TOrganizedNode>(group)] {
            if (TOrganizedNode* chosen = target.Get(FView.Model())) {
                FView.PrepareEdit(true);
                FView.Commands().AddSelectedToGroup(chosen);
                FView.update();
            }
        });
    }
}

TOrganizedNode* TContextMenus::SelectedGroup() const
{
    const TEgoNetModel& model = FView.Model();
    TOrganizedNode* first = model.FirstSelectedNode();
    // Only a selection of exactly one node that is a group counts.
    return model.SelectedNodeCount() == 1 && first && first->IsGroup ? first : nullptr;
}

void TContextMenus::GroupMenuShown()
{
    const TOrganizedNode* group = SelectedGroup();
    FActions.RenameGroup->setEnabled(group);
    // Collapse is enabled only when that group is expanded.
    FActions.CollapseGroup->setEnabled(group && group->Expanded);
}

void TContextMenus::RenameGroup()
{
    const TObjectRef<TOrganizedNode> chosen = SelectedGroup();
    if (!chosen.IsSet())
        return;
    QInputDialog dialog(&FWindow);
    dialog.setWindowTitle(QStringLiteral("Rename Group"));
    dialog.setLabelText(QStringLiteral("Name of the group:"));
    dialog.setTextValue(chosen.Get(FView.Model())->Caption());
    // DialogRunner runs the dialog; any result other than Accepted leaves the group as it is.
    if (DialogRunner().Exec(dialog) != QDialog::Accepted)
        return;
    // The dialog's event loop may have let the group go; a name must be left.
    TOrganizedNode* group = chosen.Get(FView.Model());
    const QString name = dialog.textValue().trimmed();
    // A blank name or an unchanged one records no undo step.
    if (!group || name.isEmpty() || name == group->Caption())
        return;
    FView.PrepareEdit(true);
    group->SetCaption(name);
    FView.Edited(QStringLiteral("Rename Group"));
    FView.update();
}

void TContextMenus::ContactedToday()
{
    // Groups are left out; only selected persons are marked.
    QStringList ids;
    for (const TOrganizedNode* node : FView.Model().Nodes())
        if (node->Selected() && !node->IsGroup)
            ids.append(node->ID);
    // With no person selected, or no MarkContacted handler, nothing happens.
    if (!ids.isEmpty() && MarkContacted)
        MarkContacted(ids);
}

void TContextMenus::HidePersons()
{
    TEgoNetModel& model = FView.Model();
    // PrepareEdit comes before the loop, but when no person was hidden the method returns without
    // calling Edited.
    FView.PrepareEdit(true);
    bool hidden = false;
    for (TOrganizedNode* node : model.Nodes()) {
        if (!node->Selected() || node->IsGroup)
            continue;
        node->Visible = false;
        // A hidden person is also deselected, and the link selection is then updated to match.
        node->SetSelected(false);
        hidden = true;
    }
    if (!hidden)
        return;
    model.UpdateLinkSelection();
    FView.UpdateCurrent();
    FView.Edited(QStringLiteral("Hide Persons"));
    FView.update();
}

/*
 * Builds the view's context menu once, connecting each action to a TGraphCommands member and
 * storing it in FItems under its TGraphMenuItem. Each time the menu is about to show, it
 * recomputes which items are enabled from the model's counts. Popup runs UpdateEnabling before
 * showing and sets FOpened; from then on Enabled reports the enabling last computed, while before
 * any opening it reports every item as enabled. Requested chooses between this menu and the view's
 * OnContextRequest callback. UpdateEnabling also sets the view's CurrentLink as a side effect.
 */
#include "view/TGraphPopupMenu.h"

#include "foundation/TNumericVector.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphClipboard.h"
#include "view/TGraphCommands.h"

#include <QAction>
#include <QMenu>

#include <functional>

// The QMenu is created with the view as its parent, so Qt deletes it with the view. Build fills
// every FItems slot here, so Item never returns an empty slot afterwards.
TGraphPopupMenu::TGraphPopupMenu(TEgoNetGraphDisplay& view, TGraphCommands& commands)
    : FView(view)
    , FMenu(new QMenu(&view))
{
    Build(commands);
}

// The menu is the view's child and goes with it.
TGraphPopupMenu::~TGraphPopupMenu() = default;

void TGraphPopupMenu::Build(TGraphCommands& commands)
{
    using enum TGraphMenuItem;
    // menu is where add appends. submenu switches it to a new submenu and back returns it to the
    // top menu, so the items added between a submenu call and back land inside that submenu.
    QMenu* menu = FMenu;
    // The text after the tab is the shortcut shown; only the view's own keys act.
    const auto add = [&](TGraphMenuItem item, const QString& text, void (TGraphCommands::*command)()) {
        QAction* action = menu->addAction(text);
        // commands is captured by reference and the member pointer by value, so commands must
        // outlive the menu. Using FMenu as the context object drops the connection when the menu
        // goes.
        QObject::connect(action, &QAction::triggered, FMenu, [&commands, command] { std::invoke(command, commands); });
        FItems[size_t(item)] = action;
    };
    const auto submenu = [&](TGraphMenuItem item, const QString& text) {
        menu = FMenu->addMenu(text);
        // The submenu's own action is stored, so the whole submenu entry can be enabled or
        // disabled like any other item.
        FItems[size_t(item)] = menu->menuAction();
    };
    const auto back = [&] { menu = FMenu; };

    add(AddNode, QStringLiteral("Add node\tF5"), &TGraphCommands::AddNode);
    add(EditNode, QStringLiteral("Edit node\tF2"), &TGraphCommands::EditNode);
    add(DisableNodes, QStringLiteral("Disable/Enable node(s)\tDEL"), &TGraphCommands::DisableNodes);
    add(DeleteNodes, QStringLiteral("Delete node(s)"), &TGraphCommands::DeleteNodes);
    submenu(NodePosition, QStringLiteral("Node(s) position"));
    add(FreezeNodes, QStringLiteral("Freeze node(s)"), &TGraphCommands::FreezeNodes);
    add(UnfreezeNodes, QStringLiteral("Unfreeze node(s)"), &TGraphCommands::UnfreezeNodes);
    add(UnfreezeAll, QStringLiteral("Unfreeze All"), &TGraphCommands::UnfreezeAll);
    back();
    FMenu->addSeparator();
    add(AddLink, QStringLiteral("Add link\tF7"), &TGraphCommands::AddLink);
    add(EditLink, QStringLiteral("Edit link\tF2"), &TGraphCommands::EditLink);
    submenu(LinkDirection, QStringLiteral("Link(s) Direction"));
    add(ChangeDirection, QStringLiteral("Change link(s) direction"), &TGraphCommands::ChangeLinkDirection);
    add(MakeUndirected, QStringLiteral("Make link(s) undirected"), &TGraphCommands::MakeLinksUndirected);
    add(MakeDirected, QStringLiteral("Make link(s) directed"), &TGraphCommands::MakeLinksDirected);
    back();
    add(DeleteLinks, QStringLiteral("Delete link(s)"), &TGraphCommands::DeleteLinks);
    add(StraightenLinks, QStringLiteral("Straighten out links\tF6"), &TGraphCommands::StraightenLinks);
    FMenu->addSeparator();
    submenu(Group, QStringLiteral("Group"));
    add(CreateGroup, QStringLiteral("Create\tF8"), &TGraphCommands::CreateGroup);
    add(Expand, QStringLiteral("Expand"), &TGraphCommands::Expand);
    add(ExpandAll, QStringLiteral("Expand All"), &TGraphCommands::ExpandAll);
    add(CollapseAll, QStringLiteral("Collapse All"), &TGraphCommands::CollapseAllGroups);
    add(Ungroup, QStringLiteral("Ungroup"), &TGraphCommands::Ungroup);
    add(UngroupAll, QStringLiteral("Ungroup All"), &TGraphCommands::UngroupAll);
    back();
    add(SelectNearest, QStringLiteral("Select nearest node(s)"), &TGraphCommands::SelectNearest);
    add(ConnectAll, QStringLiteral("Connect All"), &TGraphCommands::ConnectAllNodes);
    add(Combine, QStringLiteral("Combine"), &TGraphCommands::Combine);
    FMenu->addSeparator();
    add(Cut, QStringLiteral("Cut\tCtrl+X"), &TGraphCommands::Cut);
    add(Copy, QStringLiteral("Copy\tCtrl+C"), &TGraphCommands::Copy);
    add(Paste, QStringLiteral("Paste\tCtrl+V"), &TGraphCommands::PasteFromClipboard);
    add(SelectAll, QStringLiteral("Select All\tCtrl+A"), &TGraphCommands::SelectAll);
    FMenu->addSeparator();
    // Both property items run the same command; UpdateEnabling enables just one of them, depending
    // on whether anything is selected.
    add(GeneralProperties, QStringLiteral("General properties\tF4"), &TGraphCommands::DisplaySettings);
    add(ItemProperties, QStringLiteral("Nodes/links properties (color, size etc.)\tF4"),
        &TGraphCommands::DisplaySettings);
}

void TGraphPopupMenu::UpdateEnabling()
{
    using enum TGraphMenuItem;
    FView.Commands().ForgetDeleted();
    const TEgoNetModel& model = FView.Model();
    TIntVector selectedLinks;
    const int links = model.SelectedLinks(&selectedLinks);
    // CurrentLink is set only when exactly one link is selected; with 0 or 2 selected links it
    // becomes null.
    FView.CurrentLink = links == 1 ? model.GetShownLink(selectedLinks.Items(0)) : nullptr;

    const int nodes = model.NodeCount();
    const int enabled = model.EnabledNodeCount();
    const int selected = model.SelectedNodeCount();
    const int groups = model.GroupCount();
    const int expanded = model.ExpandedGroupCount();
    // Fewer movable nodes than nodes means some are frozen. For example, 10 nodes with 8 movable
    // means 2 are frozen, which enables Unfreeze node(s) when something is selected.
    const bool someFrozen = model.MovableNodeCount() < nodes;
    const TOrganizedNode* first = model.FirstSelectedNode();
    // True when the single selected node is a group; it drives both Expand and Ungroup.
    const bool oneGroup = enabled >= 1 && selected == 1 && first && first->IsGroup;
    // a and b serve only as out-parameters of TwoSelectedNodesLinked; their values are not used
    // here.
    TOrganizedNode* a = nullptr;
    TOrganizedNode* b = nullptr;
    const bool settingsWanted = bool(FView.OnDisplaySettingsRequest);
    const bool directions = FView.ShowDirections() && links >= 1;

    const auto set = [this](TGraphMenuItem item, bool value) { Item(item)->setEnabled(value); };
    // on reads back an enabling that was just set, so the Node(s) position submenu is enabled
    // exactly when one of its three items is. Its set must therefore follow theirs.
    const auto on = [this](TGraphMenuItem item) { return Item(item)->isEnabled(); };
    set(AddNode, true);
    set(EditNode, FView.OnEditNodeRequest && enabled >= 1 && selected >= 1 && FView.CurrentNode);
    set(DisableNodes, selected >= 1);
    set(DeleteNodes, enabled >= 1 && selected >= 1);
    set(FreezeNodes, selected >= 1);
    set(UnfreezeNodes, selected >= 1 && someFrozen);
    set(UnfreezeAll, enabled >= 1 && someFrozen);
    set(NodePosition, on(FreezeNodes) || on(UnfreezeNodes) || on(UnfreezeAll));
    set(AddLink, enabled >= 2 && selected == 2 && !model.TwoSelectedNodesLinked(a, b));
    set(EditLink, enabled >= 2 && links == 1);
    // The Link(s) Direction submenu and its three items share one condition: directions are shown
    // and at least one link is selected.
    for (TGraphMenuItem item : {LinkDirection, ChangeDirection, MakeUndirected, MakeDirected})
        set(item, directions);
    set(DeleteLinks, enabled >= 2 && links >= 1);
    set(StraightenLinks, enabled >= 1 && model.ShownLinkCount() >= 1);
    set(Group, nodes >= 1 && selected >= 1);
    set(CreateGroup, nodes >= 1 && selected >= 1);
    set(Expand, oneGroup);
    set(ExpandAll, enabled >= 1 && groups >= 1 && expanded < groups);
    set(CollapseAll, expanded >= 1);
    set(Ungroup, oneGroup);
    set(UngroupAll, enabled >= 1 && groups >= 1);
    set(SelectNearest, enabled >= 2 && selected == 1);
    set(ConnectAll, enabled >= 2 && selected >= 2);
    set(Combine, enabled >= 2 && selected == 2);
    set(Cut, enabled >= 1 && selected >= 1);
    set(Copy, enabled >= 1 && selected >= 1);
    set(Paste, TGraphClipboard::HasGraph());
    set(SelectAll, enabled >= 1);
    set(GeneralProperties, settingsWanted && selected == 0 && links == 0);
    set(ItemProperties, settingsWanted && (selected >= 1 || links >= 1));
}

void TGraphPopupMenu::Popup(QPoint globalPos)
{
    // Enabling is computed immediately before showing, so it matches the model at this moment.
    UpdateEnabling();
    // From now on, Enabled answers from the items' enabling instead of always true.
    FOpened = true;
    // popup returns at once; a chosen action's triggered signal runs its command later.
    FMenu->popup(globalPos);
}

void TGraphPopupMenu::Requested(QPoint at)
{
    // With ShowPopup set, the canvas point is converted to widget pixels by the magnifier and then
    // to screen coordinates. Otherwise the canvas point goes to OnContextRequest if the owner set
    // one; if neither is set, nothing happens.
    if (FView.ShowPopup)
        Popup(FView.mapToGlobal(FView.Magnifier().ToWidget(at)));
    else if (FView.OnContextRequest)
        FView.OnContextRequest(at);
}

bool TGraphPopupMenu::Enabled(TGraphMenuItem item) const
{
    // Before the first Popup every item counts as enabled, so shortcut keys act even if the menu
    // has never opened. After that, the answer reflects the model as it was at the last opening.
    return !FOpened || Item(item)->isEnabled();
}

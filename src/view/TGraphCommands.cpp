/*
 * Carries out the graph view's editing commands on its model. Most follow one order: they return
 * when there is nothing to act on or when the view's matching "-ing" handler cancels, hold a busy
 * cursor, call PrepareEdit, change the model, record a named step with Edited, repaint, raise the
 * view's done event and OnSelect, and restart the automatic layout where the network's shape
 * changed. The view's current node, its index and its current link are shared state, which
 * ForgetDeleted brings back in line after anything that may have removed nodes or links. FBuffer
 * holds the bytes of the last copy or paste.
 */
#include "view/TGraphCommands.h"

#include "foundation/StreamError.h"
#include "foundation/TNumericVector.h"
#include "foundation/UserDialogs.h"
#include "model/ModelConstants.h"
#include "view/TCursorMan.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphClipboard.h"
#include "view/ViewEvents.h"

#include <QBuffer>

#include <utility>

namespace {

const QString kBeep = QStringLiteral("BEEP.WAV");
const QString kDing = QStringLiteral("DING.WAV");
// A self-loop made by hand gets this length.
// Linking more nodes than this each to each needs the user's yes.
constexpr int kLargeClique = 120;

} // namespace

TGraphCommands::TGraphCommands(TEgoNetGraphDisplay& view)
    : FView(view)
{
}

TEgoNetModel& TGraphCommands::Model()
{
    return FView.Model();
}

// The node and its index are set together, so the view never holds one without the other.
void TGraphCommands::SetCurrentNode(TOrganizedNode* node)
{
    FView.CurrentNode = node;
    FView.CurrentNodeIndex = Model().IndexOfNode(node);
}

void TGraphCommands::ForgetDeleted()
{
    // Deleting shifts the indices, so the index is looked up again by identity; a node that is no
    // longer in the model is dropped, and with no current node the index is -1. A current link
    // that is no longer among the shown links is dropped too. Call this before raising events, so
    // that handlers never see a stale pointer.
    if (FView.CurrentNode) {
        FView.CurrentNodeIndex = Model().IndexOfNode(FView.CurrentNode);
        if (FView.CurrentNodeIndex < 0)
            FView.CurrentNode = nullptr;
    } else {
        FView.CurrentNodeIndex = -1;
    }
    if (FView.CurrentLink && !Model().ShownLinks().contains(FView.CurrentLink))
        FView.CurrentLink = nullptr;
}

void TGraphCommands::Edited(const QString& step)
{
    FView.Edited(step);
}

void TGraphCommands::RestartLayout()
{
    // The layout is started again only when automatic organizing is on.
    if (FView.AutoOrganize())
        FView.Organize(true);
}

void TGraphCommands::Repaint()
{
    FView.update();
}

void TGraphCommands::RaiseSelect()
{
    Raise(FView.OnSelect, &FView);
}

// Nodes

TOrganizedNode* TGraphCommands::NewDefaultNode(QPoint at)
{
    TEgoNetModel& model = Model();
    // The new node takes the model's node attribute names, so that it has the same attributes as
    // the other nodes; the display settings then fill in its defaults.
    TOrganizedNode* node = model.NewNode(at, model.NextNodeName());
    QStringList names;
    model.NodeAttrNames(names);
    node->Attributes.AddNames(names);
    node->ApplyDefaults(FView.Settings());
    return node;
}

void TGraphCommands::AddNode()
{
    // A handler may cancel before anything changes. The new node is placed at the view's
    // InsertPoint and becomes the only selected node and the current one. OnAddNode is raised
    // before OnSelect.
    if (::Cancelled(FView.OnAddingNode, &FView))
        return;
    const auto busy = BusyCursor();
    FView.PrepareEdit(true);
    TOrganizedNode* node = NewDefaultNode(FView.InsertPoint);
    Edited(QStringLiteral("Add Person"));
    Model().SelectAll(false);
    node->SetSelected(true);
    SetCurrentNode(node);
    FView.PlaySoundEffect(kBeep);
    Repaint();
    Raise(FView.OnAddNode, &FView, node);
    RaiseSelect();
}

void TGraphCommands::RequestEdit(TEgoNetObject* current, const TObjectEvent& request)
{
    // With no current object there is nothing to edit, and no event is raised.
    if (!current)
        return;
    FView.PrepareEdit(true);
    Raise(request, &FView, current);
}

void TGraphCommands::EditNode()
{
    // A current node that has been deleted is dropped here, so the request never carries it.
    ForgetDeleted();
    RequestEdit(FView.CurrentNode, FView.OnEditNodeRequest);
}

void TGraphCommands::DisableNodes()
{
    if (Model().NodeCount() == 0 || ::Cancelled(FView.OnDisablingNodes, &FView))
        return;
    const auto busy = BusyCursor();
    FView.PrepareEdit(true);
    const bool showDisabled = FView.ShowDisabledNodes();
    const QList<TOrganizedNode*>& nodes = Model().Nodes();
    // Each node is inverted on its own: a mixed selection swaps its enabled and disabled nodes.
    for (qsizetype i = nodes.size() - 1; i >= 0; --i) {
        TOrganizedNode* node = nodes[i];
        if (!node->Selected())
            continue;
        // For example, with disabled nodes hidden, a selected enabled node becomes disabled,
        // unselected and invisible. A node being enabled again always becomes visible.
        node->Enabled = !node->Enabled;
        if (!node->Enabled && !showDisabled)
            node->SetSelected(false);
        node->Visible = node->Enabled || showDisabled;
    }
    // Link selection is derived from the nodes, so it is recomputed after their selection changed.
    Model().UpdateLinkSelection();
    Edited(QStringLiteral("Disable Persons"));
    Repaint();
    Raise(FView.OnDisableNodes, &FView);
    RaiseSelect();
}

void TGraphCommands::DeleteNodes()
{
    if (Model().NodeCount() == 0 || ::Cancelled(FView.OnDeletingNodes, &FView))
        return;
    const auto busy = BusyCursor();
    FView.PrepareEdit(true);
    // This is a reference to the model's own list: each deletion shortens it, and the loop's bound
    // follows.
    const QList<TOrganizedNode*>& nodes = Model().Nodes();
    // A deleted node's successor slides into its place and is looked at next.
    for (qsizetype i = 0; i < nodes.size();) {
        if (nodes[i]->Selected())
            Model().DeleteNode(nodes[i]);
        else
            ++i;
    }
    ForgetDeleted();
    Edited(QStringLiteral("Delete Persons"));
    Repaint();
    Raise(FView.OnDeleteNodes, &FView);
    RaiseSelect();
    RestartLayout();
}

void TGraphCommands::ChangeNodes(void (TEgoNetModel::*change)(), const QString& step)
{
    // Only Edited is called: these changes raise no event and do not repaint here.
    if (Model().NodeCount() == 0)
        return;
    const auto busy = BusyCursor();
    FView.PrepareEdit(true);
    (Model().*change)();
    Edited(step);
}

void TGraphCommands::FreezeNodes()
{
    ChangeNodes(&TEgoNetModel::FreezeSelected, QStringLiteral("Freeze Persons"));
}

void TGraphCommands::UnfreezeNodes()
{
    ChangeNodes(&TEgoNetModel::UnfreezeSelected, QStringLiteral("Unfreeze Persons"));
}

void TGraphCommands::UnfreezeAll()
{
    ChangeNodes(&TEgoNetModel::UnfreezeAll, QStringLiteral("Unfreeze All"));
}

// Links

TEgoNetEdge* TGraphCommands::CreateLink(TOrganizedNode* a, TOrganizedNode* b)
{
    TEgoNetModel& model = Model();
    // A graph's first link is directed; later ones follow the links that are there.
    const bool directed = model.ShownLinkCount() == 0 || model.AnyDirected();
    // The node selected first is the source; at the same moment the later one in the model.
    TOrganizedNode* source = a;
    TOrganizedNode* target = b;
    // Ties go to b. For example, with a.SelectTime 5 and b.SelectTime 3, b becomes the source.
    if (a->SelectTime >= b->SelectTime)
        std::swap(source, target);
    TEgoNetEdge* link = model.NewLink(source, target, model.DefaultLinkType(), model.NextLinkName());
    link->Directed = directed;
    // The new link becomes the current one and is selected. It also gets the model's link
    // attribute names and the defaults from the settings, the same way a new node does.
    FView.CurrentLink = link;
    link->SetSelected(true);
    QStringList names;
    model.LinkAttrNames(names);
    link->Attributes.AddNames(names);
    link->ApplyDefaults(FView.Settings());
    FView.PlaySoundEffect(kBeep);
    return link;
}

void TGraphCommands::AddLink()
{
    TOrganizedNode* a = nullptr;
    TOrganizedNode* b = nullptr;
    // The command needs exactly two selected nodes, and neither of them may be a group.
    if (!Model().TwoSelectedNodes(a, b) || a->IsGroup || b->IsGroup)
        return;
    if (::Cancelled(FView.OnAddingLink, &FView))
        return;
    // The handler may have changed the selection.
    if (!Model().TwoSelectedNodes(a, b) || a->IsGroup || b->IsGroup)
        return;
    const auto busy = BusyCursor();
    FView.PrepareEdit(true);
    LinkAdded(CreateLink(a, b));
    RestartLayout();
}

void TGraphCommands::AddSelfLoop(TOrganizedNode* node)
{
    // The node must be selected, must not be a group and must still be in the model. The last
    // check is made again after the handler, which may have deleted the node.
    if (!node || !node->Selected() || node->IsGroup || Model().IndexOfNode(node) < 0)
        return;
    if (::Cancelled(FView.OnAddingLink, &FView) || Model().IndexOfNode(node) < 0)
        return;
    TEgoNetEdge* link = CreateLink(node, node);
    TEgoNetModel::PlaceSelfLoop(link, kSelfLoopLength);
    LinkAdded(link);
}

void TGraphCommands::LinkAdded(TEgoNetEdge* link)
{
    Edited(QStringLiteral("Add Link"));
    Repaint();
    RaiseSelect();
    // An OnSelect handler may have deleted the new link.
    if (Model().IndexOfLink(link) >= 0)
        Raise(FView.OnAddLink, &FView, link);
    ForgetDeleted();
}

void TGraphCommands::EditLink()
{
    ForgetDeleted();
    RequestEdit(FView.CurrentLink, FView.OnEditLinkRequest);
}

void TGraphCommands::ChangeLinks(const std::function<void(const TIntVector&)>& change, const QString& step)
{
    // SelectedLinks fills in the indices of the selected links among the shown links and returns
    // how many there are. With zero, nothing is prepared or recorded.
    TIntVector links;
    if (Model().SelectedLinks(&links) == 0)
        return;
    const auto busy = BusyCursor();
    FView.PrepareEdit(true);
    change(links);
    // Making links undirected removes duplicates.
    ForgetDeleted();
    Edited(step);
    FView.LinksChanged(false);
}

void TGraphCommands::ChangeLinkDirection()
{
    ChangeLinks([this](const TIntVector& links) {
        // Each index is an index into the shown links, so GetShownLink resolves it.
        for (int32_t i = 0; i < links.Count(); ++i)
            Model().GetShownLink(links.Items(i))->SwapEnds();
    }, QStringLiteral("Change Link Direction"));
}

void TGraphCommands::MakeLinksUndirected()
{
    ChangeLinks([this](const TIntVector& links) { Model().MakeUndirected(&links); }, QStringLiteral("Make Links Undirected"));
}

void TGraphCommands::MakeLinksDirected()
{
    ChangeLinks([this](const TIntVector& links) { Model().MakeDirected(&links); }, QStringLiteral("Make Links Directed"));
}

void TGraphCommands::DeleteLinks()
{
    if (Model().SelectedLinkCount() == 0 || ::Cancelled(FView.OnDeletingLinks, &FView))
        return;
    const auto busy = BusyCursor();
    FView.PrepareEdit(true);
    // The selected links are gathered first, so the deletions never alter the list being walked.
    QList<TEgoNetEdge*> doomed;
    for (TEgoNetEdge* link : Model().ShownLinks())
        if (link->Selected())
            doomed.append(link);
    for (TEgoNetEdge* link : std::as_const(doomed))
        Model().DeleteShownLink(link);
    ForgetDeleted();
    // Once the links are gone, the set of shown link types is rebuilt.
    Model().RebuildShownLinkTypes();
    Edited(QStringLiteral("Delete Links"));
    Repaint();
    Raise(FView.OnDeleteLinks, &FView);
    FView.LinksChanged(true);
}

void TGraphCommands::StraightenLinks()
{
    if (Model().NodeCount() == 0 || Model().ShownLinkCount() == 0)
        return;
    const auto busy = BusyCursor();
    FView.StraightenLinks(true);
    Edited(QStringLiteral("Straighten Links"));
}

// Groups

void TGraphCommands::CreateGroup()
{
    if (::Cancelled(FView.OnGroupingNodes, &FView))
        return;
    const auto busy = BusyCursor();
    // The sound plays before grouping. If GroupSelected returns no group, the command ends here
    // with no step recorded and no event raised.
    FView.PlaySoundEffect(kDing);
    FView.PrepareEdit(true);
    TOrganizedNode* group = Model().GroupSelected(Model().NextGroupName(), FView.Settings());
    if (!group)
        return;
    Model().SelectAll(false);
    group->SetSelected(true);
    SetCurrentNode(group);
    ForgetDeleted();
    Edited(QStringLiteral("Create Group"));
    Repaint();
    Raise(FView.OnGroupNodes, &FView, group);
    RaiseSelect();
    RestartLayout();
}

void TGraphCommands::GroupsChanged(bool ungrouped, const QString& step)
{
    // The current node is cleared, since the group it may have been can be gone.
    SetCurrentNode(nullptr);
    ForgetDeleted();
    Edited(step);
    FView.PlaySoundEffect(kBeep);
    Repaint();
    // The former group is gone; its handlers get no object that could be touched.
    if (ungrouped)
        Raise(FView.OnUnGroupNodes, &FView, nullptr);
    RaiseSelect();
    RestartLayout();
}

void TGraphCommands::ChangeSelectedGroup(void (TEgoNetModel::*change)(TEgoNetNode*), bool ungrouped, const QString& step)
{
    // Only the first selected node is acted on, and only when it is a group.
    TOrganizedNode* group = Model().FirstSelectedNode();
    if (!group || !group->IsGroup)
        return;
    const auto busy = BusyCursor();
    FView.PrepareEdit(true);
    (Model().*change)(group);
    GroupsChanged(ungrouped, step);
}

void TGraphCommands::Expand()
{
    ChangeSelectedGroup(&TEgoNetModel::Expand, false, QStringLiteral("Expand Group"));
}

void TGraphCommands::ExpandAll()
{
    // Nothing is done when there are no groups or when every group is already expanded.
    if (Model().GroupCount() == 0 || Model().ExpandedGroupCount() >= Model().GroupCount())
        return;
    const auto busy = BusyCursor();
    FView.PrepareEdit(true);
    Model().ExpandAll();
    GroupsChanged(false, QStringLiteral("Expand All"));
}

void TGraphCommands::CollapseAll()
{
    FView.PrepareEdit(true);
    // A group is selected only when it is the only group and it is shown. With exactly one group,
    // that group becomes the current node; otherwise single stays null and the current node is
    // cleared.
    const int groups = Model().GroupCount();
    TOrganizedNode* single = nullptr;
    for (TOrganizedNode* group : Model().Nodes()) {
        if (!group->IsGroup)
            continue;
        // A group inside another group stays hidden.
        Fold(group, !group->HasGroups(), !group->HasGroups() && groups == 1);
        if (groups == 1)
            single = group;
    }
    Model().UpdateLinkSelection();
    SetCurrentNode(single);
}

void TGraphCommands::Fold(TOrganizedNode* group, bool shown, bool selected)
{
    // The group is shown and enabled only when shown is true, and it is always collapsed. Every
    // other node for which InGroup(group->ID) holds is hidden, disabled and unselected.
    group->Visible = shown;
    group->SetSelected(selected);
    group->Enabled = shown;
    group->Expanded = false;
    for (TOrganizedNode* member : Model().Nodes()) {
        if (member != group && member->InGroup(group->ID)) {
            member->Enabled = false;
            member->Visible = false;
            member->SetSelected(false);
        }
    }
}

void TGraphCommands::CollapseAllGroups()
{
    if (Model().NodeCount() == 0 || Model().GroupCount() == 0)
        return;
    const auto busy = BusyCursor();
    // The preparation for the edit happens inside CollapseAll.
    CollapseAll();
    Folded(QStringLiteral("Collapse All"));
}

void TGraphCommands::Collapse()
{
    TOrganizedNode* group = Model().FirstSelectedNode();
    // Only a selected group that is expanded can be collapsed.
    if (!group || !group->IsGroup || !group->Expanded)
        return;
    const auto busy = BusyCursor();
    FView.PrepareEdit(true);
    Fold(group, true, true);
    Model().UpdateLinkSelection();
    SetCurrentNode(group);
    Folded(QStringLiteral("Collapse Group"));
}

// The tail shared by both collapse commands.
void TGraphCommands::Folded(const QString& step)
{
    Edited(step);
    FView.PlaySoundEffect(kDing);
    Repaint();
    RaiseSelect();
    RestartLayout();
}

void TGraphCommands::AddSelectedToGroup(TOrganizedNode* group)
{
    // Every other selected node joins the group, and the group is then selected. Only the step is
    // recorded: nothing is repainted and no event is raised here.
    for (TOrganizedNode* node : Model().Nodes())
        if (node != group && node->Selected())
            Model().AddToGroup(node, group);
    group->SetSelected(true);
    Model().UpdateLinkSelection();
    Edited(QStringLiteral("Add to Group"));
}

void TGraphCommands::Ungroup()
{
    ChangeSelectedGroup(&TEgoNetModel::Ungroup, true, QStringLiteral("Ungroup"));
}

void TGraphCommands::UngroupAll()
{
    const auto busy = BusyCursor();
    FView.PrepareEdit(true);
    Model().UngroupAll();
    GroupsChanged(true, QStringLiteral("Ungroup All"));
}

// Selection and structure

void TGraphCommands::SelectNearest()
{
    const auto busy = BusyCursor();
    ForgetDeleted();
    // Each node linked to the current node by a shown link is added to the selection, and the
    // earlier selection stays. Self-loops are skipped. With no current node, only the link
    // selection and the picture are refreshed.
    if (const TOrganizedNode* current = FView.CurrentNode) {
        for (TEgoNetEdge* link : Model().ShownLinks()) {
            if (link->IsSelfLoop())
                continue;
            if (link->Source == current)
                link->Target->SetSelected(true);
            else if (link->Target == current)
                link->Source->SetSelected(true);
        }
    }
    Model().UpdateLinkSelection();
    Repaint();
    RaiseSelect();
}

bool TGraphCommands::ConnectAll(bool ask)
{
    TIntVector selected;
    const int count = Model().SelectedNodes(&selected);
    // Fewer than two selected nodes returns false, and the caller then neither repaints nor raises
    // events.
    if (count < 2)
        return false;
    // For example, 121 selected nodes bring the question and 120 do not. The question goes on only
    // when Ask returns 1.
    if (ask && count > kLargeClique) {
        const QString question = QStringLiteral("It may take minutes to connect all %1 nodes to each other.\r\n\r\n"
                                                "Are you sure you want to create such a clique?")
                                     .arg(count);
        if (UserDialogs().Ask(question, TMessageKind::Information, {QStringLiteral("Yes"), QStringLiteral("No")}) != 1)
            return false;
        // The question's event loop may have let the selection change.
        if (Model().SelectedNodes(&selected) < 2)
            return false;
    }
    const auto busy = BusyCursor();
    FView.PrepareEdit(true);
    // The new links are directed when any existing link is directed.
    Model().ConnectAll(&selected, Model().AnyDirected());
    Model().UpdateLinkSelection();
    Edited(QStringLiteral("Connect All"));
    return true;
}

void TGraphCommands::ConnectAllNodes()
{
    if (Model().SelectedNodeCount() < 2)
        return;
    if (!ConnectAll(true))
        return;
    Repaint();
    RaiseSelect();
    RestartLayout();
}

void TGraphCommands::Combine()
{
    const auto busy = BusyCursor();
    FView.PrepareEdit(true);
    // OnCombine and OnSelect are raised even when the model is empty; only the change itself is
    // skipped.
    if (Model().NodeCount() > 0) {
        Model().Combine();
        ForgetDeleted();
        FView.UpdateCurrent();
        Edited(QStringLiteral("Combine"));
        Repaint();
        RestartLayout();
    }
    Raise(FView.OnCombine, &FView);
    RaiseSelect();
}

void TGraphCommands::SelectAll()
{
    const auto busy = BusyCursor();
    Model().SelectAll(true);
    Repaint();
    RaiseSelect();
}

void TGraphCommands::DisplaySettings()
{
    Raise(FView.OnDisplaySettingsRequest, &FView);
}

// The clipboard

bool TGraphCommands::CopyToClipboard()
{
    if (Model().NodeCount() == 0 || Model().SelectedNodeCount() == 0)
        return false;
    // The buffer is reused, so it is cleared before the selection is written into it. Only a
    // non-empty result is put on the clipboard, but the method returns true once anything is
    // selected.
    FBuffer.clear();
    QBuffer stream(&FBuffer);
    stream.open(QIODevice::WriteOnly);
    Model().WriteSelection(stream);
    if (!FBuffer.isEmpty())
        TGraphClipboard::Put(FBuffer);
    return true;
}

void TGraphCommands::PasteFromClipboard()
{
    if (!TGraphClipboard::HasGraph())
        return;
    // This is not const, so it can be reset below, ending the busy object before the handlers and
    // the warning run.
    auto busy = BusyCursor();
    FView.PrepareEdit(true);
    // The existing selection is cleared before the pasted items are read in.
    Model().SelectAll(false);
    FBuffer = TGraphClipboard::Get();
    QBuffer stream(&FBuffer);
    stream.open(QIODevice::ReadOnly);
    // What was read before a damaged part stays, and is shown like a whole paste.
    QString error;
    try {
        Model().ReadModel(stream, true);
    } catch (const EStreamError& e) {
        error = e.Message();
    }
    // The attributes are normalized after every read, whether it was damaged or not.
    Model().NormalizeNodeAttrs();
    Model().NormalizeLinkAttrs();
    Edited(QStringLiteral("Paste"));
    ForgetDeleted();
    Repaint();
    busy.reset();
    // A paste may add many nodes, so the handler is given no single node.
    Raise(FView.OnAddNode, &FView, nullptr);
    RaiseSelect();
    if (!error.isEmpty())
        UserDialogs().Show(error, TMessageKind::Warning);
}

void TGraphCommands::Cut()
{
    if (Model().NodeCount() == 0 || (Model().SelectedNodeCount() == 0 && Model().SelectedLinkCount() == 0))
        return;
    // Copying covers only the selected nodes. DeleteNodes raises its own cancellable event and
    // records its own step, and "Cut" is recorded after it.
    CopyToClipboard();
    DeleteNodes();
    Edited(QStringLiteral("Cut"));
}

void TGraphCommands::Copy()
{
    // Nothing is done without a selected node.
    if (Model().NodeCount() == 0 || Model().SelectedNodeCount() == 0)
        return;
    const auto busy = BusyCursor();
    CopyToClipboard();
}

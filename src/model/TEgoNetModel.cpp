/*
 * Owns the network's nodes and links through raw pointers and deletes them in Clear, which the
 * destructor also calls. FLinks holds every link and FShownLinks the ones the type filter shows,
 * and each node's FOwnLinks names the links that touch it. AttachEnds and DetachEnds keep
 * FOwnLinks in step whenever a link enters or leaves FLinks or changes its ends. Selection,
 * linking and adjacency queries mostly walk FShownLinks, while ID lookups walk FLinks or FNodes.
 * AssignFrom rebuilds links by matching their ends' IDs, CopyFrom maps them by pointer, and the
 * move and scale methods change nodes and the shown links' bends and handle points.
 */
#include "model/TEgoNetModel.h"

#include "foundation/Rounding.h"
#include "foundation/TNumericMatrix.h"
#include "foundation/TNumericVector.h"
#include "model/ModelConstants.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// p moved by d, held at the ends of the 32-bit range: coordinates from a damaged file may lie
// there, and wrapping round would throw them to the other end.
bool Joins(const TEgoNetEdge* link, const TEgoNetNode* a, const TEgoNetNode* b)
{
    // True when the link connects a and b in either direction; with a == b it matches only a loop
    // on that node.
    return (link->Source == a && link->Target == b) || (link->Source == b && link->Target == a);
}

// "Node_007": the highest number behind the prefix among the captions, or the fallback count
// when there is none, plus one.
template <typename Objects, typename Accept>
QString NextName(const Objects& objects, const QString& prefix, const QString& stem, Accept accept)
{
    // highest keeps the largest number found behind the prefix, and count keeps how many objects
    // accept admits. For example, captions "Node_007", "node_12" and "Node_x" with prefix "node_"
    // give highest 12 and the name "Node_013". With no numbered captions and three accepted
    // objects, the name is "Node_004".
    int32_t highest = 0;
    int32_t count = 0;
    for (const auto* object : objects) {
        if (!accept(object))
            continue;
        ++count;
        const QString& caption = object->Caption();
        // The prefix is matched ignoring case, so "NODE_5" counts as well.
        if (!caption.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // Digits with an optional sign and nothing else, within 32 bits.
        const QStringView rest = QStringView(caption).mid(prefix.size());
        // The sign is stripped only for the digit check; toInt below parses rest with its sign, so
        // "-5" passes but never raises highest above 0.
        const QStringView digits = rest.startsWith(u'+') || rest.startsWith(u'-') ? rest.mid(1) : rest;
        if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        bool ok = false;
        // ok is false when the digits overflow 32 bits, as in "node_99999999999", and such a
        // caption is ignored.
        const int32_t value = rest.toInt(&ok);
        if (ok && value > highest)
            highest = value;
    }
    // highest also stays 0 when every number found is zero or negative, and then the count
    // decides.
    if (highest == 0)
        highest = count;
    // The addition is done in unsigned arithmetic, so highest at the 32-bit maximum does not
    // overflow a signed int.
    const auto n = int32_t(uint32_t(highest) + 1u);
    // Pads to three digits: 7 gives "007", 42 gives "042", and 100 or more is left unpadded.
    const QString pad = n < 10 ? QStringLiteral("00") : n < 100 ? QStringLiteral("0") : QString();
    return stem + pad + QString::number(n);
}

} // namespace

TEgoNetModel::TEgoNetModel() = default;

TEgoNetModel::~TEgoNetModel()
{
    Clear();
}

// FModified is raised only when there were shown links or nodes to drop.
void TEgoNetModel::Clear()
{
    // Every node goes too, so the ends' link marks need no upkeep on the way.
    if (!FShownLinks.isEmpty() || !FNodes.isEmpty())
        FModified = true;
    qDeleteAll(FLinks);
    FLinks.clear();
    FShownLinks.clear();
    ShownLinkTypes.clear();
    NodeTypes.clear();
    qDeleteAll(FNodes);
    FNodes.clear();
}

// Builds fresh objects through their own AssignFrom and resolves each link's ends by the
// upper-cased ID of the other model's end nodes, not by pointer.
void TEgoNetModel::AssignFrom(const TEgoNetModel& other)
{
    Clear();
    QHash<QString, TOrganizedNode*> byID;
    for (const TOrganizedNode* source : other.FNodes) {
        auto* node = new TOrganizedNode(QPoint(0, 0), QString());
        node->AssignFrom(source);
        AddNode(node);
    }
    // The first node of an ID is the one links find, as a lookup by ID would.
    for (auto it = FNodes.crbegin(); it != FNodes.crend(); ++it)
        byID.insert((*it)->ID.toUpper(), *it);

    // An empty type list gets a single "default" entry.
    NodeTypes = other.NodeTypes;
    if (NodeTypes.isEmpty())
        NodeTypes.append(QStringLiteral("default"));

    // Copies of the other model's shown links also go into FShownLinks; copies of filtered-out
    // links enter FLinks only.
    const QSet<const TEgoNetEdge*> shown(other.FShownLinks.cbegin(), other.FShownLinks.cend());
    for (const TEgoNetEdge* source : other.FLinks) {
        auto* link = new TEgoNetEdge();
        link->AssignFrom(source);
        // An end whose ID has no node here becomes nullptr, because QHash::value returns a
        // default-constructed pointer.
        link->Source = source->Source ? byID.value(source->Source->ID.toUpper()) : nullptr;
        link->Target = source->Target ? byID.value(source->Target->ID.toUpper()) : nullptr;
        link->MarkEndsLinked();
        AddToLinks(link);
        if (shown.contains(source))
            FShownLinks.append(link);
    }

    ShownLinkTypes = other.ShownLinkTypes;
    if (ShownLinkTypes.isEmpty())
        ShownLinkTypes.append(kDefaultLinkType);
}

// Unlike AssignFrom, this copies the objects themselves and maps ends and shown links by pointer
// identity; FModified is copied as well.
void TEgoNetModel::CopyFrom(const TEgoNetModel& other)
{
    // Copying onto itself must stop here, since Clear would delete the very nodes and links being
    // copied.
    if (&other == this)
        return;
    Clear();
    QHash<const TEgoNetNode*, TOrganizedNode*> nodes;
    nodes.reserve(other.FNodes.size());
    FNodes.reserve(other.FNodes.size());
    for (const TOrganizedNode* source : other.FNodes) {
        auto* node = new TOrganizedNode(*source);
        // The copied list names the other model's links; the links below fill it anew.
        node->FOwnLinks.clear();
        FNodes.append(node);
        nodes.insert(source, node);
    }
    QHash<const TEgoNetEdge*, TEgoNetEdge*> links;
    links.reserve(other.FLinks.size());
    FLinks.reserve(other.FLinks.size());
    for (const TEgoNetEdge* source : other.FLinks) {
        auto* link = new TEgoNetEdge(*source);
        // An end that is not among the other model's nodes maps to nullptr.
        link->Source = nodes.value(source->Source);
        link->Target = nodes.value(source->Target);
        FLinks.append(link);
        AttachEnds(link);
        links.insert(source, link);
    }
    FShownLinks.reserve(other.FShownLinks.size());
    // A shown link that is not in the other model's FLinks has no copy and is dropped; repeated
    // entries are kept, each mapped to the same copy.
    for (const TEgoNetEdge* source : other.FShownLinks)
        if (TEgoNetEdge* link = links.value(source))
            FShownLinks.append(link);
    NodeTypes = other.NodeTypes;
    ShownLinkTypes = other.ShownLinkTypes;
    FModified = other.FModified;
}

// Only list contents and flags change hands. Nodes move together with the links that reference
// them, so every FOwnLinks list stays consistent without rebuilding.
void TEgoNetModel::Swap(TEgoNetModel& other) noexcept
{
    FNodes.swap(other.FNodes);
    std::swap(FShownLinks, other.FShownLinks);
    std::swap(FLinks, other.FLinks);
    NodeTypes.swap(other.NodeTypes);
    ShownLinkTypes.swap(other.ShownLinkTypes);
    std::swap(FModified, other.FModified);
}

// Linear search; -1 for null or for a node not in this model.
int TEgoNetModel::IndexOfNode(const TEgoNetNode* node) const
{
    if (!node)
        return -1;
    for (int i = 0; i < FNodes.size(); ++i)
        if (FNodes[i] == node)
            return i;
    return -1;
}

int TEgoNetModel::IndexOfLink(const TEgoNetEdge* link) const
{
    return link ? int(FLinks.indexOf(link)) : -1;
}

// The model takes ownership of the node. Null is ignored, and adding the same node twice is not
// checked.
void TEgoNetModel::AddNode(TOrganizedNode* node)
{
    if (!node)
        return;
    FNodes.append(node);
    FModified = true;
}

TOrganizedNode* TEgoNetModel::NewNode(QPoint position, const QString& caption)
{
    auto* node = new TOrganizedNode(position, caption);
    AddNode(node);
    return node;
}

// Takes ownership of the link. FShownLinks gets it unconditionally, while AddToLinks keeps it from
// appearing twice in FLinks.
TEgoNetEdge* TEgoNetModel::AddLink(TEgoNetEdge* link)
{
    if (!link)
        return nullptr;
    FShownLinks.append(link);
    link->MarkEndsLinked();
    AddToLinks(link);
    // An empty type is set to the default before ShowLinkType runs, so the filter gains a named
    // type rather than an empty one.
    if (link->TypeName().isEmpty())
        link->SetTypeName(kDefaultLinkType);
    ShowLinkType(link->TypeName());
    FModified = true;
    return link;
}

// Same bookkeeping as AddLink for a link created here between source and target, with its type and
// caption set first.
TEgoNetEdge* TEgoNetModel::NewLink(TEgoNetNode* source, TEgoNetNode* target, const QString& typeName,
                                   const QString& caption)
{
    auto* link = new TEgoNetEdge(source, target);
    link->SetTypeName(typeName);
    link->SetCaption(caption);
    FShownLinks.append(link);
    link->MarkEndsLinked();
    link->UpdateMidPoint(0);
    FModified = true;
    AddToLinks(link);
    if (link->TypeName().isEmpty())
        link->SetTypeName(kDefaultLinkType);
    ShowLinkType(link->TypeName());
    return link;
}

void TEgoNetModel::ShowLinkType(const QString& type)
{
    // A new link is shown, so its type is one the network shows: the filter a file keeps must
    // not hide the link when the file is opened again.
    const bool all = !ShownLinkTypes.isEmpty() && ShownLinkTypes.first() == QLatin1String("*");
    // A first entry of "*" stands for all types. The check ignores case, so "Friend" is not added
    // when "friend" is already listed.
    if (!all && !ShownLinkTypes.contains(type, Qt::CaseInsensitive))
        ShownLinkTypes.append(type);
}

void TEgoNetModel::AddToLinks(TEgoNetEdge* link)
{
    // The membership check keeps the ends' FOwnLinks from naming the same link twice.
    if (link && !FLinks.contains(link)) {
        FLinks.append(link);
        AttachEnds(link);
    }
}

void TEgoNetModel::RemoveFromLinks(TEgoNetEdge* link)
{
    if (link && FLinks.contains(link)) {
        FLinks.Drop(link);
        DetachEnds(link);
    }
}

// A loop, where Target equals Source, is listed once in its node, so DetachEnds removes exactly
// that one entry.
void TEgoNetModel::AttachEnds(TEgoNetEdge* link)
{
    if (link->Source)
        link->Source->FOwnLinks.append(link);
    if (link->Target && link->Target != link->Source)
        link->Target->FOwnLinks.append(link);
}

void TEgoNetModel::DetachEnds(TEgoNetEdge* link)
{
    if (link->Source)
        link->Source->FOwnLinks.removeOne(link);
    if (link->Target && link->Target != link->Source)
        link->Target->FOwnLinks.removeOne(link);
}

// The old ends drop the link before the new ones are set, and the new ends list it afterwards. A
// link outside FLinks only has its pointers changed, and the ends' Linked marks are not recomputed
// here.
void TEgoNetModel::SetLinkEnds(TEgoNetEdge* link, TEgoNetNode* source, TEgoNetNode* target)
{
    if (!link)
        return;
    const bool listed = FLinks.contains(link);
    if (listed)
        DetachEnds(link);
    link->Source = source;
    link->Target = target;
    if (listed)
        AttachEnds(link);
}

// Only shown links are deleted here. The ends are saved before the delete so that their Linked
// marks can be recomputed afterwards from the shown links left.
void TEgoNetModel::DeleteShownLink(TEgoNetEdge* link)
{
    if (!link || !FShownLinks.contains(link))
        return;
    TEgoNetNode* source = link->Source;
    TEgoNetNode* target = link->Target;
    RemoveFromLinks(link);
    // A type listed twice in the filter lists its links twice; no copy may outlive the link.
    FShownLinks.Drop(link);
    delete link;
    FModified = true;
    if (source)
        source->Linked = HasLinks(source);
    if (target)
        target->Linked = HasLinks(target);
}

void TEgoNetModel::DeleteNode(TEgoNetNode* node)
{
    if (!node)
        return;
    // The person's own list names its links. Shown ones go as DeleteShownLink takes them,
    // updating the marks of their other ends; filtered-out ones go without.
    const QList<TEgoNetEdge*> links = node->FOwnLinks;
    for (TEgoNetEdge* link : links) {
        if (FShownLinks.contains(link)) {
            DeleteShownLink(link);
        } else {
            RemoveFromLinks(link);
            delete link;
        }
    }
    // The links are deleted even when the node is not in FNodes; the node itself is deleted only
    // when it is found there.
    const int index = IndexOfNode(node);
    if (index >= 0) {
        FNodes.removeAt(index);
        delete node;
        FModified = true;
    }
}

// Only shown links lose their bends, and FModified is raised only when some bend actually existed.
void TEgoNetModel::ClearBends()
{
    for (TEgoNetEdge* link : std::as_const(FShownLinks)) {
        if (link->Bends.Count() > 0) {
            link->Bends.Clear();
            FModified = true;
        }
    }
}

QString TEgoNetModel::NextNodeName() const
{
    return NextName(FNodes, QStringLiteral("node_"), QStringLiteral("Node_"), [](const TEgoNetNode*) { return true; });
}

QString TEgoNetModel::NextLinkName() const
{
    return NextName(FShownLinks, QStringLiteral("link_"), QStringLiteral("Link_"),
                    [](const TEgoNetEdge*) { return true; });
}

QString TEgoNetModel::NextGroupName() const
{
    // Both the numbers and the fallback count consider group nodes only, so captions of ordinary
    // nodes never affect the next group name.
    return NextName(FNodes, QStringLiteral("group_"), QStringLiteral("Group_"),
                    [](const TEgoNetNode* node) { return node->IsGroup; });
}

int TEgoNetModel::SelectedNodeCount() const
{
    return int(std::count_if(FNodes.cbegin(), FNodes.cend(), [](const TEgoNetNode* n) { return n->Selected(); }));
}

int TEgoNetModel::SelectedNodes(TIntVector* vector) const
{
    if (!vector)
        return 0;
    vector->SetSize(0);
    for (int i = 0; i < FNodes.size(); ++i)
        if (FNodes[i]->Selected())
            vector->Append(i);
    return vector->Count();
}

int TEgoNetModel::SelectedLinks(TIntVector* vector) const
{
    if (!vector)
        return 0;
    vector->SetSize(0);
    for (int i = 0; i < FShownLinks.size(); ++i)
        if (FShownLinks[i]->Selected())
            vector->Append(i);
    return vector->Count();
}

int TEgoNetModel::SelectedLinkCount() const
{
    return int(std::count_if(FShownLinks.cbegin(), FShownLinks.cend(),
                             [](const TEgoNetEdge* l) { return l->Selected(); }));
}

TOrganizedNode* TEgoNetModel::FirstSelectedNode() const
{
    for (TOrganizedNode* node : FNodes)
        if (node->Selected())
            return node;
    return nullptr;
}

// Adds to the selection without clearing it, and only visible nodes whose position lies in rect
// count. Link selection is then derived again from the nodes.
int TEgoNetModel::SelectInRect(const TRect& rect)
{
    int selected = 0;
    for (TOrganizedNode* node : std::as_const(FNodes)) {
        if (node->Visible && rect.Contains(node->Position.x(), node->Position.y())) {
            node->SetSelected(true);
            ++selected;
        }
    }
    UpdateLinkSelection();
    return selected;
}

void TEgoNetModel::SelectAll(bool flag)
{
    // Hidden nodes are deselected even when flag is true.
    for (TOrganizedNode* node : std::as_const(FNodes))
        node->SetSelected(flag && node->Visible);
    UpdateLinkSelection();
}

void TEgoNetModel::UpdateLinkSelection()
{
    for (TEgoNetEdge* link : std::as_const(FShownLinks))
        link->UpdateSelected();
}

void TEgoNetModel::UpdateLinkVisibility()
{
    for (TEgoNetEdge* link : std::as_const(FShownLinks))
        link->UpdateVisible();
}

// FModified is raised only for nodes whose flag actually changes; links are not updated here.
void TEgoNetModel::EnableAll(bool flag)
{
    for (TOrganizedNode* node : std::as_const(FNodes)) {
        if (node->Enabled != flag) {
            node->Enabled = flag;
            FModified = true;
        }
    }
}

void TEgoNetModel::ShowAll(bool flag)
{
    for (TOrganizedNode* node : std::as_const(FNodes)) {
        if (node->Visible != flag) {
            node->Visible = flag;
            FModified = true;
        }
    }
}

// Both outputs are cleared first, so they are null whenever the result is false. The scan stops at
// the third selected node, and a and b follow FNodes order.
bool TEgoNetModel::TwoSelectedNodes(TOrganizedNode*& a, TOrganizedNode*& b) const
{
    a = nullptr;
    b = nullptr;
    TOrganizedNode* found[2] = {nullptr, nullptr};
    int count = 0;
    for (TOrganizedNode* node : FNodes) {
        if (!node->Selected())
            continue;
        if (count == 2)
            return false;
        found[count++] = node;
    }
    if (count != 2)
        return false;
    a = found[0];
    b = found[1];
    return true;
}

bool TEgoNetModel::TwoSelectedNodesLinked(TOrganizedNode*& a, TOrganizedNode*& b) const
{
    return TwoSelectedNodes(a, b) && LinkBetween(a, b);
}

void TEgoNetModel::FreezeSelected()
{
    for (TOrganizedNode* node : std::as_const(FNodes))
        if (node->Selected())
            node->Movable = false;
}

void TEgoNetModel::UnfreezeSelected()
{
    for (TOrganizedNode* node : std::as_const(FNodes))
        if (node->Selected())
            node->Movable = true;
}

void TEgoNetModel::UnfreezeAll()
{
    for (TOrganizedNode* node : std::as_const(FNodes))
        node->Movable = true;
}

// Indexed like FNodes: flags[i] belongs to FNodes[i].
std::vector<bool> TEgoNetModel::EnabledFlags() const
{
    std::vector<bool> flags;
    flags.reserve(size_t(FNodes.size()));
    for (const TOrganizedNode* node : FNodes)
        flags.push_back(node->Enabled);
    return flags;
}

int TEgoNetModel::EnabledNodeCount() const
{
    return int(std::count_if(FNodes.cbegin(), FNodes.cend(), [](const TEgoNetNode* n) { return n->Enabled; }));
}

// A node counts when it is enabled and is an end of at least one shown link; the enabled state of
// the link is not checked.
int TEgoNetModel::EnabledLinkedNodeCount() const
{
    QSet<const TEgoNetNode*> linked;
    for (const TEgoNetEdge* link : FShownLinks) {
        linked.insert(link->Source);
        linked.insert(link->Target);
    }
    return int(std::count_if(FNodes.cbegin(), FNodes.cend(),
                             [&](const TEgoNetNode* n) { return n->Enabled && linked.contains(n); }));
}

int TEgoNetModel::MovableNodeCount() const
{
    return int(std::count_if(FNodes.cbegin(), FNodes.cend(), [](const TEgoNetNode* n) { return n->Movable; }));
}

// A shown link counts when it is enabled and its type is in ShownLinkTypes.
int TEgoNetModel::EnabledTypedLinkCount() const
{
    return int(std::count_if(FShownLinks.cbegin(), FShownLinks.cend(), [this](const TEgoNetEdge* l) {
        return l->Enabled && l->TypeIn(&ShownLinkTypes);
    }));
}

int TEgoNetModel::GroupCount() const
{
    return int(std::count_if(FNodes.cbegin(), FNodes.cend(), [](const TEgoNetNode* n) { return n->IsGroup; }));
}

int TEgoNetModel::ExpandedGroupCount() const
{
    return int(std::count_if(FNodes.cbegin(), FNodes.cend(),
                             [](const TEgoNetNode* n) { return n->IsGroup && n->Expanded; }));
}

TOrganizedNode* TEgoNetModel::FindNodeByID(const QString& id) const
{
    for (TOrganizedNode* node : FNodes)
        if (node->ID.compare(id, Qt::CaseInsensitive) == 0)
            return node;
    return nullptr;
}

QList<TOrganizedNode*> TEgoNetModel::FindNodesByIDs(const QStringList& ids) const
{
    // Each wanted ID, folded as the comparison ignoring case folds it, takes the first node that
    // carries it.
    QHash<QString, TOrganizedNode*> found;
    // Works in one pass over ids and one over nodes. The result follows the order of ids, a
    // repeated ID yields the node again, and IDs with no node are skipped.
    found.reserve(ids.size());
    for (const QString& id : ids)
        found.insert(id.toCaseFolded(), nullptr);
    for (TOrganizedNode* node : FNodes)
        if (const auto it = found.find(node->ID.toCaseFolded()); it != found.end() && !*it)
            *it = node;
    QList<TOrganizedNode*> nodes;
    for (const QString& id : ids)
        if (TOrganizedNode* node = found.value(id.toCaseFolded()))
            nodes.append(node);
    return nodes;
}

TEgoNetEdge* TEgoNetModel::FindLinkByID(const QString& id) const
{
    // Searches all links, including filtered-out ones, and returns the first ID match ignoring
    // case.
    for (TEgoNetEdge* link : FLinks)
        if (link->ID.compare(id, Qt::CaseInsensitive) == 0)
            return link;
    return nullptr;
}

// Returns the first node, in list order, whose caption or ID equals text ignoring case; index is
// -1 when none does.
bool TEgoNetModel::FindNodeByCaptionOrID(const QString& text, int& index) const
{
    for (int i = 0; i < FNodes.size(); ++i) {
        const TEgoNetNode* node = FNodes[i];
        if (node->Caption().compare(text, Qt::CaseInsensitive) == 0 || node->ID.compare(text, Qt::CaseInsensitive) == 0) {
            index = i;
            return true;
        }
    }
    index = -1;
    return false;
}

bool TEgoNetModel::FindNodes(const QString& text, bool caseSensitive, QList<TOrganizedNode*>& list,
                             bool wholeMatch) const
{
    list.clear();
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (TOrganizedNode* node : FNodes) {
        // A whole match compares the entire caption, so empty text matches nodes with empty
        // captions. A partial match needs non-empty text, so empty text then finds nothing.
        const bool match = wholeMatch ? node->Caption().compare(text, cs) == 0
                                      : !text.isEmpty() && node->Caption().contains(text, cs);
        if (match)
            list.append(node);
    }
    return !list.isEmpty();
}

// Only links that are still shown count, at a cost of own links times shown links.
bool TEgoNetModel::HasLinks(const TEgoNetNode* node) const
{
    return node && std::any_of(node->FOwnLinks.cbegin(), node->FOwnLinks.cend(),
                               [this](const TEgoNetEdge* l) { return FShownLinks.contains(l); });
}

// Lists the indices of nodes that are not an end of any shown link, whether enabled or not.
int TEgoNetModel::UnlinkedNodes(TIntVector* vector) const
{
    if (!vector)
        return 0;
    vector->SetSize(0);
    QSet<const TEgoNetNode*> linked;
    for (const TEgoNetEdge* link : FShownLinks) {
        linked.insert(link->Source);
        linked.insert(link->Target);
    }
    for (int i = 0; i < FNodes.size(); ++i)
        if (!linked.contains(FNodes[i]))
            vector->Append(i);
    return vector->Count();
}

bool TEgoNetModel::AnyDirected() const
{
    return std::any_of(FShownLinks.cbegin(), FShownLinks.cend(), [](const TEgoNetEdge* l) { return l->Directed; });
}

TEgoNetEdge* TEgoNetModel::LinkBetween(const TEgoNetNode* a, const TEgoNetNode* b) const
{
    if (!a || !b)
        return nullptr;
    for (TEgoNetEdge* link : FShownLinks)
        if (Joins(link, a, b))
            return link;
    return nullptr;
}

// Indices refer to FShownLinks and cover both directions; a null a or b gives an empty result.
int TEgoNetModel::LinksBetween(const TEgoNetNode* a, const TEgoNetNode* b, TIntVector* vector) const
{
    if (!vector)
        return 0;
    vector->SetSize(0);
    for (int i = 0; i < FShownLinks.size(); ++i)
        if (a && b && Joins(FShownLinks[i], a, b))
            vector->Append(i);
    return vector->Count();
}

// Unlike LinksBetween, these indices refer to FLinks, and an empty typeName matches every type.
int TEgoNetModel::LinksBetweenTyped(const TEgoNetNode* a, const TEgoNetNode* b, const QString& typeName,
                                    TIntVector* vector) const
{
    if (!vector)
        return 0;
    vector->SetSize(0);
    for (int i = 0; i < FLinks.size(); ++i) {
        const TEgoNetEdge* link = FLinks[i];
        if (a && b && Joins(link, a, b)
            && (typeName.isEmpty() || link->TypeName().compare(typeName, Qt::CaseInsensitive) == 0))
            vector->Append(i);
    }
    return vector->Count();
}

TEgoNetEdge* TEgoNetModel::FindLink(const TEgoNetNode* a, const TEgoNetNode* b, const QString& typeName) const
{
    if (!a || !b)
        return nullptr;
    // Here an empty typeName means the default type rather than any type, unlike
    // LinksBetweenTyped.
    const QString type = typeName.isEmpty() ? kDefaultLinkType : typeName;
    for (TEgoNetEdge* link : FLinks)
        if (Joins(link, a, b) && link->TypeName().compare(type, Qt::CaseInsensitive) == 0)
            return link;
    return nullptr;
}

// Returns the node count n after marking 1 at (i, j) and (j, i) for each pair from LinkedPairs, so
// the marks are symmetric. It returns 0 for a null matrix or an empty model.
int TEgoNetModel::AdjacencyMatrix(TIntMatrix* matrix) const
{
    if (!matrix || FNodes.isEmpty())
        return 0;
    const int n = NodeCount();
    matrix->SetSize(n, n);
    for (const quint64 pair : LinkedPairs()) {
        // The pair is unpacked as the first index in the high 32 bits and the second in the low
        // 32.
        const int i = int(pair >> 32);
        const int j = int(quint32(pair));
        matrix->SetItems(i, j, 1);
        matrix->SetItems(j, i, 1);
    }
    return n;
}

QSet<quint64> TEgoNetModel::LinkedPairs() const
{
    // Walking the shown links gives the same pairs as asking every pair for a link between.
    QHash<const TEgoNetNode*, int> index;
    index.reserve(FNodes.size());
    for (int i = 0; i < FNodes.size(); ++i)
        index.insert(FNodes[i], i);
    QSet<quint64> pairs;
    for (const TEgoNetEdge* link : FShownLinks) {
        // Ends that are null or not in this model get -1 and are skipped, as are loops and links
        // with a disabled end. Parallel links collapse into one pair in the set.
        const int i = index.value(link->Source, -1);
        const int j = index.value(link->Target, -1);
        if (i >= 0 && j >= 0 && i != j && FNodes[i]->Enabled && FNodes[j]->Enabled)
            pairs.insert(NodePair(i, j));
    }
    return pairs;
}

// Returns early on a zero move so that FModified stays untouched. Only shown links have their
// bends, MidPoint and CurvePoint moved; filtered-out links keep their points.
void TEgoNetModel::MoveAll(int dx, int dy)
{
    if ((dx == 0 && dy == 0) || FNodes.isEmpty())
        return;
    const QPoint d(dx, dy);
    for (TOrganizedNode* node : std::as_const(FNodes))
        node->Position = SaturatedOffset(node->Position, d);
    for (TEgoNetEdge* link : std::as_const(FShownLinks)) {
        for (int i = 0; i < link->Bends.Count(); ++i)
            link->Bends.Set(i, SaturatedOffset(link->Bends.Get(i), d));
        link->MidPoint = SaturatedOffset(link->MidPoint, d);
        link->CurvePoint = SaturatedOffset(link->CurvePoint, d);
    }
    FModified = true;
}

// Node coordinates are multiplied by f, so f = 2 moves (3, 5) to (6, 10). FModified is not raised
// here.
void TEgoNetModel::ScaleAll(double f)
{
    const auto scale = [f](int v) { return RoundHalfEven(f * v); };
    // Zero coordinates of bends and handles stay zero: they mean "not placed".
    const auto scaleSet = [f](int v) { return v == 0 ? 0 : RoundHalfEven(f * v); };
    for (TOrganizedNode* node : std::as_const(FNodes))
        node->Position = QPoint(scale(node->Position.x()), scale(node->Position.y()));
    for (TEgoNetEdge* link : std::as_const(FShownLinks)) {
        // Each coordinate is tested on its own, so with f = 2 a bend at (0, 10) becomes (0, 20).
        for (int i = 0; i < link->Bends.Count(); ++i) {
            const QPoint b = link->Bends.Get(i);
            link->Bends.Set(i, QPoint(scaleSet(b.x()), scaleSet(b.y())));
        }
        link->MidPoint = QPoint(scaleSet(link->MidPoint.x()), scaleSet(link->MidPoint.y()));
        // CurvePoint is reset to the scaled MidPoint instead of being scaled separately.
        link->CurvePoint = link->MidPoint;
    }
}

// Each coordinate becomes centre + f × (v − centre); with c.x() = 100 and f = 2, x = 130 becomes
// 160 and x = 100 stays 100.
void TEgoNetModel::ScaleAround(QPoint c, double f)
{
    const auto scale = [f](int v, int centre) { return centre + RoundHalfEven(f * (v - centre)); };
    const auto scaleSet = [&](int v, int centre) { return v == centre ? v : scale(v, centre); };
    for (TOrganizedNode* node : std::as_const(FNodes))
        node->Position = QPoint(scale(node->Position.x(), c.x()), scale(node->Position.y(), c.y()));
    for (TEgoNetEdge* link : std::as_const(FShownLinks)) {
        for (int i = 0; i < link->Bends.Count(); ++i) {
            const QPoint b = link->Bends.Get(i);
            link->Bends.Set(i, QPoint(scaleSet(b.x(), c.x()), scaleSet(b.y(), c.y())));
        }
        link->MidPoint = QPoint(scaleSet(link->MidPoint.x(), c.x()), scaleSet(link->MidPoint.y(), c.y()));
        // As in ScaleAll, CurvePoint follows the scaled MidPoint, and FModified is not raised.
        link->CurvePoint = link->MidPoint;
    }
}

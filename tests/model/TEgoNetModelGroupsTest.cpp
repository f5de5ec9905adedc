/*
 * Tests for grouping, expanding, ungrouping, joining, combining, connecting, re-directing and
 * spreading links in TEgoNetModel, all on small hand-built networks. TNetwork builds four persons
 * and three links, and its helpers select nodes through the model before a call that acts on the
 * selection. Each test then checks node flags, positions, link ends and link counts after the
 * call. The link indexes it asserts follow from links being appended to the model's list in
 * creation order, with twins and new links placed after the existing ones.
 */
#include "foundation/TNumericVector.h"
#include "model/BuiltinPictures.h"
#include "model/TEgoNetModel.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Builds the index list that ConnectAll, MakeUndirected and MakeDirected take, keeping the given
// order and any duplicates.
TIntVector Indexes(std::initializer_list<int> values)
{
    TIntVector v;
    for (int value : values)
        v.Append(value);
    return v;
}

// The offsets of the shown links, in shown order, so one comparison checks what
// SpreadParallelLinks gave every link.
std::vector<int> Offsets(const TEgoNetModel& model)
{
    std::vector<int> result;
    for (const TEgoNetEdge* link : model.ShownLinks())
        result.push_back(link->Offset);
    return result;
}

// Ann and Bob make the group: Ann -> Cy and Dan -> Bob lead outside, Ann -> Bob stays inside.
struct TNetwork
{
    // The members are built in declaration order, so the model exists before the nodes and links
    // that use it.
    TEgoNetModel model;
    TOrganizedNode* ann = model.NewNode(QPoint(100, 40), "Ann");
    TOrganizedNode* bob = model.NewNode(QPoint(200, 60), "Bob");
    TOrganizedNode* cy = model.NewNode(QPoint(400, 400), "Cy");
    TOrganizedNode* dan = model.NewNode(QPoint(20, 400), "Dan");
    TEgoNetEdge* annCy = model.NewLink(ann, cy, "friend", "");
    TEgoNetEdge* danBob = model.NewLink(dan, bob, "work", "");
    TEgoNetEdge* annBob = model.NewLink(ann, bob, "friend", "");

    TOrganizedNode* Group(std::initializer_list<TEgoNetNode*> members)
    {
        // Clears any earlier selection first, so a group holds exactly the listed members.
        model.SelectAll(false);
        for (TEgoNetNode* member : members)
            member->SetSelected(true);
        return model.GroupSelected("G", TDisplayDefaults{});
    }
    // The one selected last survives a Combine.
    void SelectInTurn(TEgoNetNode* first, TEgoNetNode* last)
    {
        first->SetSelected(true);
        last->SetSelected(true);
        // Only the ordering of the two times matters to Combine; 1 and 2 make the second node the
        // later one.
        first->SelectTime = 1;
        last->SelectTime = 2;
    }
};

} // namespace

TEST(TEgoNetModelGroups, GroupingTwinsOnlyTheLinksThatLeaveTheGroup)
{
    TNetwork g;
    g.bob->Size = 16;
    g.annCy->Attributes.AddAttribute("since", "2010");
    // Four links before grouping: Ann -> Cy, Dan -> Bob, Ann -> Bob and this Bob -> Ann.
    g.model.NewLink(g.bob, g.ann, "family", ""); // inside too, from the later member
    EXPECT_EQ(g.model.GroupSelected("G", TDisplayDefaults{}), nullptr) << "nothing selected";
    TDisplayDefaults settings;
    settings.nGrpColor = 0x123456;
    g.ann->SetSelected(true);
    g.bob->SetSelected(true);

    // A blank name yields the default caption "Group <ID>" checked below.
    TOrganizedNode* group = g.model.GroupSelected("   ", settings);
    // Only the two links that leave the group get twins, appended at indexes 4 and 5; the two
    // links between Ann and Bob get none.
    ASSERT_EQ(g.model.LinkCount(), 6);
    const TEgoNetEdge* toCy = g.model.GetLink(4);
    const TEgoNetEdge* fromDan = g.model.GetLink(5);
    EXPECT_TRUE(toCy->Source == group && toCy->Target == g.cy && toCy->TypeName() == "friend");
    EXPECT_TRUE(toCy->Attributes.HasAttribute("since"));
    EXPECT_TRUE(fromDan->Source == g.dan && fromDan->Target == group && fromDan->TypeName() == "work");
    for (const TOrganizedNode* member : {g.ann, g.bob}) {
        EXPECT_FALSE(member->Visible || member->Enabled || member->Selected());
        EXPECT_EQ(member->GroupIDs, QStringList{group->ID});
    }
    EXPECT_EQ(group->Caption(), "Group " + group->ID);
    EXPECT_TRUE(group->IsGroup && group->Selected() && !group->Expanded);
    // The mean of the member positions: (100 + 200) / 2 = 150 and (40 + 60) / 2 = 50.
    EXPECT_EQ(group->Position, QPoint(150, 50));
    EXPECT_EQ(group->Size, 22) << "1.5 x mean size 15 = 22.5 rounds to even";
    EXPECT_EQ(group->Shape, 0);
    EXPECT_EQ(group->Color, 0x123456u);
    EXPECT_TRUE(group->Image == ColorCubePicture());
    g.ann->SetCaption("Cy");
    g.bob->SetCaption("al");
    // Bob's caption "al" comes before Ann's "Cy" although Ann was grouped first, so the lines are
    // ordered by caption without regard to case.
    EXPECT_EQ(g.model.GroupMemberText(group), "al\r\nCy");
}

TEST(TEgoNetModelGroups, ExpandFollowsTheMovedGroup)
{
    TNetwork g;
    TOrganizedNode* group = g.Group({g.ann, g.bob});
    g.model.UpdateLinkVisibility();
    // The group is moved from (150, 50) to (250, 20), and the members follow by the same (100,
    // -30).
    group->Position += QPoint(100, -30);
    g.model.Expand(group);
    // Ann goes from (100, 40) to (200, 10); Bob goes from (200, 60) to (300, 30).
    EXPECT_EQ(g.ann->Position, QPoint(200, 15)) << "y 10 is raised to 15";
    EXPECT_EQ(g.bob->Position, QPoint(300, 30));
    for (const TOrganizedNode* member : {g.ann, g.bob})
        EXPECT_TRUE(member->Visible && member->Enabled && member->Selected());
    EXPECT_TRUE(group->Visible && group->Expanded && !group->Enabled && !group->Selected());
    EXPECT_TRUE(g.annCy->Visible);

    group->Position += QPoint(50, 0);
    g.model.Expand(group);
    EXPECT_EQ(g.ann->Position, QPoint(200, 15)) << "an expanded group does not expand again";
}

TEST(TEgoNetModelGroups, ExpandAllEndsWhenAGroupCannotExpand)
{
    TNetwork g;
    // A group without members comes before the real group in the node list.
    g.model.NewNode(QPoint(), "empty")->IsGroup = true; // before the real group
    TOrganizedNode* group = g.Group({g.ann, g.bob});
    g.model.ExpandAll();
    EXPECT_TRUE(group->Expanded);
    // The empty group does not stop the real group from expanding, and it never counts as
    // expanded.
    EXPECT_EQ(g.model.ExpandedGroupCount(), 1);

    TNetwork h;
    TOrganizedNode* other = h.Group({h.ann, h.bob});
    // All nodes disabled, including the members, so ExpandAll finds no group to open.
    h.model.EnableAll(false);
    h.model.ExpandAll();
    EXPECT_FALSE(other->Expanded) << "without an enabled node no group has members";
}

TEST(TEgoNetModelGroups, UngroupDissolvesTheGroup)
{
    TNetwork g;
    TOrganizedNode* group = g.Group({g.ann, g.bob});
    g.ann->GroupIDs.prepend("OTHER");
    // A second copy of the group ID in lower case; both copies must go, so the ID is matched
    // without regard to case.
    g.bob->GroupIDs.append(group->ID.toLower()); // twice, in another case
    g.cy->SetSelected(true);
    g.model.Ungroup(group);
    EXPECT_EQ(g.model.IndexOfNode(group), -1);
    // The two twins of Ann -> Cy and Dan -> Bob are deleted, which leaves the three original
    // links.
    EXPECT_EQ(g.model.LinkCount(), 3) << "the twins go with the group";
    for (const TOrganizedNode* member : {g.ann, g.bob})
        EXPECT_TRUE(member->Visible && member->Enabled && member->Selected());
    EXPECT_EQ(g.ann->GroupIDs, QStringList{"OTHER"});
    EXPECT_TRUE(g.bob->GroupIDs.isEmpty());
    EXPECT_FALSE(g.cy->Selected());
    // The link inside the group ends up selected together with the members; the link to Cy, which
    // leaves the group, does not.
    EXPECT_TRUE(g.annBob->Selected() && !g.annCy->Selected());

    g.ann->GroupIDs.clear();
    TOrganizedNode* inner = g.Group({g.ann, g.bob});
    // A group nested inside another group, so UngroupAll has to dissolve both levels.
    g.Group({inner, g.cy});
    g.model.UngroupAll();
    EXPECT_EQ(g.model.NodeCount(), 4);
    EXPECT_EQ(g.model.LinkCount(), 3);
    for (const TOrganizedNode* node : g.model.Nodes())
        EXPECT_TRUE(node->Visible && node->GroupIDs.isEmpty()) << node->Caption().toStdString();
}

TEST(TEgoNetModelGroups, AddToGroupTwinsLinksThatLeaveTheGroup)
{
    TNetwork g;
    TOrganizedNode* group = g.Group({g.ann, g.bob});
    TOrganizedNode* eve = g.model.NewNode(QPoint(), "Eve");
    g.model.NewLink(eve, g.cy, "friend", "");
    g.model.NewLink(g.ann, eve, "work", "");
    // Eve's three links: to Cy, which leaves the group; from Ann, which becomes inside; and to the
    // group node itself.
    g.model.NewLink(eve, group, "friend", "");
    const int links = g.model.LinkCount();

    EXPECT_FALSE(g.model.AddToGroup(eve, g.cy)) << "not a group";
    EXPECT_FALSE(g.model.AddToGroup(group, group));
    ASSERT_TRUE(g.model.AddToGroup(eve, group));
    EXPECT_FALSE(eve->Visible || eve->Enabled || eve->Selected());
    // Only Eve -> Cy gets a twin, group -> Cy; the link from Ann is inside and the link to the
    // group needs none.
    ASSERT_EQ(g.model.LinkCount(), links + 1);
    EXPECT_TRUE(g.model.GetLink(links)->Source == group && g.model.GetLink(links)->Target == g.cy);
    EXPECT_FALSE(g.model.AddToGroup(eve, group)) << "a second join would copy every twin";
    EXPECT_EQ(g.model.LinkCount(), links + 1);
    EXPECT_EQ(eve->GroupIDs, QStringList{group->ID});
}

TEST(TEgoNetModelGroups, ConnectAllLinksMissingPairs)
{
    TNetwork g;
    g.annCy->Attributes.AddAttribute("since", "2010");
    g.model.ShownLinkTypes = {"work", "friend"};
    // Index 99 names no node and is skipped, which leaves the pairs Ann-Bob, Ann-Cy and Bob-Cy.
    const TIntVector abc = Indexes({0, 1, 2, 99});
    g.model.ConnectAll(&abc, false);
    ASSERT_EQ(g.model.LinkCount(), 4) << "only Bob - Cy was missing, and 99 is nobody";
    const TEgoNetEdge* added = g.model.GetLink(3);
    EXPECT_TRUE(added->Source == g.bob && added->Target == g.cy && !added->Directed);
    // The new link takes "work", the first entry of the shown types.
    EXPECT_EQ(added->TypeName(), "work");
    // The new link also carries "since", which only Ann -> Cy had.
    EXPECT_TRUE(added->Attributes.HasAttribute("since"));

    const TIntVector cd = Indexes({2, 3});
    // Directed mode adds a link each way between Cy and Dan, first Cy -> Dan, then Dan -> Cy.
    g.model.ConnectAll(&cd, true);
    ASSERT_EQ(g.model.LinkCount(), 6);
    EXPECT_TRUE(g.model.GetLink(4)->Source == g.cy && g.model.GetLink(4)->Directed);
    EXPECT_TRUE(g.model.GetLink(5)->Source == g.dan && g.model.GetLink(5)->Target == g.cy);
}

// The links of a disabled person count for nothing, as in the adjacency matrix; the links added
// by the run itself count neither, so a person named twice is linked to itself.
TEST(TEgoNetModelGroups, ConnectAllSeesTheLinksOfEnabledPersonsFromBefore)
{
    TNetwork g;
    const int before = g.model.LinkCount();
    // With Bob disabled, the existing Ann -> Bob link is not seen, so a second Ann - Bob link is
    // added.
    g.bob->Enabled = false;
    const TIntVector annBob = Indexes({0, 1});
    g.model.ConnectAll(&annBob, false);
    ASSERT_EQ(g.model.LinkCount(), before + 1);
    g.bob->Enabled = true;
    const TIntVector twice = Indexes({2, 2});
    // Cy named twice makes the pair Cy - Cy, which gets a self-loop.
    g.model.ConnectAll(&twice, false);
    ASSERT_EQ(g.model.LinkCount(), before + 2);
    EXPECT_TRUE(g.model.GetLink(before + 1)->Source == g.cy && g.model.GetLink(before + 1)->Target == g.cy);
}

TEST(TEgoNetModelGroups, CombineKeepsTheNodeSelectedLast)
{
    TNetwork g;
    // Five links in all: Ann -> Cy, Dan -> Bob, Ann -> Bob, Bob -> Ann and Ann -> Dan, the last
    // two filtered out by the friend-only filter.
    g.model.NewLink(g.bob, g.ann, "family", "");
    TEgoNetEdge* annDan = g.model.NewLink(g.ann, g.dan, "family", "");
    g.model.SetShownLinkTypes({"friend"}); // Ann - Bob is Bob's only shown link
    g.SelectInTurn(g.ann, g.bob);
    g.model.Combine();
    EXPECT_EQ(g.model.NodeCount(), 3);
    EXPECT_EQ(g.model.IndexOfNode(g.ann), -1);
    EXPECT_TRUE(g.bob->Selected());
    EXPECT_EQ(g.annCy->Source, g.bob);
    EXPECT_TRUE(g.bob->Linked) << "Bob took over Ann's link";
    EXPECT_EQ(g.model.IndexOfLink(annDan), -1);
    // Ann -> Bob and Bob -> Ann between the pair are removed, as is the filtered-out Ann -> Dan,
    // which is not moved over to Bob.
    EXPECT_EQ(g.model.LinkCount(), 2) << "Ann -> Cy and Dan -> Bob; the links between the two are gone";

    TNetwork h;
    h.SelectInTurn(h.ann, h.cy);
    // Cy's time drops to 1, equal to Ann's, so neither node was selected later.
    h.cy->SelectTime = 1;
    h.model.Combine();
    EXPECT_EQ(h.model.IndexOfNode(h.cy), -1) << "on equal times the first survives";
}

TEST(TEgoNetModelGroups, CombineWithATypeListedTwiceSparesOtherLinks)
{
    TNetwork g;
    // Combining Ann into Cy removes the doubly listed Ann - Cy link once and moves Ann - Bob to
    // Cy; Dan -> Bob, listed nowhere, stays.
    g.model.SetShownLinkTypes({"friend", "friend"}); // Ann - Cy and Ann - Bob listed twice
    g.SelectInTurn(g.ann, g.cy);
    g.model.Combine();
    EXPECT_EQ(g.model.LinkCount(), 2);
    EXPECT_EQ(g.annBob->Source, g.cy);
}

TEST(TEgoNetModelGroups, MakeUndirectedAndDirected)
{
    TNetwork g;
    TEgoNetEdge* back = g.model.NewLink(g.bob, g.ann, "friend", "");
    TEgoNetEdge* sameWay = g.model.NewLink(g.ann, g.bob, "friend", "");
    TEgoNetEdge* work = g.model.NewLink(g.bob, g.ann, "work", "");
    // Shown indexes 2 and 3 are Ann -> Bob and its reverse, the back link; 42 names no link.
    const TIntVector both = Indexes({2, 3, 42});
    g.model.MakeUndirected(&both);
    // The reverse link of the same type merges into Ann -> Bob; the same-way copy and the work
    // link stay directed.
    EXPECT_EQ(g.model.IndexOfLink(back), -1) << "the duplicate goes, before its own turn";
    EXPECT_FALSE(g.annBob->Directed);
    EXPECT_TRUE(sameWay->Directed && work->Directed);
    EXPECT_EQ(g.model.LinkCount(), 5);

    const TIntVector undirected = Indexes({2, 4});
    // Index 2 is Ann -> Bob, now undirected, and index 4 is the work link, which is already
    // directed.
    g.model.MakeDirected(&undirected);
    ASSERT_EQ(g.model.LinkCount(), 6) << "only the undirected link doubles";
    const TEgoNetEdge* added = g.model.GetShownLink(5);
    EXPECT_TRUE(g.annBob->Directed && added->Directed);
    // The added link is the reverse of Ann -> Bob with the same type, appended as shown link 5.
    EXPECT_TRUE(added->Source == g.bob && added->Target == g.ann && added->TypeName() == "friend");
}

TEST(TEgoNetModelGroups, SpreadParallelLinks)
{
    TEgoNetModel model;
    TOrganizedNode* a = model.NewNode(QPoint(0, 0), "a");
    TOrganizedNode* b = model.NewNode(QPoint(100, 0), "b");
    for (int i = 0; i < 3; ++i)
        model.NewLink(a, b, "", "");
    model.SetModified(false);
    model.SpreadParallelLinks(60);
    EXPECT_TRUE(model.Modified());
    // Three parallel links spread 10 apart around the straight line: 0, then 10 and -10 on
    // alternate sides.
    EXPECT_EQ(Offsets(model), std::vector<int>({0, 10, -10}));
    // The straight midpoint (50, 0) moved by offset 10 lands at y = -10.
    EXPECT_EQ(model.GetShownLink(1)->MidPoint, QPoint(50, -10));
    for (int i = 0; i < 3; ++i)
        model.NewLink(a, b, "", "");
    model.SpreadParallelLinks(60);
    // With six links there is no centred one, so the offsets pair up at 5, 15 and 25 on each side.
    EXPECT_EQ(Offsets(model), std::vector<int>({5, -5, 15, -15, 25, -25}));

    TEgoNetModel other;
    a = other.NewNode(QPoint(0, 0), "a");
    b = other.NewNode(QPoint(100, 0), "b");
    TOrganizedNode* c = other.NewNode(QPoint(0, 100), "c");
    other.NewLink(a, b, "", "");
    TEgoNetEdge* ba = other.NewLink(b, a, "", "");
    TEgoNetEdge* hidden = other.NewLink(a, b, "", "");
    hidden->Visible = false;
    hidden->Offset = 99;
    TEgoNetEdge* loop = other.NewLink(c, c, "", "");
    other.SpreadParallelLinks(60);
    // The hidden link keeps 99, and only the two shown links a -> b and b -> a are spread.
    EXPECT_EQ(Offsets(other), std::vector<int>({5, 5, 99, 0})) << "a hidden link neither counts nor moves";
    EXPECT_EQ(ba->MidPoint, QPoint(50, 5)) << "the other side of the first link";
    // The self-loop on c at (0, 100) gets its handle 75 below the node.
    EXPECT_EQ(loop->MidPoint, QPoint(0, 175));
}

TEST(TEgoNetModelGroups, PlaceSelfLoopSnapsBackOnlyOutsideItsBand)
{
    TEgoNetModel model;
    TOrganizedNode* a = model.NewNode(QPoint(200, 200), "a");
    TEgoNetEdge* loop = model.NewLink(a, a, "", "");
    const auto placed = [&](QPoint handle) {
        loop->MidPoint = handle;
        TEgoNetModel::PlaceSelfLoop(loop, 60);
        return loop->MidPoint;
    };
    // A handle 10 from the node is too close and moves out to 75 on the same side.
    EXPECT_EQ(placed(QPoint(210, 200)), QPoint(275, 200));
    EXPECT_EQ(loop->CurvePoint, QPoint(264, 200));
    EXPECT_EQ(placed(QPoint(300, 200)), QPoint(300, 200));
    EXPECT_EQ(placed(QPoint(221, 200)), QPoint(221, 200)) << "1.5 x 14 = 21 is still inside";
    // The handle was 151 below the node, beyond 150, so it is pulled back to 75 below.
    EXPECT_EQ(placed(QPoint(200, 351)), QPoint(200, 275)) << "beyond 2 x 75";
}

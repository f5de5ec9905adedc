/*
 * Tests for the rest of TEgoNetModel's interface: construction, automatic names, deleting nodes
 * and links, the link-type filter and shown-link list, selection, counts, lookups, the adjacency
 * matrix, moving and scaling, attribute names and values, and copying. Most tests start from
 * TFourPeople, a triangle of three linked persons plus one unlinked person. The random-edit test
 * applies thousands of adding, deleting, re-ending, filtering, grouping and copying operations in
 * random order. After each one it checks every node's own link list and Linked mark against full
 * passes over the model's lists, so the stored bookkeeping must always match what a recount gives.
 */
#include "foundation/TNumericMatrix.h"
#include "foundation/TNumericVector.h"
#include "model/TEgoNetModel.h"

#include <QBuffer>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Copies a TIntVector into a std::vector, so EXPECT_EQ can compare it and print it on failure.
std::vector<int> Elements(const TIntVector& v)
{
    std::vector<int> result;
    for (int i = 0; i < v.Count(); ++i)
        result.push_back(v.Items(i));
    return result;
}

// Ann - Bob (friend), Bob - Cy (work), Cy - Ann (friend), Dan alone.
struct TFourPeople
{
    // Node indexes 0 to 3 and link indexes 0 to 2 follow creation order, and the tests below rely
    // on them.
    TEgoNetModel model;
    TOrganizedNode* ann = model.NewNode(QPoint(0, 0), "Ann");
    TOrganizedNode* bob = model.NewNode(QPoint(100, 0), "Bob");
    TOrganizedNode* cy = model.NewNode(QPoint(0, 100), "Cy");
    TOrganizedNode* dan = model.NewNode(QPoint(50, 50), "Dan");
    TEgoNetEdge* annBob = model.NewLink(ann, bob, "friend", "");
    TEgoNetEdge* bobCy = model.NewLink(bob, cy, "work", "");
    TEgoNetEdge* cyAnn = model.NewLink(cy, ann, "friend", "");
};

} // namespace

TEST(TEgoNetModel, ConstructionAndClear)
{
    TEgoNetModel model;
    // A new model starts with one node type, while Clear leaves none.
    EXPECT_EQ(model.NodeTypes, QStringList{"default"});
    EXPECT_FALSE(model.Modified());
    model.NewNode(QPoint(), "a");
    EXPECT_TRUE(model.Modified());
    model.Clear();
    EXPECT_EQ(model.NodeCount(), 0);
    EXPECT_TRUE(model.NodeTypes.isEmpty());
    // Indexes past the end, and negative indexes, return nullptr rather than failing.
    EXPECT_EQ(model.GetNode(0), nullptr);
    EXPECT_EQ(model.GetLink(-1), nullptr);
}

TEST(TEgoNetModel, NewLinkWiresEverything)
{
    TEgoNetModel model;
    auto* a = model.NewNode(QPoint(0, 0), "a");
    auto* b = model.NewNode(QPoint(10, 4), "b");
    model.SetModified(false);
    // A blank type becomes "is_linked_to"; the caption is trimmed; the midpoint of (0, 0) and (10,
    // 4) is (5, 2).
    TEgoNetEdge* link = model.NewLink(a, b, " ", " cap ");
    EXPECT_TRUE(model.Modified());
    EXPECT_EQ(link->TypeName(), "is_linked_to");
    EXPECT_EQ(link->Caption(), "cap");
    EXPECT_EQ(link->MidPoint, QPoint(5, 2));
    EXPECT_TRUE(a->Linked && b->Linked);
    EXPECT_EQ(model.ShownLinkTypes, QStringList{"is_linked_to"});
    EXPECT_EQ(model.LinkCount(), 1);
    EXPECT_EQ(model.ShownLinkCount(), 1);
    // A new link is shown, so its type joins the filter once: a saved filter must not hide it.
    model.NewLink(a, b, "friend", "");
    model.NewLink(b, a, "Friend", "");
    // "Friend" differs from "friend" only in case, so it adds no second filter entry.
    EXPECT_EQ(model.ShownLinkTypes, QStringList({"is_linked_to", "friend"}));
    model.ShownLinkTypes = QStringList{"*"};
    model.NewLink(a, b, "work", "");
    EXPECT_EQ(model.ShownLinkTypes.first(), "*") << "every type is shown already";
    EXPECT_FALSE(model.ShownLinkTypes.contains("work"));
}

TEST(TEgoNetModel, NodeNames)
{
    TEgoNetModel model;
    // Numbering is padded to three digits and starts above the node count, so three persons give
    // Node_004.
    EXPECT_EQ(model.NextNodeName(), "Node_001");
    model.NewNode(QPoint(), "Ann");
    model.NewNode(QPoint(), "Bob");
    model.NewNode(QPoint(), "Cy");
    EXPECT_EQ(model.NextNodeName(), "Node_004");
    model.NewNode(QPoint(), "NODE_41");
    model.NewNode(QPoint(), "node_-500");
    model.NewNode(QPoint(), "Node_x7");
    // NODE_41 counts without regard to case, giving 42; the negative number and the non-numeric
    // suffix are ignored.
    EXPECT_EQ(model.NextNodeName(), "Node_042");
    model.NewNode(QPoint(), "node_99");
    // Past 99 the number simply grows to four digits.
    EXPECT_EQ(model.NextNodeName(), "Node_100");
}

TEST(TEgoNetModel, GroupAndLinkNames)
{
    TEgoNetModel model;
    auto* friends = model.NewNode(QPoint(), "Friends");
    auto* family = model.NewNode(QPoint(), "Family");
    model.NewNode(QPoint(), "Group_50"); // not a group: not counted
    friends->IsGroup = true;
    family->IsGroup = true;
    // Two groups give Group_003; Group_50 belongs to a node that is not a group and is ignored.
    EXPECT_EQ(model.NextGroupName(), "Group_003");
    family->SetCaption("group_9");
    EXPECT_EQ(model.NextGroupName(), "Group_010");

    EXPECT_EQ(model.NextLinkName(), "Link_001");
    model.NewLink(friends, family, "", "Link_7");
    // A link caption of Link_7 raises the next link number to 8.
    EXPECT_EQ(model.NextLinkName(), "Link_008");
}

TEST(TEgoNetModel, DeleteNodeTakesEveryLinkAlong)
{
    TFourPeople g;
    // A filtered-out link of Ann to Dan.
    g.model.NewLink(g.ann, g.dan, "family", "");
    g.model.SetShownLinkTypes({"friend", "work"});
    ASSERT_EQ(g.model.ShownLinkCount(), 3);
    ASSERT_EQ(g.model.LinkCount(), 4);

    // Ann's links Ann -> Bob, Cy -> Ann and the filtered-out Ann -> Dan all go, leaving only Bob
    // -> Cy.
    g.model.DeleteNode(g.ann);
    EXPECT_EQ(g.model.NodeCount(), 3);
    EXPECT_EQ(g.model.LinkCount(), 1);
    EXPECT_EQ(g.model.ShownLinkCount(), 1);
    EXPECT_EQ(g.model.GetLink(0), g.bobCy);
    EXPECT_TRUE(g.bob->Linked);
    g.model.DeleteNode(g.cy);
    EXPECT_FALSE(g.bob->Linked) << "an end without shown links is no longer linked";
    EXPECT_EQ(g.model.LinkCount(), 0);
}

TEST(TEgoNetModel, DeleteShownLinkOnlyForShownLinks)
{
    TFourPeople g;
    g.model.SetShownLinkTypes({"work"});
    g.model.DeleteShownLink(g.annBob); // filtered out: stays
    EXPECT_EQ(g.model.LinkCount(), 3);
    g.model.DeleteShownLink(g.bobCy);
    EXPECT_EQ(g.model.LinkCount(), 2);
    // Ann -> Bob still exists, but the work-only filter hides it.
    EXPECT_FALSE(g.bob->Linked) << "its other link is filtered out, so it counts as unlinked";
    EXPECT_FALSE(g.model.HasLinks(g.bob));
}

TEST(TEgoNetModel, LinkTypeFilter)
{
    TFourPeople g;
    g.model.SetShownLinkTypes({"*"});
    EXPECT_EQ(g.model.ShownLinkCount(), 3);
    // "*" is replaced by the types actually present, in first-seen order.
    EXPECT_EQ(g.model.ShownLinkTypes, QStringList({"friend", "work"}));

    g.model.SetShownLinkTypes({"Friend", "friend"});
    ASSERT_EQ(g.model.ShownLinkCount(), 4) << "a type listed twice lists its links twice";
    EXPECT_EQ(g.model.GetShownLink(0), g.annBob);
    // Ann -> Bob and Cy -> Ann each appear twice, once for every listing of friend.
    EXPECT_EQ(g.model.GetShownLink(1), g.annBob);
    // Deleting such a link removes every copy, or a freed link would stay listed.
    g.model.DeleteShownLink(g.annBob);
    EXPECT_EQ(g.model.ShownLinkCount(), 2);

    g.model.SetModified(false);
    g.model.SetShownLinkTypes({});
    EXPECT_EQ(g.model.ShownLinkCount(), 0);
    // An empty filter hides every link, yet does not mark the model modified.
    EXPECT_FALSE(g.model.Modified());

    g.model.ShownLinkTypes = {"work"};
    // Setting the same list again must still rebuild the shown links from it.
    g.model.SetShownLinkTypes(g.model.ShownLinkTypes);
    EXPECT_EQ(g.model.ShownLinkCount(), 1);
    EXPECT_EQ(g.model.ShownLinkTypes, QStringList{"work"});
    EXPECT_EQ(g.model.DefaultLinkType(), "work");
    g.model.RebuildShownLinkTypes();
    EXPECT_EQ(g.model.ShownLinkTypes, QStringList{"work"});
}

TEST(TEgoNetModel, CollectLinkTypesWithColours)
{
    TFourPeople g;
    g.bobCy->Color = 0x111111;
    g.cyAnn->Color = 0x222222;
    g.model.NewLink(g.dan, g.ann, "Acquaintance", "")->Color = 0x333333;
    QStringList types;
    QList<uint32_t> colours;
    g.model.CollectLinkTypes(types, true, &colours);
    EXPECT_EQ(types, QStringList({"Acquaintance", "friend", "work"}));
    // With sorting on, types come in case-insensitive order, each with the colour of its first
    // link; Ann -> Bob keeps its default colour.
    EXPECT_EQ(colours, QList<uint32_t>({0x333333, g.annBob->Color, 0x111111}));
    g.model.CollectLinkTypes(types, false, nullptr);
    // Without sorting, types come in the order their first links were created.
    EXPECT_EQ(types, QStringList({"friend", "work", "Acquaintance"}));
}

TEST(TEgoNetModel, DefaultLinkType)
{
    TEgoNetModel model;
    EXPECT_EQ(model.DefaultLinkType(), "is_linked_to");
    model.ShownLinkTypes = {"friend", "IS_LINKED_TO"};
    // is_linked_to is chosen when it is listed in any case, and it is returned in lower case.
    EXPECT_EQ(model.DefaultLinkType(), "is_linked_to");
    model.ShownLinkTypes = {"friend", "work"};
    // Otherwise the first listed type is the default.
    EXPECT_EQ(model.DefaultLinkType(), "friend");
}

TEST(TEgoNetModel, SelectionQueries)
{
    TFourPeople g;
    TIntVector v;
    // Ann at (0, 0) and Dan at (50, 50) are inside; Bob at x = 100 and Cy at y = 100 lie on the
    // excluded right and bottom edges.
    EXPECT_EQ(g.model.SelectInRect(TRect{0, 0, 100, 100}), 2) << "right and bottom are outside";
    EXPECT_FALSE(g.cy->Selected());
    // A bottom of 101 takes in Cy; Bob remains on the right edge and stays out.
    EXPECT_EQ(g.model.SelectInRect(TRect{0, 0, 100, 101}), 3);
    EXPECT_EQ(g.model.SelectedNodes(&v), 3);
    EXPECT_EQ(Elements(v), std::vector<int>({0, 2, 3}));
    // Only Cy -> Ann has both ends selected.
    EXPECT_EQ(g.model.SelectedLinks(&v), 1);
    EXPECT_EQ(g.model.GetShownLink(v.Items(0)), g.cyAnn);
    // Without a vector to fill, the call reports 0.
    EXPECT_EQ(g.model.SelectedNodes(nullptr), 0);

    TOrganizedNode *a = nullptr, *b = nullptr;
    // With three persons selected there is no selected pair, and a stays null.
    EXPECT_FALSE(g.model.TwoSelectedNodes(a, b));
    EXPECT_EQ(a, nullptr);
    g.dan->Visible = false;
    g.model.SelectAll(true);
    EXPECT_FALSE(g.dan->Selected()) << "hidden persons are not selected";
    // Every link counts as selected, even though hidden Dan was skipped.
    EXPECT_EQ(g.model.SelectedLinkCount(), 3);
    g.model.SelectAll(false);
    g.bob->SetSelected(true);
    g.ann->SetSelected(true);
    EXPECT_TRUE(g.model.TwoSelectedNodesLinked(a, b));
    EXPECT_EQ(a, g.ann);
    // Model order decides the pair, so Ann comes first although Bob was selected first.
    EXPECT_EQ(b, g.bob);
    EXPECT_EQ(g.model.FirstSelectedNode(), g.ann);
    g.model.FreezeSelected();
    EXPECT_EQ(g.model.MovableNodeCount(), 2);
    g.model.UnfreezeAll();
    EXPECT_EQ(g.model.MovableNodeCount(), 4);
}

TEST(TEgoNetModel, EnableAndShowMarkModifiedOnlyOnChange)
{
    TFourPeople g;
    g.model.SetModified(false);
    g.model.EnableAll(true);
    g.model.ShowAll(true);
    EXPECT_FALSE(g.model.Modified());
    g.model.EnableAll(false);
    EXPECT_TRUE(g.model.Modified());
    EXPECT_EQ(g.model.EnabledNodeCount(), 0);
    // EnabledFlags lists one flag per node, in node order.
    EXPECT_EQ(g.model.EnabledFlags(), std::vector<bool>(4, false));
}

TEST(TEgoNetModel, Counts)
{
    TFourPeople g;
    // Dan has no links, so only three enabled persons are linked.
    EXPECT_EQ(g.model.EnabledLinkedNodeCount(), 3);
    g.bob->Enabled = false;
    EXPECT_EQ(g.model.EnabledLinkedNodeCount(), 2);
    g.model.ShownLinkTypes = {"friend"};
    // Bob's being disabled does not matter here; the two friend links count while the links
    // themselves are enabled.
    EXPECT_EQ(g.model.EnabledTypedLinkCount(), 2);
    g.annBob->Enabled = false;
    EXPECT_EQ(g.model.EnabledTypedLinkCount(), 1);

    g.ann->IsGroup = true;
    g.ann->Expanded = true;
    g.cy->IsGroup = true;
    EXPECT_EQ(g.model.GroupCount(), 2);
    EXPECT_EQ(g.model.ExpandedGroupCount(), 1);

    g.ann->Clusters = {"1", "2"};
    g.cy->Clusters = {"2"};
    g.bob->Clusters = {"3"}; // disabled: not counted
    // Distinct clusters of enabled persons only: "1" and "2".
    EXPECT_EQ(g.model.ClusterCount(), 2);
    QList<TOrganizedNode*> members;
    g.model.NodesInCluster("2", members);
    EXPECT_EQ(members, QList<TOrganizedNode*>({g.ann, g.cy}));
}

TEST(TEgoNetModel, Lookups)
{
    TFourPeople g;
    g.dan->ID = "0000ABCD";
    // IDs match without regard to case.
    EXPECT_EQ(g.model.FindNodeByID("0000abcd"), g.dan);
    EXPECT_EQ(g.model.FindNodeByID("nothing"), nullptr);
    // Many at once, in the order asked, as one by one.
    g.cy->ID = "0000abcd";
    const QStringList ids{g.bob->ID, "nothing", "0000Abcd", g.ann->ID, g.bob->ID};
    // Unknown IDs are dropped, repeats are kept, and order follows the request; Cy matches before
    // the later Dan.
    EXPECT_EQ(g.model.FindNodesByIDs(ids), QList<TOrganizedNode*>({g.bob, g.cy, g.ann, g.bob}));
    EXPECT_EQ(g.model.FindNodeByID("0000Abcd"), g.cy) << "the first node of an ID";
    EXPECT_TRUE(g.model.FindNodesByIDs({}).isEmpty());

    // An earlier node matching by ID wins over a later one matching by caption.
    g.ann->ID = "BOB";
    int index = -2;
    // Ann is at index 0 and matches "bob" by ID, ahead of Bob at index 1, who matches by caption.
    EXPECT_TRUE(g.model.FindNodeByCaptionOrID("bob", index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(g.model.FindNodeByCaptionOrID("zed", index));
    // A failed search sets the index to -1.
    EXPECT_EQ(index, -1);

    QList<TOrganizedNode*> found;
    // A case-insensitive substring search finds "Cy"; the second argument makes it case-sensitive,
    // and then it fails.
    EXPECT_TRUE(g.model.FindNodes("Y", false, found, false));
    EXPECT_EQ(found, QList<TOrganizedNode*>{g.cy});
    EXPECT_FALSE(g.model.FindNodes("Y", true, found, false));
    EXPECT_FALSE(g.model.FindNodes("", false, found, false));
    EXPECT_TRUE(g.model.FindNodes("dan", false, found, true));
    // With the last argument set, the whole caption must match, so "da" no longer finds Dan.
    EXPECT_FALSE(g.model.FindNodes("da", false, found, true));

    TIntVector v;
    EXPECT_EQ(g.model.UnlinkedNodes(&v), 1);
    EXPECT_EQ(Elements(v), std::vector<int>{3});
    EXPECT_EQ(g.model.LinkBetween(g.bob, g.ann), g.annBob);
    EXPECT_EQ(g.model.LinkBetween(g.bob, g.dan), nullptr);
    g.model.NewLink(g.bob, g.ann, "work", "");
    // Both directions count, so the new Bob -> Ann link makes two.
    EXPECT_EQ(g.model.LinksBetween(g.ann, g.bob, &v), 2);
    EXPECT_EQ(g.model.LinksBetweenTyped(g.ann, g.bob, "WORK", &v), 1);
    // The work link is the fourth link, at index 3; the type matches without regard to case.
    EXPECT_EQ(Elements(v), std::vector<int>{3});
    // An empty type matches every type.
    EXPECT_EQ(g.model.LinksBetweenTyped(g.ann, g.bob, "", &v), 2);
    EXPECT_EQ(g.model.FindLink(g.bob, g.ann, "Friend"), g.annBob);
    // An empty type never names an existing link here.
    EXPECT_FALSE(g.model.LinkExists(g.bob, g.ann, ""));
    EXPECT_TRUE(g.model.AnyDirected());
}

TEST(TEgoNetModel, AdjacencyMatrixSkipsDisabledNodes)
{
    TFourPeople g;
    TIntMatrix m;
    // One row and one column per node, symmetric for each link.
    EXPECT_EQ(g.model.AdjacencyMatrix(&m), 4);
    EXPECT_EQ(m.Items(0, 1), 1);
    EXPECT_EQ(m.Items(1, 0), 1);
    EXPECT_EQ(m.Items(0, 3), 0);
    EXPECT_EQ(m.Items(2, 2), 0);
    g.bob->Enabled = false;
    g.annBob->Enabled = false;
    g.model.AdjacencyMatrix(&m);
    EXPECT_EQ(m.Items(0, 1), 0);
    // The matrix keeps each node at its own index, so Ann-Cy is still read at column 2 while Bob's
    // entries are 0.
    EXPECT_EQ(m.Items(0, 2), 1);
    TEgoNetModel empty;
    EXPECT_EQ(empty.AdjacencyMatrix(&m), 0);
    // An empty model returns 0 and leaves the earlier matrix as it was.
    EXPECT_EQ(m.RowCount(), 4) << "untouched";
}

TEST(TEgoNetModel, MoveAndScale)
{
    TEgoNetModel model;
    auto* a = model.NewNode(QPoint(0, 7), "a");
    auto* b = model.NewNode(QPoint(5, 3), "b");
    TEgoNetEdge* link = model.NewLink(a, b, "", "");
    link->Bends.Add(QPoint(0, 7));
    link->MidPoint = QPoint(3, 0);

    model.ScaleAll(2);
    EXPECT_EQ(a->Position, QPoint(0, 14));
    EXPECT_EQ(link->Bends.Get(0), QPoint(0, 14));
    EXPECT_EQ(link->MidPoint, QPoint(6, 0));
    // Scaling also sets the curve point to the new midpoint.
    EXPECT_EQ(link->CurvePoint, QPoint(6, 0));

    model.ScaleAll(0.5);
    EXPECT_EQ(b->Position, QPoint(5, 3)) << "halves go to even: 5";

    model.ScaleAround(QPoint(10, 10), 2);
    // Around (10, 10) with factor 2, a at (0, 7) goes to (10 + 2 × (0 - 10), 10 + 2 × (7 - 10)) =
    // (-10, 4).
    EXPECT_EQ(a->Position, QPoint(-10, 4));
    link->Bends.Set(0, QPoint(10, 0));
    model.ScaleAround(QPoint(10, 10), 3);
    // (10, 0) around (10, 10) with factor 3 gives y = 10 + 3 × (0 - 10) = -20.
    EXPECT_EQ(link->Bends.Get(0), QPoint(10, -20)) << "the coordinate on the centre stays";

    model.SetModified(false);
    model.MoveAll(0, 0);
    EXPECT_FALSE(model.Modified());
    model.MoveAll(1, -1);
    EXPECT_TRUE(model.Modified());
    EXPECT_EQ(link->Bends.Get(0), QPoint(11, -21));

    model.SetModified(false);
    model.ClearBends();
    EXPECT_TRUE(model.Modified());
    model.SetModified(false);
    model.ClearBends();
    // With no bends left, clearing changes nothing and does not mark the model modified.
    EXPECT_FALSE(model.Modified());
}

TEST(TEgoNetModel, AttributeNamesAndNormalising)
{
    TFourPeople g;
    g.ann->Attributes = TAttributes{"School=Oak", "age=30"};
    g.bob->Attributes = TAttributes{"Age=40", "city=Rome"};
    QStringList names;
    g.model.NodeAttrNames(names);
    // Names are merged without regard to case and keep their first spelling, Ann's "age" over
    // Bob's "Age", in case-insensitive order.
    EXPECT_EQ(names, QStringList({"age", "city", "School"}));
    // A person with the names of the one before, in another case, adds nothing; the next still counts.
    g.cy->Attributes = TAttributes{"AGE=1", "CITY=Oslo"};
    g.dan->Attributes = TAttributes{"age=2", "city=Lima", "zip=9"};
    g.model.NodeAttrNames(names);
    EXPECT_EQ(names, QStringList({"age", "city", "School", "zip"}));
    g.cy->Attributes.clear();
    g.dan->Attributes.clear();
    g.model.NormalizeNodeAttrs();
    // Every missing name is added as "na", so each person ends up with the same names, sorted.
    EXPECT_EQ(g.dan->Attributes, QStringList({"School=na", "age=na", "city=na"}));
    EXPECT_EQ(g.bob->Attributes, QStringList({"Age=40", "School=na", "city=Rome"}));

    TEgoNetNode templ;
    templ.Attributes = TAttributes{"age=1", "town=x"};
    const QStringList renames{"city=town"};
    // Bob keeps only names in the template, and city is renamed to town with its value kept;
    // School, which is not in the template, goes.
    g.model.SyncNodeAttrNames(&templ, &renames);
    EXPECT_EQ(g.bob->Attributes, QStringList({"Age=40", "town=Rome"}));

    // The name is matched without regard to case.
    g.model.DeleteNodeAttribute("AGE");
    EXPECT_EQ(g.bob->Attributes, QStringList({"town=Rome"}));

    g.annBob->Attributes = TAttributes{"since=1999"};
    g.model.NormalizeLinkAttrs();
    EXPECT_EQ(g.bobCy->Attributes, QStringList({"since=na"}));
}

TEST(TEgoNetModel, AttributeValues)
{
    TEgoNetModel model;
    for (const char* v : {"10", "9", "9.0", "na", "Rome"})
        model.NewNode(QPoint(), "")->Attributes = TAttributes{QString("x=") + v};
    QStringList values;
    model.NodeAttrValues("X", values, false);
    // "9" and "9.0" stay distinct as text, and "na" comes last.
    EXPECT_EQ(values, QStringList({"10", "9", "9.0", "Rome", "na"}));

    TEgoNetModel numbers;
    for (const char* v : {"3", "1", "2", "1"})
        numbers.NewNode(QPoint(), "")->Attributes = TAttributes{QString("x=") + v};
    numbers.NodeAttrValues("x", values, true);
    // Sorted numerically, with the duplicate 1 merged.
    EXPECT_EQ(values, QStringList({"1", "2", "3"}));

    TEgoNetModel words;
    for (const char* v : {"b", "A", "c"})
        words.NewNode(QPoint(), "")->Attributes = TAttributes{QString("x=") + v};
    words.NodeAttrValues("x", values, true);
    // Sorting words gives c, b, A.
    EXPECT_EQ(values, QStringList({"c", "b", "A"}));
    words.LinkAttrValues("x", values, false);
    EXPECT_TRUE(values.isEmpty());
}

TEST(TEgoNetModel, NumericRange)
{
    QStringList list{"na", "5", "-2.5", "7", "n/a"};
    float min = 9, max = 9;
    TEgoNetModel::NumericRange(list, min, true, max);
    EXPECT_EQ(min, -2.5f);
    EXPECT_EQ(max, 7.0f);
    // "na" and "n/a" are removed from the list; -2.5 and 7 are the range of what is left.
    EXPECT_EQ(list, QStringList({"5", "-2.5", "7"}));

    QStringList positive{"na", "5", "7"};
    TEgoNetModel::NumericRange(positive, min, false, max);
    EXPECT_EQ(min, 0.0f) << "a missing first entry leaves the minimum at 0";
    // With the flag off, nothing is removed from the list.
    EXPECT_EQ(positive.size(), 3);

    QStringList words{"x", "na"};
    TEgoNetModel::NumericRange(words, min, true, max);
    EXPECT_EQ(max, 0.0f);
    // "x" is kept but is not a number, so the maximum is 0.
    EXPECT_EQ(words, QStringList{"x"});
}

TEST(TEgoNetModel, AssignFromCopiesNodesLinksAndFilter)
{
    TFourPeople g;
    g.model.SetShownLinkTypes({"friend"});
    g.ann->Attributes = TAttributes{"a=1"};
    TEgoNetModel copy;
    copy.AssignFrom(g.model);
    ASSERT_EQ(copy.NodeCount(), 4);
    ASSERT_EQ(copy.LinkCount(), 3);
    EXPECT_EQ(copy.ShownLinkCount(), 2);
    EXPECT_EQ(copy.ShownLinkTypes, QStringList{"friend"});
    EXPECT_EQ(copy.GetNode(0)->Attributes, QStringList{"a=1"});
    EXPECT_NE(copy.GetNode(0), g.ann);
    // The copy's links point at the copy's own nodes, matched by index.
    EXPECT_EQ(copy.GetLink(1)->Source, copy.GetNode(1));
    EXPECT_EQ(copy.GetLink(1)->Target, copy.GetNode(2));
    EXPECT_EQ(copy.GetLink(1)->TypeName(), "work");
    g.model.Clear();
    EXPECT_EQ(copy.GetLink(0)->Source->Caption(), "Ann") << "the copy owns its own objects";
}

TEST(TEgoNetModel, CopyCaptionsToKeys)
{
    TFourPeople g;
    g.ann->Key = "old";
    g.model.CopyCaptionsToKeys();
    EXPECT_EQ(g.ann->Key, "Ann");
}

namespace {

// The links of the list that end at the node, each once, by a full pass.
QSet<const TEgoNetEdge*> LinksEndingAt(const QList<TEgoNetEdge*>& links, const TEgoNetNode* node)
{
    // A set, so a link listed twice in the input still counts once.
    QSet<const TEgoNetEdge*> found;
    for (const TEgoNetEdge* link : links)
        if (link->Source == node || link->Target == node)
            found.insert(link);
    return found;
}

// Each person's own list against a full pass over all links, and HasLinks against one over
// the shown links.
void ExpectListsMatchAFullPass(const TEgoNetModel& model)
{
    for (const TOrganizedNode* node : model.Nodes()) {
        // The node's own link list must have no repeats and hold exactly the links of the model
        // that end at it.
        const QList<TEgoNetEdge*>& own = node->OwnLinks();
        const QSet<const TEgoNetEdge*> ownSet(own.cbegin(), own.cend());
        ASSERT_EQ(ownSet.size(), own.size()) << "listed twice";
        ASSERT_EQ(ownSet, LinksEndingAt(model.Links(), node));
        // HasLinks must agree with a scan of the shown links.
        ASSERT_EQ(model.HasLinks(node), !LinksEndingAt(model.ShownLinks(), node).isEmpty());
    }
}

// What deleting does to the lists: the links go, the rest keeps its order.
QList<TEgoNetEdge*> Without(QList<TEgoNetEdge*> links, const QSet<const TEgoNetEdge*>& gone)
{
    // removeIf keeps the order of the links that remain, as the model's lists must.
    links.removeIf([&](const TEgoNetEdge* link) { return gone.contains(link); });
    return links;
}

} // namespace

// Random edits with every operation that adds, removes or re-ends links; deletions are checked
// against the plain rules (lists in order minus the deleted links, each touched end marked
// linked exactly when a shown link still ends there).
TEST(TEgoNetModel, OwnLinkListsAndLinkedMarksSurviveRandomEdits)
{
    // A fixed seed makes a failing step, named by SCOPED_TRACE, repeatable.
    QRandomGenerator random(1818);
    auto model = std::make_unique<TEgoNetModel>();
    const QStringList types{"friend", "work"};
    const auto anyNode = [&]() { return model->GetNode(random.bounded(model->NodeCount())); };
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        // Nodes are added until there are four, before any other operation is drawn.
        const int op = model->NodeCount() < 4 ? 0 : int(random.bounded(14));
        if (op == 0) {
            model->NewNode(QPoint(random.bounded(500), random.bounded(500)), QString());
        } else if (op <= 3) {
            // Ends may be the same node, so self-loops are created too.
            model->NewLink(anyNode(), anyNode(), types[random.bounded(2)], QString());
        } else if (op == 4 && model->ShownLinkCount() > 0) {
            TEgoNetEdge* link = model->GetShownLink(random.bounded(model->ShownLinkCount()));
            const QList<TEgoNetEdge*> links = model->Links();
            const QList<TEgoNetEdge*> shown = model->ShownLinks();
            // The ends are saved before deletion, since the link cannot be read afterwards.
            QList<TEgoNetNode*> ends{link->Source, link->Target};
            model->DeleteShownLink(link);
            ASSERT_EQ(model->Links(), Without(links, {link}));
            ASSERT_EQ(model->ShownLinks(), Without(shown, {link}));
            for (const TEgoNetNode* end : ends)
                ASSERT_EQ(end->Linked, !LinksEndingAt(model->ShownLinks(), end).isEmpty());
        } else if (op == 5) {
            TOrganizedNode* node = anyNode();
            const QList<TEgoNetEdge*> links = model->Links();
            const QList<TEgoNetEdge*> shown = model->ShownLinks();
            // Neighbours over shown links get their mark from what is left; the rest keep theirs.
            QHash<const TEgoNetNode*, bool> expected;
            // Nodes with no deleted shown link must keep their previous mark.
            for (const TOrganizedNode* other : model->Nodes())
                expected.insert(other, other->Linked);
            const QSet<const TEgoNetEdge*> gone = LinksEndingAt(links, node);
            const QList<TEgoNetEdge*> shownLeft = Without(shown, gone);
            for (const TEgoNetEdge* link : shown)
                if (gone.contains(link))
                    for (const TEgoNetNode* end : {link->Source, link->Target})
                        expected[end] = !LinksEndingAt(shownLeft, end).isEmpty();
            model->DeleteNode(node);
            ASSERT_EQ(model->Links(), Without(links, gone));
            ASSERT_EQ(model->ShownLinks(), shownLeft);
            for (const TOrganizedNode* other : model->Nodes())
                ASSERT_EQ(other->Linked, expected.value(other));
        } else if (op == 6 && model->ShownLinkCount() > 0) {
            model->GetShownLink(random.bounded(model->ShownLinkCount()))->SwapEnds();
        } else if (op == 7) {
            const QList<QStringList> filters{{"*"}, {"friend"}, {"friend", "friend"}, {"work", "friend"}};
            // Includes a filter naming friend twice, which lists each friend link twice in the
            // shown list.
            model->SetShownLinkTypes(filters[random.bounded(int(filters.size()))]);
        } else if (op == 8 || op == 9) {
            model->SelectAll(false);
            for (int i = 0; i < 2 + random.bounded(3); ++i)
                anyNode()->SetSelected(true);
            if (op == 8)
                model->GroupSelected(QString(), TDisplayDefaults{});
            else
                model->Combine();
        } else if (op == 10) {
            TOrganizedNode* node = anyNode();
            if (node->IsGroup)
                random.bounded(2) ? model->Ungroup(node) : model->Expand(node);
        } else if (op == 11 && model->ShownLinkCount() > 0) {
            TIntVector indexes;
            indexes.Append(random.bounded(model->ShownLinkCount()));
            random.bounded(2) ? model->MakeDirected(&indexes) : model->MakeUndirected(&indexes);
        } else if (op == 12) {
            TIntVector indexes;
            for (int i = 0; i < 3; ++i)
                indexes.Append(random.bounded(model->NodeCount()));
            // Repeated indexes here produce self-loops, as ConnectAll does for a person named
            // twice.
            model->ConnectAll(&indexes, random.bounded(2));
        } else if (op == 13) {
            // Undo snapshots copy, loading reads, pasting merges.
            auto other = std::make_unique<TEgoNetModel>();
            if (random.bounded(2)) {
                other->CopyFrom(*model);
            } else {
                QByteArray bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                model->WriteModel(buffer);
                buffer.close();
                buffer.open(QIODevice::ReadOnly);
                // The same bytes are read a second time, after seek(0) rewinds, with the other
                // flag value, into the same model.
                other->ReadModel(buffer, false);
                buffer.seek(0);
                other->ReadModel(buffer, true);
            }
            model = std::move(other);
        }
        ExpectListsMatchAFullPass(*model);
        // An ASSERT inside the helper only leaves the helper, so the test stops here instead.
        if (HasFatalFailure())
            return;
        // Keep the network small enough for the full passes.
        while (model->NodeCount() > 40)
            model->DeleteNode(model->GetNode(0));
    }
}

TEST(TEgoNetModel, ALinkShownTwiceCanBeDeletedTwice)
{
    // A filter naming a type twice shows its links twice; deleting every shown copy in turn,
    // as deleting the selected links does, deletes the link once.
    TEgoNetModel model;
    TOrganizedNode* a = model.NewNode(QPoint(0, 0), "A");
    TOrganizedNode* b = model.NewNode(QPoint(50, 0), "B");
    model.NewLink(a, b, "friend", QString());
    TEgoNetEdge* kept = model.NewLink(b, b, "friend", QString());
    model.SetShownLinkTypes({"friend", "friend"});
    // Each of the two friend links is listed twice.
    ASSERT_EQ(model.ShownLinkCount(), 4);
    const QList<TEgoNetEdge*> doomed{model.GetShownLink(0), model.GetShownLink(1)};
    // The first two shown entries are the same a -> b link.
    ASSERT_EQ(doomed[0], doomed[1]);
    for (TEgoNetEdge* link : doomed)
        model.DeleteShownLink(link);
    EXPECT_EQ(model.ShownLinks(), QList<TEgoNetEdge*>({kept, kept}));
    EXPECT_EQ(model.Links(), QList<TEgoNetEdge*>({kept}));
    EXPECT_FALSE(a->Linked);
    // The self-loop on b is still shown, so b stays linked while a is not.
    EXPECT_TRUE(b->Linked);
    EXPECT_EQ(model.IndexOfLink(doomed[0]), -1);
}

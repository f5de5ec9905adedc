#include "model/TEgoNetModel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>
#include <vector>

namespace {

// Ann (Oslo), Bob (Bergen) and Gus (Trondheim) outside, and a group of Cy (Bergen), Dan (Oslo) and
// Eve (no city), linked to Ann and Bob; Fay (Bergen) is disabled, drawn grey.
struct TNetwork
{
    TEgoNetModel model;
    TOrganizedNode* ann = Person("Ann", "Oslo");
    TOrganizedNode* bob = Person("Bob", "Bergen");
    TOrganizedNode* cy = Person("Cy", "Bergen");
    TOrganizedNode* dan = Person("Dan", "Oslo");
    TOrganizedNode* eve = Person("Eve", "");
    TOrganizedNode* fay = Person("Fay", "Bergen");
    TOrganizedNode* gus = Person("Gus", "Trondheim");
    TOrganizedNode* group = nullptr;

    TNetwork()
    {
        model.NewLink(ann, cy, "friend", "");
        model.NewLink(dan, bob, "work", "");
        model.NewLink(cy, eve, "friend", "");
        model.SelectAll(false);
        for (TOrganizedNode* member : {cy, dan, eve})
            member->SetSelected(true);
        group = model.GroupSelected("G", TDisplayDefaults{});
        group->SetSelected(false);
        fay->Enabled = false;
    }
    TOrganizedNode* Person(const char* caption, const char* city)
    {
        TOrganizedNode* person = model.NewNode(QPoint(50 * model.NodeCount(), 80), caption);
        if (*city)
            person->Attributes.AddAttribute("city", city);
        return person;
    }
    // Every node's flags and every link's selection.
    std::vector<std::tuple<QString, bool, bool, bool, bool>> State() const
    {
        std::vector<std::tuple<QString, bool, bool, bool, bool>> state;
        for (const TOrganizedNode* node : model.Nodes())
            state.emplace_back(node->Caption(), node->Enabled, node->Visible, node->Selected(), node->Expanded);
        for (const TEgoNetEdge* link : model.Links())
            state.emplace_back(QStringLiteral("link"), link->Selected(), false, false, false);
        return state;
    }
    bool Filter(const QStringList& cities)
    {
        model.PersonFilter.Choose("City", cities);
        return model.PersonFilter.Apply(model);
    }
    static bool Shown(const TOrganizedNode* person) { return person->Enabled && person->Visible; }
    static bool Hidden(const TOrganizedNode* person) { return !person->Enabled && !person->Visible; }
};

const QStringList kAll{"Oslo", "Bergen", "Trondheim", "na"};

} // namespace

TEST(TPersonFilter, PassesPersonsByValueAndEveryoneWithoutIt)
{
    TNetwork n;
    TPersonFilter& filter = n.model.PersonFilter;
    for (const TOrganizedNode* node : n.model.Nodes())
        EXPECT_TRUE(filter.Passes(*node)) << "no attribute chosen";
    filter.Choose("city", {"OSLO"});
    EXPECT_TRUE(filter.Passes(*n.ann));
    EXPECT_FALSE(filter.Passes(*n.bob));
    EXPECT_TRUE(filter.Passes(*n.eve)) << "without a city";
    EXPECT_TRUE(filter.Passes(*n.group)) << "a group is no person";
    filter.Clear();
    EXPECT_TRUE(filter.Passes(*n.bob));
}

TEST(TPersonFilter, EveryCombinationOfGroupAndValueComesBackAsItWas)
{
    // A member's own value unticked (Bergen for Cy), or another one (Oslo for Cy): with the group
    // collapsed and expanded. Ticking the value again gives back every flag.
    for (const bool expanded : {false, true}) {
        for (const QString& unticked : {QStringLiteral("Bergen"), QStringLiteral("Oslo")}) {
            SCOPED_TRACE((expanded ? "expanded, " : "collapsed, ") + unticked.toStdString());
            TNetwork n;
            if (expanded)
                n.model.Expand(n.group); // which selects the members
            n.ann->SetSelected(true);
            n.bob->SetSelected(true);
            n.model.UpdateLinkSelection();
            EXPECT_FALSE(n.Filter(kAll)) << "everybody shown already";
            const auto before = n.State();

            QStringList rest = kAll;
            rest.removeOne(unticked);
            EXPECT_TRUE(n.Filter(rest));
            const TOrganizedNode* outsider = unticked == "Bergen" ? n.bob : n.ann;
            EXPECT_TRUE(TNetwork::Hidden(outsider));
            EXPECT_FALSE(outsider->Selected());
            EXPECT_TRUE(TNetwork::Shown(unticked == "Bergen" ? n.ann : n.bob));
            const TOrganizedNode* member = unticked == "Bergen" ? n.cy : n.dan;
            const TOrganizedNode* other = unticked == "Bergen" ? n.dan : n.cy;
            // Inside a collapsed group everybody stays hidden; an expanded one shows those that pass.
            EXPECT_TRUE(TNetwork::Hidden(member));
            EXPECT_EQ(TNetwork::Shown(other), expanded);
            EXPECT_EQ(TNetwork::Shown(n.eve), expanded);
            EXPECT_TRUE(n.group->Visible);
            EXPECT_EQ(n.group->Expanded, expanded);
            EXPECT_EQ(n.group->Enabled, !expanded);

            EXPECT_TRUE(n.Filter(kAll));
            EXPECT_EQ(n.State(), before);
        }
    }
}

TEST(TPersonFilter, APersonHiddenIsNotSelectedTillItComesBack)
{
    TNetwork n;
    n.ann->SetSelected(true);
    n.gus->SetSelected(true);
    TEgoNetEdge* link = n.model.NewLink(n.ann, n.gus, "friend", "");
    n.model.UpdateLinkSelection();
    n.Filter({"Bergen", "Trondheim"});
    EXPECT_FALSE(n.ann->Selected());
    EXPECT_FALSE(link->Selected());
    EXPECT_TRUE(n.gus->Selected());
    n.Filter(kAll);
    EXPECT_TRUE(n.ann->Selected());
    EXPECT_TRUE(link->Selected());
}

TEST(TPersonFilter, ADisabledPersonComesBackDisabledAndAHiddenOneShown)
{
    TNetwork n;
    n.fay->Visible = true;
    n.Filter({"Oslo", "na"});
    EXPECT_TRUE(TNetwork::Hidden(n.fay));
    n.Filter(kAll);
    EXPECT_FALSE(n.fay->Enabled) << "disabled before";
    EXPECT_TRUE(n.fay->Visible);

    // Hidden by a filter of an earlier session, which nobody remembers: shown when it passes.
    n.model.PersonFilter.Clear();
    n.bob->Enabled = false;
    n.bob->Visible = false;
    EXPECT_TRUE(n.Filter(kAll));
    EXPECT_TRUE(TNetwork::Shown(n.bob));
}

TEST(TPersonFilter, ExpandingAndUngroupingLetOutOnlyTheMembersThatPass)
{
    TNetwork n;
    n.Filter({"Oslo", "na"});
    n.model.Expand(n.group);
    EXPECT_TRUE(TNetwork::Hidden(n.cy)) << "Bergen stays hidden";
    EXPECT_FALSE(n.cy->Selected());
    EXPECT_TRUE(TNetwork::Shown(n.dan) && n.dan->Selected());
    EXPECT_TRUE(TNetwork::Shown(n.eve));
    n.Filter(kAll);
    EXPECT_TRUE(TNetwork::Shown(n.cy));

    n.Filter({"Oslo", "na"});
    n.model.Ungroup(n.group);
    EXPECT_TRUE(n.cy->GroupIDs.isEmpty());
    EXPECT_TRUE(TNetwork::Hidden(n.cy));
    EXPECT_TRUE(TNetwork::Shown(n.dan));
    n.Filter(kAll);
    EXPECT_TRUE(TNetwork::Shown(n.cy));
}

TEST(TPersonFilter, DisabledPersonsFollowTheSwitchExceptThoseTheFilterHides)
{
    TNetwork n;
    n.Filter({"Oslo", "na"}); // hides Bob; Fay is disabled and stays so
    n.model.PersonFilter.ShowDisabled(n.model, false);
    EXPECT_FALSE(n.fay->Visible);
    EXPECT_FALSE(n.cy->Visible) << "a member stays as its group keeps it";
    n.model.PersonFilter.ShowDisabled(n.model, true);
    EXPECT_FALSE(n.bob->Visible);
    EXPECT_FALSE(n.fay->Visible) << "Bergen, turned away";
    EXPECT_FALSE(n.cy->Visible);
    n.Filter(kAll);
    n.model.PersonFilter.ShowDisabled(n.model, true);
    EXPECT_TRUE(TNetwork::Shown(n.bob));
    EXPECT_TRUE(n.fay->Visible && !n.fay->Enabled);
}

/*
 * Checks how the model's person filter hides persons by city attribute and later restores them,
 * tracking each person's Enabled, Visible and Selected flags. Each test builds the same small
 * network, applies city choices, and follows the flags through showing disabled persons,
 * expanding, ungrouping and clearing the filter.
 */
#include "model/TEgoNetModel.h"

#include <gtest/gtest.h>

namespace {

// Ann (Bergen, disabled and selected) and Bob (Oslo) outside; a collapsed group of Cy (Bergen) and
// Dan (Oslo), linked to Bob. (The Display page's tests go through every combination with a picture.)
struct TNetwork
{
    TEgoNetModel model;
    TOrganizedNode* ann = Person("Ann", "Bergen");
    TOrganizedNode* bob = Person("Bob", "Oslo");
    TOrganizedNode* cy = Person("Cy", "Bergen");
    TOrganizedNode* dan = Person("Dan", "Oslo");
    TOrganizedNode* group = nullptr;

    TNetwork()
    {
        // The link is made before grouping, so once Cy goes into the group the group is the end
        // linked to Bob.
        model.NewLink(bob, cy, "friend", "");
        cy->SetSelected(true);
        dan->SetSelected(true);
        // GroupSelected takes the two selected persons, Cy and Dan; SelectAll(false) then clears
        // them, so Ann, set afterwards, is the only selected person.
        group = model.GroupSelected("G", TDisplayDefaults{});
        model.SelectAll(false);
        ann->Enabled = false;
        ann->SetSelected(true);
    }
    TOrganizedNode* Person(const char* caption, const char* city)
    {
        // NodeCount is read before the node is added, so persons sit 50 apart from x = 0.
        TOrganizedNode* person = model.NewNode(QPoint(50 * model.NodeCount(), 80), caption);
        person->Attributes.AddAttribute("city", city);
        return person;
    }
    void Filter(const QStringList& cities)
    {
        model.PersonFilter.Choose("City", cities);
        model.PersonFilter.Apply(model);
    }
    // A disabled but visible person is neither Shown nor Hidden, which is why the tests check that
    // state flag by flag.
    static bool Shown(const TOrganizedNode* person) { return person->Enabled && person->Visible; }
    static bool Hidden(const TOrganizedNode* person) { return !person->Enabled && !person->Visible; }
};

} // namespace

TEST(TPersonFilter, APersonComesBackDisabledAndSelectedAsItWasAndNeverDrawnGreyMeanwhile)
{
    TNetwork n;
    n.Filter({"oslo"});
    // Being filtered out clears Ann's selection, yet she must come back selected and disabled once
    // her city passes again.
    EXPECT_TRUE(TNetwork::Hidden(n.ann) && !n.ann->Selected());
    n.model.PersonFilter.ShowDisabled(n.model, true);
    EXPECT_FALSE(n.ann->Visible) << "turned away, not drawn grey";
    n.Filter({"Oslo", "Bergen"});
    EXPECT_TRUE(!n.ann->Enabled && n.ann->Visible && n.ann->Selected());
    n.model.PersonFilter.ShowDisabled(n.model, false);
    EXPECT_FALSE(n.ann->Visible) << "disabled persons not shown";
    EXPECT_TRUE(TNetwork::Hidden(n.cy)) << "inside its group whatever the filter";
}

TEST(TPersonFilter, ExpandingAndUngroupingLetOutOnlyTheMembersThatPass)
{
    TNetwork n;
    n.Filter({"Oslo"});
    n.model.Expand(n.group);
    EXPECT_TRUE(TNetwork::Hidden(n.cy) && !n.cy->Selected());
    EXPECT_TRUE(TNetwork::Shown(n.dan) && n.dan->Selected());
    n.Filter({"Oslo", "Bergen"});
    EXPECT_TRUE(TNetwork::Shown(n.cy));

    n.Filter({"Oslo"});
    n.model.Ungroup(n.group);
    EXPECT_TRUE(n.cy->GroupIDs.isEmpty() && TNetwork::Hidden(n.cy));
    EXPECT_TRUE(TNetwork::Shown(n.dan));
    // Without a filter, and hidden by one nobody remembers (an earlier session's): shown.
    n.model.PersonFilter.Clear();
    EXPECT_TRUE(n.model.PersonFilter.Passes(*n.cy));
    n.model.PersonFilter.Apply(n.model);
    EXPECT_TRUE(TNetwork::Shown(n.cy));
}

// The snapshot the measures are computed on: who is a person, which links make ties.
#include "AnalysisTestSupport.h"

#include "analysis/TAnalysisGraph.h"
#include "analysis/TNetworkMeasures.h"

#include <gtest/gtest.h>

namespace {

// Mixes what the snapshot leaves out (a group, a link of an unshown type) with what it keeps but
// counts apart (a disabled person, a self-loop, a second link of a pair, an undirected link).
TEST(TAnalysisGraph, PersonsAndTiesFollowTheExports)
{
    auto model = Network(4, {});
    TOrganizedNode* a = model->GetNode(0);
    TOrganizedNode* b = model->GetNode(1);
    TOrganizedNode* c = model->GetNode(2);
    TOrganizedNode* d = model->GetNode(3);
    // A disabled person stays in the snapshot and is counted in HiddenPersons.
    d->Enabled = false;
    TOrganizedNode* group = model->NewNode(QPoint(), QStringLiteral("Family"));
    group->IsGroup = true;
    const auto link = [&](TOrganizedNode* from, TOrganizedNode* to, const char* type, const char* strength) {
        TEgoNetEdge* made = model->NewLink(from, to, QString::fromLatin1(type), QString());
        made->Attributes.AddAttribute(TEgoNetEdge::StrengthAttribute, QString::fromLatin1(strength));
        return made;
    };
    link(a, b, "friend", "0.5")->Directed = false;
    // The comma decimal reads as 0.8, so this family link outweighs the friend link of 0.5 and
    // gives the pair its strength and type.
    link(b, a, "family", "0,8");
    link(a, a, "friend", "1");
    link(b, c, "old", "1");
    // The text "na" decides, not the field set to -2: the tie weighs 0.
    link(c, d, "friend", "na")->Strength = -2;
    // A link from a group makes no tie and is left out of AllLinks and of the friend count of 3.
    link(group, a, "friend", "1");
    model->SetShownLinkTypes({QStringLiteral("friend"), QStringLiteral("family")});

    const TAnalysisGraph graph(*model);
    EXPECT_EQ(graph.Captions, QStringList({"P0", "P1", "P2", "P3"}));
    ASSERT_EQ(graph.Ties.size(), 2u);
    EXPECT_EQ(std::tie(graph.Ties[0].A, graph.Ties[0].B, graph.Ties[0].Strength), std::make_tuple(0, 1, 0.8));
    EXPECT_EQ(std::tie(graph.Ties[1].A, graph.Ties[1].B, graph.Ties[1].Strength), std::make_tuple(2, 3, 0.0));
    // The pair's tie is of the type of its stronger link.
    EXPECT_EQ(graph.Ties[0].Type, 1);
    EXPECT_EQ(graph.LinkTypes[1].Name, "family");
    // Six links were made and the group's is not counted; ShownLinks also drops the "old" link.
    EXPECT_EQ(graph.AllLinks, 5);
    EXPECT_EQ(graph.ShownLinks, 4);
    EXPECT_EQ(graph.SelfLoops, 1);
    EXPECT_EQ(graph.ParallelLinks, 1);
    EXPECT_EQ(graph.DirectedLinks, 3);
    EXPECT_EQ(graph.HiddenPersons, 1);
    // Types come in the order their first links were made: friend, family, old.
    ASSERT_EQ(graph.LinkTypes.size(), 3);
    EXPECT_EQ(graph.LinkTypes[2].Name, "old");
    EXPECT_EQ(graph.LinkTypes[2].Shown, false);
    EXPECT_EQ(graph.LinkTypes[0].Count, 3);
    EXPECT_TRUE(graph.HasStrengths());
    EXPECT_EQ(graph.FindPerson(c->ID), 2);
    // Captions match when trimmed and regardless of case.
    EXPECT_EQ(graph.FindPerson(QStringLiteral(" p3 ")), 3);
    EXPECT_EQ(graph.FindPerson(QStringLiteral("Family")), -1);
}

// A strength that is no strength weighs nothing; it once fell back to the field's 1.
TEST(TAnalysisGraph, WhatIsNoStrengthWeighsNothing)
{
    auto model = Network(5, {});
    QList<TEgoNetEdge*> links;
    for (const char* text : {"-0.5", "abc", "nan", "0,25"}) {
        // Each link goes from P0 to its own person, P1 to P4, so no two links share a pair and
        // each gives a tie of its own.
        links << model->NewLink(model->GetNode(0), model->GetNode(int(links.size()) + 1), "friend", QString());
        links.last()->Attributes.AddAttribute(TEgoNetEdge::StrengthAttribute, QString::fromLatin1(text));
    }
    const TAnalysisGraph graph(*model);
    ASSERT_EQ(graph.Ties.size(), 4u);
    QList<double> strengths;
    for (const TAnalysisGraph::TTie& tie : graph.Ties)
        strengths << tie.Strength;
    EXPECT_EQ(strengths, QList<double>({0, 0, 0, 0.25}));
}

TEST(TAnalysisGraph, OutlivesTheModelItWasTakenFrom)
{
    auto model = Network(3, {{0, 1}, {1, 2}});
    model->GetNode(1)->Attributes.AddAttribute(QStringLiteral("city"), QStringLiteral(" Rome "));
    const TAnalysisGraph graph(*model);
    // The graph keeps its own captions and attributes, so it still answers after the model is
    // gone.
    model.reset();
    // Attribute names match regardless of case and values come back trimmed; a missing attribute
    // gives an empty text.
    EXPECT_EQ(graph.Value(1, QStringLiteral("CITY")), "Rome");
    EXPECT_EQ(graph.Value(0, QStringLiteral("city")), "");
    // On the chain 0-1-2 only the middle person has two ties.
    EXPECT_EQ(ComputeMeasures(graph).Of(TMeasure::Degree), std::vector<double>({1, 2, 1}));
}

} // namespace

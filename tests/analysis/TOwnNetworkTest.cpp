// The report as the owner of a network reads it: the circles among her contacts and their names,
// who bridges them, the ties at risk, and how two persons are connected.
#include "AnalysisTestSupport.h"

#include "analysis/TConnectionPaths.h"
#include "analysis/TNetworkReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Looks up each person's caption in the order given, so a member list can be compared with one
// QStringList; indices are not range-checked here.
QStringList Names(const TAnalysisGraph& graph, const std::vector<int>& persons)
{
    QStringList names;
    for (const int person : persons)
        names.append(graph.Captions[person]);
    return names;
}

// Fixture for most tests here: each test gets a fresh model from EvasNetwork, a graph built from
// it and a report over that graph, so edits in one test never reach another.
class OwnNetworkTest : public ::testing::Test
{
protected:
    // Members start in declaration order: model, then graph from *model, then report from graph;
    // declaring graph before model would dereference an empty unique_ptr.
    OwnNetworkTest() : model(EvasNetwork()), graph(*model), report(graph)
    {
        // The owner becomes the ego, with "city" as the attribute for the mix figures; the E-I
        // index line checked later depends on this choice.
        report.SetEgo(graph.Owner, QStringLiteral("city"));
    }
    // Ego() is dereferenced unchecked, so this is only valid while a person is set as ego, as the
    // constructor ensures.
    const TOwnNetwork& Own() const { return report.Ego()->Own; }
    // Converts from UTF-8 so captions such as Bjørn match; the index is used directly in later
    // calls.
    int Person(const char* name) const { return graph.FindPerson(QString::fromUtf8(name)); }

    std::unique_ptr<TEgoNetModel> model;
    TAnalysisGraph graph;
    TNetworkReport report;
};

TEST_F(OwnNetworkTest, TheCirclesAreNamedByWhatTheirMembersShareAndLeaveTheOwnerOut)
{
    // Later tests pass 0 as the owner, so this pins that assumption.
    ASSERT_EQ(graph.Owner, 0);
    // ASSERT, not EXPECT, because Circles[2] is indexed below and a shorter list would read out of
    // range.
    ASSERT_EQ(Own().Circles.size(), 4u);
    QStringList names;
    for (const TOwnNetwork::TCircle& circle : Own().Circles) {
        names.append(circle.Name);
        // std::count of the owner's index in each member list must be 0, and a failure names the
        // circle.
        EXPECT_EQ(std::count(circle.Members.cbegin(), circle.Members.cend(), graph.Owner), 0)
            << circle.Name.toStdString();
    }
    // The club's "friend" links are the university's too, so its value names it.
    EXPECT_EQ(names, QStringList({"family", "colleague", "climbing club", "University of Bergen"}));
    // Circle 0 is family; the expected members are listed alphabetically.
    EXPECT_EQ(Names(graph, Own().Circles[0].Members), QStringList({"Astrid", "Ingrid", "Kari", "Ole", "Per", "Sam"}));
    EXPECT_EQ(Names(graph, Own().Circles[2].Members),
              QStringList({"Anders", "Henrik", "Kjersti", "Marte", "Siri"}));
    // The club circle was found by an attribute, so it has no link type.
    EXPECT_EQ(Own().Circles[2].Attribute, "club");
    EXPECT_TRUE(Own().Circles[2].LinkType.isEmpty());
    // Persons the owner knows who fall into no circle.
    EXPECT_EQ(Names(graph, Own().Unplaced), QStringList({"Bj\u00f8rn", "Petter"}));
    // Every member listed in the report, in a network this small.
    EXPECT_TRUE(report.Text().contains("  climbing club: 5 persons: Anders, Henrik, Kjersti, Marte, Siri\n"));
    // The program's own attributes are named as the Persons page names them.
    EXPECT_TRUE(report.Text().contains(QStringLiteral("Most of them have \u201cUniversity of Bergen\u201d as \u201cEducation\u201d.")))
        << report.Text().toStdString();
}

TEST_F(OwnNetworkTest, TheTwoRealBridgesAreListedAndTheOwnerIsNot)
{
    QStringList bridges;
    for (const TOwnNetwork::TBridge& bridge : Own().Bridges)
        bridges.append(graph.Captions[bridge.Person]);
    EXPECT_EQ(bridges, QStringList({"Jonas", "Sam"}));
    // Index 1 is Sam, by the order checked on the line above.
    const TOwnNetwork::TBridge& sam = Own().Bridges[1];
    // Indices into Own().Circles: 0 is family, 1 is colleague.
    EXPECT_EQ(sam.Circles, std::vector<int>({0, 1})) << "family first, her own";
    // Two links, to Leo and Mia, as the report text below states.
    ASSERT_EQ(sam.Links.size(), 2u);
    EXPECT_EQ(graph.Captions[sam.Links[0].first], "Leo");
    // Without Sam, no way leads from the 5 others of her family to the 6 colleagues, the 5 of
    // the club and back the long way: every pair of family and work or club is further apart.
    EXPECT_EQ(sam.Pairs, 5 * (6 + 5));
    // 5 × (6 + 5) = 55, the figure the text prints for Sam too.
    EXPECT_EQ(Own().Bridges[0].Pairs, 5 * (6 + 5)) << "Jonas: the club's 5 and the 5 others of work and family's 6";
    const QString text = report.Text();
    EXPECT_TRUE(text.contains("  Sam: joins \u201cfamily\u201d and \u201ccolleague\u201d: linked to Leo and Mia in "
                              "\u201ccolleague\u201d\n      Without Sam, 55 pairs of your contacts would be further "
                              "apart.\n"))
        << text.toStdString();
    // Slices the text from the bridges heading up to the "Ties at risk" heading, so only that
    // section is checked for Eva.
    const qsizetype bridging = text.indexOf("Who bridges your circles");
    EXPECT_FALSE(text.mid(bridging, text.indexOf("Ties at risk") - bridging).contains("Eva"));
}

TEST_F(OwnNetworkTest, TheWeakContactAndThoseReachedThroughOnePersonAreAtRisk)
{
    // OnlyEgoWeak holds contacts tied only to the owner and weakly; OnlyEgo, those tied only to
    // her.
    EXPECT_EQ(Names(graph, Own().OnlyEgoWeak), QStringList({"Petter"}));
    EXPECT_EQ(Names(graph, Own().OnlyEgo), QStringList({"Bj\u00f8rn"}));
    EXPECT_TRUE(Own().OnlyWeak.empty());
    // Sam is the one person through whom Tom is reached.
    ASSERT_EQ(Own().ThroughOne.size(), 1u);
    EXPECT_EQ(graph.Captions[Own().ThroughOne[0].Through], "Sam");
    EXPECT_EQ(Names(graph, Own().ThroughOne[0].Persons), QStringList({"Tom"}));
    // No contact is out of the owner's reach.
    EXPECT_EQ(Own().Unreached, 0);

    // A contact with only weak links, among others: Petter gets to know Bjørn, faintly.
    model->NewLink(model->GetNode(Person("Petter")), model->GetNode(Person("Bj\u00f8rn")), "friend", QString())
        ->Attributes.AddAttribute(TEgoNetEdge::StrengthAttribute, "0,1");
    // The fixture's graph and report were built before the new link, so a fresh graph and report
    // are made from the changed model.
    TNetworkReport again{TAnalysisGraph(*model)};
    again.SetEgo(0, QString());
    EXPECT_EQ(Names(again.Graph(), again.Ego()->Own.OnlyWeak), QStringList({"Petter"}));
    // Bjørn now has a link besides the owner, so OnlyEgo is empty, while Petter, whose only other
    // tie is weak, moves to OnlyWeak.
    EXPECT_EQ(Names(again.Graph(), again.Ego()->Own.OnlyEgo), QStringList());
}

TEST_F(OwnNetworkTest, TheReportSpeaksToTheOwnerInOrderAndLeavesOutWhatRepeats)
{
    const QString text = report.Text();
    qsizetype at = 0;
    for (const char* title : {"Your circles\n====", "Who bridges your circles\n====", "Ties at risk\n====",
                              "Your network in numbers\n====", "Everyone\n====", "The network\n", "Circles found\n",
                              "Most links (highest degree)\n"}) {
        // Each title is searched from the last one found; EXPECT_GT demands it lie after, so the
        // titles must come in this order.
        const qsizetype found = text.indexOf(title, at);
        EXPECT_GT(found, at) << title;
        // max keeps the search point from falling back to -1 when a title is missing, so the
        // remaining titles are still checked.
        at = std::max(at, found);
    }
    // The count of links shown would equal the count of links, so the line is omitted.
    EXPECT_FALSE(text.contains("Links shown")) << "as many as there are links";
    // Eva reaches everybody in two steps, and nobody does in fewer: the network's distances
    // would only repeat how it spreads around her.
    EXPECT_TRUE(report.Ego()->AtCentre);
    EXPECT_FALSE(text.contains("steps between two persons"));
    EXPECT_TRUE(text.contains("Mix by \u201ccity\u201d (E-I index): -0.667\n"));

    // Read as Sam, the report names her.
    report.SetEgo(Person("Sam"), QString());
    const QString sams = report.Text();
    EXPECT_TRUE(sams.contains("Sam's circles\n")) << sams.toStdString();
    EXPECT_TRUE(sams.contains("  Linked only to Sam: Tom\n"));
    // Petter, three steps from Tom, is not at the centre: the distances come back.
    report.SetEgo(Person("Petter"), QString());
    EXPECT_FALSE(report.Ego()->AtCentre);
    EXPECT_TRUE(report.Text().contains("Most steps between two persons: 3\n"));

    // Nobody chosen: a word on why the owner's parts are missing, then everyone.
    report.SetEgo(-1, QString());
    EXPECT_TRUE(report.Text().contains("Nobody is marked as the one whose network this is"));
    EXPECT_TRUE(report.Text().contains("Diameter of the largest component: 3\n"));
}

TEST_F(OwnNetworkTest, JsonKeepsItsKeysAndAddsTheOwnersParts)
{
    // A failed parse gives an empty object, and each check below then fails with its key.
    const QJsonObject json = QJsonDocument::fromJson(report.Json()).object();
    EXPECT_EQ(json["Owner"]["Caption"].toString(), "Eva");
    const QJsonObject ego = json["Ego"].toObject();
    // Only presence is checked for these keys; the values of a few are checked after.
    for (const char* key : {"ID", "Caption", "Alters", "AlterDensity", "AlterComponents", "EffectiveSize", "Efficiency",
                            "Constraint", "MeanStrength", "Attribute", "EgoValue", "Internal", "External",
                            "WithoutValue", "EIIndex", "Circles", "Bridges", "AtRisk", "Unplaced", "AtCentre"})
        EXPECT_TRUE(ego.contains(key)) << key;
    EXPECT_EQ(ego["Circles"][2]["Name"].toString(), "climbing club");
    EXPECT_EQ(ego["Circles"][2]["Members"].toArray().size(), 5);
    EXPECT_EQ(ego["Bridges"][1]["Caption"].toString(), "Sam");
    EXPECT_EQ(ego["Bridges"][1]["Pairs"].toInt(), 55);
    EXPECT_EQ(ego["AtRisk"]["ThroughOne"][0]["Through"]["Caption"].toString(), "Sam");
    // Top-level keys stay whether or not an ego is set.
    for (const char* key : {"Title", "Network", "Circles", "TopBetweenness", "TopDegree", "Notes"})
        EXPECT_TRUE(json.contains(key)) << key;
}

TEST_F(OwnNetworkTest, ARenamedCircleKeepsItsNameInItsMembers)
{
    // A name already in use gets a number: renaming circle 1 to "family" yields "family 2".
    report.RenameCircle(1, QStringLiteral("family"));
    EXPECT_EQ(Own().Circles[1].Name, "family 2") << "no two circles of one name";
    // Surrounding spaces are trimmed.
    report.RenameCircle(1, QStringLiteral(" Acme crew "));
    EXPECT_EQ(Own().Circles[1].Name, "Acme crew");
    EXPECT_TRUE(Own().Circles[1].Renamed);
    EXPECT_TRUE(report.Text().contains("Named so by hand; found as \u201ccolleague\u201d."));

    // The name lives in the members: a new report finds it while most of them carry it.
    const QStringList crew = Own().MemberIDs(graph, 1);
    // 4 of 6 members carry the name, more than half.
    for (int i = 0; i < 4; ++i)
        model->FindNodeByID(crew[i])->Attributes.AddAttribute(kCircleNameAttribute, "Acme crew");
    TNetworkReport again{TAnalysisGraph(*model)};
    again.SetEgo(0, QString());
    EXPECT_EQ(again.Ego()->Own.Circles[1].Name, "Acme crew");
    // Clearing one leaves 3 of 6, half but not more, so the found name returns.
    model->FindNodeByID(crew[3])->Attributes.SetValue(kCircleNameAttribute, QString());
    TNetworkReport half{TAnalysisGraph(*model)};
    half.SetEgo(0, QString());
    EXPECT_EQ(half.Ego()->Own.Circles[1].Name, "colleague") << "3 of 6 is not most";
    // An empty name gives back the name the circle was found by.
    report.RenameCircle(1, QString());
    EXPECT_EQ(Own().Circles[1].Name, "colleague");
}

TEST(OwnNetwork, LongListsNameTheFirstAndLinkTheRest)
{
    // The owner and three circles of 70 who all know each other.
    std::vector<std::pair<int, int>> links;
    // The owner, person 0, is linked to each of persons 1 to 210.
    for (int i = 1; i <= 210; ++i)
        links.emplace_back(0, i);
    for (int c = 0; c < 3; ++c)
        AddClique(links, 1 + 70 * c, 71 + 70 * c);
    auto model = Network(211, links);
    SetOwner(*model, model->GetNode(0));
    TNetworkReport report{TAnalysisGraph(*model)};
    report.SetEgo(report.Graph().Owner, QString());
    ASSERT_EQ(report.Ego()->Own.Circles.size(), 3u);
    // A circle of 70 shows 30 names and " and 40 more".
    EXPECT_TRUE(report.Text().contains(" and 40 more\n"));
    EXPECT_TRUE(report.Html().contains("<a href=\"select:circle/2\">and 40 more</a>"));
    // The link in the HTML resolves to exactly circle 2's member IDs.
    EXPECT_EQ(report.PersonsOfLink("select:circle/2"), report.Ego()->Own.MemberIDs(report.Graph(), 2));
    EXPECT_EQ(report.PersonsOfLink("select:circle/2").size(), 70);
    // Circle 3 is out of range, "x" is no number, "nothing" is an unknown kind and a rename link
    // selects nobody: each gives an empty list.
    for (const char* wrong : {"select:circle/3", "select:circle/x", "select:nothing", "rename:1"})
        EXPECT_TRUE(report.PersonsOfLink(wrong).isEmpty()) << wrong;
    // CircleToRename reads only rename links and returns -1 for others.
    EXPECT_EQ(TNetworkReport::CircleToRename("rename:1"), 1);
    EXPECT_EQ(TNetworkReport::CircleToRename("select:circle/1"), -1);
}

TEST_F(OwnNetworkTest, ThePathBetweenTwoCirclesGoesThroughTheBridge)
{
    // The owner is passed as the person to leave out of the chains.
    const TConnectionPaths paths = FindConnectionPaths(graph, Person("Astrid"), Person("Nora"), graph.Owner);
    // 3 steps means chains of four persons.
    EXPECT_EQ(paths.Steps, 3);
    ASSERT_EQ(paths.Chains.size(), 2u);
    EXPECT_EQ(TConnectionPaths::Words(graph, paths.Chains[0]),
              "Astrid \u2014 family of \u2014 Sam \u2014 colleague of \u2014 Mia \u2014 colleague of \u2014 Nora");
    EXPECT_FALSE(paths.OnlyThroughLeftOut);
    EXPECT_EQ(paths.Headline(graph),
              "Astrid and Nora are 3 steps apart, by 2 shortest chains, the strongest ties first.");

    // Only the owner joins the university to the family.
    const TConnectionPaths owner = FindConnectionPaths(graph, Person("Astrid"), Person("Hanne"), graph.Owner);
    EXPECT_TRUE(owner.OnlyThroughLeftOut);
    // The only chain runs through person 0, the owner.
    EXPECT_EQ(owner.Chains[0].Persons, std::vector<int>({Person("Astrid"), 0, Person("Hanne")}));
    EXPECT_TRUE(owner.Headline(graph).endsWith("Only you connect them."));

    // Zoe is added without links.
    model->NewNode(QPoint(), "Zoe");
    const TAnalysisGraph more(*model);
    const TConnectionPaths none = FindConnectionPaths(more, 0, more.FindPerson("Zoe"), more.Owner);
    EXPECT_FALSE(none.Connected());
    EXPECT_TRUE(none.Chains.empty());
    EXPECT_EQ(none.Headline(more), "Eva and Zoe are not connected, not even through others.");
    // Index 99 names nobody and -1 leaves nobody out; the result is simply not connected.
    EXPECT_FALSE(FindConnectionPaths(more, 0, 99, -1).Connected());
}

TEST(ConnectionPaths, AtMostFiveShortestChainsTheStrongestTiesFirst)
{
    // From 0 over one of 1..3 and one of 4..6 to 7: nine chains of three steps; the strengths
    // of 0-1, 0-2, 0-3 are 0.9, 0.5, 0.1, of 4-7, 5-7, 6-7 0.8, 0.4, 0.2, and every middle tie 0.3.
    auto model = Network(8, {});
    // Adds a "friend" link carrying its strength as a string attribute.
    const auto link = [&](int a, int b, const char* strength) {
        model->NewLink(model->GetNode(a), model->GetNode(b), "friend", QString())
            ->Attributes.AddAttribute(TEgoNetEdge::StrengthAttribute, strength);
    };
    for (const auto& [a, strength] : {std::pair{1, "0.9"}, {2, "0.5"}, {3, "0.1"}})
        link(0, a, strength);
    for (const auto& [b, strength] : {std::pair{4, "0.8"}, {5, "0.4"}, {6, "0.2"}})
        link(b, 7, strength);
    for (int a = 1; a <= 3; ++a)
        for (int b = 4; b <= 6; ++b)
            link(a, b, "0.3");
    const TAnalysisGraph graph(*model);
    const TConnectionPaths chains = FindConnectionPaths(graph, 0, 7, -1);
    EXPECT_EQ(chains.Steps, 3);
    ASSERT_EQ(chains.Chains.size(), 5u);
    const std::vector<std::vector<int>> expected{{0, 1, 4, 7}, {0, 1, 5, 7}, {0, 2, 4, 7}, {0, 1, 6, 7}, {0, 2, 5, 7}};
    // Strengths add up along a chain: 0.9 + 0.3 + 0.8 = 2.0 for 0-1-4-7, 0.5 + 0.3 + 0.8 = 1.6 for
    // 0-2-4-7, 0.5 + 0.3 + 0.4 = 1.2 for 0-2-5-7; four of the nine chains are cut.
    const std::vector<double> strengths{2.0, 1.6, 1.6, 1.4, 1.2};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(chains.Chains[i].Persons, expected[i]) << i;
        EXPECT_NEAR(chains.Chains[i].Strength, strengths[i], 1e-6) << i;
    }
    EXPECT_EQ(chains.Headline(graph),
              "P0 and P7 are 3 steps apart, by these 5 shortest chains, the strongest ties first.");
    // Without P1 the strongest chains run through P2.
    const TConnectionPaths around = FindConnectionPaths(graph, 0, 7, 1);
    EXPECT_EQ(around.Chains.size(), 5u);
    EXPECT_EQ(around.Chains[0].Persons, std::vector<int>({0, 2, 4, 7}));
    // Underscores become spaces; "default" becomes "linked to"; one word is trimmed and gets "
    // of"; several words stay as they are.
    EXPECT_EQ(LinkTypeWords("is_linked_to"), "is linked to");
    EXPECT_EQ(LinkTypeWords("default"), "linked to");
    EXPECT_EQ(LinkTypeWords(" sister "), "sister of");
    EXPECT_EQ(LinkTypeWords("works with"), "works with");
}

} // namespace

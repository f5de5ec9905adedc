// The geometry of the personal map: rings by tie strength, sectors by type or attribute, persons
// apart from one another and linked ones side by side.
#include "AnalysisTestSupport.h"

#include "analysis/TAnalysisGraph.h"
#include "analysis/TPersonalMap.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

void Tie(TEgoNetModel& model, int a, int b, const char* type, const char* strength)
{
    TEgoNetEdge* link = model.NewLink(model.GetNode(a), model.GetNode(b), QString::fromLatin1(type), QString());
    link->Attributes.AddAttribute(TEgoNetEdge::StrengthAttribute, QString::fromLatin1(strength));
}

double Distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Clockwise from twelve o'clock, in [0, 2 pi).
double AngleAround(QPointF centre, QPointF place)
{
    const double a = std::atan2(place.x() - centre.x(), centre.y() - place.y());
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

// At least 4 pixels apart, no two persons round to one spot.
void ExpectApart(const TPersonalMap& map, double least)
{
    ASSERT_GE(least, TPersonalMap::MinSpacing);
    for (size_t p = 0; p < map.Places.size(); ++p) {
        for (size_t q = p + 1; q < map.Places.size(); ++q)
            ASSERT_GE(Distance(map.Places[p], map.Places[q]), least - 1e-6) << p << " and " << q;
    }
}

TEST(TPersonalMap, RingsFollowTheStrengthAndTheStepsBeyond)
{
    EXPECT_EQ(TPersonalMap::RingOfStrength(1.5), 0);
    EXPECT_EQ(TPersonalMap::RingOfStrength(0.8), 0);
    EXPECT_EQ(TPersonalMap::RingOfStrength(0.79), 1);
    EXPECT_EQ(TPersonalMap::RingOfStrength(0.4), 2);
    EXPECT_EQ(TPersonalMap::RingOfStrength(0), 3);

    // P0 the centre; P1..P4 tied to it at falling strengths; P5 two and P6 three steps away via
    // P4; P7 alone.
    auto model = Network(8, {});
    Tie(*model, 0, 1, "friend", "0.9");
    Tie(*model, 2, 0, "friend", "0,7");
    Tie(*model, 0, 3, "friend", "0.5");
    Tie(*model, 0, 4, "friend", "na");
    Tie(*model, 4, 5, "friend", "1");
    Tie(*model, 5, 6, "friend", "1");
    const TAnalysisGraph graph(*model);
    TPersonalMap::TOptions options;
    options.Centre = QPointF(300, 200);
    const TPersonalMap map(graph, 0, options);

    EXPECT_EQ(map.Places[0], options.Centre);
    EXPECT_EQ(map.Rings, std::vector<int>({-1, 0, 1, 2, 0, 4, 4, 4}));
    EXPECT_EQ(map.Steps, std::vector<int>({0, 1, 1, 1, 1, 2, 3, -1}));
    for (int ring = 1; ring < TPersonalMap::RingCount; ++ring)
        EXPECT_GE(map.Radii[ring] - map.Radii[ring - 1], options.RingGap - 1e-9);
    for (int p = 1; p <= 3; ++p)
        EXPECT_NEAR(Distance(map.Places[p], options.Centre), map.Radii[p - 1], 1e-9);
    // "na" falls back to the link's own strength, 1.
    EXPECT_NEAR(Distance(map.Places[4], options.Centre), map.Radii[0], 1e-9);
    const double two = Distance(map.Places[5], options.Centre);
    const double three = Distance(map.Places[6], options.Centre);
    const double alone = Distance(map.Places[7], options.Centre);
    EXPECT_NEAR(two, map.Radii[4], 1e-9);
    EXPECT_GT(three, two);
    EXPECT_GT(alone, three);
    EXPECT_NEAR(alone, map.Outer, 1e-9);

    // Given room, the rings spread out to fill it, still in the same order.
    options.MaxRadius = 500;
    const TPersonalMap roomy(graph, 0, options);
    EXPECT_NEAR(roomy.Outer, 500, 0.01);
    EXPECT_NEAR(Distance(roomy.Places[7], options.Centre), 500, 0.01);
    EXPECT_GT(roomy.Radii[0], map.Radii[0]);
    EXPECT_EQ(roomy.Rings, map.Rings);
}

TEST(TPersonalMap, SectorsFollowTheTypeOfTheTieToTheCentre)
{
    // Family P1..P3, friends P4 and P5 (P5 also a weaker colleague), work P6; P7 reached through
    // the family, P8 through nobody.
    auto model = Network(9, {});
    for (int p : {1, 2, 3})
        Tie(*model, 0, p, "family", "1");
    Tie(*model, 0, 4, "friend", "0.6");
    Tie(*model, 0, 5, "work", "0.2");
    Tie(*model, 5, 0, "friend", "0.6");
    Tie(*model, 6, 0, "work", "0.6");
    Tie(*model, 2, 7, "friend", "1");
    const TAnalysisGraph graph(*model);
    TPersonalMap::TOptions options;
    const TPersonalMap map(graph, 0, options);

    ASSERT_EQ(map.Sectors.size(), 4u);
    QStringList names;
    for (const TPersonalMap::TSector& sector : map.Sectors)
        names << sector.Name;
    EXPECT_EQ(names, QStringList({"family", "friend", "work", TPersonalMap::NotLinked}));
    EXPECT_EQ(map.SectorOf, std::vector<int>({-1, 0, 0, 0, 1, 1, 2, 0, 3}));
    // Together the sectors go once round; each person lies inside its own sector's arc.
    EXPECT_NEAR(map.Sectors.back().Start + map.Sectors.back().Span, 2 * std::numbers::pi, 1e-9);
    for (size_t p = 1; p < map.Places.size(); ++p) {
        const TPersonalMap::TSector& sector = map.Sectors[size_t(map.SectorOf[p])];
        const double a = AngleAround(map.Centre, map.Places[p]);
        EXPECT_GT(a, sector.Start) << p;
        EXPECT_LT(a, sector.Start + sector.Span) << p;
    }
    EXPECT_EQ(map.Rings[5], 1);

    // The names keep clear of the persons in the outer half: P8 alone is its sector's middle.
    for (const TPersonalMap::TSector& sector : map.Sectors) {
        EXPECT_GT(sector.NameAngle, sector.Start);
        EXPECT_LT(sector.NameAngle, sector.Start + sector.Span);
    }
    const TPersonalMap::TSector& lone = map.Sectors[3];
    EXPECT_NEAR(AngleAround(map.Centre, map.Places[8]), lone.Start + lone.Span / 2, 1e-9);
    EXPECT_NEAR(lone.NameAngle, lone.Start + lone.Span / 4, 1e-9);
    EXPECT_NEAR(map.Sectors[2].NameAngle, map.Sectors[2].Start + map.Sectors[2].Span / 2, 1e-9)
        << "work has nobody in the outer half";
}

TEST(TPersonalMap, SectorsByAnAttributeInReadingOrderWithTheMissingValueLast)
{
    auto model = Network(6, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {3, 5}});
    const QString city = QStringLiteral("zone");
    for (auto [p, value] : {std::pair{1, "10"}, {2, "2"}, {3, "na"}, {5, "2"}})
        model->GetNode(p)->Attributes.AddAttribute(city, QString::fromLatin1(value));
    const TAnalysisGraph graph(*model);
    TPersonalMap::TOptions options;
    options.Attribute = city;
    const TPersonalMap map(graph, 0, options);
    ASSERT_EQ(map.Sectors.size(), 3u);
    EXPECT_EQ(map.Sectors[0].Name, "2");
    EXPECT_EQ(map.Sectors[1].Name, "10");
    EXPECT_EQ(map.Sectors[2].Name, TPersonalMap::NoValue);
    EXPECT_EQ(map.SectorOf, std::vector<int>({-1, 1, 0, 2, 2, 0}));
}

TEST(TPersonalMap, LinkedPersonsSitSideBySideAndFriendsOfFriendsBehindTheirFriend)
{
    // P0's friends P1..P6, linked in pairs (1, 4), (2, 5), (3, 6); P7 and P8 know P2, P9 knows P4.
    auto model = Network(10, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 4}, {2, 5}, {3, 6},
                              {2, 7}, {2, 8}, {4, 9}});
    const TAnalysisGraph graph(*model);
    const TPersonalMap map(graph, 0, TPersonalMap::TOptions());
    const auto apart = [&](int a, int b) {
        const double turn = 2 * std::numbers::pi;
        return std::fabs(std::remainder(AngleAround(map.Centre, map.Places[size_t(a)]) -
                                             AngleAround(map.Centre, map.Places[size_t(b)]),
                                         turn)) / (turn / 6);
    };
    for (auto [a, b] : {std::pair{1, 4}, {2, 5}, {3, 6}})
        EXPECT_NEAR(apart(a, b), 1, 1e-9) << a << " and " << b << " are neighbours on the ring";
    EXPECT_LT(apart(7, 2), apart(7, 4));
    EXPECT_LT(apart(8, 2), apart(8, 4));
    EXPECT_LT(apart(9, 4), apart(9, 2));
}

TEST(TPersonalMap, NoTwoPersonsOnOneSpotInGeneratedNetworks)
{
    QRandomGenerator random(7);
    for (const int persons : {1, 2, 40, 300, 1200}) {
        std::vector<std::pair<int, int>> links;
        for (int p = 1; p < persons; ++p) {
            // Most know the centre, the others someone known before them.
            if (random.bounded(3) != 0)
                links.emplace_back(0, p);
            else
                links.emplace_back(int(random.bounded(p)), p);
            if (p > 2 && random.bounded(2) == 0)
                links.emplace_back(int(random.bounded(p)), p);
        }
        auto model = Network(persons, links);
        const char* types[] = {"family", "friend", "work", "club"};
        const char* strengths[] = {"0.1", "0.5", "0.7", "0.9", "0"};
        for (int k = 0; k < model->LinkCount(); ++k) {
            TEgoNetEdge* link = model->GetLink(k);
            link->SetTypeName(QString::fromLatin1(types[random.bounded(4)]));
            const char* strength = strengths[random.bounded(5)];
            link->Attributes.SetValue(TEgoNetEdge::StrengthAttribute, QString::fromLatin1(strength));
        }
        const TAnalysisGraph graph(*model);
        TPersonalMap::TOptions options;
        options.Centre = QPointF(500, 400);
        const TPersonalMap wide(graph, 0, options);
        SCOPED_TRACE(persons);
        ExpectApart(wide, options.Spacing);
        // Squeezed into a small view, the persons still keep apart.
        options.MaxRadius = 150;
        const TPersonalMap squeezed(graph, 0, options);
        EXPECT_LE(squeezed.Outer, std::max(150.0, wide.Outer * TPersonalMap::MinSpacing / options.Spacing) + 1e-9);
        ExpectApart(squeezed, TPersonalMap::MinSpacing);
    }
}

} // namespace

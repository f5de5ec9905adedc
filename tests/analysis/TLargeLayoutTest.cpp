// igraph's layout for large networks: who it places, where, and that it repeats itself.
#include "AnalysisTestSupport.h"

#include "analysis/TLargeLayout.h"

#include <QRectF>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Three groups of eight who all know each other, joined in a ring by one link each, and a
// person alone.
std::unique_ptr<TEgoNetModel> ThreeGroups()
{
    std::vector<std::pair<int, int>> links{{7, 8}, {15, 16}, {23, 0}};
    for (int group = 0; group < 3; ++group)
        AddClique(links, 8 * group, 8 * group + 8);
    return Network(25, links);
}

double Distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

TEST(TLargeLayout, GroupsLieApartOnACanvasThatHoldsEveryone)
{
    auto model = ThreeGroups();
    const TLargeLayout::TInput input(*model);
    const TLargeLayout layout(input);
    ASSERT_EQ(layout.Places.size(), 25u);
    EXPECT_TRUE(layout.Placed[24]) << "the person alone is placed beside the groups";
    double within = 0;
    double between = 0;
    int withinCount = 0;
    int betweenCount = 0;
    double ties = 0;
    for (const TAnalysisGraph::TTie& tie : input.Graph.Ties)
        ties += Distance(layout.Places[size_t(tie.A)], layout.Places[size_t(tie.B)]);
    EXPECT_NEAR(ties / double(input.Graph.Ties.size()), TLargeLayout::DefaultLinkLength, 1e-6);
    for (int a = 0; a < 24; ++a) {
        ASSERT_TRUE(layout.Placed[size_t(a)]);
        const QPointF at = layout.Places[size_t(a)];
        ASSERT_TRUE(std::isfinite(at.x()) && std::isfinite(at.y()));
        EXPECT_GE(at.x(), TLargeLayout::Margin - 1e-9);
        EXPECT_GE(at.y(), TLargeLayout::Margin - 1e-9);
        EXPECT_LE(at.x(), layout.Canvas.width() - TLargeLayout::Margin + 1e-9);
        EXPECT_LE(at.y(), layout.Canvas.height() - TLargeLayout::Margin + 1e-9);
        for (int b = a + 1; b < 24; ++b) {
            const double d = Distance(at, layout.Places[size_t(b)]);
            (a / 8 == b / 8 ? within : between) += d;
            (a / 8 == b / 8 ? withinCount : betweenCount) += 1;
        }
    }
    EXPECT_LT(within / withinCount * 2, between / betweenCount);

    // The same network gives the same picture; another seed another one.
    const TLargeLayout again(input);
    EXPECT_EQ(again.Places, layout.Places);
    EXPECT_NE(TLargeLayout(input, 2).Places, layout.Places);
}

TEST(TLargeLayout, ATangledNetworkGivesEachPersonRoomInsteadOfPilingThemUp)
{
    // 400 persons, each tied to three others at random: the method draws a ball in which a tie
    // spans much of the ball, so that ties of 40 pixels would leave every person a few pixels.
    constexpr int persons = 400;
    std::mt19937 random(7);
    std::vector<std::pair<int, int>> links;
    for (int a = 0; a < persons; ++a)
        for (int k = 0; k < 3; ++k)
            if (const int b = int(random() % persons); b != a)
                links.emplace_back(a, b);
    auto model = Network(persons, links);
    const TLargeLayout::TInput input(*model);
    const TLargeLayout layout(input);

    QRectF cloud(layout.Places[0], QSizeF());
    for (const QPointF& at : layout.Places)
        cloud |= QRectF(at, QSizeF(1e-9, 1e-9));
    const double length = TLargeLayout::DefaultLinkLength;
    EXPECT_GE(std::sqrt(cloud.width() * cloud.height() / persons), 0.6 * length);
    double ties = 0;
    for (const TAnalysisGraph::TTie& tie : input.Graph.Ties)
        ties += Distance(layout.Places[size_t(tie.A)], layout.Places[size_t(tie.B)]);
    EXPECT_GT(ties / double(input.Graph.Ties.size()), length) << "ties grow with the room";
}

TEST(TLargeLayout, SmallPartsAndPersonsWithoutLinksGoBesideTheCloudInsteadOfShrinkingIt)
{
    // The three groups (0 to 23), three pairs (25 to 30), two persons alone (24, 31) and one whose
    // only tie is to a frozen person (32 to 33).
    std::vector<std::pair<int, int>> links{{7, 8}, {15, 16}, {23, 0}, {25, 26}, {27, 28}, {29, 30}, {32, 33}};
    for (int group = 0; group < 3; ++group)
        AddClique(links, 8 * group, 8 * group + 8);
    auto model = Network(34, links);
    model->GetNode(33)->Movable = false;
    const TLargeLayout layout{TLargeLayout::TInput(*model)};
    const double length = TLargeLayout::DefaultLinkLength;

    QRectF cloud(layout.Places[0], QSizeF());
    for (int i = 0; i < 24; ++i)
        cloud |= QRectF(layout.Places[size_t(i)], QSizeF(1e-9, 1e-9));
    // Everybody else in columns right of the cloud, no higher than it: the cloud keeps the
    // canvas's height, and the others add a few columns to its width.
    for (int i = 24; i < 33; ++i) {
        ASSERT_TRUE(layout.Placed[size_t(i)]) << i;
        const QPointF at = layout.Places[size_t(i)];
        EXPECT_GE(at.x(), cloud.right() + length - 1e-6) << i;
        EXPECT_LE(at.x(), cloud.right() + 6 * length) << i;
        EXPECT_GE(at.y(), cloud.top() - 1e-6) << i;
        EXPECT_LE(at.y(), cloud.bottom() + 1e-6) << i;
    }
    EXPECT_NEAR(layout.Canvas.height(), cloud.height() + 2 * TLargeLayout::Margin, 1e-6);
    for (int pair = 25; pair < 31; pair += 2)
        EXPECT_NEAR(Distance(layout.Places[size_t(pair)], layout.Places[size_t(pair + 1)]), length, 1e-6);
    // Nobody shares a spot.
    for (int i = 24; i < 33; ++i)
        for (int j = i + 1; j < 33; ++j)
            EXPECT_GE(Distance(layout.Places[size_t(i)], layout.Places[size_t(j)]), length / 2 - 1e-6) << i << " " << j;
    EXPECT_FALSE(layout.Placed[33]) << "frozen";
}

TEST(TLargeLayout, FrozenAndHiddenPersonsKeepTheirPlacesAndPullNobody)
{
    auto model = ThreeGroups();
    model->GetNode(3)->Movable = false;
    model->GetNode(12)->Visible = false;
    const TLargeLayout::TInput input(*model);
    EXPECT_FALSE(input.Placed[3]);
    EXPECT_FALSE(input.Placed[12]);
    EXPECT_TRUE(input.Placed[4]);
    const TLargeLayout layout(input);
    EXPECT_EQ(layout.Places[3], QPointF());
    EXPECT_EQ(layout.Places[12], QPointF());

    // Nobody to place: an empty canvas of its margins, and no igraph failure.
    TLargeLayout::TInput nobody = input;
    nobody.Placed.assign(nobody.Placed.size(), false);
    const TLargeLayout empty(nobody);
    EXPECT_EQ(empty.Canvas, QSizeF(2 * TLargeLayout::Margin, 2 * TLargeLayout::Margin));
}

TEST(TLargeLayout, ACancelStopsBeforeAnythingIsPlaced)
{
    auto model = ThreeGroups();
    TAnalysisProgress progress;
    progress.Cancel();
    EXPECT_THROW(TLargeLayout(TLargeLayout::TInput(*model), 1, TLargeLayout::DefaultLinkLength, &progress),
                 EAnalysisCancelled);
}

} // namespace

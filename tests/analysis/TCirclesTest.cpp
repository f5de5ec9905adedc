// The circles found in a network, and how the persons show them.
#include "AnalysisTestSupport.h"

#include "analysis/TCircles.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Four persons who all know each other, five more who do, one link between the two groups and
// a person alone.
std::unique_ptr<TEgoNetModel> TwoCliques()
{
    std::vector<std::pair<int, int>> links{{3, 4}};
    AddClique(links, 0, 4);
    AddClique(links, 4, 9);
    return Network(10, links);
}

TEST(TCircles, TwoGroupsMakeTwoCirclesTheLargestFirst)
{
    auto model = TwoCliques();
    const TAnalysisGraph graph(*model);
    const TCircles circles = FindCircles(graph);
    EXPECT_EQ(circles.Sizes, std::vector<int>({5, 4}));
    EXPECT_EQ(circles.Circle, std::vector<int>({2, 2, 2, 2, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(circles.Members(2), graph.PersonIDs.mid(0, 4));
    EXPECT_TRUE(circles.Members(0).isEmpty());
    EXPECT_GT(circles.Modularity, 0.4);
    EXPECT_EQ(FindCircles(graph, kCircleSeed).Circle, circles.Circle);

    TOrganizedNode* group = model->NewNode(QPoint(), QStringLiteral("Group"));
    group->IsGroup = true;
    group->Color = 0x00123456;
    model->SetModified(false);
    ApplyCircles(*model, circles);
    EXPECT_EQ(Value(model->GetNode(0), kCircleAttribute), "2");
    EXPECT_EQ(model->GetNode(0)->Color, TCircles::Colour(2));
    EXPECT_EQ(model->GetNode(4)->Color, 0x00009FE6u);
    EXPECT_EQ(Value(model->GetNode(9), kCircleAttribute), "na");
    EXPECT_EQ(model->GetNode(9)->Color, TCircles::Colour(0));
    EXPECT_EQ(Value(group, kCircleAttribute), "na");
    EXPECT_EQ(group->Color, 0x00123456u);
    EXPECT_TRUE(model->Modified());
}

TEST(TCircles, ColoursStartColourBlindSafeAndStayApart)
{
    // Okabe and Ito's orange, sky blue, bluish green, yellow, blue, vermillion, reddish purple.
    const std::vector<uint32_t> okabeIto{0x00009FE6, 0x00E9B456, 0x00739E00, 0x0042E4F0,
                                         0x00B27200, 0x00005ED5, 0x00A779CC};
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(TCircles::Colour(c), okabeIto[size_t(c - 1)]);
    std::set<uint32_t> colours;
    for (int c = 0; c <= 60; ++c)
        colours.insert(TCircles::Colour(c));
    EXPECT_EQ(colours.size(), 61u);
}

} // namespace

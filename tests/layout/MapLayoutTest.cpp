#include "LayoutTestSupport.h"

#include "layout/TMapOrganizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct MapLayoutTest : ::testing::Test
{
    MapLayoutTest()
    {
        organizer.Plan = [this] {
            ++plans;
            return plan;
        };
        organizer.OnDone = [this] { ++done; };
    }

    // Steps until the run ends; the number of steps taken.
    int RunToEnd()
    {
        organizer.Prepare();
        organizer.Resume();
        int steps = 0;
        while (organizer.Running() && steps < 1000) {
            organizer.Step();
            ++steps;
        }
        organizer.Suspend();
        return steps;
    }

    TFakeLayoutView view;
    TMapOrganizer organizer{&view};
    TMapOrganizer::TPlan plan;
    int plans = 0;
    int done = 0;
};

TEST_F(MapLayoutTest, AnimatedEveryPersonGoesPartOfTheWayEachStepAndAllArriveTogether)
{
    TOrganizedNode* a = view.Add(10, 10);
    TOrganizedNode* b = view.Add(300, 200);
    TOrganizedNode* frozen = view.Add(50, 50);
    frozen->Movable = false;
    TOrganizedNode* unplanned = view.Add(70, 70);
    view.Link(a, b);
    view.Model.GetLink(0)->Bends.Add(QPoint(5, 5));
    plan = {{a->ID, QPointF(210, 110)}, {b->ID, QPointF(100.5, 40)}, {frozen->ID, QPointF(0, 0)}};
    organizer.Animated = true;
    EXPECT_EQ(organizer.StepName, "Personal Map");

    organizer.Prepare();
    EXPECT_EQ(plans, 1);
    EXPECT_EQ(view.BeforePaintResets, 1);
    EXPECT_EQ(view.Model.GetLink(0)->Bends.Count(), 0);
    organizer.Resume();
    double last = std::hypot(200.0, 100.0);
    for (int step = 1; step <= TMapOrganizer::AnimationSteps; ++step) {
        EXPECT_FALSE(organizer.Arrived());
        organizer.Step();
        const double left = std::hypot(210.0 - a->Position.x(), 110.0 - a->Position.y());
        EXPECT_LE(left, last) << step;
        if (step < TMapOrganizer::AnimationSteps / 2) {
            EXPECT_GT(left, 1.0) << step;
        }
        last = left;
    }
    EXPECT_TRUE(organizer.Arrived());
    EXPECT_FALSE(organizer.Running());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->Position, QPoint(210, 110));
    // Rounded half to even, as every layout rounds.
    EXPECT_EQ(b->Position, QPoint(100, 40));
    EXPECT_EQ(b->fx, 100.5f);
    EXPECT_EQ(frozen->Position, QPoint(50, 50));
    EXPECT_EQ(unplanned->Position, QPoint(70, 70));
    EXPECT_EQ(view.Repaints, TMapOrganizer::AnimationSteps);
}

TEST_F(MapLayoutTest, NotAnimatedOneStepAndEachRunAsksForANewPlan)
{
    TOrganizedNode* a = view.Add(10, 10);
    plan = {{a->ID, QPointF(40, 30)}};
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(a->Position, QPoint(40, 30));
    EXPECT_TRUE(organizer.Arrived());
    plan = {{a->ID, QPointF(80, 60)}};
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(plans, 2);
    EXPECT_EQ(a->Position, QPoint(80, 60));
    EXPECT_EQ(done, 2);
}

TEST_F(MapLayoutTest, AnEmptyPlanOrAPersonDeletedOnTheWayEndsTheRunSafely)
{
    TOrganizedNode* a = view.Add(10, 10);
    TOrganizedNode* b = view.Add(20, 20);
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_FALSE(organizer.Arrived());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->Position, QPoint(10, 10));

    plan = {{a->ID, QPointF(100, 100)}, {b->ID, QPointF(200, 100)}};
    organizer.Animated = true;
    organizer.Prepare();
    organizer.Resume();
    organizer.Step();
    view.Model.DeleteNode(a);
    while (organizer.Running())
        organizer.Step();
    EXPECT_TRUE(organizer.Arrived());
    EXPECT_EQ(b->Position, QPoint(200, 100));
}

} // namespace

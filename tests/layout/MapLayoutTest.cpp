/*
 * Tests an organizer that moves each person named in a plan towards its planned point, over
 * AnimationSteps steps when animated or in one step otherwise. The Plan callback is asked once per
 * Prepare, which also resets the view before painting and clears link bends. OnDone fires once per
 * run, whether the run arrives or ends with nobody to move. Clock and StepDelay let a slowly
 * painting animation reach its target in fewer steps.
 */
#include "LayoutTestSupport.h"

#include "layout/TMapOrganizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MapLayoutTest, EveryPersonGoesPartOfItsWayEachStepAndAllArriveTogether)
{
    TFakeLayoutView view;
    TOrganizedNode* a = view.Add(10, 10);
    TOrganizedNode* b = view.Add(300, 200);
    TOrganizedNode* frozen = view.Add(50, 50);
    frozen->Movable = false;
    TOrganizedNode* unplanned = view.Add(70, 70);
    view.Link(a, b)->Bends.Add(QPoint(5, 5));
    // The frozen person has a planned point but is not movable, and the unplanned person is absent
    // from the plan: neither may move.
    TMapOrganizer::TPlan plan{{a->ID, QPointF(210, 110)}, {b->ID, QPointF(100.5, 40)}, {frozen->ID, QPointF()}};
    TMapOrganizer organizer(&view, QStringLiteral("Personal Map"));
    int plans = 0;
    int done = 0;
    organizer.Plan = [&] {
        ++plans;
        return plan;
    };
    organizer.OnDone = [&] { ++done; };
    organizer.Animated = true;

    organizer.Prepare();
    EXPECT_EQ(view.BeforePaintResets, 1);
    EXPECT_EQ(view.Model.GetLink(0)->Bends.Count(), 0);
    organizer.Resume();
    // The starting gap of a from its target is (210 - 10, 110 - 10) = (200, 100).
    double last = std::hypot(200.0, 100.0);
    for (int step = 1; step <= TMapOrganizer::AnimationSteps; ++step) {
        EXPECT_FALSE(organizer.Arrived());
        organizer.Step();
        const double left = std::hypot(210.0 - a->Position.x(), 110.0 - a->Position.y());
        EXPECT_LE(left, last) << step;
        // Through the first half of the steps a still lies more than a pixel short, so the move is
        // spread over the run rather than made at once.
        EXPECT_TRUE(step > TMapOrganizer::AnimationSteps / 2 || left > 1) << step;
        last = left;
    }
    EXPECT_TRUE(organizer.Arrived());
    EXPECT_FALSE(organizer.Running());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->Position, QPoint(210, 110));
    EXPECT_EQ(b->Position, QPoint(100, 40)) << "rounded half to even, as every layout rounds";
    EXPECT_EQ(frozen->Position, QPoint(50, 50));
    EXPECT_EQ(unplanned->Position, QPoint(70, 70));

    // Not animated: one step, to a plan asked for anew; a person deleted meanwhile is passed over.
    organizer.Animated = false;
    plan = {{a->ID, QPointF(40, 30)}, {b->ID, QPointF(80, 60)}};
    organizer.Prepare();
    view.Model.DeleteNode(b);
    organizer.Resume();
    organizer.Step();
    // Two requests, one per Prepare, so b, deleted after the plan was taken, must be skipped when
    // the step runs.
    EXPECT_EQ(plans, 2);
    EXPECT_EQ(a->Position, QPoint(40, 30));
    EXPECT_TRUE(organizer.Arrived());

    // Nobody to move: the run ends without arriving.
    plan.clear();
    organizer.Prepare();
    organizer.Resume();
    organizer.Step();
    EXPECT_FALSE(organizer.Running());
    EXPECT_FALSE(organizer.Arrived());
    // One done for each of the three runs, the empty one included.
    EXPECT_EQ(done, 3);
}

TEST(MapLayoutTest, AMoveWhoseStepsPaintSlowlyArrivesAfterItsPausesInFewerSteps)
{
    TFakeLayoutView view;
    TOrganizedNode* a = view.Add(10, 10);
    TMapOrganizer organizer(&view, QStringLiteral("Layout for Large Networks"));
    organizer.Plan = [&] { return TMapOrganizer::TPlan{{a->ID, QPointF(310, 10)}}; };
    organizer.Animated = true;
    organizer.StepDelay = 15;
    // Each step with its painting takes a tenth of a second: the 30 pauses of 15 ms are over
    // after five steps.
    organizer.Clock = [now = 0.0]() mutable { return now += 0.1; };
    organizer.Prepare();
    organizer.Resume();
    int steps = 0;
    while (!organizer.Arrived() && steps < TMapOrganizer::AnimationSteps) {
        organizer.Step();
        ++steps;
    }
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(a->Position, QPoint(310, 10));
    EXPECT_FALSE(organizer.Running());
}

} // namespace

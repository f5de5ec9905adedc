#include "layout/TMapOrganizer.h"

#include "layout/ILayoutView.h"
#include "model/TEgoNetModel.h"

#include <algorithm>

TMapOrganizer::TMapOrganizer(ILayoutView* view, const QString& name)
    : TOrganizeThread(view)
{
    LayoutName = name;
    StepName = name;
}

void TMapOrganizer::Prepare()
{
    FWays.clear();
    FArrived = false;
    StepCount = 0;
    if (!FView)
        return;
    FView->ResetBeforePaint();
    const TPlan plan = Plan ? Plan() : TPlan();
    TEgoNetModel& model = FView->LayoutModel();
    for (const TOrganizedNode* node : model.Nodes()) {
        const auto to = plan.constFind(node->ID);
        if (to != plan.cend() && node->Movable)
            FWays.insert(node->ID, {QPointF(node->Position), *to});
    }
    model.ClearBends();
}

void TMapOrganizer::Step()
{
    if (!FView)
        return;
    if (FWays.isEmpty()) {
        EndRun();
        return;
    }
    const int steps = Animated ? AnimationSteps : 1;
    if (StepCount == 0)
        FStart = Clock();
    ++StepCount;
    // A step's share of the way, or more when painting the steps takes longer than their pauses:
    // the move never lasts much longer than its steps' pauses, however large the network.
    const double pauses = std::max(steps * StepDelay, 1) / 1000.0;
    const double t = std::min(1.0, std::max(double(StepCount) / steps, (Clock() - FStart) / pauses));
    // Slow at the start and at the end, as a hand would move them.
    const double along = t * t * (3 - 2 * t);
    for (TOrganizedNode* node : FView->LayoutModel().Nodes()) {
        const auto way = FWays.constFind(node->ID);
        if (way == FWays.cend())
            continue;
        const QPointF at = way->From + (way->To - way->From) * along;
        Place(*node, float(at.x()), float(at.y()));
    }
    if (Animated)
        FView->Repaint();
    if (!Raise(OnIteration))
        return;
    if (t >= 1) {
        FArrived = true;
        EndRun();
    }
}

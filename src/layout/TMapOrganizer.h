#pragma once

#include "layout/TOrganizeThread.h"

#include <QHash>
#include <QPointF>
#include <QString>

#include <functional>

// Moves the persons to the places a plan gives them, as the personal map and the layout for large
// networks do: animated, every person goes a part of its way each step and all arrive together
// after AnimationSteps steps, or sooner where painting a step takes longer than its pause, so
// that the move lasts about AnimationSteps pauses at most; not animated, in one step. Persons the
// plan leaves out, frozen persons and persons added during the run stay where they are.
class TMapOrganizer : public TOrganizeThread
{
public:
    // Where each person goes, by identifier.
    using TPlan = QHash<QString, QPointF>;

    static constexpr int AnimationSteps = 30;

    // name is the layout's, and its undo step's.
    TMapOrganizer(ILayoutView* view, const QString& name);

    // Asked at the start of every run, so that a run started again after an edit maps the
    // network as it is then.
    std::function<TPlan()> Plan;

    // Whether the last run brought the persons to their places.
    bool Arrived() const { return FArrived; }

    void Prepare() override;
    void Step() override;

private:
    struct TWay
    {
        QPointF From;
        QPointF To;
    };
    QHash<QString, TWay> FWays;
    bool FArrived = false;
    // The Clock when the run's first step began.
    double FStart = 0;
};

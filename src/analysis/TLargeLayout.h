#pragma once

#include "analysis/TAnalysisGraph.h"
#include "analysis/TAnalysisProgress.h"

#include <QPointF>
#include <QSizeF>

#include <vector>

class TEgoNetModel;

// A force-directed layout for networks of hundreds to tens of thousands of persons: igraph's
// Fruchterman-Reingold layout with its grid, under which a person pushes only those near it.
// (igraph's DrL, meant for such sizes, takes forty times as long at 3,000 persons in the igraph
// we build on.) It works on a snapshot on a worker thread and lays the persons out on a canvas as
// large as the network needs, LinkLength pixels being the mean length of a tie (longer where the
// persons would crowd each other at that length); the view then
// fits that canvas into its window. Each part of the network that is linked within itself is
// laid out on its own: the largest is the cloud, and the smaller parts and the persons without
// links go in columns beside it, so that strays pushed far away do not shrink the picture of
// everyone else. The same snapshot and seed give the same places.
class TLargeLayout
{
public:
    static constexpr double DefaultLinkLength = 40;
    // Around the persons, so that their labels stay on the canvas.
    static constexpr double Margin = 40;

    // The persons to lay out: those shown on the graph and movable. The others keep their
    // places, and their ties pull nobody: a frozen person is where the user put it, a hidden one
    // is not in the picture.
    struct TInput
    {
        TInput() = default;
        explicit TInput(const TEgoNetModel& model);

        TAnalysisGraph Graph;
        // By person of Graph; empty: all of them.
        std::vector<bool> Placed;
    };

    // Raises EAnalysisCancelled when cancelled through the progress, EAnalysisError when igraph
    // fails.
    TLargeLayout(const TInput& input, unsigned seed = 1, double linkLength = DefaultLinkLength,
                 TAnalysisProgress* progress = nullptr);

    QStringList PersonIDs;
    // By person of the snapshot; meaningful where Placed is true.
    std::vector<QPointF> Places;
    std::vector<bool> Placed;
    // From (0, 0); every place lies at least Margin inside it.
    QSizeF Canvas;
};

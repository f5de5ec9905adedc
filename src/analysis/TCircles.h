#pragma once

#include "analysis/TAnalysisGraph.h"
#include "analysis/TAnalysisProgress.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <vector>

class TEgoNetModel;

// The circles found in a network: groups of persons more strongly tied among each other than
// to the rest, found by igraph's Leiden method maximising the modularity of the division with
// the tie strengths as weights. A person without ties is in no circle.
struct TCircles
{
    QStringList PersonIDs;
    // By person: the person's circle, 1 being the largest; 0 for none.
    std::vector<int> Circle;
    // Sizes[c - 1]: how many persons circle c holds; the largest first, equal sizes in the
    // order of their first person.
    std::vector<int> Sizes;
    // The modularity of the division; NaN for a network without ties.
    double Modularity = std::numeric_limits<double>::quiet_NaN();

    int Count() const { return int(Sizes.size()); }
    // The IDs of the persons of a circle, in the order of persons.
    QStringList Members(int circle) const;

    // The colour (0x00BBGGRR) of the persons of a circle: the qualitative palette of looks by
    // attribute, circle 1 taking its first colour; grey for no circle.
    static uint32_t Colour(int circle);
};

// The person attribute that carries the circle.
inline const QString kCircleAttribute = QStringLiteral("circle");
// The seed the program and the tool use, so that the same network gives the same circles.
inline constexpr unsigned kCircleSeed = 1;

// Raises EAnalysisCancelled when cancelled through the progress, EAnalysisError when igraph fails.
TCircles FindCircles(const TAnalysisGraph& graph, unsigned seed = kCircleSeed, TAnalysisProgress* progress = nullptr);

// Gives every person of the circles its circle number in the "circle" attribute and its
// circle's colour (grey for none); persons that are gone are passed over, and every other node
// gets the missing value and keeps its colour (see WriteBack).
void ApplyCircles(TEgoNetModel& model, const TCircles& circles);

#include "analysis/TCircles.h"

#include "analysis/TIgraphSession.h"
#include "looks/Palette.h"
#include "model/TEgoNetNode.h"

#include <algorithm>
#include <numeric>

namespace {

// Each round of Leiden's method improves the division less; after five little is left to gain.
// ("Until stable" stops at the first round that moves nobody, which may come early: a later
// round, visiting the persons in another order, would still have found a better division.)
constexpr igraph_integer_t kLeidenRounds = 5;

} // namespace

QStringList TCircles::Members(int circle) const
{
    QStringList ids;
    for (size_t i = 0; i < Circle.size(); ++i) {
        if (circle > 0 && Circle[i] == circle)
            ids.append(PersonIDs[qsizetype(i)]);
    }
    return ids;
}

uint32_t TCircles::Colour(int circle)
{
    return circle > 0 ? QualitativeColour(circle - 1) : kMissingColour;
}

TCircles CirclesInSession(TIgraphSession& session, const TIgraph& graph, const TAnalysisGraph& snapshot, unsigned seed,
                          TProgressSpan span)
{
    session.Begin(span);
    TCircles circles;
    circles.PersonIDs = snapshot.PersonIDs;
    circles.Circle.assign(size_t(snapshot.PersonCount()), 0);
    if (graph.EdgeCount() == 0)
        return circles;

    // Leiden finds a division of highest modularity when each person weighs its strength and
    // the resolution is 1 / (2 x the total strength).
    const TIgStrengths strengths(snapshot);
    TIgVector personWeights;
    session.Check(
        igraph_strength(&graph.G, &personWeights.V, igraph_vss_all(), IGRAPH_ALL, IGRAPH_LOOPS, strengths.Weights()));
    const double total = strengths.Weights() ? igraph_vector_sum(strengths.Weights()) : double(graph.EdgeCount());
    TIgIntVector membership;
    igraph_integer_t count = 0;
    igraph_real_t quality = 0;
    igraph_rng_seed(igraph_rng_default(), seed);
    session.Check(igraph_community_leiden(&graph.G, strengths.Weights(), &personWeights.V, 1 / (2 * total), 0.01, false,
                                          kLeidenRounds, &membership.V, &count, &quality));
    session.Check(
        igraph_modularity(&graph.G, &membership.V, strengths.Weights(), 1, IGRAPH_UNDIRECTED, &circles.Modularity));

    // Number the circles by size, the first person breaking ties, so that the numbers do not
    // depend on how igraph happened to label them.
    std::vector<bool> tied(circles.Circle.size(), false);
    for (const TAnalysisGraph::TTie& tie : snapshot.Ties)
        tied[size_t(tie.A)] = tied[size_t(tie.B)] = true;
    std::vector<int> size(size_t(count), 0);
    std::vector<int> first(size_t(count), snapshot.PersonCount());
    for (int i = snapshot.PersonCount() - 1; i >= 0; --i) {
        if (tied[size_t(i)]) {
            size[size_t(membership[i])] += 1;
            first[size_t(membership[i])] = i;
        }
    }
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return size[size_t(a)] != size[size_t(b)] ? size[size_t(a)] > size[size_t(b)]
                                                  : first[size_t(a)] < first[size_t(b)];
    });
    std::vector<int> number(static_cast<size_t>(count), 0);
    for (int c : order) {
        if (size[size_t(c)] > 0) {
            circles.Sizes.push_back(size[size_t(c)]);
            number[size_t(c)] = circles.Count();
        }
    }
    for (size_t i = 0; i < circles.Circle.size(); ++i)
        circles.Circle[i] = tied[i] ? number[size_t(membership[igraph_integer_t(i)])] : 0;
    return circles;
}

TCircles FindCircles(const TAnalysisGraph& graph, unsigned seed, TAnalysisProgress* progress)
{
    TIgraphSession session(progress);
    const TIgraph igraph(session, graph);
    TCircles circles = CirclesInSession(session, igraph, graph, seed, {});
    session.Finish();
    return circles;
}

void ApplyCircles(TEgoNetModel& model, const TCircles& circles)
{
    WriteBack(model, circles.PersonIDs, [&](TEgoNetNode& node, int person) {
        const int circle = person < 0 ? 0 : circles.Circle[size_t(person)];
        if (person >= 0)
            node.Color = TCircles::Colour(circle);
        StoreValue(node, kCircleAttribute, circle > 0 ? QString::number(circle) : QString());
    });
}

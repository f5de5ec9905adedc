#include "analysis/TLargeLayout.h"

#include "analysis/TIgraphSession.h"
#include "model/TEgoNetModel.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QPointF PlaceOf(const TIgMatrix& places, igraph_integer_t vertex)
{
    return {MATRIX(places.M, vertex, 0), MATRIX(places.M, vertex, 1)};
}

// igraph's own number of steps; fewer leave the clusters tangled.
constexpr igraph_integer_t kFrSteps = 500;

} // namespace

TLargeLayout::TInput::TInput(const TEgoNetModel& model) : Graph(model)
{
    QHash<QString, const TOrganizedNode*> nodes;
    nodes.reserve(model.NodeCount());
    for (const TOrganizedNode* node : model.Nodes())
        nodes.insert(node->ID, node);
    std::vector<bool> tied(size_t(Graph.PersonCount()), false);
    for (const TAnalysisGraph::TTie& tie : Graph.Ties)
        tied[size_t(tie.A)] = tied[size_t(tie.B)] = true;
    Placed.assign(tied.size(), false);
    for (int i = 0; i < Graph.PersonCount(); ++i) {
        const TOrganizedNode* node = nodes.value(Graph.PersonIDs[i]);
        Placed[size_t(i)] = tied[size_t(i)] && node && node->IsActive() && node->Movable;
    }
}

TLargeLayout::TLargeLayout(const TInput& input, unsigned seed, double linkLength, TAnalysisProgress* progress)
{
    const TAnalysisGraph& graph = input.Graph;
    PersonIDs = graph.PersonIDs;
    Places.assign(size_t(graph.PersonCount()), QPointF());
    Placed = input.Placed.empty() ? std::vector<bool>(Places.size(), true) : input.Placed;
    std::vector<int> vertices;
    for (int i = 0; i < graph.PersonCount(); ++i)
        if (Placed[size_t(i)])
            vertices.push_back(i);

    TIgraphSession session(progress);
    session.Begin({});
    const TIgraph whole(session, graph);
    const TIgraph part(session, whole, vertices);
    TIgMatrix places;
    igraph_rng_seed(igraph_rng_default(), seed);
    if (!vertices.empty())
        session.Check(igraph_layout_fruchterman_reingold(&part.G, &places.M, false, kFrSteps,
                                                         std::sqrt(double(vertices.size())) / 10, IGRAPH_LAYOUT_GRID,
                                                         nullptr, nullptr, nullptr, nullptr, nullptr));
    session.Finish();

    // Scaled so that the mean tie is linkLength long, whatever unit the method used.
    double total = 0;
    for (igraph_integer_t e = 0; e < part.EdgeCount(); ++e) {
        const QPointF d = PlaceOf(places, IGRAPH_FROM(&part.G, e)) - PlaceOf(places, IGRAPH_TO(&part.G, e));
        total += std::hypot(d.x(), d.y());
    }
    const double scale = total > 0 ? linkLength * double(part.EdgeCount()) / total : linkLength;
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (size_t v = 0; v < vertices.size(); ++v) {
        const QPointF at = PlaceOf(places, igraph_integer_t(v)) * scale;
        left = std::min(left, at.x());
        top = std::min(top, at.y());
        right = std::max(right, at.x());
        bottom = std::max(bottom, at.y());
    }
    if (vertices.empty())
        left = top = right = bottom = 0;
    const QPointF origin(left - Margin, top - Margin);
    for (size_t v = 0; v < vertices.size(); ++v)
        Places[size_t(vertices[v])] = PlaceOf(places, igraph_integer_t(v)) * scale - origin;
    Canvas = QSizeF(right - left + 2 * Margin, bottom - top + 2 * Margin);
}

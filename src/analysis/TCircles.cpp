#include "analysis/TCircles.h"

#include "analysis/TIgraphSession.h"
#include "model/TEgoNetNode.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <numeric>

namespace {

constexpr uint32_t FromRgb(uint32_t rgb)
{
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

constexpr std::array<uint32_t, 16> kPalette{// Okabe and Ito, without their black, which labels and outlines need.
                                            FromRgb(0xE69F00), FromRgb(0x56B4E9), FromRgb(0x009E73), FromRgb(0xF0E442),
                                            FromRgb(0x0072B2), FromRgb(0xD55E00), FromRgb(0xCC79A7),
                                            // Tol's muted scheme.
                                            FromRgb(0xCC6677), FromRgb(0x332288), FromRgb(0xDDCC77), FromRgb(0x117733),
                                            FromRgb(0x88CCEE), FromRgb(0x882255), FromRgb(0x44AA99), FromRgb(0x999933),
                                            FromRgb(0xAA4499)};
constexpr uint32_t kNoCircleColour = FromRgb(0xBBBBBB);
// Hues this far apart never repeat and stay apart however many follow.
constexpr double kGoldenAngle = 137.50776;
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
    if (circle <= 0)
        return kNoCircleColour;
    if (circle <= int(kPalette.size()))
        return kPalette[size_t(circle - 1)];
    const double hue = std::fmod((circle - int(kPalette.size())) * kGoldenAngle, 360.0) / 360.0;
    const QColor colour = QColor::fromHsvF(float(hue), 0.55f, 0.85f);
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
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

#include "analysis/TNetworkReport.h"

#include "analysis/TForkedWork.h"
#include "analysis/TIgraphSession.h"

#include <algorithm>
#include <numeric>

namespace {

// Distances are taken a slice of sources at a time, at most this many values at once.
constexpr igraph_integer_t kDistanceBlock = 4'000'000;
constexpr int kDistanceSlices = 20;

// The sizes of the components of a graph, the largest first, and the vertices of the largest.
std::vector<int> ComponentSizes(const TIgraphSession& session, const TIgraph& graph, std::vector<int>* largest)
{
    TIgIntVector membership;
    TIgIntVector sizes;
    igraph_integer_t count = 0;
    session.Check(igraph_connected_components(&graph.G, &membership.V, &sizes.V, &count, IGRAPH_WEAK));
    std::vector<int> sorted(VECTOR(sizes.V), VECTOR(sizes.V) + count);
    std::stable_sort(sorted.begin(), sorted.end(), std::greater<>());
    if (largest && count > 0) {
        const igraph_integer_t biggest = igraph_vector_int_which_max(&sizes.V);
        for (igraph_integer_t v = 0; v < membership.size(); ++v) {
            if (membership[v] == biggest)
                largest->push_back(int(v));
        }
    }
    return sorted;
}

// The persons with the highest values above 0, at most TopCount, equal values in the order of
// persons.
std::vector<TNetworkReport::TPersonValue> Top(const std::vector<double>& values)
{
    std::vector<TNetworkReport::TPersonValue> top;
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] > 0)
            top.push_back({int(i), values[i]});
    }
    const auto count = std::min(top.size(), size_t(TNetworkReport::TopCount));
    std::partial_sort(top.begin(), top.begin() + qsizetype(count), top.end(), [](const auto& a, const auto& b) {
        return a.Value != b.Value ? a.Value > b.Value : a.Person < b.Person;
    });
    top.resize(count);
    return top;
}

// The longest and the sum of the distances from the persons [from, to) of a connected graph to
// every person, taken a slice of sources at a time. Progress is reported over the span, if any.
std::vector<double> DistanceTotals(TIgraphSession& session, const TIgraph& graph, igraph_integer_t from,
                                   igraph_integer_t to, const TProgressSpan* span)
{
    if (span)
        session.Begin(*span);
    const igraph_integer_t n = graph.VertexCount();
    const igraph_integer_t rows =
        std::max<igraph_integer_t>(1, std::min(kDistanceBlock / n, (n + kDistanceSlices - 1) / kDistanceSlices));
    double longest = 0;
    double sum = 0;
    TIgMatrix distances;
    for (igraph_integer_t row = from; row < to; row += rows) {
        const igraph_integer_t end = std::min(to, row + rows);
        session.Check(
            igraph_distances(&graph.G, &distances.M, igraph_vss_range(row, end), igraph_vss_all(), IGRAPH_ALL));
        longest = std::max(longest, igraph_matrix_max(&distances.M));
        sum += igraph_matrix_sum(&distances.M);
        if (span)
            session.PartDone(double(end - from) / double(std::max<igraph_integer_t>(1, to - from)));
    }
    return {longest, sum};
}

} // namespace

TNetworkReport::TNetworkReport(const TAnalysisGraph& graph, TAnalysisProgress* progress, unsigned seed) : FGraph(graph)
{
    TIgraphSession session(progress);
    const TIgraph whole(session, FGraph);
    FMeasures = MeasuresInSession(session, whole, FGraph, {0, 0.72});
    FCircles = CirclesInSession(session, whole, FGraph, seed, {0.72, 0.76});

    session.Begin({0.76, 0.77});
    const double persons = FGraph.PersonCount();
    const double ties = double(FGraph.Ties.size());
    const std::vector<double>& degree = FMeasures.Of(TMeasure::Degree);
    Isolated = int(std::count(degree.cbegin(), degree.cend(), 0.0));
    if (persons > 1)
        session.Check(igraph_density(&whole.G, &Density, false));
    if (persons > 0)
        AverageDegree = 2 * ties / persons;
    if (ties > 0) {
        AverageStrength =
            std::accumulate(FGraph.Ties.cbegin(), FGraph.Ties.cend(), 0.0,
                            [](double sum, const TAnalysisGraph::TTie& tie) { return sum + tie.Strength; }) /
            ties;
        session.Check(igraph_transitivity_undirected(&whole.G, &Transitivity, IGRAPH_TRANSITIVITY_ZERO));
    }
    std::vector<int> largest;
    Components = ComponentSizes(session, whole, &largest);
    TopBetweenness = Top(FMeasures.Of(TMeasure::Betweenness));
    TopDegree = Top(degree);

    // The distances from every person of the largest component give its diameter (the
    // longest) and its average distance in one pass.
    const auto n = igraph_integer_t(largest.size());
    if (n < 2) {
        session.Finish();
        return;
    }
    const TIgraph component(session, whole, largest);
    // A child process takes the distances from the second half of the persons.
    TForkedWork second(
        [&](bool inChild) {
            if (inChild)
                TIgraphSession::SilenceInChild();
            return DistanceTotals(session, component, n / 2, n, nullptr);
        },
        component.PathsWorthAChildProcess());
    const TProgressSpan span{0.77, 1};
    const std::vector<double> first = DistanceTotals(session, component, 0, n / 2, &span);
    const std::vector<double> rest = second.Result();
    const double longest = std::max(first[0], rest[0]);
    const double sum = first[1] + rest[1];
    Diameter = longest;
    AverageDistance = sum / (double(n) * double(n - 1));
    session.Finish();
}

void TNetworkReport::SetEgo(int person, const QString& attribute)
{
    FEgo.reset();
    if (person < 0 || person >= FGraph.PersonCount())
        return;
    TEgo ego;
    ego.Person = person;
    ego.Attribute = attribute.trimmed();
    std::vector<int> alters;
    double strength = 0;
    for (const TAnalysisGraph::TTie& tie : FGraph.Ties) {
        if (tie.A == person || tie.B == person) {
            alters.push_back(tie.A == person ? tie.B : tie.A);
            strength += tie.Strength;
        }
    }
    ego.Alters = int(alters.size());
    if (ego.Alters > 0) {
        ego.MeanStrength = strength / ego.Alters;
        ego.EffectiveSize = FMeasures.Value(TMeasure::EffectiveSize, person);
        ego.Efficiency = ego.EffectiveSize / ego.Alters;
        ego.Constraint = FMeasures.Value(TMeasure::Constraint, person);
        // The density among the alters is the share of their pairs that are tied: the ego's clustering.
        if (ego.Alters > 1)
            ego.AlterDensity = FMeasures.Value(TMeasure::Clustering, person);
        TIgraphSession session(nullptr);
        const TIgraph whole(session, FGraph);
        const TIgraph among(session, whole, alters);
        ego.AlterComponents = ComponentSizes(session, among, nullptr);
    }
    if (!ego.Attribute.isEmpty())
        ego.EgoValue = FGraph.Value(person, ego.Attribute);
    if (!ego.EgoValue.isEmpty()) {
        for (int alter : alters) {
            const QString value = FGraph.Value(alter, ego.Attribute);
            if (value.isEmpty())
                ego.WithoutValue += 1;
            else if (value.compare(ego.EgoValue, Qt::CaseInsensitive) == 0)
                ego.Internal += 1;
            else
                ego.External += 1;
        }
        if (ego.Internal + ego.External > 0)
            ego.EIIndex = double(ego.External - ego.Internal) / double(ego.External + ego.Internal);
    }
    FEgo = ego;
}

#include "analysis/TNetworkMeasures.h"

#include "analysis/TForkedWork.h"
#include "analysis/TIgraphSession.h"


#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<const char*, kMeasureCount> kNames{"degree",    "strength",    "betweenness",
                                                        "closeness", "eigenvector", "clustering",
                                                        "kcore",     "constraint",  "effective_size"};

std::vector<double>& Column(TNetworkMeasures& measures, TMeasure measure)
{
    return measures.Values[size_t(measure)];
}

std::vector<double> Values(const TIgVector& vector)
{
    return {VECTOR(vector.V), VECTOR(vector.V) + vector.size()};
}

std::vector<double> Values(const TIgIntVector& vector)
{
    return {VECTOR(vector.V), VECTOR(vector.V) + vector.size()};
}

// Distances are taken a slice of sources at a time, at most this many values at once.
constexpr igraph_integer_t kDistanceBlock = 4'000'000;
constexpr int kDistanceSlices = 20;

// Closeness is the inverse mean distance to the persons reached, scaled by the share of the
// others reached (Wasserman and Faust), so that a pair apart from the rest does not come out
// closest of all. A person who reaches nobody has 0.
double ScaledCloseness(double inverseMean, double reached, double others)
{
    return reached > 0 ? inverseMean * reached / others : 0.0;
}

// The closeness, the sums of the distances and the longest distances of the persons [from, to),
// appended to values in that order, from the distance matrix a slice of sources at a time.
void DistancesFrom(TIgraphSession& session, const TIgraph& graph, igraph_integer_t from, igraph_integer_t to,
                   const TProgressSpan* span, std::vector<double>& values)
{
    const igraph_integer_t n = graph.VertexCount();
    const auto count = size_t(to - from);
    if (count == 0)
        return;
    std::vector<double> reached(count, 0);
    std::vector<double> sum(count, 0);
    std::vector<double> longest(count, 0);
    const igraph_integer_t rows =
        std::max<igraph_integer_t>(1, std::min(kDistanceBlock / n, (n + kDistanceSlices - 1) / kDistanceSlices));
    TIgMatrix distances;
    for (igraph_integer_t row = from; row < to; row += rows) {
        const igraph_integer_t end = std::min(to, row + rows);
        session.Check(
            igraph_distances(&graph.G, &distances.M, igraph_vss_range(row, end), igraph_vss_all(), IGRAPH_ALL));
        // Column by column, as the matrix lies in memory; the distance 0 to oneself is no reach.
        for (igraph_integer_t target = 0; target < n; ++target) {
            for (igraph_integer_t i = 0; i < end - row; ++i) {
                const double distance = MATRIX(distances.M, i, target);
                if (distance > 0 && std::isfinite(distance)) {
                    const auto source = size_t(row - from + i);
                    reached[source] += 1;
                    sum[source] += distance;
                    longest[source] = std::max(longest[source], distance);
                }
            }
        }
        if (span)
            session.PartDone(double(end - from) / double(to - from));
    }
    const double others = double(n - 1);
    for (size_t i = 0; i < count; ++i)
        values.push_back(ScaledCloseness(reached[i] > 0 ? reached[i] / sum[i] : 0, reached[i], others));
    values.insert(values.end(), sum.cbegin(), sum.cend());
    values.insert(values.end(), longest.cbegin(), longest.cend());
}

// Betweenness and closeness follow every shortest path from every person and take nearly all of
// the time. The paths from the persons [from, to) give their part of every person's betweenness
// (igraph's raw counts; the parts of all sources add up to the whole) and the closeness of those
// persons, one after the other in one vector, followed by their distance totals when asked.
// Progress is reported over the span, if any.
std::vector<double> PathMeasuresFrom(TIgraphSession& session, const TIgraph& graph, igraph_integer_t from,
                                     igraph_integer_t to, bool distances, const TProgressSpan* span)
{
    if (span)
        session.Begin(span->Part(0, 0.65));
    TIgVector betweenness;
    session.Check(igraph_betweenness_subset(&graph.G, &betweenness.V, igraph_vss_all(), IGRAPH_UNDIRECTED,
                                            igraph_vss_range(from, to), igraph_vss_all(), nullptr));
    std::vector<double> values = Values(betweenness);
    const TProgressSpan rest = span ? span->Part(0.65, 1) : TProgressSpan{};
    if (span)
        session.Begin(rest);
    if (distances) {
        DistancesFrom(session, graph, from, to, span ? &rest : nullptr, values);
        return values;
    }
    TIgVector closeness;
    TIgIntVector reached;
    session.Check(igraph_closeness(&graph.G, &closeness.V, &reached.V, nullptr, igraph_vss_range(from, to),
                                   IGRAPH_ALL, nullptr, true));
    const double others = double(graph.VertexCount() - 1);
    for (igraph_integer_t i = 0; i < closeness.size(); ++i)
        values.push_back(ScaledCloseness(closeness[i], double(reached[i]), others));
    return values;
}

// The paths from the persons [half, n) are followed by a child process, started before anything
// else, while this process does the rest.
TForkedWork SecondHalfOfPaths(TIgraphSession& session, const TIgraph& graph, igraph_integer_t half, bool distances)
{
    return TForkedWork(
        [&session, &graph, half, distances](bool inChild) {
            if (inChild)
                TIgraphSession::SilenceInChild();
            return PathMeasuresFrom(session, graph, half, graph.VertexCount(), distances, nullptr);
        },
        graph.PathsWorthAChildProcess());
}

// The values of persons [0, half) from the first half's answer and of [half, n) from the
// second's, where each answer holds its persons' values as its block-th block after the
// betweenness of all persons.
std::vector<double> Joined(const std::vector<double>& first, const std::vector<double>& second, size_t n, size_t half,
                           int block)
{
    const auto firstAt = first.begin() + qsizetype(n + size_t(block) * half);
    const auto secondAt = second.begin() + qsizetype(n + size_t(block) * (n - half));
    std::vector<double> values(firstAt, firstAt + qsizetype(half));
    values.insert(values.end(), secondAt, secondAt + qsizetype(n - half));
    return values;
}

// Follows the paths from the persons [0, half) and adds the second half's parts. Betweenness is
// the share of the pairs of other persons whose shortest connections run through each person
// (igraph counts the paths of an undirected pair once).
void PathMeasures(TIgraphSession& session, const TIgraph& graph, igraph_integer_t half, TForkedWork& second,
                  TProgressSpan span, TNetworkMeasures& measures, TDistanceTotals* distances)
{
    const auto n = size_t(graph.VertexCount());
    const std::vector<double> first = PathMeasuresFrom(session, graph, 0, half, distances, &span);
    const std::vector<double> rest = second.Result();

    std::vector<double>& betweenness = Column(measures, TMeasure::Betweenness);
    betweenness.resize(n);
    const double pairs = n > 2 ? double(n - 1) * double(n - 2) / 2 : 0;
    for (size_t i = 0; i < n; ++i)
        betweenness[i] = pairs > 0 ? (first[i] + rest[i]) / pairs : 0;
    Column(measures, TMeasure::Closeness) = Joined(first, rest, n, size_t(half), 0);
    if (distances)
        *distances = {Joined(first, rest, n, size_t(half), 1), Joined(first, rest, n, size_t(half), 2)};
}

std::vector<double> Eigenvector(TIgraphSession& session, const TIgraph& graph, const TIgStrengths& strengths,
                                const std::vector<double>& degree)
{
    TIgVector centrality;
    igraph_real_t value = 0;
    igraph_arpack_options_t options;
    igraph_arpack_options_init(&options);
    session.Check(igraph_eigenvector_centrality(&graph.G, &centrality.V, &value, IGRAPH_UNDIRECTED, true,
                                                strengths.Weights(), &options));
    std::vector<double> values = Values(centrality);
    // igraph calls everybody equally central (1) in a network without ties; nobody is.
    for (size_t i = 0; i < values.size(); ++i) {
        if (degree[i] == 0)
            values[i] = 0;
    }
    return values;
}

} // namespace

QString TNetworkMeasures::AttributeName(TMeasure measure)
{
    return kMeasurePrefix + QLatin1String(kNames[size_t(measure)]);
}

QString TNetworkMeasures::AttributeText(double value, const QLocale& locale)
{
    if (!std::isfinite(value))
        return QString();
    return DecimalText(value, 6).replace(QLatin1Char('.'), locale.decimalPoint());
}

QString TNetworkMeasures::DecimalText(double value, int significantDigits)
{
    const int wholeDigits = value == 0 ? 1 : int(std::floor(std::log10(std::fabs(value)))) + 1;
    QString text = QString::number(value, 'f', std::clamp(significantDigits - wholeDigits, 0, 12));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

TNetworkMeasures MeasuresInSession(TIgraphSession& session, const TIgraph& graph, const TAnalysisGraph& snapshot,
                                   TProgressSpan span, TDistanceTotals* distances)
{
    const igraph_integer_t half = graph.VertexCount() / 2;
    TForkedWork second = SecondHalfOfPaths(session, graph, half, distances);
    TNetworkMeasures measures;
    measures.PersonIDs = snapshot.PersonIDs;
    const TIgStrengths strengths(snapshot);

    session.Begin(span.Part(0, 0.02));
    TIgIntVector degree;
    session.Check(igraph_degree(&graph.G, &degree.V, igraph_vss_all(), IGRAPH_ALL, IGRAPH_NO_LOOPS));
    Column(measures, TMeasure::Degree) = Values(degree);
    TIgVector strength;
    session.Check(
        igraph_strength(&graph.G, &strength.V, igraph_vss_all(), IGRAPH_ALL, IGRAPH_NO_LOOPS, strengths.Strengths()));
    Column(measures, TMeasure::Strength) = Values(strength);
    TIgIntVector cores;
    session.Check(igraph_coreness(&graph.G, &cores.V, IGRAPH_ALL));
    Column(measures, TMeasure::Coreness) = Values(cores);
    TIgVector clustering;
    session.Check(
        igraph_transitivity_local_undirected(&graph.G, &clustering.V, igraph_vss_all(), IGRAPH_TRANSITIVITY_ZERO));
    Column(measures, TMeasure::Clustering) = Values(clustering);
    TIgVector constraint;
    session.Check(igraph_constraint(&graph.G, &constraint.V, igraph_vss_all(), strengths.Weights()));
    Column(measures, TMeasure::Constraint) = Values(constraint);

    // Burt's effective size in Borgatti's form: k contacts less the mean number of ties each has
    // to the others, 2t/k, which is (k - 1) times the person's clustering.
    const std::vector<double>& k = measures.Of(TMeasure::Degree);
    std::vector<double>& effective = Column(measures, TMeasure::EffectiveSize);
    effective.resize(k.size());
    for (size_t i = 0; i < k.size(); ++i)
        effective[i] = k[i] > 0 ? k[i] - (k[i] - 1) * measures.Value(TMeasure::Clustering, int(i)) : 0;

    session.Begin(span.Part(0.02, 0.05));
    Column(measures, TMeasure::Eigenvector) = Eigenvector(session, graph, strengths, k);
    PathMeasures(session, graph, half, second, span.Part(0.05, 1), measures, distances);
    return measures;
}

TNetworkMeasures ComputeMeasures(const TAnalysisGraph& graph, TAnalysisProgress* progress)
{
    TIgraphSession session(progress);
    const TIgraph igraph(session, graph);
    TNetworkMeasures measures = MeasuresInSession(session, igraph, graph, {});
    session.Finish();
    return measures;
}

void ApplyMeasures(TEgoNetModel& model, const TNetworkMeasures& measures)
{
    // Ten thousand values and more: the names and the locale are made once.
    std::array<QString, kMeasureCount> names;
    for (int m = 0; m < kMeasureCount; ++m)
        names[size_t(m)] = TNetworkMeasures::AttributeName(TMeasure(m));
    const QLocale locale;
    WriteBack(model, measures.PersonIDs, [&](TEgoNetNode& node, int person) {
        for (int m = 0; m < kMeasureCount; ++m) {
            StoreValue(node, names[size_t(m)],
                       person < 0 ? QString()
                                  : TNetworkMeasures::AttributeText(measures.Value(TMeasure(m), person), locale));
        }
    });
}

#include "analysis/TNetworkMeasures.h"

#include "analysis/TForkedWork.h"
#include "analysis/TIgraphSession.h"
#include "analysis/TSharedRange.h"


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

// The persons whose paths are followed are taken in chunks by this process from the front and
// a child from the back. Each call into igraph costs some setting up, so the chunks are large at
// the ends and shrink towards the middle, where the two meet: both end at nearly the same time.
constexpr std::int64_t kChunksPerEnd = 12;

// What following the paths from some persons gave: every person's part of betweenness (igraph's
// raw counts; the parts of all sources add up to the whole), and for those persons their
// closeness and, when asked, their distance totals.
struct TPathSums
{
    TPathSums(size_t n, bool distances)
        : Betweenness(n, 0), Closeness(n, 0), Distances{std::vector<double>(distances ? n : 0, 0),
                                                        std::vector<double>(distances ? n : 0, 0)}
    {
    }

    std::vector<double> Betweenness;
    std::vector<double> Closeness;
    TDistanceTotals Distances;

    // The first person from, the betweenness, then the persons' values from `from` on, column
    // by column: what a child answers.
    std::vector<double> Flat(size_t from) const
    {
        std::vector<double> flat{double(from)};
        flat.insert(flat.end(), Betweenness.cbegin(), Betweenness.cend());
        for (const std::vector<double>* column : {&Closeness, &Distances.Sum, &Distances.Longest}) {
            if (!column->empty())
                flat.insert(flat.end(), column->cbegin() + qsizetype(from), column->cend());
        }
        return flat;
    }

    // Adds a child's answer.
    void Add(const std::vector<double>& flat)
    {
        const size_t n = Betweenness.size();
        const auto from = size_t(flat.at(0));
        for (size_t i = 0; i < n; ++i)
            Betweenness[i] += flat.at(1 + i);
        size_t at = 1 + n;
        for (std::vector<double>* column : {&Closeness, &Distances.Sum, &Distances.Longest}) {
            for (size_t i = from; i < column->size(); ++i)
                (*column)[i] = flat.at(at++);
        }
    }
};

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

// The closeness and the distance totals of the persons [from, to), from the distance matrix a
// slice of sources at a time.
void DistancesFrom(TIgraphSession& session, const TIgraph& graph, igraph_integer_t from, igraph_integer_t to,
                   TPathSums& sums)
{
    const igraph_integer_t n = graph.VertexCount();
    std::vector<double> reached(size_t(to - from), 0);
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
                    const auto source = size_t(row + i);
                    reached[source - size_t(from)] += 1;
                    sums.Distances.Sum[source] += distance;
                    sums.Distances.Longest[source] = std::max(sums.Distances.Longest[source], distance);
                }
            }
        }
    }
    const double others = double(n - 1);
    for (auto source = size_t(from); source < size_t(to); ++source) {
        const double count = reached[source - size_t(from)];
        sums.Closeness[source] = ScaledCloseness(count > 0 ? count / sums.Distances.Sum[source] : 0, count, others);
    }
}

// Betweenness and closeness follow every shortest path from every person and take nearly all of
// the time: here the paths from the persons [from, to), added into the sums.
void PathsFrom(TIgraphSession& session, const TIgraph& graph, igraph_integer_t from, igraph_integer_t to,
               TPathSums& sums)
{
    if (from >= to)
        return;
    TIgVector betweenness;
    session.Check(igraph_betweenness_subset(&graph.G, &betweenness.V, igraph_vss_all(), IGRAPH_UNDIRECTED,
                                            igraph_vss_range(from, to), igraph_vss_all(), nullptr));
    for (size_t i = 0; i < sums.Betweenness.size(); ++i)
        sums.Betweenness[i] += betweenness[igraph_integer_t(i)];
    if (!sums.Distances.Sum.empty()) {
        DistancesFrom(session, graph, from, to, sums);
        return;
    }
    TIgVector closeness;
    TIgIntVector reached;
    session.Check(igraph_closeness(&graph.G, &closeness.V, &reached.V, nullptr, igraph_vss_range(from, to),
                                   IGRAPH_ALL, nullptr, true));
    const double others = double(graph.VertexCount() - 1);
    for (igraph_integer_t i = 0; i < to - from; ++i)
        sums.Closeness[size_t(from + i)] = ScaledCloseness(closeness[i], double(reached[i]), others);
}

// The first person of a chunk: the chunks from each end up to the middle cover a share of its
// half that grows as 1 - (1 - x)^2, so that their sizes fall evenly to nearly nothing.
igraph_integer_t ChunkStart(const TSharedRange& chunks, std::int64_t chunk, igraph_integer_t n)
{
    const std::int64_t perEnd = chunks.Count() / 2;
    if (perEnd == 0)
        return chunk > 0 ? n : 0;
    const auto share = [&](std::int64_t fromEnd) {
        const double rest = 1 - double(fromEnd) / double(perEnd);
        return igraph_integer_t(std::llround(double(n) / 2 * (1 - rest * rest)));
    };
    return chunk <= perEnd ? share(chunk) : n - share(chunks.Count() - chunk);
}

// Follows the paths of the chunks taken from one end until none is left. Progress, if reported,
// is the share of the persons both ends have taken: each chunk moves it on from where the last
// one left it, so that what the other end took meanwhile comes in steps, not in a jump.
void FollowChunks(TIgraphSession& session, const TIgraph& graph, TSharedRange& chunks, bool front,
                  const TProgressSpan* span, TPathSums& sums)
{
    const igraph_integer_t n = graph.VertexCount();
    double reported = 0;
    std::int64_t chunk = 0;
    while (front ? chunks.TakeFront(chunk) : chunks.TakeBack(chunk)) {
        if (span) {
            const auto [first, last] = chunks.Ends();
            const double taken = double(ChunkStart(chunks, first, n) + n - ChunkStart(chunks, last, n)) / double(n);
            session.Begin(span->Part(reported, taken));
            reported = taken;
        }
        PathsFrom(session, graph, ChunkStart(chunks, chunk, n), ChunkStart(chunks, chunk + 1, n), sums);
    }
}

// A child process takes chunks from the back, started before anything else, while this process
// does the rest. Should the child fail, this process follows what it left.
TForkedWork ChildsPaths(TIgraphSession& session, const TIgraph& graph, TSharedRange& chunks, bool distances)
{
    return TForkedWork(
        [&session, &graph, &chunks, distances](bool inChild) {
            const igraph_integer_t n = graph.VertexCount();
            TPathSums sums(size_t(n), distances);
            if (inChild) {
                TIgraphSession::SilenceInChild();
                FollowChunks(session, graph, chunks, false, nullptr, sums);
            }
            // Every chunk is taken by now: those from the front's end on are the child's.
            const igraph_integer_t from = ChunkStart(chunks, chunks.Front(), n);
            if (!inChild)
                PathsFrom(session, graph, from, n, sums);
            return sums.Flat(size_t(from));
        },
        chunks.Count() > 1 && chunks.Shared());
}

// Follows the paths from the front's chunks and adds the child's part. Betweenness is the share
// of the pairs of other persons whose shortest connections run through each person (igraph
// counts the paths of an undirected pair once).
void PathMeasures(TIgraphSession& session, const TIgraph& graph, TSharedRange& chunks, TForkedWork& child,
                  TProgressSpan span, TNetworkMeasures& measures, TDistanceTotals* distances)
{
    const auto n = size_t(graph.VertexCount());
    TPathSums sums(n, distances != nullptr);
    FollowChunks(session, graph, chunks, true, &span, sums);
    sums.Add(child.Result());

    const double pairs = n > 2 ? double(n - 1) * double(n - 2) / 2 : 0;
    for (double& value : sums.Betweenness)
        value = pairs > 0 ? value / pairs : 0;
    Column(measures, TMeasure::Betweenness) = std::move(sums.Betweenness);
    Column(measures, TMeasure::Closeness) = std::move(sums.Closeness);
    if (distances)
        *distances = std::move(sums.Distances);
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
                                   TProgressSpan span, TDistanceTotals* distances,
                                   const std::function<void(TProgressSpan)>& meanwhile)
{
    TSharedRange chunks(graph.PathsWorthAChildProcess() ? 2 * kChunksPerEnd : 1);
    TForkedWork child = ChildsPaths(session, graph, chunks, distances);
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
    if (meanwhile)
        meanwhile(span.Part(0.05, 0.1));
    PathMeasures(session, graph, chunks, child, span.Part(meanwhile ? 0.1 : 0.05, 1), measures, distances);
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
    const QString missing = QStringLiteral("na");
    WriteBack(model, measures.PersonIDs, [&](TEgoNetNode& node, int person) {
        for (int m = 0; m < kMeasureCount; ++m) {
            if (person < 0) {
                StoreValue(node, names[size_t(m)], QString());
                continue;
            }
            // A measure no one has, such as the constraint without links, is still there as "na".
            const QString text = TNetworkMeasures::AttributeText(measures.Value(TMeasure(m), person), locale);
            StoreValue(node, names[size_t(m)], text.isEmpty() ? missing : text);
        }
    });
}

#include "analysis/TNetworkMeasures.h"

#include "analysis/TIgraphSession.h"

#include <QLocale>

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

// The share of the pairs of other persons whose shortest connections run through each person
// (igraph counts the paths of an undirected pair once).
std::vector<double> Betweenness(TIgraphSession& session, const TIgraph& graph)
{
    TIgVector raw;
    session.Check(igraph_betweenness(&graph.G, &raw.V, igraph_vss_all(), IGRAPH_UNDIRECTED, nullptr));
    std::vector<double> values = Values(raw);
    const double n = double(graph.VertexCount());
    for (double& value : values)
        value = n > 2 ? value * 2 / ((n - 1) * (n - 2)) : 0;
    return values;
}

// igraph's closeness is the inverse mean distance to the persons reached; scaled by the share
// of the others reached (Wasserman and Faust), so that a pair apart from the rest does not
// come out closest of all. A person who reaches nobody has 0.
std::vector<double> Closeness(TIgraphSession& session, const TIgraph& graph)
{
    TIgVector closeness;
    TIgIntVector reached;
    session.Check(
        igraph_closeness(&graph.G, &closeness.V, &reached.V, nullptr, igraph_vss_all(), IGRAPH_ALL, nullptr, true));
    std::vector<double> values(size_t(closeness.size()), 0.0);
    for (igraph_integer_t i = 0; i < closeness.size(); ++i) {
        if (reached[i] > 0)
            values[size_t(i)] = closeness[i] * double(reached[i]) / double(closeness.size() - 1);
    }
    return values;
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

QString TNetworkMeasures::AttributeText(double value)
{
    if (!std::isfinite(value))
        return QString();
    return DecimalText(value, 6).replace(QLatin1Char('.'), QLocale().decimalPoint());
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
                                   TProgressSpan span)
{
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
    session.Begin(span.Part(0.05, 0.7));
    Column(measures, TMeasure::Betweenness) = Betweenness(session, graph);
    session.Begin(span.Part(0.7, 1));
    Column(measures, TMeasure::Closeness) = Closeness(session, graph);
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
    WriteBack(model, measures.PersonIDs, [&](TEgoNetNode& node, int person) {
        for (int m = 0; m < kMeasureCount; ++m) {
            const auto measure = TMeasure(m);
            StoreValue(node, TNetworkMeasures::AttributeName(measure),
                       person < 0 ? QString() : TNetworkMeasures::AttributeText(measures.Value(measure, person)));
        }
    });
}

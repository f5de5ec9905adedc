/*
 * Gathers the figures of a network report from one snapshot, which the report keeps its own copy
 * of. The constructor runs the person measures in one igraph session, computing the circles in the
 * slot the measures leave for other work, and asks for the distance totals so that the largest
 * component's diameter, radius and average distance follow without another pass. SetEgo then
 * focuses on one person: OwnPart works out that person's own network and is kept while only the
 * compared attribute changes, and CompareBy sorts the person's alters by whether they share the
 * person's value. RenameCircle writes a name onto the members of one of the focused person's
 * circles in the report's copy.
 */
#include "analysis/TNetworkReport.h"

#include "analysis/TIgraphSession.h"

#include <algorithm>
#include <numeric>

namespace {

// The sizes of the components of a graph, the largest first, and the vertices of the largest.
std::vector<int> ComponentSizes(const TIgraphSession& session, const TIgraph& graph, std::vector<int>* largest)
{
    TIgIntVector membership;
    TIgIntVector sizes;
    igraph_integer_t count = 0;
    // Weak components: sizes is indexed by component number, and membership gives each vertex its
    // component number.
    session.Check(igraph_connected_components(&graph.G, &membership.V, &sizes.V, &count, IGRAPH_WEAK));
    std::vector<int> sorted(VECTOR(sizes.V), VECTOR(sizes.V) + count);
    // Sizes {3, 5, 1} come out as {5, 3, 1}.
    std::stable_sort(sorted.begin(), sorted.end(), std::greater<>());
    if (largest && count > 0) {
        // On equal sizes the lowest component number counts as the largest.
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
        // Values of 0 or below never enter, so a network without ties has empty top lists.
        if (values[i] > 0)
            top.push_back({int(i), values[i]});
    }
    const auto count = std::min(top.size(), size_t(TNetworkReport::TopCount));
    // Only the first count places are ordered; values {2, 5, 5} give persons 1, 2, 0.
    std::partial_sort(top.begin(), top.begin() + qsizetype(count), top.end(), [](const auto& a, const auto& b) {
        return a.Value != b.Value ? a.Value > b.Value : a.Person < b.Person;
    });
    top.resize(count);
    return top;
}

} // namespace

TNetworkReport::TNetworkReport(const TAnalysisGraph& graph, TAnalysisProgress* progress, unsigned seed)
    : FGraph(graph)
    , FSeed(seed)
{
    TIgraphSession session(progress);
    const TIgraph whole(session, FGraph);
    TDistanceTotals distances;
    // The circles are worked out in the span the measures hand to the callback, on the same
    // session and igraph graph; passing the totals makes the measures fill in every person's
    // distance sum and longest distance.
    FMeasures = MeasuresInSession(session, whole, FGraph, {0, 0.99}, &distances, [&](TProgressSpan span) {
        FCircles = CirclesInSession(session, whole, FGraph, seed, span);
    });

    session.Begin({0.99, 1});
    const double persons = FGraph.PersonCount();
    const double ties = double(FGraph.Ties.size());
    const std::vector<double>& degree = FMeasures.Of(TMeasure::Degree);
    Isolated = int(std::count(degree.cbegin(), degree.cend(), 0.0));
    // With fewer than two persons the density is left at its default.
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

    // The distances from the persons of the largest component give its diameter (the longest)
    // and its average distance.
    const auto n = double(largest.size());
    // Diameter, radius and average distance keep their defaults when the largest component has
    // fewer than two persons.
    if (n >= 2) {
        double longest = 0;
        double shortest = std::numeric_limits<double>::infinity();
        double sum = 0;
        for (const int person : largest) {
            longest = std::max(longest, distances.Longest[size_t(person)]);
            // The radius is the smallest of the persons' longest distances within the largest
            // component.
            shortest = std::min(shortest, distances.Longest[size_t(person)]);
            sum += distances.Sum[size_t(person)];
        }
        Diameter = longest;
        Radius = shortest;
        // Every source's sum counts each ordered pair once: for a path a-b-c the sums 3, 2, 3 give
        // 8 / 6, about 1.33.
        AverageDistance = sum / (n * (n - 1));
    }
    session.Finish();
}

void TNetworkReport::SetEgo(int person, const QString& attribute)
{
    // A person outside the snapshot clears the focus, so later calls such as RenameCircle do
    // nothing.
    if (person < 0 || person >= FGraph.PersonCount()) {
        FEgo.reset();
        return;
    }
    // Another attribute for the same person is compared without working out the person's
    // network again: its circles, bridges and paths take most of the time.
    if (!FEgo || FEgo->Person != person)
        FEgo = OwnPart(person);
    CompareBy(*FEgo, attribute);
}

std::vector<int> TNetworkReport::AltersOf(int person) const
{
    std::vector<int> alters;
    for (const TAnalysisGraph::TTie& tie : FGraph.Ties)
        if (tie.A == person || tie.B == person)
            alters.push_back(tie.A == person ? tie.B : tie.A);
    return alters;
}

TNetworkReport::TEgo TNetworkReport::OwnPart(int person) const
{
    TEgo ego;
    ego.Person = person;
    const std::vector<int> alters = AltersOf(person);
    double strength = 0;
    for (const TAnalysisGraph::TTie& tie : FGraph.Ties)
        if (tie.A == person || tie.B == person)
            strength += tie.Strength;
    ego.Alters = int(alters.size());
    if (ego.Alters > 0) {
        ego.MeanStrength = strength / ego.Alters;
        ego.EffectiveSize = FMeasures.Value(TMeasure::EffectiveSize, person);
        // Efficiency is the effective size per alter, at most 1 when the clustering is 0.
        ego.Efficiency = ego.EffectiveSize / ego.Alters;
        ego.Constraint = FMeasures.Value(TMeasure::Constraint, person);
        // The density among the alters is the share of their pairs that are tied: the ego's clustering.
        if (ego.Alters > 1)
            ego.AlterDensity = FMeasures.Value(TMeasure::Clustering, person);
    }
    {
        // A session of its own, without progress; the block ends it before the result is read.
        TIgraphSession session(nullptr);
        const TIgraph whole(session, FGraph);
        const TIgraph among(session, whole, alters);
        if (ego.Alters > 0)
            ego.AlterComponents = ComponentSizes(session, among, nullptr);
        ego.Own = TOwnNetwork(session, FGraph, person, FSeed);
    }
    // At the centre: the person reaches everybody, and nobody lies farther than the radius.
    ego.AtCentre = ego.Own.Unreached == 0 && ego.Own.Farthest <= Radius;
    return ego;
}

void TNetworkReport::CompareBy(TEgo& ego, const QString& attribute) const
{
    ego.Attribute = attribute.trimmed();
    ego.EgoValue = ego.Attribute.isEmpty() ? QString() : FGraph.Value(ego.Person, ego.Attribute);
    // Reset first, so that counts of an earlier attribute never outlive a person without a value.
    ego.Internal = ego.External = ego.WithoutValue = 0;
    ego.EIIndex = None;
    if (ego.EgoValue.isEmpty())
        return;
    for (const int alter : AltersOf(ego.Person)) {
        const QString value = FGraph.Value(alter, ego.Attribute);
        if (value.isEmpty())
            ego.WithoutValue += 1;
        else if (value.compare(ego.EgoValue, Qt::CaseInsensitive) == 0)
            ego.Internal += 1;
        else
            ego.External += 1;
    }
    // The E-I index runs from -1 to 1; 3 external and 1 internal alters give (3 - 1) / 4 = 0.5,
    // and alters without a value do not count.
    if (ego.Internal + ego.External > 0)
        ego.EIIndex = double(ego.External - ego.Internal) / double(ego.External + ego.Internal);
}

void TNetworkReport::RenameCircle(int circle, const QString& name)
{
    if (!FEgo || circle < 0 || circle >= int(FEgo->Own.Circles.size()))
        return;
    for (const int person : FEgo->Own.Circles[size_t(circle)].Members) {
        TAttributes& attributes = FGraph.Attributes[person];
        // The trimmed name is set where the member has the attribute and added where it does not.
        if (attributes.HasAttribute(kCircleNameAttribute))
            attributes.SetValue(kCircleNameAttribute, name.trimmed());
        else
            attributes.AddAttribute(kCircleNameAttribute, name.trimmed());
    }
    // The circles' names are read again from the attributes just written.
    FEgo->Own.NameCircles(FGraph);
}

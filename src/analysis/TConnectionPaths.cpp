/*
 * Finds the shortest chains of ties between two persons and puts them into words and JSON.
 * FindConnectionPaths checks the indexes, builds the neighbour lists once and calls Connect. It
 * runs Connect first without the left-out person and, only if that finds nothing, again with
 * nobody left out. Connect searches breadth first from each end and keeps the persons whose two
 * distances add up to the shortest length. It then walks these layers from the end back to the
 * start, and each person keeps its MaxChains strongest ways on, so the chains are read off the
 * start's list.
 */
#include "analysis/TConnectionPaths.h"

#include "analysis/TAnalysisGraph.h"
#include "analysis/TNeighbours.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The steps from one person to every other it reaches without passing the person left out;
// -1 where it reaches none.
std::vector<int> Steps(const TNeighbours& neighbours, int from, int leftOut)
{
    std::vector<int> steps(neighbours.First.size() - 1, -1);
    std::vector<int> queue{from};
    steps[size_t(from)] = 0;
    // The vector serves as the queue, growing while head scans it. A person's steps are set before
    // it is queued, so each person is queued once, and its first steps are its fewest.
    for (size_t head = 0; head < queue.size(); ++head) {
        const int person = queue[head];
        neighbours.ForEach(person, [&](int other) {
            // The left-out person is never entered, so no chain passes through it.
            // FindConnectionPaths never leaves out the start itself.
            if (other != leftOut && steps[size_t(other)] < 0) {
                steps[size_t(other)] = steps[size_t(person)] + 1;
                queue.push_back(other);
            }
        });
    }
    return steps;
}

// Strengths are added in millionths, so that chains of equal strength are equal, whatever the
// rounding of their sums in floating point.
constexpr double kStrengthUnits = 1e6;

// The best ways on from a person to the end along shortest chains: the strength still to come,
// and where the way goes next (the person, the way among its own, the tie).
struct TWayOn
{
    long long Strength = 0;
    // -1 marks the end of a way; NextWay indexes the Next person's own list of ways.
    int Next = -1;
    int NextWay = -1;
    int Tie = -1;
};

TConnectionPaths Connect(const TAnalysisGraph& graph, const TNeighbours& neighbours, int from, int to, int leftOut)
{
    TConnectionPaths paths;
    paths.From = from;
    paths.To = to;
    const std::vector<int> fromStart = Steps(neighbours, from, leftOut);
    // 0 when from and to are the same person, -1 when the end is out of reach.
    const int steps = fromStart[size_t(to)];
    if (steps < 0)
        return paths;
    paths.Steps = steps;
    // The search from the end avoids the same person, so both distances count the same chains.
    const std::vector<int> fromEnd = Steps(neighbours, to, leftOut);

    // The persons on some shortest chain, by their steps from the start, the end first.
    std::vector<std::vector<int>> layers(size_t(steps) + 1);
    for (size_t p = 0; p < fromStart.size(); ++p) {
        // A person lies on a shortest chain exactly when its two distances add up to the steps;
        // with 3 steps, a person 1 from the start and 2 from the end does. Layer 0 holds only the
        // start, the last layer only the end.
        if (fromStart[p] >= 0 && fromEnd[p] >= 0 && fromStart[p] + fromEnd[p] == steps)
            layers[size_t(fromStart[p])].push_back(int(p));
    }
    // From the end backwards, each person keeps its MaxChains strongest ways on; a way is as
    // strong as its ties added up, and of equal ones that through the earlier person comes first.
    std::vector<std::vector<TWayOn>> ways(fromStart.size());
    // One empty way at the end, so a tie into the end gives a way as strong as that tie alone.
    ways[size_t(to)].push_back({});
    // Going from the last layer down, every onward person's list is final before it is read.
    for (int layer = steps - 1; layer >= 0; --layer) {
        for (const int person : layers[size_t(layer)]) {
            std::vector<TWayOn>& own = ways[size_t(person)];
            neighbours.ForEachTie(person, [&](int other, int tie) {
                // Only ties one layer on along a shortest chain count; other persons have no ways,
                // so the check spares the work.
                if (fromStart[size_t(other)] != layer + 1 || fromEnd[size_t(other)] != steps - layer - 1)
                    return;
                const std::vector<TWayOn>& onward = ways[size_t(other)];
                // A strength of 0.25 counts as 250000.
                const long long strength = std::llround(graph.Ties[size_t(tie)].Strength * kStrengthUnits);
                for (size_t w = 0; w < onward.size(); ++w)
                    own.push_back({strength + onward[w].Strength, other, int(w), tie});
            });
            const auto count = std::min(own.size(), size_t(TConnectionPaths::MaxChains));
            std::partial_sort(own.begin(), own.begin() + qsizetype(count), own.end(),
                              [](const TWayOn& a, const TWayOn& b) {
                                  if (a.Strength != b.Strength)
                                      return a.Strength > b.Strength;
                                  // Of equal strength, the lower next person, then its stronger
                                  // way (lower NextWay, as its list is sorted), so the result
                                  // never depends on the order of the ties.
                                  return a.Next != b.Next ? a.Next < b.Next : a.NextWay < b.NextWay;
                              });
            own.resize(count);
        }
    }
    // The start's list holds the chains, strongest first. For the same person at both ends it
    // holds one way with no ties, giving a chain of one person and strength 0.
    for (const TWayOn& first : ways[size_t(from)]) {
        TConnectionPaths::TChain chain;
        chain.Strength = double(first.Strength) / kStrengthUnits;
        chain.Persons.push_back(from);
        // Follows each way into the next person's list until the end's empty way, whose Next is
        // -1.
        for (const TWayOn* way = &first; way->Next >= 0; way = &ways[size_t(way->Next)][size_t(way->NextWay)]) {
            chain.Persons.push_back(way->Next);
            chain.Ties.push_back(way->Tie);
        }
        paths.Chains.push_back(std::move(chain));
    }
    return paths;
}

} // namespace

TConnectionPaths FindConnectionPaths(const TAnalysisGraph& graph, int from, int to, int leftOut)
{
    const int n = graph.PersonCount();
    // Indexes outside the snapshot give Steps -1 and no chains, with From and To as given.
    if (from < 0 || from >= n || to < 0 || to >= n) {
        TConnectionPaths none;
        none.From = from;
        none.To = to;
        return none;
    }
    // Leaving out an end would cut every chain, so it is ignored, as is an index past the persons.
    if (leftOut == from || leftOut == to || leftOut >= n)
        leftOut = -1;
    const TNeighbours neighbours(n, graph.Ties);
    TConnectionPaths paths = Connect(graph, neighbours, from, to, leftOut);
    // Searched again through everybody only when the left-out person cut the two apart; if even
    // that fails, OnlyThroughLeftOut stays false.
    if (!paths.Connected() && leftOut >= 0) {
        paths = Connect(graph, neighbours, from, to, -1);
        paths.OnlyThroughLeftOut = paths.Connected();
    }
    // Kept even after the second search, so the headline can name who connects them.
    paths.LeftOut = leftOut;
    return paths;
}

QString TConnectionPaths::Words(const TAnalysisGraph& graph, const TChain& chain)
{
    QStringList words;
    for (size_t i = 0; i < chain.Persons.size(); ++i) {
        words.append(graph.Captions[chain.Persons[i]]);
        // A chain of k persons has k - 1 ties, so the last name is followed by no words.
        if (i < chain.Ties.size())
            words.append(LinkTypeWords(graph.LinkTypes[graph.Ties[size_t(chain.Ties[i])].Type].Name));
    }
    return words.join(QStringLiteral(" \u2014 "));
}

QString LinkTypeWords(const QString& typeName)
{
    // Blanks are collapsed first, then "_" become blanks: "best_friend" gives "best friend of".
    QString words = typeName.simplified().replace(QLatin1Char('_'), QLatin1Char(' '));
    if (words.isEmpty() || words.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("linked to");
    for (const char* ending : {" of", " to", " with"}) {
        // The blank before the ending keeps "photo" from passing as ending in "to".
        if (words.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return words;
    }
    return words + QStringLiteral(" of");
}

QString TConnectionPaths::Headline(const TAnalysisGraph& graph) const
{
    // Empty for indexes outside the snapshot, as FindConnectionPaths leaves bad ones in From and
    // To.
    if (From < 0 || To < 0 || From >= graph.PersonCount() || To >= graph.PersonCount())
        return QString();
    const QString& from = graph.Captions[From];
    const QString& to = graph.Captions[To];
    if (!Connected())
        return QStringLiteral("%1 and %2 are not connected, not even through others.").arg(from, to);
    if (Steps == 0)
        return QStringLiteral("%1 is the same person.").arg(from);
    QString headline =
        Steps == 1 ? QStringLiteral("%1 and %2 are linked directly.").arg(from, to)
        : Chains.size() == 1
            ? QStringLiteral("%1 and %2 are %3 steps apart, by one shortest chain.").arg(from, to).arg(Steps)
            : QStringLiteral("%1 and %2 are %3 steps apart, by %4%5 shortest chains, the strongest ties first.")
                  .arg(from, to)
                  .arg(Steps)
                  .arg(Chains.size() == size_t(MaxChains) ? QStringLiteral("these ") : QString())
                  .arg(Chains.size());
    if (OnlyThroughLeftOut)
        headline += QStringLiteral(" Only %1 connect%2 them.")
                        .arg(LeftOut == graph.Owner ? QStringLiteral("you") : graph.Captions[LeftOut],
                             LeftOut == graph.Owner ? QString() : QStringLiteral("s"));
    return headline;
}

QString TConnectionPaths::Text(const TAnalysisGraph& graph) const
{
    QString text = Headline(graph) + QLatin1Char('\n');
    for (const TChain& chain : Chains)
        text += QStringLiteral("  ") + Words(graph, chain) + QLatin1Char('\n');
    return text;
}

QByteArray TConnectionPaths::Json(const TAnalysisGraph& graph) const
{
    // Null for an index of -1, as for LeftOut when nobody is left out.
    const auto person = [&graph](int index) {
        return index >= 0 ? QJsonValue(JsonPerson(graph, index)) : QJsonValue();
    };
    QJsonArray chains;
    for (const TChain& chain : Chains) {
        QJsonArray persons;
        for (const int p : chain.Persons)
            persons.append(person(p));
        QJsonArray types;
        for (const int tie : chain.Ties)
            types.append(graph.LinkTypes[graph.Ties[size_t(tie)].Type].Name);
        chains.append(QJsonObject{
            {"Persons", persons}, {"LinkTypes", types}, {"Strength", chain.Strength}, {"Words", Words(graph, chain)}});
    }
    const QJsonObject paths{{"From", person(From)},
                            {"To", person(To)},
                            {"Steps", Connected() ? QJsonValue(Steps) : QJsonValue()},
                            {"LeftOut", person(LeftOut)},
                            {"OnlyThroughLeftOut", OnlyThroughLeftOut},
                            {"Headline", Headline(graph)},
                            {"Chains", chains}};
    return QJsonDocument(paths).toJson(QJsonDocument::Indented);
}

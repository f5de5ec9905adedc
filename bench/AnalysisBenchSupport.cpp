/*
 * Builds seeded random personal networks for the analysis benchmarks and writes a snapshot's ties
 * as text for python-igraph. The fixed seed gives the same network for the same number of persons
 * on every call.
 */
#include "AnalysisBenchSupport.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace {

constexpr int kLinksPerPerson = 3;

} // namespace

std::unique_ptr<TEgoNetModel> PersonalNetwork(int persons)
{
    auto model = std::make_unique<TEgoNetModel>();
    QRandomGenerator random(11);
    std::vector<int> circleStart;
    for (int i = 0; i < persons; ++i) {
        // The threshold of 20 to 60 is drawn again for each person, and a new circle starts once
        // the gap from the last start reaches it.
        if (circleStart.empty() || i - circleStart.back() >= 20 + int(random.bounded(41)))
            circleStart.push_back(i);
        // Persons sit on a grid 100 wide with 20 pixels between them; e.g. person 250 is at (1000,
        // 40).
        model->NewNode(QPoint(i % 100 * 20, i / 100 * 20), QStringLiteral("Person %1").arg(i));
    }
    // The closing value ensures that upper_bound finds an end after the last circle.
    circleStart.push_back(persons);
    const QStringList strengths{"0.2", "0.4", "0.5", "0.6", "0.8", "1"};
    for (int i = 0; i < kLinksPerPerson * persons; ++i) {
        const int a = int(random.bounded(persons));
        // For circle starts {0, 35, 80} and a = 50, next points at 80 and from is 35, so a partner
        // within the circle comes from 35 to 79.
        const auto next = std::upper_bound(circleStart.begin(), circleStart.end(), a);
        const int from = *(next - 1);
        const int b = random.bounded(5) < 4 ? from + int(random.bounded(*next - from)) : int(random.bounded(persons));
        TEgoNetEdge* link = model->NewLink(model->GetNode(a), model->GetNode(b), QStringLiteral("friend"), QString());
        link->Attributes.AddAttribute(TEgoNetEdge::StrengthAttribute, strengths[int(random.bounded(6))]);
    }
    return model;
}

bool WriteTies(const TAnalysisGraph& graph, const QString& file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QStringLiteral("%1 %2\n").arg(graph.PersonCount()).arg(graph.Ties.size()).toLatin1());
    for (const TAnalysisGraph::TTie& tie : graph.Ties)
        out.write(QStringLiteral("%1 %2 %3\n").arg(tie.A).arg(tie.B).arg(tie.Strength, 0, 'g', 17).toLatin1());
    return out.flush();
}

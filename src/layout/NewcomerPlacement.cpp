#include "layout/NewcomerPlacement.h"

#include "model/ModelConstants.h"
#include "model/TEgoNetModel.h"

#include <QHash>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace {

// Newcomers around one spot are spread by the golden angle, so that none lands on another.
constexpr double kGoldenAngle = 2.399963229728653;

} // namespace

void PlaceNewcomers(TEgoNetModel& model, const QSet<QString>& newcomers, int linkLength, QSize client)
{
    // Each person's linked neighbours along the shown links.
    QHash<const TOrganizedNode*, QList<const TOrganizedNode*>> neighbours;
    for (const TEgoNetEdge* link : model.ShownLinks()) {
        const auto* s = static_cast<const TOrganizedNode*>(link->Source);
        const auto* t = static_cast<const TOrganizedNode*>(link->Target);
        if (!s || !t || s == t)
            continue;
        neighbours[s].append(t);
        neighbours[t].append(s);
    }
    QList<TOrganizedNode*> waiting;
    QSet<const TOrganizedNode*> placed;
    QRect settled;
    for (TOrganizedNode* person : model.Nodes()) {
        if (!neighbours.contains(person))
            continue;
        if (newcomers.contains(person->ID)) {
            waiting.append(person);
        } else {
            placed.insert(person);
            settled |= QRect(person->Position, QSize(1, 1));
        }
    }
    const double right = std::max(kEdgeMargin, client.width() - kLabelMargin);
    const double bottom = std::max(kEdgeMargin, client.height() - kEdgeMargin);
    const auto put = [&](TOrganizedNode* person, QPointF at) {
        person->Position = QPoint(int(std::lround(std::clamp(at.x(), double(kEdgeMargin), right))),
                                  int(std::lround(std::clamp(at.y(), double(kEdgeMargin), bottom))));
        placed.insert(person);
    };
    int spread = 0;
    int groups = 0;
    while (!waiting.isEmpty()) {
        bool progress = false;
        for (auto it = waiting.begin(); it != waiting.end();) {
            TOrganizedNode* person = *it;
            QPointF sum;
            int count = 0;
            for (const TOrganizedNode* other : std::as_const(neighbours[person]))
                if (placed.contains(other)) {
                    sum += QPointF(other->Position);
                    ++count;
                }
            if (count == 0) {
                ++it;
                continue;
            }
            const double angle = kGoldenAngle * spread++;
            put(person, sum / count + linkLength * QPointF(std::cos(angle), std::sin(angle)));
            it = waiting.erase(it);
            progress = true;
        }
        if (progress || waiting.isEmpty())
            continue;
        // A group linked only among itself: its first member starts beside what is there, each
        // further group below the one before; in an empty network the groups spiral out from the
        // middle, so that none starts on another.
        const double angle = kGoldenAngle * groups;
        const QPointF start = settled.isEmpty()
                                  ? QPointF(client.width() / 2.0, client.height() / 2.0) +
                                        2.0 * linkLength * std::sqrt(double(groups)) *
                                            QPointF(std::cos(angle), std::sin(angle))
                                  : QPointF(settled.right() + 2.0 * linkLength,
                                            settled.center().y() + 2.0 * linkLength * groups);
        ++groups;
        put(waiting.takeFirst(), start);
    }
}

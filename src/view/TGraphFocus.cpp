/*
 * Keeps the set of persons within FSteps steps of a centre, over the shown links. Update
 * recomputes that set by a breadth-first walk. Set, Widen and Narrow change the step count and
 * then call Update. Links filters a link list into FLinks, and the span it returns points into
 * FLinks until Links runs again.
 */
#include "view/TGraphFocus.h"

#include "model/TEgoNetModel.h"

#include <QHash>

void TGraphFocus::Set(TOrganizedNode* centre, int steps, const TEgoNetModel& model)
{
    FCentre = centre;
    // Steps of zero or less become one, so Set(c, -2) focuses one step wide.
    FSteps = std::max(1, steps);
    Update(model);
}

void TGraphFocus::Clear()
{
    FCentre = {};
    FSteps = 0;
    FHeld.clear();
}

bool TGraphFocus::Widen(const TEgoNetModel& model)
{
    if (!Active())
        return false;
    // Refreshes FHeld at the current width first, so the count compared below reflects the network
    // as it is now.
    Update(model);
    const qsizetype before = FHeld.size();
    ++FSteps;
    Update(model);
    // Update ends the focus when the centre is gone.
    if (!Active())
        return false;
    // A step that takes in no one shows nothing new: the whole reachable network is in focus.
    if (FHeld.size() > before)
        return true;
    // For example, two steps holding 10 persons, with a third step still holding 10, goes back to
    // two and reports no change.
    --FSteps;
    return false;
}

bool TGraphFocus::Narrow(const TEgoNetModel& model)
{
    if (!Active() || FSteps <= 1)
        return false;
    --FSteps;
    Update(model);
    return true;
}

void TGraphFocus::Update(const TEgoNetModel& model)
{
    if (!Active())
        return;
    TOrganizedNode* centre = FCentre.Get(model);
    if (!centre) {
        Clear();
        return;
    }
    // Steps go over the shown links only, as the eye follows them.
    QHash<const TEgoNetNode*, QList<const TEgoNetNode*>> near;
    for (const TEgoNetEdge* link : model.ShownLinks())
        if (link->Source && link->Target && link->Source != link->Target) {
            near[link->Source].append(link->Target);
            near[link->Target].append(link->Source);
        }
    // FHeld marks everyone reached, so nobody joins a ring twice. Each pass takes the unreached
    // neighbours of the last ring, and the walk stops early once a ring is empty. With one step,
    // FHeld is the centre and its direct neighbours.
    FHeld = {centre};
    QList<const TEgoNetNode*> ring{centre};
    for (int step = 0; step < FSteps && !ring.isEmpty(); ++step) {
        QList<const TEgoNetNode*> next;
        for (const TEgoNetNode* person : std::as_const(ring))
            for (const TEgoNetNode* other : near.value(person))
                if (!FHeld.contains(other)) {
                    FHeld.insert(other);
                    next.append(other);
                }
        ring = next;
    }
}

bool TGraphFocus::Holds(const TEgoNetEdge& link) const
{
    return Holds(link.Source) && Holds(link.Target);
}

std::span<TEgoNetEdge* const> TGraphFocus::Links(std::span<TEgoNetEdge* const> links)
{
    if (!Active())
        return links;
    // FLinks is reused, so a span returned earlier is invalid once Links runs again.
    FLinks.clear();
    for (TEgoNetEdge* link : links)
        if (Holds(*link))
            FLinks.push_back(link);
    return FLinks;
}

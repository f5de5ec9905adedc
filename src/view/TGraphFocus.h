#pragma once

#include "model/TObjectRef.h"

#include <QSet>

#include <span>
#include <vector>

class TEgoNetEdge;
class TEgoNetModel;
class TEgoNetNode;
class TOrganizedNode;

// Focus on one person's neighbourhood: only the persons within some steps of the person, over
// the shown links, are painted and can be clicked, with the links among them. A way of looking
// and no edit: it changes no person or link, so it is neither saved nor undone, and the persons the
// Display page hides stay hidden within it.
class TGraphFocus
{
public:
    bool Active() const { return FCentre.IsSet(); }
    int Steps() const { return FSteps; }
    TOrganizedNode* Centre(const TEgoNetModel& model) const { return FCentre.Get(model); }

    // Focuses on the person, steps wide (at least one).
    void Set(TOrganizedNode* centre, int steps, const TEgoNetModel& model);
    void Clear();
    // One step wider or narrower (never under one); false when nothing changed: a wider focus
    // that would take in no one more stays as it is.
    bool Widen(const TEgoNetModel& model);
    bool Narrow(const TEgoNetModel& model);

    // Finds who is in focus now, the network having changed since; a centre that is gone ends
    // the focus.
    void Update(const TEgoNetModel& model);
    // Without a focus everybody is in it.
    bool Holds(const TEgoNetNode* node) const { return !Active() || FHeld.contains(node); }
    bool Holds(const TEgoNetEdge& link) const;
    // The links among the persons in focus, in their order; all of them without a focus.
    std::span<TEgoNetEdge* const> Links(std::span<TEgoNetEdge* const> links);

private:
    TObjectRef<TOrganizedNode> FCentre;
    int FSteps = 0;
    QSet<const TEgoNetNode*> FHeld;
    std::vector<TEgoNetEdge*> FLinks;
};

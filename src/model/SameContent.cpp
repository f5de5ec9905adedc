/*
 * Compares two models by what a save would write. Counts and type lists are checked first, then
 * the persisted fields of each node and link at the same index through the record visitors, then
 * the IDs of the shown links in order. TFieldComparer is the visitor: its one flag turns false at
 * the first difference, and each loop stops as soon as it does.
 */
#include "model/SameContent.h"

#include "model/RecordFields.h"
#include "model/TEgoNetModel.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace {

// Walks the persisted fields of two objects at once and notes whether any differs.
class TFieldComparer
{
public:
    bool Same = true;

    template <typename T>
    void operator()(const char* key, const T& a, const T& b)
    {
        // Bend point lists are compared by count, then point by point.
        if constexpr (std::is_same_v<T, TPoints>)
            Same = Same && SamePoints(a, b);
        else if (!IsSelectionStamp(key))
            Same = Same && a == b;
    }

    template <typename Access, typename Object>
    void Property(const char*, Access, const Object& a, const Object& b)
    {
        // The selected state, reached through TSelectedField, is skipped like the stamp.
        if constexpr (!std::is_same_v<Access, TSelectedField>)
            Same = Same && Access::Get(a) == Access::Get(b);
    }

    void Ends(const char*, const char*, const TEgoNetEdge& a, const TEgoNetEdge& b)
    {
        // Ends compare by their nodes' IDs, not by pointers, so nodes of two separate models can
        // match; a missing end counts as an empty ID.
        Same = Same && EndID(a.Source) == EndID(b.Source) && EndID(a.Target) == EndID(b.Target);
    }

private:
    static bool IsSelectionStamp(const char* key) { return std::strcmp(key, "SelectTime") == 0; }
    static QString EndID(const TEgoNetNode* end) { return end ? end->ID : QString(); }
    static bool SamePoints(const TPoints& a, const TPoints& b)
    {
        if (a.Count() != b.Count())
            return false;
        for (int32_t i = 0; i < a.Count(); ++i)
            if (a.Get(i) != b.Get(i))
                return false;
        return true;
    }
};

} // namespace

bool SameContent(const TEgoNetModel& a, const TEgoNetModel& b)
{
    if (a.NodeCount() != b.NodeCount() || a.LinkCount() != b.LinkCount() ||
        a.ShownLinkCount() != b.ShownLinkCount() || a.NodeTypes != b.NodeTypes || a.ShownLinkTypes != b.ShownLinkTypes)
        return false;
    TFieldComparer comparer;
    for (int i = 0; i < a.NodeCount() && comparer.Same; ++i)
        VisitNodeFields(comparer, std::as_const(*a.GetNode(i)), std::as_const(*b.GetNode(i)));
    for (int i = 0; i < a.LinkCount() && comparer.Same; ++i)
        VisitLinkFields(comparer, std::as_const(*a.GetLink(i)), std::as_const(*b.GetLink(i)));
    // Links shown or hidden one by one change which links pass without changing the filter.
    for (int i = 0; i < a.ShownLinkCount() && comparer.Same; ++i)
        comparer.Same = a.GetShownLink(i)->ID == b.GetShownLink(i)->ID;
    return comparer.Same;
}

#pragma once

#include "analysis/TAnalysisGraph.h"

#include <numeric>
#include <vector>

// The ties of a snapshot as one list of neighbours per person, all in one array, each with the
// index of the tie that joins them.
struct TNeighbours
{
    TNeighbours(int persons, const std::vector<TAnalysisGraph::TTie>& ties) : First(size_t(persons) + 1, 0)
    {
        for (const TAnalysisGraph::TTie& tie : ties) {
            ++First[size_t(tie.A) + 1];
            ++First[size_t(tie.B) + 1];
        }
        std::partial_sum(First.begin(), First.end(), First.begin());
        Other.resize(2 * ties.size());
        Tie.resize(2 * ties.size());
        std::vector<int> next(First.begin(), First.end() - 1);
        for (size_t t = 0; t < ties.size(); ++t) {
            const auto a = size_t(next[size_t(ties[t].A)]++);
            const auto b = size_t(next[size_t(ties[t].B)]++);
            Other[a] = ties[t].B;
            Other[b] = ties[t].A;
            Tie[a] = Tie[b] = int(t);
        }
    }

    int Degree(int person) const { return First[size_t(person) + 1] - First[size_t(person)]; }

    // visit(other person)
    template <typename Visit>
    void ForEach(int person, Visit visit) const
    {
        for (int k = First[size_t(person)]; k < First[size_t(person) + 1]; ++k)
            visit(Other[size_t(k)]);
    }

    // visit(other person, tie index)
    template <typename Visit>
    void ForEachTie(int person, Visit visit) const
    {
        for (int k = First[size_t(person)]; k < First[size_t(person) + 1]; ++k)
            visit(Other[size_t(k)], Tie[size_t(k)]);
    }

    std::vector<int> First;
    std::vector<int> Other;
    std::vector<int> Tie;
};

#pragma once

#include "analysis/TAnalysisGraph.h"
#include "analysis/TAnalysisProgress.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TEgoNetModel;

// The measures of a person. Degree, betweenness, closeness, clustering, k-core and effective
// size count ties and steps whatever their strength; strength, eigenvector centrality and
// constraint weigh each tie by its strength.
enum class TMeasure
{
    Degree,        // persons tied to the person
    Strength,      // the sum of the strengths of the person's ties
    Betweenness,   // the share of pairs of other persons whose shortest connection runs through the person
    Closeness,     // the inverse mean number of steps to the persons reached, scaled by the share reached
    Eigenvector,   // tied to persons who are themselves central; the most central person has 1
    Clustering,    // the share of the pairs of the person's contacts who are tied themselves
    Coreness,      // the largest k such that the person is in a group where everyone has k ties within it
    Constraint,    // Burt's constraint: how much the person's ties lead into one closed group
    EffectiveSize, // contacts less their redundancy: the contacts' mean number of ties among each other
};
inline constexpr int kMeasureCount = 9;

// The measures of every person of a snapshot, in its order of persons. Where a measure is not
// defined for a person (the constraint of a person without ties, or whose ties all have
// strength 0) the value is NaN; every text made of the values says so in words.
struct TNetworkMeasures
{
    QStringList PersonIDs;
    std::array<std::vector<double>, kMeasureCount> Values;

    const std::vector<double>& Of(TMeasure measure) const { return Values[size_t(measure)]; }
    double Value(TMeasure measure, int person) const { return Of(measure)[size_t(person)]; }

    // The person attribute that carries a measure: "net_degree", "net_strength",
    // "net_betweenness", "net_closeness", "net_eigenvector", "net_clustering", "net_kcore",
    // "net_constraint", "net_effective_size".
    static QString AttributeName(TMeasure measure);
    // A value as an attribute carries it, so that the Display page reads it as a number: at
    // most six significant digits, no exponent, the locale's decimal separator; empty for NaN.
    static QString AttributeText(double value, const QLocale& locale = QLocale());
    // A finite value rounded to some significant digits, written without an exponent and with
    // a point, trailing zeros dropped.
    static QString DecimalText(double value, int significantDigits);
};

inline const QString kMeasurePrefix = QStringLiteral("net_");

// Computes every measure with igraph. Raises EAnalysisCancelled when cancelled through the
// progress, EAnalysisError when igraph fails.
TNetworkMeasures ComputeMeasures(const TAnalysisGraph& graph, TAnalysisProgress* progress = nullptr);

// Writes the measures into the persons' attributes, replacing earlier values: persons of the
// snapshot that are gone are passed over, and every other node (groups, persons added since)
// gets the missing value (see WriteBack).
void ApplyMeasures(TEgoNetModel& model, const TNetworkMeasures& measures);

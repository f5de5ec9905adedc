#pragma once

#include "analysis/TAnalysisGraph.h"
#include "analysis/TAnalysisProgress.h"
#include "analysis/TCircles.h"
#include "analysis/TNetworkMeasures.h"
#include "analysis/TOwnNetwork.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>
#include <vector>

// The summary report of a network: what the network looks like as a whole, the circles found
// in it, one person's own network (the ego's) and the persons who stand out. Where a figure is
// not defined (the density of a single person, the distances of a network without links) the
// value is NaN and every rendering says so in words; none writes "nan".
class TNetworkReport
{
public:
    static constexpr double None = std::numeric_limits<double>::quiet_NaN();
    // How many persons each list of those who stand out names.
    static constexpr int TopCount = 5;

    struct TPersonValue
    {
        int Person = 0;
        double Value = 0;
    };

    // One person's own network: the persons tied to the ego are its alters.
    struct TEgo
    {
        int Person = -1;
        int Alters = 0;
        // The share of the pairs of alters who are tied themselves, the ego left out.
        double AlterDensity = None;
        double EffectiveSize = None;
        double Efficiency = None;
        double Constraint = None;
        double MeanStrength = None;
        // The persons each group of alters holds that are tied among themselves, the ego left
        // out; the largest first.
        std::vector<int> AlterComponents;
        // Krackhardt and Stern's E-I index of an attribute: (E - I) / (E + I) over the alters
        // whose value differs from the ego's (E) or equals it (I, letter case ignored); alters
        // without a value do not count. None without an attribute, or when the ego has no
        // value or no alter has one.
        QString Attribute;
        QString EgoValue;
        int Internal = 0;
        int External = 0;
        int WithoutValue = 0;
        double EIIndex = None;
        // The ego's circles, who bridges them and the ties at risk.
        TOwnNetwork Own;
        // The ego reaches everybody, and nobody reaches all the others in fewer steps: the
        // distances of the network then only repeat how it spreads around the ego.
        bool AtCentre = false;
    };

    // Computes the measures, the circles (with the seed) and the figures of the network. Raises
    // EAnalysisCancelled when cancelled through the progress, EAnalysisError when igraph fails.
    explicit TNetworkReport(const TAnalysisGraph& graph, TAnalysisProgress* progress = nullptr,
                            unsigned seed = kCircleSeed);

    // The network's name in the report's heading; none leaves it out.
    QString Title;

    const TAnalysisGraph& Graph() const { return FGraph; }
    const TNetworkMeasures& Measures() const { return FMeasures; }
    const TCircles& Circles() const { return FCircles; }

    // The network as a whole.
    double Density = None;
    // The persons of each group that is connected within itself, the largest first; a person
    // without ties is a component of one.
    std::vector<int> Components;
    int Isolated = 0;
    // The mean number of persons a person is tied to, and the mean strength of a tie.
    double AverageDegree = None;
    double AverageStrength = None;
    // The share of the connected triples of persons that are closed into triangles.
    double Transitivity = None;
    // The largest component's greatest and mean number of steps between two of its persons.
    double Diameter = None;
    double AverageDistance = None;
    // The fewest steps in which a person of the largest component reaches all the others there.
    double Radius = None;

    std::vector<TPersonValue> TopBetweenness;
    std::vector<TPersonValue> TopDegree;

    // The ego part: the person (an index into the graph's persons; -1 for none) and the
    // attribute of the E-I index (empty for none). Waits for a computation on another thread
    // to end, as every use of igraph does. Another attribute for the same person costs little.
    void SetEgo(int person, const QString& attribute);
    const std::optional<TEgo>& Ego() const { return FEgo; }
    // Gives a circle of the ego's a name of the user's (kept by its members in the
    // "circle_name" attribute); an empty name gives the circle the name found again.
    void RenameCircle(int circle, const QString& name);

    // The "and N more" of a list of persons is a link (in the HTML form) to all of them: the
    // IDs of the persons of such a link, none for another link.
    QStringList PersonsOfLink(const QString& link) const;
    // The link of a circle's name that renames it: the circle, or -1 for another link.
    static int CircleToRename(const QString& link);

    // What the report says besides its figures: how special links and persons were counted,
    // and why a part is missing.
    QStringList Notes() const;

    // The report as plain text (for the clipboard), as a self-contained HTML page, as CSV
    // (one row per figure: section, figure, value) and as JSON (for circlewright-tool).
    QString Text() const;
    QString Html() const;
    QByteArray Csv() const;
    QByteArray Json() const;

private:
    // The persons tied to the person, once per tie.
    std::vector<int> AltersOf(int person) const;
    // The ego part that depends on the person alone.
    TEgo OwnPart(int person) const;
    // The E-I index of the ego's alters by the attribute.
    void CompareBy(TEgo& ego, const QString& attribute) const;

    TAnalysisGraph FGraph;
    TNetworkMeasures FMeasures;
    TCircles FCircles;
    unsigned FSeed;
    std::optional<TEgo> FEgo;
};

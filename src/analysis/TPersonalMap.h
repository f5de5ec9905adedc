#pragma once

#include <QPointF>
#include <QString>

#include <array>
#include <vector>

class TAnalysisGraph;

// Where the personal map around one person puts everybody: that person in the centre, the others
// on five rings by the strength of their tie to it (0.8 and more innermost, then from 0.6, from
// 0.4, below 0.4, and outermost the persons without a direct tie, further out the more steps
// away they are) and in sectors by the type of that tie or by a person attribute. The persons of
// one sector and ring share its arc evenly, linked persons side by side. Computed on a snapshot,
// so that it needs no view.
class TPersonalMap
{
public:
    static constexpr int RingCount = 5;
    // The least tie strength of each ring but the outermost.
    static constexpr std::array<double, RingCount - 1> RingFloors{0.8, 0.6, 0.4, 0.0};

    struct TOptions
    {
        QPointF Centre;
        // The least distance between two persons' centres.
        double Spacing = 24;
        // From one ring to the next; the steps beyond the outermost ring lie half as far apart.
        double RingGap = 60;
        // With a radius, the rings spread out to reach it, and larger maps draw their rings
        // closer, down to Spacing apart, and then shrink to stay within it, but never below
        // MinSpacing between persons; 0 keeps RingGap.
        double MaxRadius = 0;
        // Sectors by this person attribute; empty: by the type of the tie to the centre.
        QString Attribute;
    };

    static constexpr double MinSpacing = 4;

    // A sector of the circle; angles in radians, clockwise from twelve o'clock.
    struct TSector
    {
        QString Name;
        double Start = 0;
        double Span = 0;
        // Where the name goes: the middle of the widest gap between the sector's persons in
        // the outer half of the map, clear of them and of their labels.
        double NameAngle = 0;
    };

    // centre is a person index of the snapshot.
    TPersonalMap(const TAnalysisGraph& graph, int centre, const TOptions& options);

    // In link-type sectors, persons who cannot be reached from the centre; in attribute sectors,
    // persons without a value.
    static inline const QString NotLinked = QStringLiteral("not linked");
    static inline const QString NoValue = QStringLiteral("na");

    QPointF Centre;
    // The rings' radii, innermost first.
    std::array<double, RingCount> Radii{};
    // The radius of the farthest person.
    double Outer = 0;
    // In clockwise order from twelve o'clock; only sectors that hold somebody.
    std::vector<TSector> Sectors;

    // For every person of the snapshot: where it goes, its ring (-1 for the centre), its sector
    // (-1 for the centre) and its steps from the centre (-1 when it cannot be reached).
    std::vector<QPointF> Places;
    std::vector<int> Rings;
    std::vector<int> SectorOf;
    std::vector<int> Steps;

    // The ring of a direct tie of this strength.
    static int RingOfStrength(double strength);
};

#pragma once

#include "analysis/TPersonalMap.h"
#include "model/TObjectRef.h"

#include <QPointF>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

// The rings and sector names of the personal map last made, drawn behind the graph on the screen,
// in pictures and in prints. They describe an arrangement, not the network, so the view holds
// them and no file does. They go when another layout starts, the graph is replaced (opening,
// New, undo and redo) or cleared. Zooming and fitting move the persons themselves: the rings
// follow the centre person, sized by the distance from it to the farthest person of the map,
// and are not drawn while those two no longer lie as the map put them (either moved alone, or
// deleted).
class TMapRings
{
public:
    // The rings of the map around centre; anchor is a person the map placed at anchorPlace, the
    // farther out the better.
    void Set(const TPersonalMap& map, TOrganizedNode& centre, TOrganizedNode& anchor, QPointF anchorPlace);
    void Clear();
    bool IsSet() const { return FCentre.IsSet(); }

    // Where the rings lie now: the centre and how much the view has scaled the map since; none
    // when there are no rings or they no longer fit the persons.
    struct TPlacement
    {
        QPointF Centre;
        double Scale = 1;
    };
    std::optional<TPlacement> Placement(const TEgoNetModel& model) const;

    const std::array<double, TPersonalMap::RingCount>& Radii() const { return FRadii; }
    const std::vector<TPersonalMap::TSector>& Sectors() const { return FSectors; }
    double Outer() const { return FOuter; }

    // Light circles, the lines between the sectors and the sector names beyond the outer ring, in
    // shades between the background and black or white.
    void Draw(QPainter& canvas, const TEgoNetModel& model, uint32_t background) const;

private:
    TObjectRef<TOrganizedNode> FCentre;
    TObjectRef<TOrganizedNode> FAnchor;
    QPointF FAnchorOffset;
    std::array<double, TPersonalMap::RingCount> FRadii{};
    double FOuter = 0;
    std::vector<TPersonalMap::TSector> FSectors;
};

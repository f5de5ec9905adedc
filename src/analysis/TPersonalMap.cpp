/*
 * Lays out the personal map around one person and stores every person's place, ring, sector and
 * steps. The constructor first places each direct contact on one of the inner rings by tie
 * strength. A breadth-first walk from the centre then gives each person its number of steps and
 * the tie type it inherits. These give each person a level: an inner ring, one circle per step
 * count beyond, or a last circle for persons who cannot be reached. Sectors come from the tie type
 * or from an attribute value; only non-empty sectors are kept, each as wide as its most crowded
 * level needs. Level radii are then fitted to Spacing and MaxRadius, and persons are placed level
 * by level near their already placed neighbours.
 */
#include "analysis/TPersonalMap.h"

#include "analysis/TAnalysisGraph.h"
#include "analysis/TNeighbours.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>

namespace {

// One full turn in radians; the spans of all kept sectors add up to it.
constexpr double kTurn = 2 * std::numbers::pi;
// The rings for direct ties (0 to 3); index kInnerRings is the first level for persons without a
// direct tie.
constexpr int kInnerRings = TPersonalMap::RingCount - 1;

// The sector names in the order they go round the circle, and every person's sector among them.
struct TSectorNames
{
    QStringList Names;
    // Per person, an index into Names; -1 for the centre.
    std::vector<int> Of;
};

// Sector k is link type k; a person whose first tie type is -1 gets the extra NotLinked sector at
// index types, e.g. with 3 link types an unreachable person falls in sector 3.
TSectorNames SectorsByTieType(const TAnalysisGraph& graph, int centre, const std::vector<int>& firstTieType)
{
    // Persons further out belong to the sector of the direct tie they are reached through.
    const int types = int(graph.LinkTypes.size());
    TSectorNames sectors;
    for (const TAnalysisGraph::TLinkType& type : graph.LinkTypes)
        sectors.Names.append(type.Name);
    sectors.Names.append(TPersonalMap::NotLinked);
    sectors.Of.resize(firstTieType.size());
    for (size_t p = 0; p < firstTieType.size(); ++p)
        sectors.Of[p] = int(p) == centre ? -1 : firstTieType[p] >= 0 ? firstTieType[p] : types;
    return sectors;
}

// Each distinct value first gets an index in the order persons are met, and an empty value counts
// as NoValue; the indexes are then renumbered by the sorted order.
TSectorNames SectorsByAttribute(const TAnalysisGraph& graph, int centre, const QString& attribute)
{
    TSectorNames sectors;
    QHash<QString, int> index;
    std::vector<int> raw(size_t(graph.PersonCount()), -1);
    for (int p = 0; p < graph.PersonCount(); ++p) {
        if (p == centre)
            continue;
        QString value = graph.Value(p, attribute);
        if (value.isEmpty())
            value = TPersonalMap::NoValue;
        auto known = index.constFind(value);
        if (known == index.cend()) {
            known = index.insert(value, int(sectors.Names.size()));
            sectors.Names.append(value);
        }
        raw[size_t(p)] = *known;
    }
    // Numbers by their value first, then words alphabetically, the missing value last.
    std::vector<std::optional<double>> numbers;
    for (const QString& name : sectors.Names) {
        bool isNumber = false;
        // The C locale parses with a dot as decimal mark, whatever the user's locale is.
        const double value = QLocale::c().toDouble(name, &isNumber);
        numbers.push_back(isNumber ? std::optional<double>(value) : std::nullopt);
    }
    std::vector<int> order(size_t(sectors.Names.size()));
    std::iota(order.begin(), order.end(), 0);
    // For example "10", "9", "b", "A" and NoValue sort as 9, 10, A, b, NoValue; numbers of equal
    // value fall back to comparing their text.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const bool aMissing = sectors.Names[a] == TPersonalMap::NoValue;
        const bool bMissing = sectors.Names[b] == TPersonalMap::NoValue;
        if (aMissing != bMissing)
            return bMissing;
        const std::optional<double>& x = numbers[size_t(a)];
        const std::optional<double>& y = numbers[size_t(b)];
        if (x && y && *x != *y)
            return *x < *y;
        if (x.has_value() != y.has_value())
            return x.has_value();
        return sectors.Names[a].compare(sectors.Names[b], Qt::CaseInsensitive) < 0;
    });
    // rank maps a first-seen index to its sorted position, so Of can be renumbered without a
    // second lookup.
    std::vector<int> rank(order.size());
    QStringList sorted;
    for (size_t i = 0; i < order.size(); ++i) {
        rank[size_t(order[i])] = int(i);
        sorted.append(sectors.Names[order[i]]);
    }
    sectors.Names = sorted;
    sectors.Of.resize(raw.size());
    for (size_t p = 0; p < raw.size(); ++p)
        sectors.Of[p] = raw[p] < 0 ? -1 : rank[size_t(raw[p])];
    return sectors;
}

} // namespace

// Returns the first ring whose floor the strength reaches: 0.65 gives ring 1, exactly 0.4 gives
// ring 2, and a negative strength falls through to ring 3.
int TPersonalMap::RingOfStrength(double strength)
{
    for (int ring = 0; ring < kInnerRings; ++ring) {
        if (strength >= RingFloors[size_t(ring)])
            return ring;
    }
    return kInnerRings - 1;
}

// With a centre out of range, every person stays at Centre with ring, sector and steps -1, and
// Sectors stays empty.
TPersonalMap::TPersonalMap(const TAnalysisGraph& graph, int centre, const TOptions& options)
    : Centre(options.Centre)
{
    const int n = graph.PersonCount();
    const size_t count = size_t(n);
    Places.assign(count, Centre);
    Rings.assign(count, -1);
    SectorOf.assign(count, -1);
    Steps.assign(count, -1);
    if (centre < 0 || centre >= n)
        return;
    const TNeighbours neighbours(n, graph.Ties);

    std::vector<int> directType(count, -1);
    // If several ties join the centre and the same person, the last one in Ties sets its ring and
    // type.
    for (const TAnalysisGraph::TTie& tie : graph.Ties) {
        if (tie.A != centre && tie.B != centre)
            continue;
        const int other = tie.A == centre ? tie.B : tie.A;
        Rings[size_t(other)] = RingOfStrength(tie.Strength);
        directType[size_t(other)] = tie.Type;
    }

    // Breadth first from the centre: the steps, and the type of the direct tie on the way.
    std::vector<int> firstTieType(count, -1);
    // The vector serves as the queue, read through head; each person enters it at most once
    // because Steps turns non-negative as it is queued.
    std::vector<int> queue{centre};
    queue.reserve(count);
    Steps[size_t(centre)] = 0;
    for (size_t head = 0; head < queue.size(); ++head) {
        const int p = queue[head];
        neighbours.ForEach(p, [&](int q) {
            if (Steps[size_t(q)] >= 0)
                return;
            Steps[size_t(q)] = Steps[size_t(p)] + 1;
            // A person further out inherits the type from the person it was reached through, so
            // its sector depends on the first direct contact the walk came through.
            firstTieType[size_t(q)] = p == centre ? directType[size_t(q)] : firstTieType[size_t(p)];
            queue.push_back(q);
        });
    }

    // Levels: the four inner rings, then one circle per number of steps beyond them, and the
    // persons who cannot be reached on the farthest.
    const int farthest = *std::max_element(Steps.cbegin(), Steps.cend());
    // Sized to index every step count up to farthest, and at least 2 entries even when nobody is
    // beyond the centre.
    std::vector<int> levelOfSteps(size_t(std::max(farthest, 1)) + 1, -1);
    int levels = kInnerRings;
    for (int p = 0; p < n; ++p) {
        if (Steps[size_t(p)] >= 2)
            levelOfSteps[size_t(Steps[size_t(p)])] = 0;
    }
    // The step counts that occur are numbered consecutively from kInnerRings: with persons at 2
    // and 3 steps they get levels 4 and 5, and levels becomes 6.
    for (int& level : levelOfSteps) {
        if (level == 0)
            level = levels++;
    }
    const bool unreachable = std::find(Steps.cbegin(), Steps.cend(), -1) != Steps.cend();
    const int unreachableLevel = levels;
    // The extra level exists whenever somebody is unreachable or no level beyond the inner rings
    // was made, so there are always at least RingCount levels for the Radii copy below.
    if (unreachable || levels == kInnerRings)
        ++levels;
    std::vector<int> levelOf(count, -1);
    for (int p = 0; p < n; ++p) {
        if (p == centre)
            continue;
        const int steps = Steps[size_t(p)];
        if (steps == 1) {
            levelOf[size_t(p)] = Rings[size_t(p)];
        } else {
            // Persons without a direct tie all report the outermost ring, whatever their level.
            Rings[size_t(p)] = kInnerRings;
            levelOf[size_t(p)] = steps < 0 ? unreachableLevel : levelOfSteps[size_t(steps)];
        }
    }

    // Sectors that hold somebody, each as wide as its most crowded level needs.
    const TSectorNames names = options.Attribute.isEmpty() ? SectorsByTieType(graph, centre, firstTieType)
                                                           : SectorsByAttribute(graph, centre, options.Attribute);
    const size_t allSectors = size_t(names.Names.size());
    // Counts per level and per named sector, laid out level by level.
    std::vector<int> cellCount(size_t(levels) * allSectors, 0);
    for (int p = 0; p < n; ++p) {
        if (p != centre)
            ++cellCount[size_t(levelOf[size_t(p)]) * allSectors + size_t(names.Of[size_t(p)])];
    }
    std::vector<int> sectorOfName(allSectors, -1);
    std::vector<int> weights;
    // A sector's weight is its largest count on any one level, e.g. 3 persons on ring 0 and 5 on
    // level 4 give 5; sectors of weight 0 are dropped, and sectorOfName maps the remaining ones to
    // their new index.
    for (size_t s = 0; s < allSectors; ++s) {
        int weight = 0;
        for (int level = 0; level < levels; ++level)
            weight = std::max(weight, cellCount[size_t(level) * allSectors + s]);
        if (weight == 0)
            continue;
        sectorOfName[s] = int(Sectors.size());
        Sectors.push_back({names.Names[qsizetype(s)], 0, 0});
        weights.push_back(weight);
    }
    const double totalWeight = std::accumulate(weights.cbegin(), weights.cend(), 0.0);
    double start = 0;
    // Spans are shares of the turn by weight: weights 5, 3 and 2 give π, 0.6π and 0.4π, starting
    // at 0 and going on in order.
    for (size_t s = 0; s < Sectors.size(); ++s) {
        Sectors[s].Start = start;
        Sectors[s].Span = kTurn * weights[s] / totalWeight;
        start += Sectors[s].Span;
    }
    for (int p = 0; p < n; ++p)
        SectorOf[size_t(p)] = p == centre ? -1 : sectorOfName[size_t(names.Of[size_t(p)])];
    // Indexes the grid over the kept sectors only, which is smaller than the cellCount grid.
    const auto cell = [&](int level, int sector) { return size_t(level) * Sectors.size() + size_t(sector); };

    // Each level lies far enough out for its persons to keep Spacing from one another, also
    // across sectors: neighbours on a circle are at least the narrowest share of an arc apart.
    std::vector<double> radius(static_cast<size_t>(levels));
    std::vector<std::vector<int>> members(size_t(levels) * Sectors.size());
    for (int p = 0; p < n; ++p) {
        if (p != centre)
            members[cell(levelOf[size_t(p)], SectorOf[size_t(p)])].push_back(p);
    }
    // Per level, the smallest arc any one person gets in a sector; infinity for an empty level.
    std::vector<double> narrowest(size_t(levels), std::numeric_limits<double>::infinity());
    for (int level = 0; level < levels; ++level) {
        for (size_t s = 0; s < Sectors.size(); ++s) {
            if (const size_t in = members[cell(level, int(s))].size())
                narrowest[size_t(level)] = std::min(narrowest[size_t(level)], Sectors[s].Span / double(in));
        }
    }
    // Fills radius as a side effect and returns the outermost radius. Two persons θ apart on
    // radius r are 2r·sin(θ/2) apart, so r must reach Spacing / (2 sin(θ/2)); e.g. Spacing 24 and
    // θ = π/6 need r ≥ 46.4. Empty levels and shares of half a turn or more skip this bound.
    const auto radiiFor = [&](double ringGap) {
        double previous = 0;
        for (int level = 0; level < levels; ++level) {
            // Levels up to kInnerRings, including the step out to the first no-tie level, use the
            // full gap; later levels use half.
            const double gap = level <= kInnerRings ? ringGap : ringGap / 2;
            double r = previous + std::max(gap, options.Spacing);
            if (narrowest[size_t(level)] < std::numbers::pi)
                r = std::max(r, options.Spacing / (2 * std::sin(narrowest[size_t(level)] / 2)));
            radius[size_t(level)] = r;
            previous = r;
        }
        return radius.back();
    };
    // Within a radius the rings spread out to fill it; a map too large for it first draws its
    // rings closer together, down to Spacing, and only then shrinks as a whole.
    if (options.MaxRadius <= 0) {
        radiiFor(options.RingGap);
    } else if (radiiFor(options.Spacing) < options.MaxRadius) {
        // The outer radius never falls as the gap grows, so bisection finds the largest gap that
        // stays within MaxRadius; the last call refills radius with that gap.
        double low = options.Spacing;
        double high = std::max(options.RingGap, options.MaxRadius);
        for (int round = 0; round < 40; ++round) {
            const double middle = (low + high) / 2;
            (radiiFor(middle) > options.MaxRadius ? high : low) = middle;
        }
        radiiFor(low);
    }
    // If even gaps of Spacing overshoot, radius still holds that layout from the test above, and
    // the whole map shrinks.
    if (options.MaxRadius > 0 && radius.back() > options.MaxRadius) {
        // The factor is floored so persons keep at least MinSpacing apart: MaxRadius 300, outer
        // 600 and Spacing 24 give max(0.5, 1/6) = 0.5.
        const double factor = std::max(options.MaxRadius / radius.back(), MinSpacing / options.Spacing);
        if (factor < 1) {
            for (double& r : radius)
                r *= factor;
        }
    }
    std::copy_n(radius.cbegin(), RingCount, Radii.begin());
    Outer = radius.back();

    // Inner levels first: a person goes where its neighbours further in point, and a walk along
    // the ties within its sector and level keeps linked persons side by side.
    std::vector<double> angle(count, std::numeric_limits<double>::quiet_NaN());
    std::vector<char> taken(count, 0);
    std::vector<std::pair<double, int>> pointed;
    std::vector<int> loose;
    std::vector<int> seeds;
    std::vector<int> order;
    std::vector<int> stack;
    for (int level = 0; level < levels; ++level) {
        for (size_t s = 0; s < Sectors.size(); ++s) {
            const std::vector<int>& in = members[cell(level, int(s))];
            if (in.empty())
                continue;
            const TSector& sector = Sectors[s];
            const double middle = sector.Start + sector.Span / 2;
            pointed.clear();
            loose.clear();
            for (const int p : in) {
                double sum = 0;
                int placed = 0;
                neighbours.ForEach(p, [&](int q) {
                    if (!std::isnan(angle[size_t(q)])) {
                        // The remainder wraps each offset into [-π, π] around the sector middle,
                        // so a neighbour at 6.2 seen from a middle at 0.1 counts as about -0.18,
                        // not +6.1.
                        sum += std::remainder(angle[size_t(q)] - middle, kTurn);
                        ++placed;
                    }
                });
                if (placed > 0)
                    pointed.emplace_back(sum / placed, p);
                else
                    loose.push_back(p);
            }
            // Persons are seeded by the mean direction of their placed neighbours; those without
            // any follow in their given order.
            std::stable_sort(pointed.begin(), pointed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            seeds.clear();
            for (const auto& entry : pointed)
                seeds.push_back(entry.second);
            seeds.insert(seeds.end(), loose.cbegin(), loose.cend());
            const size_t thisCell = cell(level, int(s));
            order.clear();
            // A depth-first walk from each seed over the untaken persons of the same cell makes
            // linked persons consecutive in order; every person in the cell is also a seed, so all
            // of them get placed.
            for (const int seed : seeds) {
                if (taken[size_t(seed)])
                    continue;
                taken[size_t(seed)] = 1;
                stack.push_back(seed);
                while (!stack.empty()) {
                    const int p = stack.back();
                    stack.pop_back();
                    order.push_back(p);
                    neighbours.ForEach(p, [&](int q) {
                        if (!taken[size_t(q)] && q != centre &&
                            cell(levelOf[size_t(q)], SectorOf[size_t(q)]) == thisCell) {
                            taken[size_t(q)] = 1;
                            stack.push_back(q);
                        }
                    });
                }
            }
            // Each person sits in the middle of an equal share of the arc: a span of π/2 with 2
            // persons gives offsets π/8 and 3π/8.
            const double share = sector.Span / double(order.size());
            const double r = radius[size_t(level)];
            for (size_t k = 0; k < order.size(); ++k) {
                const int p = order[k];
                const double a = sector.Start + (double(k) + 0.5) * share;
                angle[size_t(p)] = a;
                // With y pointing down, angle 0 lies straight up and angles grow clockwise.
                Places[size_t(p)] = Centre + QPointF(r * std::sin(a), -r * std::cos(a));
            }
        }
    }

    // Only persons on levels in the outer half of the map can block a sector's name.
    std::vector<std::vector<double>> rim(Sectors.size());
    for (int p = 0; p < n; ++p) {
        if (p != centre && radius[size_t(levelOf[size_t(p)])] >= Outer / 2)
            rim[size_t(SectorOf[size_t(p)])].push_back(angle[size_t(p)]);
    }
    for (size_t s = 0; s < Sectors.size(); ++s) {
        TSector& sector = Sectors[s];
        std::vector<double>& angles = rim[s];
        std::sort(angles.begin(), angles.end());
        // The sector's end closes the last gap; a sector with nobody there gets its name at its
        // middle.
        angles.push_back(sector.Start + sector.Span);
        double from = sector.Start;
        double widest = -1;
        for (const double to : angles) {
            // The strict comparison keeps the first of equally wide gaps.
            if (to - from > widest) {
                widest = to - from;
                sector.NameAngle = (from + to) / 2;
            }
            from = to;
        }
    }
}

#include "analysis/TLargeLayout.h"

#include "analysis/TIgraphSession.h"
#include "model/TEgoNetModel.h"

#include <QHash>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// igraph's own number of steps; fewer leave the clusters tangled.
constexpr igraph_integer_t kFrSteps = 500;
// A person without links takes a cell this many link lengths wide and high: room for a label.
constexpr double kLonerWidth = 2;
constexpr double kLonerHeight = 0.5;
// A linked person has at least a square this many link lengths wide to itself.
constexpr double kRoom = 0.7;

// The smallest rectangle that holds the places; QRectF's own union leaves out empty rectangles.
QRectF Bounds(const std::vector<QPointF>& places, QRectF bounds)
{
    for (const QPointF& at : places)
        bounds.setCoords(std::min(bounds.left(), at.x()), std::min(bounds.top(), at.y()),
                         std::max(bounds.right(), at.x()), std::max(bounds.bottom(), at.y()));
    return bounds;
}

// A part of the network laid out on its own, from its own top-left corner.
struct TPart
{
    std::vector<int> Members;
    std::vector<QPointF> Places;
    QSizeF Size;

    // Moves the places so that they begin at (0, 0), and takes their extent.
    void Normalize()
    {
        const QRectF bounds = Bounds(Places, QRectF(Places.front(), QSizeF()));
        for (QPointF& at : Places)
            at -= bounds.topLeft();
        Size = bounds.size();
    }
};

// The persons in parts that are linked within themselves, the largest first (of equals, the one
// whose first person comes first); members in the snapshot's order.
std::vector<std::vector<int>> LinkedParts(const TAnalysisGraph& graph, const std::vector<bool>& placed)
{
    std::vector<int> root(placed.size());
    std::iota(root.begin(), root.end(), 0);
    const auto find = [&](int v) {
        while (root[size_t(v)] != v)
            v = root[size_t(v)] = root[size_t(root[size_t(v)])];
        return v;
    };
    for (const TAnalysisGraph::TTie& tie : graph.Ties)
        if (placed[size_t(tie.A)] && placed[size_t(tie.B)])
            root[size_t(std::max(find(tie.A), find(tie.B)))] = std::min(find(tie.A), find(tie.B));
    QHash<int, size_t> partOf;
    std::vector<std::vector<int>> parts;
    for (int v = 0; v < int(placed.size()); ++v) {
        if (!placed[size_t(v)])
            continue;
        const auto found = partOf.constFind(find(v));
        if (found == partOf.cend()) {
            partOf.insert(find(v), parts.size());
            parts.push_back({v});
        } else {
            parts[*found].push_back(v);
        }
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const std::vector<int>& a, const std::vector<int>& b) { return a.size() > b.size(); });
    return parts;
}

// The first part where it is, the others in columns to its right, as high as the first part or
// as the others need to make a square block, whichever is higher.
void PackBeside(std::vector<TPart>& parts, double gap)
{
    double area = 0;
    for (size_t i = 1; i < parts.size(); ++i)
        area += (parts[i].Size.width() + gap) * (parts[i].Size.height() + gap);
    const double height = std::max(parts.front().Size.height(), std::sqrt(area));
    double x = parts.front().Size.width() + gap;
    double y = 0;
    double column = 0;
    for (size_t i = 1; i < parts.size(); ++i) {
        TPart& part = parts[i];
        if (y > 0 && y + part.Size.height() > height) {
            x += column + gap;
            y = 0;
            column = 0;
        }
        for (QPointF& at : part.Places)
            at += QPointF(x, y);
        y += part.Size.height() + gap;
        column = std::max(column, part.Size.width());
    }
}

} // namespace

TLargeLayout::TInput::TInput(const TEgoNetModel& model) : Graph(model)
{
    QHash<QString, const TOrganizedNode*> nodes;
    nodes.reserve(model.NodeCount());
    for (const TOrganizedNode* node : model.Nodes())
        nodes.insert(node->ID, node);
    Placed.assign(size_t(Graph.PersonCount()), false);
    for (int i = 0; i < Graph.PersonCount(); ++i) {
        const TOrganizedNode* node = nodes.value(Graph.PersonIDs[i]);
        Placed[size_t(i)] = node && node->IsActive() && node->Movable;
    }
}

TLargeLayout::TLargeLayout(const TInput& input, unsigned seed, double linkLength, TAnalysisProgress* progress)
{
    const TAnalysisGraph& graph = input.Graph;
    PersonIDs = graph.PersonIDs;
    Places.assign(size_t(graph.PersonCount()), QPointF());
    Placed = input.Placed.empty() ? std::vector<bool>(Places.size(), true) : input.Placed;
    std::vector<std::vector<int>> linked = LinkedParts(graph, Placed);

    // igraph lays out the parts of three persons or more, each in a share of the progress.
    TIgraphSession session(progress);
    session.Begin({});
    const TIgraph whole(session, graph);
    igraph_rng_seed(igraph_rng_default(), seed);
    double laidOut = 0;
    for (const std::vector<int>& members : linked)
        laidOut += members.size() > 2 ? double(members.size()) : 0;
    std::vector<TPart> parts;
    std::vector<int> loners;
    double done = 0;
    double tieLength = 0;
    double ties = 0;
    // The parts igraph laid out: their persons and the extent of their places, as the method left them.
    double spread = 0;
    std::vector<QSizeF> extents;
    for (std::vector<int>& members : linked) {
        if (members.size() == 1) {
            loners.push_back(members.front());
            continue;
        }
        TPart part{std::move(members), {}, {}};
        if (part.Members.size() == 2) {
            // Placed once the length of a tie is known.
            part.Places = {QPointF(0, 0), QPointF(0, 0)};
        } else {
            session.Begin({done / laidOut, (done + double(part.Members.size())) / laidOut});
            done += double(part.Members.size());
            const TIgraph piece(session, whole, part.Members);
            TIgMatrix places;
            session.Check(igraph_layout_fruchterman_reingold(&piece.G, &places.M, false, kFrSteps,
                                                             std::sqrt(double(part.Members.size())) / 10,
                                                             IGRAPH_LAYOUT_GRID, nullptr, nullptr, nullptr, nullptr,
                                                             nullptr));
            for (igraph_integer_t v = 0; v < piece.VertexCount(); ++v)
                part.Places.emplace_back(MATRIX(places.M, v, 0), MATRIX(places.M, v, 1));
            for (igraph_integer_t e = 0; e < piece.EdgeCount(); ++e) {
                const QPointF d = part.Places[size_t(IGRAPH_FROM(&piece.G, e))] - part.Places[size_t(IGRAPH_TO(&piece.G, e))];
                tieLength += std::hypot(d.x(), d.y());
            }
            ties += double(piece.EdgeCount());
            spread += double(part.Members.size());
            extents.push_back(Bounds(part.Places, QRectF(part.Places.front(), QSizeF())).size());
        }
        parts.push_back(std::move(part));
    }
    session.Finish();

    // Scaled so that the mean tie is linkLength long, whatever unit the method used. A tangled
    // network (many ties across its circles) comes out as a ball whose ties span much of it and
    // whose persons crowd each other at that scale: then it is scaled up until each person has its
    // room. A part's extent is taken at least a tie each way, so that a chain laid out in a line
    // has an area.
    double scale = tieLength > 0 ? linkLength * ties / tieLength : linkLength;
    if (tieLength > 0) {
        const double tie = tieLength / ties;
        double area = 0;
        for (const QSizeF& extent : extents)
            area += std::max(extent.width(), tie) * std::max(extent.height(), tie);
        scale = std::max(scale, kRoom * linkLength * std::sqrt(spread / area));
    }
    for (TPart& part : parts) {
        if (part.Members.size() == 2)
            part.Places[1] = QPointF(linkLength, 0);
        else
            for (QPointF& at : part.Places)
                at *= scale;
        part.Normalize();
    }
    if (!loners.empty()) {
        // In rows of a block about as high as it is wide, or as the cloud where that is higher.
        const QSizeF cell(kLonerWidth * linkLength, kLonerHeight * linkLength);
        const double side = std::sqrt(double(loners.size()) * cell.width() * cell.height());
        const double high = std::max(side, parts.empty() ? 0.0 : parts.front().Size.height());
        const size_t rows = std::clamp(size_t(high / cell.height()), size_t(1), loners.size());
        TPart block{loners, {}, {}};
        for (size_t i = 0; i < loners.size(); ++i)
            block.Places.emplace_back(double(i / rows) * cell.width(), double(i % rows) * cell.height());
        block.Normalize();
        parts.push_back(std::move(block));
    }
    if (parts.empty()) {
        Canvas = QSizeF(2 * Margin, 2 * Margin);
        return;
    }
    PackBeside(parts, linkLength);
    QRectF bounds(parts.front().Places.front(), QSizeF());
    for (const TPart& part : parts)
        bounds = Bounds(part.Places, bounds);
    const QPointF origin = bounds.topLeft() - QPointF(Margin, Margin);
    for (const TPart& part : parts)
        for (size_t i = 0; i < part.Members.size(); ++i)
            Places[size_t(part.Members[i])] = part.Places[i] - origin;
    Canvas = bounds.size() + QSizeF(2 * Margin, 2 * Margin);
}

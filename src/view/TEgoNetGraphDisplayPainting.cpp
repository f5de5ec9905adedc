// The painting of the graph view: onto the screen through the kept picture, and onto any other
// canvas (pictures, prints) directly; links and nodes shared with a second core when there are many.
#include "view/TEgoNetGraphDisplay.h"

#include "foundation/Colors.h"
#include "foundation/Rounding.h"
#include "model/ModelConstants.h"
#include "view/TGraphInteraction.h"
#include "view/TSceneKey.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

// From this many nodes on, painting them beside the links outweighs clearing and laying over
// their layer.
constexpr size_t kLayeredNodes = 400;

} // namespace

void TEgoNetGraphDisplay::paintEvent(QPaintEvent* event)
{
    QPainter canvas(this);
    // A magnified screen shows the canvas larger: the part to paint is in the canvas's pixels.
    const QRect area = FMagnifier.Magnify(canvas, event->rect());
    canvas.setClipRect(area);
    if (OnBeforePaint)
        OnBeforePaint(this);
    FScene.Paint(
        canvas, area, [this](TSceneKey::TLooks* looks) { return TSceneKey::Of(*this, looks); },
        [this](QPainter& painter, const QRect& part) { PaintScene(painter, part); },
        [this](std::span<const qsizetype> nodes, std::span<const qsizetype> links) {
            return LooksPart(nodes, links);
        });
    // In the page, where it was before persons beyond it made the view larger.
    FLegend.Paint(canvas, *FModel, QRect(QPoint(), ClientSize()));
    FInteraction->PaintFeedback(canvas);
    // Persons moved beyond the view (or back) need the host to grow or shrink it.
    if (const QSize extent = ContentExtent(); extent != FExtent) {
        FExtent = extent;
        Q_EMIT ContentExtentChanged();
    }
}

void TEgoNetGraphDisplay::Paint(QPainter& canvas, const QRect& area)
{
    if (OnBeforePaint)
        OnBeforePaint(this);
    PaintScene(canvas, area);
    FLegend.Paint(canvas, *FModel);
}

void TEgoNetGraphDisplay::PaintScene(QPainter& canvas, const QRect& area)
{
    // A clip inside the device keeps Qt's line drawing on its fast path.
    canvas.setClipRect(area);
    const QColor background = ToQColor(FOptions.BkColor);
    canvas.fillRect(CanvasRect(), background);
    // The drawers give labels the canvas brush as their background.
    canvas.setBrush(background);
    if (FOptions.ShowBkImage && !FSettings.BkImage.isNull())
        DrawBackgroundPicture(canvas);
    PaintGraph(canvas);
}

void TEgoNetGraphDisplay::PaintArea(QPainter& canvas, const QRect& area)
{
    canvas.save();
    canvas.translate(-area.topLeft());
    // Paint fills only the client rectangle with the background.
    canvas.fillRect(area, ToQColor(FOptions.BkColor));
    Paint(canvas, area);
    canvas.restore();
}

QRect TEgoNetGraphDisplay::PaintedBounds()
{
    // A recording knows the extent of everything drawn into it, labels and outlines included.
    QPicture recording;
    QPainter canvas(&recording);
    canvas.setBrush(ToQColor(FOptions.BkColor));
    PaintGraph(canvas);
    canvas.end();
    return recording.boundingRect();
}

QSize TEgoNetGraphDisplay::ContentExtent() const
{
    // The layouts keep a person kLabelMargin from the right edge, for its label, and kEdgeMargin
    // from the bottom: a person they placed needs no more than the page.
    int64_t right = 0;
    int64_t bottom = 0;
    for (const TOrganizedNode* node : FModel->Nodes()) {
        if (!node->Visible || !InDrawingRange(*node))
            continue;
        const int half = std::max(node->Size, 0) / 2 + 2;
        right = std::max(right, int64_t(node->Position.x()) + std::max(kLabelMargin, half));
        bottom = std::max(bottom, int64_t(node->Position.y()) + std::max(kEdgeMargin, half));
    }
    return {int(std::min<int64_t>(right, QWIDGETSIZE_MAX)), int(std::min<int64_t>(bottom, QWIDGETSIZE_MAX))};
}

void TEgoNetGraphDisplay::PaintGraph(QPainter& canvas)
{
    if (FModel->NodeCount() == 0)
        return;
    FMapRings.Draw(canvas, *FModel, FOptions.BkColor);
    // Disabled persons stay hidden while they are not to be shown (switching that on shows them).
    if (!FOptions.ShowDisabledNodes)
        FModel->PersonFilter.ShowDisabled(*FModel, false);
    if (FModel->EnabledNodeCount() > 0)
        FClusterOutlines.DrawClusterOutlines(canvas, *FModel, HullColor, ShowClusterLabels);
    FHandleLink = nullptr;
    DrawLinksAndNodes(canvas);
    // The handle of the one selected link goes over the nodes.
    if (FHandleLink)
        FEdgeDrawer.DrawHandle(canvas, FHandleLink);
}

TNodeDrawOptions TEgoNetGraphDisplay::NodeOptions() const
{
    return {FOptions.nSelectionColor, FOptions.ShowBorders, FOptions.ShowLabel && LabelsReadable(), FOptions.ShowImage,
            FOptions.ShowShape};
}

TLinkDrawOptions TEgoNetGraphDisplay::LinkOptions() const
{
    const bool labels = LabelsReadable();
    return {FOptions.nSelectionColor, FOptions.ShowDirections, FOptions.ShowStress && labels,
            FOptions.ShowEdgeLabel && labels, FOptions.ShowEdgeType && labels};
}

std::optional<QRect> TEgoNetGraphDisplay::LooksPart(std::span<const qsizetype> nodes,
                                                     std::span<const qsizetype> links)
{
    // Qt samples a scaled picture from where the clip starts, and shades the edges of
    // antialiased lines wider than a device pixel otherwise inside a clip: a background picture,
    // or the map's rings on a screen of more device pixels than pixels, are painted whole.
    if ((FOptions.ShowBkImage && !FSettings.BkImage.isNull())
        || (devicePixelRatioF() != 1 && FMapRings.Placement(*FModel)))
        return std::nullopt;
    QRect part;
    const TNodeDrawOptions nodeOptions = NodeOptions();
    for (const qsizetype i : nodes)
        part |= ToQRect(FNodeDrawer.Extent(*FModel->GetNode(int(i)), *this, nodeOptions));
    const TLinkDrawOptions linkOptions = LinkOptions();
    const QList<TEgoNetEdge*>& shown = FModel->ShownLinks();
    for (const qsizetype i : links)
        part |= ToQRect(FEdgeDrawer.Extent(*shown[i], linkOptions, *this));
    // A pixel more each way than the figures reach, against rounding.
    part.adjust(-1, -1, 1, 1);
    // The persons' pictures are scaled too: the part grows until it holds each picture it
    // touches whole.
    std::vector<QRect> pictures;
    if (nodeOptions.ShowImage)
        for (TOrganizedNode* node : FModel->Nodes())
            if (!node->Image.isNull())
                pictures.push_back(ToQRect(FNodeDrawer.Extent(*node, *this, nodeOptions)));
    for (bool grown = true; grown;) {
        grown = false;
        for (const QRect& picture : pictures)
            if (part.intersects(picture) && !part.contains(picture)) {
                part |= picture;
                grown = true;
            }
    }
    return part;
}

void TEgoNetGraphDisplay::DrawBackgroundPicture(QPainter& canvas)
{
    const QImage& picture = FSettings.BkImage;
    const int cw = ClientSize().width();
    const int ch = ClientSize().height();
    const int pw = picture.width();
    const int ph = picture.height();
    if (ph <= 0 || pw == 0 || cw <= 0 || ch <= 0)
        return;
    // The ratios are floats; what is computed from them is not rounded to a float again.
    const double r1 = float(ch) / float(cw);
    const double r2 = float(ph) / float(pw);
    QRect target(0, 0, cw, ch);
    if (std::fabs(r1 - r2) > 0.001) {
        const int w = RoundHalfEven(ch / r2);
        if (w < cw) {
            target = QRect((cw - w) / 2, 0, w, ch);
        } else {
            const int h = RoundHalfEven(cw * r2);
            target = QRect(0, (ch - h) / 2, cw, h);
        }
    }
    canvas.drawImage(target, picture);
}

void TEgoNetGraphDisplay::DrawLinksAndNodes(QPainter& canvas)
{
    FFocus.Update(*FModel);
    CollectDrawOrder();
    const TNodeDrawOptions nodeOptions = NodeOptions();
    if (!FOptions.ShowEdges) {
        FNodeDrawer.DrawNodes(canvas, FDrawOrder, nodeOptions);
        return;
    }
    const QList<TEgoNetEdge*>& links = FModel->ShownLinks();
    qsizetype single = -1;
    int selected = 0;
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (links[i]->IsSelfLoop())
            TEgoNetModel::PlaceSelfLoop(links[i], kSelfLoopLength);
        if (links[i]->Selected() && ++selected == 1)
            single = i;
    }
    // Only a link selected alone shows its handle.
    FHandleLink = selected == 1 ? links[single] : nullptr;
    const TLinkDrawOptions linkOptions = LinkOptions();
    const std::span all = FFocus.Links(std::span(links.data(), size_t(links.size())));
    if (FDrawOrder.size() < kLayeredNodes || !TEgoNetNodeDrawer::DrawsOpaque(FDrawOrder, nodeOptions, canvas.brush())
        || !FNodeLayer.Prepare(canvas)) {
        FEdgeDrawer.DrawLinks(canvas, all, FHandleLink, linkOptions);
        FNodeDrawer.DrawNodes(canvas, FDrawOrder, nodeOptions);
        return;
    }
    // The links from split on and then the nodes go on a layer that the second core paints
    // meanwhile. The handle's guides blend with what lies below, so that link stays on the
    // canvas. The links on the canvas read the nodes: what the layer's painting stores in them
    // waits until both are done.
    const size_t split = std::clamp(FCanvasLinks, size_t(selected == 1 ? single + 1 : 0), all.size());
    FLayerEdgeDrawer.KeepNodeChanges(&FLayerChanges);
    FNodeDrawer.KeepNodeChanges(&FLayerChanges);
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point layerDone;
    FEdgeDrawer.DrawLinks(canvas, all.first(split), FHandleLink, linkOptions, [&] {
        FNodeLayer.Paint([&](QPainter& layer) {
            FLayerEdgeDrawer.DrawLinks(layer, all.subspan(split), FHandleLink, linkOptions);
            FNodeDrawer.DrawNodes(layer, FDrawOrder, nodeOptions);
        });
        layerDone = std::chrono::steady_clock::now();
    });
    BalanceLinks(split, all.size(), layerDone - start, std::chrono::steady_clock::now() - start);
    FLayerEdgeDrawer.KeepNodeChanges(nullptr);
    FNodeDrawer.KeepNodeChanges(nullptr);
    FLayerChanges.Store();
    FNodeLayer.LayOver(canvas);
}

void TEgoNetGraphDisplay::BalanceLinks(size_t split, size_t count, std::chrono::duration<double> layer,
                                       std::chrono::duration<double> both)
{
    // When the layer was done first, the canvas's thread went on alone for the rest: hand over
    // about half of that in links, at the canvas's cost per link. When the layer was last (the
    // threads' hand-over alone takes a tenth of a millisecond or so), take a few back.
    const double alone = (both - layer).count();
    if (split > 0 && alone > std::max(0.3e-3, 0.03 * both.count()))
        FCanvasLinks = split - size_t(alone / 2 / (both.count() / double(split)));
    else
        FCanvasLinks = std::min(count, split + count / 50 + 1);
}

void TEgoNetGraphDisplay::CollectDrawOrder()
{
    const QList<TOrganizedNode*>& nodes = FModel->Nodes();
    TOrganizedNode* hover = HoverNode();
    FDrawOrder.clear();
    const auto pass = [&](auto&& wanted) {
        for (qsizetype i = 0; i < nodes.size(); ++i)
            if (i != FHoverIndex && wanted(*nodes[i]) && FFocus.Holds(nodes[i]))
                FDrawOrder.push_back(nodes[i]);
    };
    // Disabled nodes and expanded groups lie at the bottom, isolated nodes below connected
    // ones, selected connected nodes on top. A node that fits two passes is drawn twice.
    pass([this](const TOrganizedNode& n) { return DrawnBeneath(n); });
    pass([](const TOrganizedNode& n) { return n.Enabled && !n.Linked; });
    pass([](const TOrganizedNode& n) { return n.Enabled && n.Linked && !n.Selected(); });
    if (hover && FFocus.Holds(hover))
        FDrawOrder.push_back(hover);
    pass([](const TOrganizedNode& n) { return n.Enabled && n.Linked && n.Selected(); });
}

bool TEgoNetGraphDisplay::DrawnBeneath(const TEgoNetNode& node) const
{
    return (!node.HasGroups() && !node.Enabled && FOptions.ShowDisabledNodes) || (node.IsGroup && node.Expanded);
}

bool TEgoNetGraphDisplay::Draws(const TEgoNetNode& node) const
{
    return node.Visible && FFocus.Holds(&node) && (node.Enabled || DrawnBeneath(node));
}

bool TEgoNetGraphDisplay::Draws(const TEgoNetEdge& link) const
{
    return FOptions.ShowEdges && link.Source && link.Target && link.Source->Visible && link.Target->Visible
           && FFocus.Holds(link);
}

/*
 * Paints, measures and hit-tests links. DrawLinks saves the pen and brush, records the reachable
 * area and paints the links in order through PaintLink. PaintLink skips hidden links and links
 * outside the area, then draws the selection guide, the line or curve, the arrow head and the
 * label. With many links, or a task to run alongside, a helper walks the links from the back and
 * searches label points ahead of painting; a per-link atomic state decides which thread searches
 * each link, and the found points go into FLabelPoints afterwards. HitTestLink, Extent and
 * BorderPoint use the same geometry as painting.
 */
#include "model/TEgoNetEdgeDrawer.h"

#include "foundation/Colors.h"

#include <QLocale>
#include <QPaintEngine>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

// 0, and any number above 4, draws solid.
Qt::PenStyle LinePenStyle(uint8_t style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

namespace {

// Links to paint before the helper shares their label searches.
constexpr size_t kSharedSearchLinks = 64;

double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    // t is clamped to 0..1, so a point beyond an end measures to that end; a zero-length segment
    // measures to a.
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// PointNearCurve draws the curve off-screen for every point inside its bounding box; in a large
// network most links' boxes hold the point while the curve passes far from it. The flattened curve
// tells those apart cheaply, and the pixel test decides the rest, so hits agree with the drawing.
// The margin covers the pen's rounding to pixels and the flattening. It also keeps a straight
// vertical or horizontal link from being hit beyond its ends.
bool NearCurve(QPoint p0, QPoint p1, QPoint p2, QPoint p3, int32_t width, QPoint point)
{
    // Example: a link 3 wide counts as 5, so reach is 2.5 + 3 = 5.5 pixels.
    const double reach = std::max(width, 5) / 2.0 + 3;
    const std::array<QPoint, 4> points{p0, p1, p2, p3};
    // A Bezier curve stays inside its control points' bounds, so a point further than reach from
    // them cannot hit.
    const TRect box = BoundsOfPoints(points);
    if (point.x() < box.Left - reach || point.x() > box.Right + reach || point.y() < box.Top - reach
        || point.y() > box.Bottom + reach)
        return false;
    double nearest = std::numeric_limits<double>::infinity();
    for (const QPolygonF& line : BezierPath(p0, p1, p2, p3).toSubpathPolygons())
        for (qsizetype i = 1; i < line.size(); ++i)
            nearest = std::min(nearest, DistanceToSegment(point, line[i - 1], line[i]));
    // The costly pixel test runs only for points already within reach of the flattened curve.
    return nearest <= reach && PointNearCurve(p0, p1, p2, p3, width, point.x(), point.y());
}

bool LinkInDrawingRange(const TEgoNetEdge& link)
{
    // Every point and size that drawing uses must pass; painting, the handle, hit tests and the
    // label search all skip a link that fails.
    if (!InDrawingRange(*link.Source) || !InDrawingRange(*link.Target) || !InDrawingRange(link.MidPoint)
        || !InDrawingRange(link.CurvePoint) || !InDrawingRange(link.Width) || !InDrawingRange(link.HeadLength)
        || !InDrawingRange(link.HeadWidth))
        return false;
    for (int32_t i = 0; i < link.Bends.Count(); ++i)
        if (!InDrawingRange(link.Bends.Get(i)))
            return false;
    return true;
}

// Beyond a link's points: round caps, the handle square and a margin for the pen's rounding.
int32_t LineReach(const TEgoNetEdge& link)
{
    // Example: a link 3 wide reaches 9 pixels beyond its points; a width of 0 counts as 1.
    return std::max(link.Width, 1) + 6;
}

// Beyond a link's points: LineReach and the arrow head.
int32_t FigureReach(const TEgoNetEdge& link, const TLinkDrawOptions& options)
{
    int32_t reach = LineReach(link);
    // Only a directed link with directions shown has a head, so only then does the head's size
    // widen the reach.
    if (options.ShowDirections && link.Directed)
        reach += link.HeadLength + link.HeadWidth;
    return reach;
}

// A curve stays inside the bounds of its control points; a line with bends, of its corners.
TRect LinkHull(const TEgoNetEdge& link)
{
    // Source, both control points and target; any bends widen the hull below.
    const std::array<QPoint, 4> ends{link.Source->Position, link.MidPoint, link.CurvePoint, link.Target->Position};
    TRect hull = BoundsOfPoints(ends);
    for (int32_t i = 0; i < link.Bends.Count(); ++i) {
        const QPoint bend = link.Bends.Get(i);
        hull = TRect{std::min(hull.Left, bend.x()), std::min(hull.Top, bend.y()), std::max(hull.Right, bend.x()),
                     std::max(hull.Bottom, bend.y())};
    }
    return hull;
}

// The square around a link's middle control point that the user drags, with the current brush.
void DrawHandleSquare(QPainter& canvas, QPoint middle)
{
    canvas.setPen(QPen(Qt::black, 1));
    canvas.drawRect(QRect(middle.x() - 3, middle.y() - 3, 5, 5));
}

} // namespace

// searchBeside lets the helper search label points when at least kSharedSearchLinks links are
// drawn at once.
TEgoNetEdgeDrawer::TEgoNetEdgeDrawer(bool searchBeside)
    : FSearchBeside(searchBeside)
{
}

QString TEgoNetEdgeDrawer::LinkLabelText(const TEgoNetEdge& link, bool withType, bool withCaption, bool withStrength)
{
    QString text;
    if (withType)
        text = link.TypeName();
    if (withCaption) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += link.Caption();
    }
    if (withStrength) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        // Example: strength 1.23456 shows as 1.235 (1,235 under a comma locale), with no group
        // separators.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        text += locale.toString(double(link.Strength), 'g', 4);
    }
    return text;
}

void TEgoNetEdgeDrawer::DrawLink(QPainter& canvas, TEgoNetEdge* link, bool singleSelected,
                                 const TLinkDrawOptions& options)
{
    // A one-element span lets a single link take the same path as a batch.
    DrawLinks(canvas, std::span(&link, 1), singleSelected ? link : nullptr, options);
}

void TEgoNetEdgeDrawer::DrawLinks(QPainter& canvas, std::span<TEgoNetEdge* const> links,
                                  const TEgoNetEdge* singleSelected, const TLinkDrawOptions& options,
                                  const std::function<void()>& alongside)
{
    // With no active painter nothing is painted, but the alongside task still runs.
    if (!canvas.isActive()) {
        if (alongside)
            alongside();
        return;
    }
    const QPen savedPen = canvas.pen();
    const QBrush savedBrush = canvas.brush();
    // FArea holds only for this call and is reset at its end; ReachesArea and NeedsLabelSearch
    // read it.
    FArea = ReachableArea(canvas);
    // The index passed along lets CurveLabelBox find the link's slot in FStates.
    const auto paint = [&] {
        for (size_t i = 0; i < links.size(); ++i)
            if (links[i])
                PaintLink(canvas, links[i], qsizetype(i), links[i] == singleSelected, options, savedBrush);
    };
    // A few links are not worth handing over.
    if ((FSearchBeside && links.size() >= kSharedSearchLinks) || alongside) {
        // One state and one result slot per link, made fresh for each call before the helper is
        // started.
        FStates = std::vector<std::atomic<uint8_t>>(links.size());
        FFound.assign(links.size(), std::nullopt);
        // The first task (the backward search, then alongside) and paint are handed to FHelper
        // together.
        FHelper.Run(
            [&] {
                SearchLabelsBackwards(links, options);
                if (alongside)
                    alongside();
            },
            paint);
        // Points the helper found are added to FLabelPoints only here, after Run has returned.
        for (size_t i = 0; i < links.size(); ++i)
            if (FStates[i].load(std::memory_order_relaxed) == kFound) {
                const TEgoNetEdge& link = *links[i];
                FLabelPoints.Remember(link.Source->Position, link.MidPoint, link.CurvePoint, link.Target->Position,
                                      FFound[i]);
            }
        // An empty FStates turns CurveLabelBox back to FLabelPoints alone for later calls such as
        // hit tests.
        FStates.clear();
    } else {
        paint();
    }
    canvas.setPen(savedPen);
    canvas.setBrush(savedBrush);
    FArea.reset();
}

bool TEgoNetEdgeDrawer::ReachesArea(const TEgoNetEdge& link, const TLinkDrawOptions& options,
                                    const QPaintDevice& canvas)
{
    // The link without its label is tried first; the label's size, which needs text metrics, is
    // asked for only when that misses the area.
    const int32_t reach = FigureReach(link, options);
    const TRect hull = LinkHull(link);
    if (Reaches(FArea, GrownRect(hull, reach)))
        return true;
    const int32_t label = LabelReach(link, options, canvas);
    return label > 0 && Reaches(FArea, GrownRect(hull, reach + label));
}

int32_t TEgoNetEdgeDrawer::LabelReach(const TEgoNetEdge& link, const TLinkDrawOptions& options,
                                      const QPaintDevice& canvas)
{
    // The label is centred on a point of the line.
    if ((!options.ShowType && !options.ShowCaption && !options.ShowStrength) || link.HideLabel)
        return 0;
    const QString text = LinkLabelText(link, options.ShowType, options.ShowCaption, options.ShowStrength);
    if (text.isEmpty())
        return 0;
    const auto [w, h] = FLabels.Metrics(&link, text, link.Font, canvas.logicalDpiY());
    // Half the label's larger side plus 1 covers a w by h box centred on a line point; example: 60
    // by 14 gives 31.
    return std::max(w, h) / 2 + 1;
}

TRect TEgoNetEdgeDrawer::Extent(const TEgoNetEdge& link, const TLinkDrawOptions& options, const QPaintDevice& canvas)
{
    // Unlike ReachesArea, this always adds the label reach, which is 0 without a label.
    return GrownRect(LinkHull(link), FigureReach(link, options) + LabelReach(link, options, canvas));
}

bool TEgoNetEdgeDrawer::NeedsLabelSearch(const TEgoNetEdge& link, const TLinkDrawOptions& options) const
{
    // As PaintLink and DrawLabel decide, without storing the link's visibility. A link far from
    // what the canvas shows is left to painting, which passes it by: label sizes are painting's
    // to ask for.
    constexpr int32_t kLabelReach = 200;
    // Each condition is a case in which painting draws no curve label: labels off or hidden, bends
    // (whose label sits by the first bend), missing or hidden ends, points out of range, or a link
    // too far from the area.
    if ((!options.ShowType && !options.ShowCaption && !options.ShowStrength) || link.HideLabel
        || link.Bends.Count() > 0 || !link.Source || !link.Target || !link.Source->Visible || !link.Target->Visible
        || !LinkInDrawingRange(link) || !Reaches(FArea, GrownRect(LinkHull(link), LineReach(link) + kLabelReach)))
        return false;
    // Shapes already known need no search, and neither do links whose label text is empty.
    return !FLabelPoints.Knows(link.Source->Position, link.MidPoint, link.CurvePoint, link.Target->Position)
           && !LinkLabelText(link, options.ShowType, options.ShowCaption, options.ShowStrength).isEmpty();
}

void TEgoNetEdgeDrawer::SearchLabelsBackwards(std::span<TEgoNetEdge* const> links, const TLinkDrawOptions& options)
{
    // Runs from the last link towards the first, against painting's direction, so the two threads
    // meet somewhere between.
    for (size_t i = links.size(); i-- > 0;) {
        const TEgoNetEdge* link = links[i];
        if (!link || !NeedsLabelSearch(*link, options))
            continue;
        uint8_t free = kFree;
        // Taken by the painting thread, which has passed every link before it.
        if (!FStates[i].compare_exchange_strong(free, kTaken, std::memory_order_acq_rel))
            return;
        // The helper has its own searcher, FHelperLabelPoints, so the two threads never use the
        // same one.
        FFound[i] = FHelperLabelPoints.LabelPoint(link->Source->Position, link->MidPoint, link->CurvePoint,
                                                  link->Target->Position);
        // The release store, then notify, wakes a painting thread waiting on this slot in
        // SharedLabelPoint.
        FStates[i].store(kFound, std::memory_order_release);
        FStates[i].notify_one();
    }
}

std::optional<QPoint> TEgoNetEdgeDrawer::SharedLabelPoint(qsizetype index, QPoint p0, QPoint p1, QPoint p2,
                                                          QPoint p3)
{
    // Whichever thread moves the slot from free to taken searches it; the other waits for found.
    std::atomic<uint8_t>& state = FStates[size_t(index)];
    uint8_t free = kFree;
    if (state.compare_exchange_strong(free, kTaken, std::memory_order_acq_rel)) {
        // Painting searches with FPaintLabelPoints, apart from the helper's searcher.
        FFound[size_t(index)] = FPaintLabelPoints.LabelPoint(p0, p1, p2, p3);
        state.store(kFound, std::memory_order_relaxed);
    } else {
        // Waits until the helper stores found; the slot cannot be free here because the exchange
        // failed.
        for (uint8_t now = state.load(std::memory_order_acquire); now != kFound;
             now = state.load(std::memory_order_acquire))
            state.wait(now, std::memory_order_acquire);
    }
    return FFound[size_t(index)];
}

void TEgoNetEdgeDrawer::PaintLink(QPainter& canvas, TEgoNetEdge* link, qsizetype index, bool singleSelected,
                                  const TLinkDrawOptions& options, const QBrush& background)
{
    // Enabled and visible follow the ends again on each paint, before the visibility test.
    link->UpdateEnabled();
    link->UpdateVisible();
    if (!link->Visible || !LinkInDrawingRange(*link))
        return;
    const QPaintDevice& device = *canvas.device();
    const QPoint source = link->Source->Position;
    const QPoint target = link->Target->Position;
    const bool arrow = options.ShowDirections && link->Directed;
    const int32_t bends = link->Bends.Count();
    // Skips links whose hull, arrow and label all miss the area; the NodeBounds calls match the
    // BorderPoint calls painting makes below: both ends with bends, the target alone for an arrow
    // without bends.
    if (FArea && !ReachesArea(*link, options, device)) {
        // Where the line or the arrow meets a shapeless end, that end's label corner is stored.
        if (bends > 0)
            TEgoNetNodeDrawer::NodeBounds(*link->Source, device, FLabels, FChanges);
        if (bends > 0 || arrow)
            TEgoNetNodeDrawer::NodeBounds(*link->Target, device, FLabels, FChanges);
        return;
    }

    if (singleSelected) {
        // Xor keeps the grey guide visible over any colour beneath.
        const QPainter::CompositionMode savedMode = canvas.compositionMode();
        // Printers and PDF have no raster operations; there the guides are simply drawn.
        if (canvas.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
            canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        canvas.setPen(QPen(ToQColor(GuideGrey), 1));
        QPolygon guide{source, link->MidPoint};
        // A self loop's target is its source, so the guide stops at the middle.
        if (!link->IsSelfLoop())
            guide << target;
        canvas.drawPolyline(guide);
        canvas.setCompositionMode(savedMode);
        DrawHandleSquare(canvas, link->MidPoint);
    }

    const auto stateColour = [&](uint32_t own) {
        // Disabled grey takes precedence over the selection colour, which takes precedence over
        // the link's own colour.
        return ToQColor(!link->Enabled ? DisabledGrey : link->Selected() ? options.SelectionColor : own);
    };
    const int32_t penWidth = std::max(link->Width, 1);
    UsePen(canvas, stateColour(link->Color), penWidth, LinePenStyle(link->PenStyle), Qt::RoundCap, Qt::RoundJoin);
    QPoint arrowFrom;
    QPoint arrowTip;
    if (bends > 0) {
        QPolygon line;
        line.reserve(bends + 2);
        // The polyline starts and ends where the first and last segments cross the end nodes'
        // grown bounds.
        line << BorderPoint(link->Bends.First(), *link->Source, device);
        for (int32_t i = 0; i < bends; ++i)
            line << link->Bends.Get(i);
        line << BorderPoint(link->Bends.Last(), *link->Target, device);
        canvas.drawPolyline(line);
        // With bends, the head follows the last segment and sits at the target's border.
        arrowFrom = link->Bends.Last();
        arrowTip = line.last();
    } else {
        // Both control points at the chord's middle (every link without parallel links) make
        // the curve the chord itself, which QPainter draws as a line far faster than as a curve.
        if (link->MidPoint == link->CurvePoint && link->MidPoint == Middle(source, target)) {
            canvas.drawLine(source, target);
        } else {
            // Without NoBrush the path, filled as if closed, would paint the area between the
            // curve and the chord.
            canvas.setBrush(Qt::NoBrush);
            canvas.drawPath(BezierPath(source, link->MidPoint, link->CurvePoint, target));
        }
        if (arrow) {
            // Without bends, the head points from the middle control point to the target's border.
            arrowFrom = link->MidPoint;
            arrowTip = BorderPoint(link->MidPoint, *link->Target, device);
        }
    }

    if (arrow) {
        if (const auto head = ArrowHead(arrowFrom, arrowTip, link->HeadLength, link->HeadWidth)) {
            const QColor headColour = stateColour(link->HeadColor);
            UsePen(canvas, headColour, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            UseBrush(canvas, headColour);
            // Arrows of one direction and size look alike wherever they point to.
            const QPoint tip = (*head)[0];
            const QPoint a = (*head)[1] - tip;
            const QPoint b = (*head)[2] - tip;
            // The head's bounds relative to its tip, grown by the pen width plus 2 so the stroke
            // fits.
            const int32_t reach = penWidth + 2;
            const QRect bounds = QRect(QPoint(std::min({0, a.x(), b.x()}), std::min({0, a.y(), b.y()})),
                                       QPoint(std::max({0, a.x(), b.x()}), std::max({0, a.y(), b.y()})))
                                     .adjusted(-reach, -reach, reach, reach);
            // FArrows gets the tip, a key made of the corner offsets, the bounds and a callback
            // that draws the triangle at a given point.
            FArrows.Draw(canvas, tip, {-1, a.x(), a.y(), b.x(), b.y()}, bounds, [&](QPainter& painter, QPoint at) {
                const QPoint corners[] = {at, at + a, at + b};
                painter.drawConvexPolygon(corners, 3);
            });
        }
    }
    if ((options.ShowType || options.ShowCaption || options.ShowStrength) && !link->HideLabel)
        DrawLabel(canvas, *link, index, options, background);
}

void TEgoNetEdgeDrawer::DrawLabel(QPainter& canvas, const TEgoNetEdge& link, qsizetype index,
                                  const TLinkDrawOptions& options, const QBrush& background)
{
    const QString text = LinkLabelText(link, options.ShowType, options.ShowCaption, options.ShowStrength);
    if (text.isEmpty())
        return;
    const int32_t dpi = canvas.device()->logicalDpiY();
    const auto [w, h] = FLabels.Metrics(&link, text, link.Font, dpi);
    TRect box;
    // Example: source (0,0), first bend (100,40) and a 40 by 10 label give a box from (30,15) to
    // (70,25).
    if (link.Bends.Count() > 0) {
        // Centred between the source and the first bend.
        const QPoint s = link.Source->Position;
        const QPoint b = link.Bends.First();
        const int32_t left = s.x() + (b.x() - s.x() - w) / 2;
        const int32_t top = s.y() + (b.y() - s.y() - h) / 2;
        box = TRect{left, top, left + w, top + h};
    } else if (const std::optional<TRect> onCurve = CurveLabelBox(link, w, h, index)) {
        box = *onCurve;
    } else {
        return;
    }
    // A disabled link's label is dimmed; background is the painter's brush as DrawLinks found it.
    FLabels.Draw(canvas, box, QPoint(0, 0), text, link.Font, link.Enabled ? link.Font.Color : DimmedGrey,
                 background, &link);
}

void TEgoNetEdgeDrawer::DrawHandle(QPainter& canvas, TEgoNetEdge* link)
{
    if (!link || !canvas.isActive())
        return;
    link->UpdateEnabled();
    link->UpdateVisible();
    if (!link->Visible || !LinkInDrawingRange(*link))
        return;
    const QPen savedPen = canvas.pen();
    const QPainter::CompositionMode savedMode = canvas.compositionMode();
    // The handle is drawn in SourceOver whatever mode the painter is in, and the mode is restored
    // afterwards.
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    DrawHandleSquare(canvas, link->MidPoint);
    canvas.setCompositionMode(savedMode);
    canvas.setPen(savedPen);
}

THitResult TEgoNetEdgeDrawer::HitTestLink(const TEgoNetEdge& link, const QPaintDevice& canvas, QPoint point,
                                          const QString& labelText)
{
    // Unlike painting, this does not refresh Visible from the ends; the stored flag is used.
    if (!link.Visible || !link.Source || !link.Target || !LinkInDrawingRange(link))
        return {};
    const QPoint source = link.Source->Position;
    const QPoint target = link.Target->Position;
    const int32_t bends = link.Bends.Count();
    if (bends == 0) {
        // Widths below 5 count as 5, so a 1-pixel curve hits up to 5.5 pixels away.
        if (NearCurve(source, link.MidPoint, link.CurvePoint, target, std::max(link.Width, 5), point))
            return {true, false};
        if (link.HideLabel || labelText.isEmpty())
            return {};
        const int32_t dpi = canvas.logicalDpiY();
        // Index -1 keeps the hit test off the shared search slots.
        const std::optional<TRect> box =
            CurveLabelBox(link, FLabels.TextWidth(labelText, link.Font, dpi), FLabels.TextHeight(link.Font, dpi), -1);
        // {true, true} marks a hit on the label rather than on the line.
        if (box && box->Contains(point.x(), point.y()))
            return {true, true};
        return {};
    }
    QPoint from = source;
    // Covers bends+1 segments, from the source through each bend to the target; with bends only
    // the line can be hit, not a label.
    for (int32_t i = 0; i <= bends; ++i) {
        const QPoint to = i < bends ? link.Bends.Get(i) : target;
        // Here the link's own width is used, without the minimum of 5 that curves get.
        if (PointNearSegment(from, to, point.x(), point.y(), link.Width))
            return {true, false};
        from = to;
    }
    return {};
}

std::optional<TRect> TEgoNetEdgeDrawer::CurveLabelBox(const TEgoNetEdge& link, int32_t w, int32_t h,
                                                     qsizetype index)
{
    const QPoint p0 = link.Source->Position;
    const QPoint p1 = link.MidPoint;
    const QPoint p2 = link.CurvePoint;
    const QPoint p3 = link.Target->Position;
    // While the helper searches, the known shapes are only read.
    const bool shared = index >= 0 && !FStates.empty() && !FLabelPoints.Knows(p0, p1, p2, p3);
    const std::optional<QPoint> point =
        shared ? SharedLabelPoint(index, p0, p1, p2, p3) : FLabelPoints.LabelPoint(p0, p1, p2, p3);
    if (!point)
        return std::nullopt;
    const int32_t left = point->x() - w / 2;
    const int32_t top = point->y() - h / 2;
    return TRect{left, top, left + w, top + h};
}

QPoint TEgoNetEdgeDrawer::BorderPoint(QPoint p, TEgoNetNode& node, const QPaintDevice& canvas)
{
    QPoint crossing;
    const TRect bounds = TEgoNetNodeDrawer::NodeBounds(node, canvas, FLabels, FChanges);
    // The line is cut at the node's bounds grown by 2 pixels; when it does not cross them, the
    // node's centre is used.
    if (LineRectIntersection(p, node.Position, GrownRect(bounds, 2), crossing))
        return crossing;
    return node.Position;
}

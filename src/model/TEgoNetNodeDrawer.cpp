/*
 * Paints the nodes of a network onto a QPainter: shapes, pictures, captions and selection frames,
 * with caches so that repaints stay cheap. TLabelPainter measures and renders caption text,
 * caching fonts, widths and label bitmaps by text, font, colours and box, and keeping a memo per
 * owner object with its last metrics and bitmap. TEgoNetNodeDrawer lays out each node's square and
 * label, skips nodes whose extent misses the painter's clip, finds captions wholly covered by
 * captions painted later, and draws shape, picture, label and frames in that order. Label corners
 * and group shapes found on the way are written to the node at once or queued in a TNodeChanges
 * until its Store is called.
 */
#include "model/TEgoNetNodeDrawer.h"

#include "foundation/Colors.h"
#include "foundation/Rounding.h"
#include "foundation/Shapes.h"
#include "model/ModelConstants.h"
#include "model/TCoverage.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

// Label bitmaps kept for repaints; a few thousand labels of a large network fit easily.
constexpr qsizetype kLabelCacheBytes = qsizetype(48) << 20;
// The width and font caches count entries, each insert costing 1, while the bitmap and picture
// caches count bytes.
constexpr qsizetype kWidthCacheEntries = 1 << 15;
constexpr qsizetype kFontCacheEntries = 256;
// Labels remembered with their objects: every label of a network of 100,000 persons and more, so
// that a repaint does not measure them all again.
constexpr qsizetype kMaxMemos = qsizetype(1) << 18;
// Budget for the see-through pictures built from a colour part and a mask, each costing its own
// byte size.
constexpr qsizetype kPictureCacheBytes = qsizetype(32) << 20;
// Labels of absurd font sizes are written straight onto the canvas rather than into a bitmap of
// hundreds of megabytes.
constexpr int64_t kMaxLabelBitmapPixels = int64_t(1) << 22;

// Larger areas (a picture of a whole network) are painted without looking for hidden labels.
constexpr int64_t kMaxCoveragePixels = int64_t(1) << 26;

// Ellipses reach 2 pixels beyond the node's square, their pens 1 more, the selection frames 2 more.
constexpr int32_t kFigureReach = 6;

// Edge by edge the outer bounds: {0,0,10,10} with {5,-3,20,8} gives {0,-3,20,10}.
TRect Union(const TRect& a, const TRect& b)
{
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

// The node's square, centred on its position.
TRect Square(const TEgoNetNode& node)
{
    // Integer halving: a Size of 7 gives half 3, so the square spans 6 pixels, one fewer than the
    // size for odd sizes.
    const int32_t half = node.Size / 2;
    const QPoint p = node.Position;
    return TRect{p.x() - half, p.y() - half, p.x() + half, p.y() + half};
}

// Store straight away without changes, else keep in them.
void SetLabelPos(TEgoNetNode& node, QPoint corner, TNodeChanges* changes)
{
    // Queued corners are applied only when the TNodeChanges is stored.
    if (changes)
        changes->SetLabelPos(node, corner);
    else
        node.LabelPos = corner;
}

void SetGroupShape(TEgoNetNode& node, TNodeChanges* changes)
{
    if (changes)
        changes->SetGroupShape(node);
    else
        node.Shape = kGroupShape;
}

// QPainter strokes a rectangle or ellipse one pixel beyond its right and bottom edges; the figures
// here end just inside them, as the bounds' containment rule says.
QRect FigureRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Right and bottom are exclusive: left 10, right 20 gives width 9, and the 1-pixel pen adds
    // one, covering x 10 to 19.
    return QRect(left, top, right - left - 1, bottom - top - 1);
}

void DrawPolygon(QPainter& canvas, std::initializer_list<QPoint> corners)
{
    // Drawn with the painter's current pen and brush; the polygon is closed back to its first
    // corner.
    canvas.drawPolygon(QPolygon(corners));
}

// The text's cell (ascent above the baseline, descent below) starts at topLeft.
void WriteText(QPainter& painter, QPoint topLeft, const QString& text, const QFont& font, const QColor& colour)
{
    painter.setFont(font);
    painter.setPen(colour);
    // drawText with a point places the baseline there, hence the ascent added to reach the cell's
    // top.
    painter.drawText(topLeft + QPoint(0, QFontMetrics(font).ascent()), text);
}

} // namespace

// The star, pentagon and cross paint their own outlines.
void DrawFigure(QPainter& canvas, int32_t shape, int32_t size, QPoint centre, bool showBorders, uint32_t fill)
{
    // The figure's square runs from l to r and t to b around the centre; the ±1 and ±2 offsets
    // keep each figure inside the exclusive right and bottom edges, and a shape number not listed
    // draws nothing.
    const int32_t half = size / 2;
    const int32_t x = centre.x();
    const int32_t y = centre.y();
    const int32_t l = x - half;
    const int32_t t = y - half;
    const int32_t r = x + half;
    const int32_t b = y + half;
    switch (shape) {
    case kShapeRectangle:
        canvas.drawRect(FigureRect(l, t, r, b));
        break;
    case kShapeDiamond:
        DrawPolygon(canvas, {QPoint(x, t), QPoint(r, y), QPoint(x, b), QPoint(l, y)});
        break;
    case kShapeCircle:
        canvas.drawEllipse(FigureRect(l, t, r, b));
        break;
    case kShapeEllipse:
        canvas.drawEllipse(FigureRect(l - 2, t, r + 2, b));
        break;
    case kShapeTriangleUp:
        DrawPolygon(canvas, {QPoint(x, t + 1), QPoint(r - 1, b - 1), QPoint(l - 1, b - 1)});
        break;
    case kShapeTriangleDown:
        DrawPolygon(canvas, {QPoint(x, b - 1), QPoint(l + 1, t), QPoint(r - 1, t)});
        break;
    case kShapeTriangleLeft:
        DrawPolygon(canvas, {QPoint(l - 1, y), QPoint(r - 1, t), QPoint(r - 1, b)});
        break;
    case kShapeTriangleRight:
        DrawPolygon(canvas, {QPoint(r - 1, y), QPoint(l + 1, t), QPoint(l + 1, b)});
        break;
    case kShapeStar:
        DrawStar(canvas, QPoint(l, t), size, showBorders, fill);
        break;
    case kShapePentagon:
        DrawPentagon(canvas, QPoint(l, t), size, showBorders, fill);
        break;
    case kShapeCross:
        DrawCross(canvas, QPoint(l, t), size, showBorders, fill);
        break;
    default:
        break;
    }
}

// Four 1-pixel strips on the inside of the rectangle, with fillRect so pen and brush stay as they
// are: {0,0,10,5} fills rows 0 and 4 and columns 0 and 9.
void FrameRect(QPainter& canvas, const TRect& r, const QColor& colour)
{
    if (r.IsEmpty())
        return;
    const int32_t w = r.Right - r.Left;
    const int32_t h = r.Bottom - r.Top;
    canvas.fillRect(QRect(r.Left, r.Top, w, 1), colour);
    canvas.fillRect(QRect(r.Left, r.Bottom - 1, w, 1), colour);
    canvas.fillRect(QRect(r.Left, r.Top, 1, h), colour);
    canvas.fillRect(QRect(r.Right - 1, r.Top, 1, h), colour);
}

void UsePen(QPainter& canvas, const QColor& colour, int width, Qt::PenStyle style, Qt::PenCapStyle cap,
            Qt::PenJoinStyle join)
{
    // The pen is replaced only if it differs from what QPen(colour, width, style, cap, join)
    // builds, its defaults included (miter limit 2, no dash offset, not cosmetic, identity brush
    // transform), so calls with unchanged values set nothing.
    const QPen& pen = canvas.pen();
    if (pen.style() == style && pen.widthF() == width && pen.capStyle() == cap && pen.joinStyle() == join
        && pen.brush().style() == Qt::SolidPattern && pen.color() == colour && pen.miterLimit() == 2
        && pen.dashOffset() == 0 && !pen.isCosmetic() && pen.brush().transform().isIdentity())
        return;
    canvas.setPen(QPen(colour, width, style, cap, join));
}

void UseBrush(QPainter& canvas, const QColor& colour)
{
    // Same rule as UsePen: a solid, untransformed brush of the colour is left in place.
    const QBrush& brush = canvas.brush();
    if (brush.style() != Qt::SolidPattern || brush.color() != colour || !brush.transform().isIdentity())
        canvas.setBrush(colour);
}

std::optional<TRect> ReachableArea(const QPainter& canvas)
{
    // No clip means no known limit: callers then paint every node and hide no label.
    if (!canvas.hasClipping())
        return std::nullopt;
    // The clip's bounds in logical coordinates, widened to whole pixels and turned into a
    // rectangle with exclusive right and bottom edges.
    const QRect clip = canvas.clipBoundingRect().toAlignedRect();
    return TRect{clip.left(), clip.top(), clip.left() + clip.width(), clip.top() + clip.height()};
}

// TLabelPainter

TLabelPainter::TLabelPainter()
    : FFonts(kFontCacheEntries)
    , FWidths(kWidthCacheEntries)
    , FBitmaps(kLabelCacheBytes)
{
}

int32_t TLabelPainter::CharHeight(const TFontData& font, int32_t dpi)
{
    // Points to pixels: 9 points at 96 dpi give 12; abs makes a negative size count as its
    // magnitude.
    return std::abs(MulDiv(font.Size, dpi, 72));
}

TLabelPainter::TFontKey TLabelPainter::FontKey(const TFontData& font, int32_t dpi)
{
    // Fonts are keyed by family, pixel height and style only, so settings that differ in colour
    // alone share one QFont.
    return TFontKey{font.Name, CharHeight(font, dpi), font.Style};
}

QFont TLabelPainter::FontOf(const TFontKey& key)
{
    // A pixel size of 0 leaves QFont's default size in place.
    QFont font(key.Family);
    // Pixel sizes keep the text as large as the label geometry assumes on every device.
    if (key.PixelSize > 0)
        font.setPixelSize(key.PixelSize);
    SetFontStyle(font, key.Style);
    return font;
}

const TLabelPainter::TFontEntry& TLabelPainter::Font(const TFontKey& key)
{
    // The returned reference lives inside the cache, so it is good only until the next insert into
    // FFonts, which may evict entries.
    if (const TFontEntry* cached = FFonts.object(key))
        return *cached;
    // The line height is measured once here and reused by every TextHeight call for this font.
    auto* entry = new TFontEntry{FontOf(key), 0};
    entry->Height = QFontMetrics(entry->Font).height();
    FFonts.insert(key, entry);
    return *entry;
}

int32_t TLabelPainter::TextWidth(const QString& text, const TFontData& font, int32_t dpi)
{
    // Empty text is 0 wide without touching the caches.
    if (text.isEmpty())
        return 0;
    TTextKey key{text, FontKey(font, dpi)};
    if (const int32_t* cached = FWidths.object(key))
        return *cached;
    const int32_t width = QFontMetrics(Font(key.Font).Font).horizontalAdvance(text);
    FWidths.insert(std::move(key), new int32_t(width));
    return width;
}

int32_t TLabelPainter::TextHeight(const TFontData& font, int32_t dpi)
{
    // The line height of the font, not the character height that CharHeight gives.
    return Font(FontKey(font, dpi)).Height;
}

TLabelPainter::TMemo& TLabelPainter::MemoOf(const void* owner, const QString& text, const TFontData& font,
                                            int32_t dpi)
{
    // FLast holds the last memo returned; FNext guesses that the next owner asked for is the one
    // whose memo follows it, so a repaint visiting objects in the same order as before finds each
    // memo without a hash lookup.
    if (!FLast || FLast->Owner != owner) {
        if (FNext < FMemos.size() && FMemos[FNext].Owner == owner) {
            FLast = &FMemos[FNext++];
        } else if (const auto found = FMemoOf.constFind(owner); found != FMemoOf.cend()) {
            FLast = &FMemos[*found];
            FNext = *found + 1;
        } else {
            // Forgotten objects' memos go in one sweep now and then.
            if (FMemos.size() >= size_t(kMaxMemos)) {
                FMemos.clear();
                FMemoOf.clear();
                FMemoBytes = 0;
            }
            // FMemos may reallocate on this append, so any TMemo reference handed out earlier must
            // not be kept across a call that adds a memo.
            FMemoOf.insert(owner, FMemos.size());
            FMemos.emplace_back().Owner = owner;
            FNext = FMemos.size();
            FLast = &FMemos.back();
        }
    }
    TMemo* memo = FLast;
    // A changed text, font or dpi resets the memo and takes its bitmap's bytes off the count; this
    // also covers an address reused by another object, since its memo is rebuilt unless it asks
    // for the same label.
    if (memo->Dpi != dpi || memo->Text != text || memo->Font != font) {
        FMemoBytes -= memo->Bitmap.sizeInBytes();
        *memo = TMemo();
        memo->Owner = owner;
        memo->Text = text;
        memo->Font = font;
        memo->Dpi = dpi;
        memo->Metrics = {TextWidth(text, font, dpi), TextHeight(font, dpi)};
    }
    return *memo;
}

TLabelPainter::TMetrics TLabelPainter::Metrics(const void* owner, const QString& text, const TFontData& font,
                                               int32_t dpi)
{
    // Layout calls for the same owner get the remembered width and height without a cache lookup.
    return MemoOf(owner, text, font, dpi).Metrics;
}

void TLabelPainter::Draw(QPainter& canvas, const TRect& rect, QPoint textOffset, const QString& text,
                         const TFontData& font, uint32_t colour, const QBrush& backgroundBrush, const void* owner)
{
    if (rect.IsEmpty())
        return;
    // Without a brush the background is transparent, which later selects a bitmap format with
    // alpha.
    const QColor background =
        backgroundBrush.style() == Qt::NoBrush ? QColor(Qt::transparent) : backgroundBrush.color();
    const QColor textColour = ToQColor(colour);
    const int32_t dpi = canvas.device()->logicalDpiY();
    const QRect box = ToQRect(rect);
    // Device pixels per pixel, a magnified screen's included: the label stays sharp.
    const qreal ratio = canvas.deviceTransform().m22();
    // Drawings (SVG, PDF) keep their text as text, sharp at any zoom.
    const bool drawing = canvas.paintEngine()->type() != QPaintEngine::Raster;
    // Memos are used only with an owner and on raster engines; vector output never gets a bitmap.
    TMemo* memo = owner && !drawing ? &MemoOf(owner, text, font, dpi) : nullptr;
    // Text, font and dpi already match after MemoOf, so equal colours, box size, offset and pixel
    // ratio mean the memo's bitmap is exactly this label.
    if (memo && !memo->Bitmap.isNull() && memo->Colour == textColour.rgb() && memo->Background == background.rgba()
        && memo->Box == box.size() && memo->Offset == textOffset && memo->Ratio == ratio) {
        canvas.drawImage(box.topLeft(), memo->Bitmap);
        return;
    }
    const TFontKey fontKey = FontKey(font, dpi);

    // Direct drawing also for bitmaps over 4,194,304 device pixels, e.g. a 2048 by 2048 box at
    // ratio 1.
    if (drawing || int64_t(box.width()) * box.height() * ratio * ratio > kMaxLabelBitmapPixels) {
        canvas.save();
        canvas.setClipRect(box, Qt::IntersectClip);
        canvas.fillRect(box, background);
        WriteText(canvas, box.topLeft() + textOffset, text, Font(fontKey).Font, textColour);
        canvas.restore();
        return;
    }

    // Everything that changes the pixels is in the key, so two owners with the same label share
    // one cached bitmap.
    TBitmapKey key{TTextKey{text, fontKey}, textColour.rgb(), background.rgba(), box.width(), box.height(),
                   textOffset.x(), textOffset.y(), ratio};
    QImage bitmap;
    if (const QImage* cached = FBitmaps.object(key)) {
        bitmap = *cached;
    } else {
        // Opaque labels are plain copies onto the canvas; only a missing brush needs blending.
        bitmap = QImage(box.size() * ratio,
                        background.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, drawImage at the box's corner covers the box in logical pixels.
        bitmap.setDevicePixelRatio(ratio);
        bitmap.fill(background);
        QPainter painter(&bitmap);
        WriteText(painter, textOffset, text, Font(fontKey).Font, textColour);
        painter.end();
        // The cached copy and the returned bitmap share their pixels; the cost is the bitmap's
        // byte size.
        FBitmaps.insert(std::move(key), new QImage(bitmap), bitmap.sizeInBytes());
    }
    canvas.drawImage(box.topLeft(), bitmap);
    if (memo) {
        // Bounded as the cache is, though the bitmaps the memos share are counted once each.
        if (FMemoBytes + bitmap.sizeInBytes() > kLabelCacheBytes) {
            for (TMemo& other : FMemos)
                other.Bitmap = QImage();
            FMemoBytes = 0;
        }
        // The memo's previous bitmap is taken off before the new one is counted.
        FMemoBytes += bitmap.sizeInBytes() - memo->Bitmap.sizeInBytes();
        memo->Bitmap = bitmap;
        memo->Colour = textColour.rgb();
        memo->Background = background.rgba();
        memo->Box = box.size();
        memo->Offset = textOffset;
        memo->Ratio = ratio;
    }
}

// TEgoNetNodeDrawer

TEgoNetNodeDrawer::TEgoNetNodeDrawer()
    : FPictures(kPictureCacheBytes)
{
}

TRect TEgoNetNodeDrawer::NodeBounds(TEgoNetNode& node, const QPaintDevice& canvas)
{
    // A shapeless node's LabelRect is already grown by 2, so its bounds reach 4 pixels beyond the
    // text.
    return node.Shape == kNoShape ? GrownRect(LabelRect(node, canvas), 2) : Square(node);
}

TRect TEgoNetNodeDrawer::NodeBounds(TEgoNetNode& node, const QPaintDevice& canvas, TLabelPainter& labels,
                                    TNodeChanges* changes)
{
    if (node.Shape != kNoShape)
        return Square(node);
    QPoint corner;
    const TRect rect = LabelRect(node, canvas, labels, corner);
    // The corner is stored straight away or queued in changes, as SetLabelPos decides.
    SetLabelPos(node, corner, changes);
    return GrownRect(rect, 2);
}

TRect TEgoNetNodeDrawer::LabelRect(TEgoNetNode& node, const QPaintDevice& canvas)
{
    QPoint corner;
    const TRect rect = LabelRect(node, canvas, FLabels, corner);
    // Uses the drawer's own label painter and change queue, recording the corner on every call.
    SetLabelPos(node, corner, FChanges);
    return rect;
}

TRect TEgoNetNodeDrawer::LabelRect(TEgoNetNode& node, const QPaintDevice& canvas, TLabelPainter& labels,
                                   QPoint& corner)
{
    const int32_t dpi = canvas.logicalDpiY();
    // Width and height come through the node's memo, keyed by the node's address.
    const auto [w, h] = labels.Metrics(&node, node.Caption(), node.Font, dpi);
    const int32_t f = TLabelPainter::CharHeight(node.Font, dpi);
    const int32_t half = node.Size / 2;
    const int32_t x = node.Position.x();
    const int32_t y = node.Position.y();

    if (node.Shape == kNoShape) {
        // Shapeless: the text is centred on the position horizontally and sits just above its
        // middle.
        corner = QPoint(x - w / 2, y - f / 2 - 3);
    } else {
        switch (node.LabelOrientation) {
        case kLabelLeft:
            // Left and right placements centre on the character height f, not the line height h.
            corner = QPoint(x - half - w - 3, y - f / 2 - 3);
            break;
        case kLabelAbove:
            corner = QPoint(x - w / 2, y - h - half);
            break;
        case kLabelBelow:
            corner = QPoint(x - w / 2, y + half);
            break;
        default:
            // kLabelRight, and any number a file may hold.
            corner = QPoint(x + half + 3, y - f / 2 - 3);
            break;
        }
    }
    const TRect rect{corner.x(), corner.y(), corner.x() + w, corner.y() + h};
    // Shapeless labels are grown by 2 to leave room for their frame.
    return node.Shape == kNoShape ? GrownRect(rect, 2) : rect;
}

void TNodeChanges::SetLabelPos(TEgoNetNode& node, QPoint corner)
{
    // Entries are applied in the order recorded, so a later corner for the same node wins.
    FChanges.emplace_back(&node, corner);
}

void TNodeChanges::SetGroupShape(TEgoNetNode& node)
{
    // An empty corner marks an entry that sets the group shape.
    FChanges.emplace_back(&node, std::nullopt);
}

void TNodeChanges::Store()
{
    for (const auto& [node, corner] : FChanges) {
        if (corner)
            node->LabelPos = *corner;
        else
            node->Shape = kGroupShape;
    }
    // Emptied so the same changes are not applied twice.
    FChanges.clear();
}

bool TEgoNetNodeDrawer::DrawsOpaque(std::span<TEgoNetNode* const> nodes, const TNodeDrawOptions& options,
                                    const QBrush& background)
{
    // True when painting these nodes over this background leaves no pixel see-through, which needs
    // a solid, opaque background.
    if (background.style() != Qt::SolidPattern || !background.isOpaque())
        return false;
    // Without pictures only shapes, frames and labels are drawn.
    if (!options.ShowImage)
        return true;
    // Shapes, frames and labels on an opaque background are opaque; pictures made see-through
    // by their masks are wholly so or not at all.
    return std::none_of(nodes.begin(), nodes.end(), [](const TEgoNetNode* node) {
        // Disabled nodes show no picture, so only enabled ones count.
        return node && node->Enabled && !node->ImageTransparent && node->Image.hasAlphaChannel();
    });
}

THitResult TEgoNetNodeDrawer::HitTestNode(TEgoNetNode& node, const QPaintDevice& canvas, QPoint point)
{
    // Hidden nodes and nodes outside the drawing range are never hit.
    if (!node.Visible || !InDrawingRange(node))
        return {};
    if (NodeBounds(node, canvas).Contains(point.x(), point.y()))
        return {true, node.Shape == kNoShape};
    // Hit tests also store the label corner, as drawing does.
    if (!node.HideLabel && LabelRect(node, canvas).Contains(point.x(), point.y()))
        return {true, true};
    return {};
}

void TEgoNetNodeDrawer::DrawNode(QPainter& canvas, TEgoNetNode* node, const TNodeDrawOptions& options)
{
    // One node painted through the same path as many.
    DrawNodes(canvas, std::span(&node, 1), options);
}

void TEgoNetNodeDrawer::DrawNodes(QPainter& canvas, std::span<TEgoNetNode* const> nodes,
                                  const TNodeDrawOptions& options)
{
    if (!canvas.isActive())
        return;
    // The brush current on entry is taken as the background for labels and coverage, so callers
    // set it before drawing; pen and brush are restored at the end.
    const QPen savedPen = canvas.pen();
    const QBrush savedBrush = canvas.brush();
    const std::optional<TRect> area = ReachableArea(canvas);
    // An empty result hides no label.
    const std::vector<bool> hidden = HiddenLabels(canvas, nodes, options, savedBrush, area);
    for (size_t i = 0; i < nodes.size(); ++i)
        if (TEgoNetNode* node = nodes[i]; node && node->Visible && InDrawingRange(*node))
            PaintNode(canvas, *node, options, savedBrush, area, !hidden.empty() && hidden[i]);
    canvas.setPen(savedPen);
    canvas.setBrush(savedBrush);
}

std::vector<bool> TEgoNetNodeDrawer::HiddenLabels(const QPainter& canvas, std::span<TEgoNetNode* const> nodes,
                                                  const TNodeDrawOptions& options, const QBrush& background,
                                                  const std::optional<TRect>& area)
{
    const QTransform& transform = canvas.worldTransform();
    // Hiding is tried only where a later opaque label overwrites exactly its rectangle: solid
    // opaque background, plain source-over at full opacity, device ratio 1 and only whole-pixel
    // translation, over a known area of at most 67,108,864 pixels (8192 by 8192).
    if (!area || !options.ShowCaption || nodes.size() < 2 || background.style() != Qt::SolidPattern
        || !background.isOpaque() || canvas.compositionMode() != QPainter::CompositionMode_SourceOver
        || canvas.opacity() != 1.0 || canvas.device()->devicePixelRatio() != 1
        || transform.type() > QTransform::TxTranslate || transform.dx() != std::round(transform.dx())
        || transform.dy() != std::round(transform.dy())
        || int64_t(area->Right - area->Left) * (area->Bottom - area->Top) > kMaxCoveragePixels)
        return {};
    TCoverage coverage(*area);
    std::vector<bool> hidden(nodes.size());
    // From the last node back: coverage then holds the labels of nodes painted after this one,
    // e.g. of three labels, the first is hidden if the other two together cover it.
    for (size_t i = nodes.size(); i-- > 0;) {
        TEgoNetNode* node = nodes[i];
        // As PaintNode decides to draw the label.
        if (!node || !node->Visible || !InDrawingRange(*node) || node->HideLabel || node->Caption().isEmpty())
            continue;
        const TRect rect = LabelRect(*node, *canvas.device());
        if (rect.IsEmpty())
            continue;
        // Covered labels are still added; they cannot widen the coverage anyway.
        hidden[i] = coverage.Covers(rect);
        coverage.Add(rect);
    }
    return hidden;
}

bool TEgoNetNodeDrawer::ShowsLabel(const TEgoNetNode& node, const TNodeDrawOptions& options)
{
    // The caption rule shared by drawing and extent calculations.
    return options.ShowCaption && !node.HideLabel && !node.Caption().isEmpty();
}

TRect TEgoNetNodeDrawer::FigureExtent(TEgoNetNode& node, const QPaintDevice& canvas, bool framed, bool label,
                                      bool store)
{
    // Size 20 at (100,50) gives the square {90,40,110,60}, grown by 6 to {84,34,116,66}.
    TRect extent = GrownRect(Square(node), kFigureReach);
    const bool bounded = node.Shape == kNoShape && framed;
    if (!bounded && !label)
        return extent;
    QPoint corner;
    // With store the corner is recorded through the drawer's queue; otherwise it lands in a local
    // and is dropped.
    const TRect labelRect = store ? LabelRect(node, canvas) : LabelRect(node, canvas, FLabels, corner);
    // A shapeless node's bounds are its label's, grown.
    if (bounded)
        extent = Union(extent, GrownRect(GrownRect(labelRect, 2), kFigureReach));
    if (label)
        extent = Union(extent, labelRect);
    return extent;
}

TRect TEgoNetNodeDrawer::Extent(TEgoNetNode& node, const QPaintDevice& canvas, const TNodeDrawOptions& options)
{
    // Counts a frame around shapeless nodes and the caption as shown by options, without storing
    // the label corner.
    return FigureExtent(node, canvas, true, ShowsLabel(node, options), false);
}

void TEgoNetNodeDrawer::PaintNode(QPainter& canvas, TEgoNetNode& node, const TNodeDrawOptions& options,
                                  const QBrush& background, const std::optional<TRect>& area, bool labelHidden)
{
    // Shapes are drawn whenever pictures are off, so a node is never left without both.
    const bool showShape = options.ShowShape || !options.ShowImage;
    const bool shape = showShape && node.Shape != kNoShape;
    // Disabled nodes show no picture.
    const bool picture = options.ShowImage && node.Enabled && !node.Image.isNull();
    const bool label = ShowsLabel(node, options);

    if (area) {
        // The bounds come from the same calls as the drawing's, which store the label corner.
        if (!Reaches(area, FigureExtent(node, *canvas.device(), picture || node.Selected(), label, true))) {
            // A skipped enabled group still gets the group shape that DrawShape would have set.
            if (shape && node.Enabled && node.IsGroup)
                SetGroupShape(node, FChanges);
            return;
        }
    }
    // Picture over shape, label next, selection frames last and on top.
    if (shape)
        DrawShape(canvas, node, options.ShowBorders);
    if (picture)
        DrawPicture(canvas, node, options.ShowBorders);
    if (label && !labelHidden)
        DrawLabel(canvas, node, options.ShowBorders && node.Shape == kNoShape && showShape, background);
    if (node.Selected()) {
        // A selected disabled node is framed in dimmed grey.
        const QColor colour = ToQColor(node.Enabled ? options.SelectionColor : DimmedGrey);
        const TRect bounds = NodeBounds(node, *canvas.device());
        // Frames 1 and 2 pixels outside the bounds make a 2-pixel band.
        FrameRect(canvas, GrownRect(bounds, 1), colour);
        FrameRect(canvas, GrownRect(bounds, 2), colour);
    }
}

void TEgoNetNodeDrawer::DrawShape(QPainter& canvas, TEgoNetNode& node, bool showBorders)
{
    const uint32_t fill = node.Enabled ? node.Color : DisabledGrey;
    int32_t shape = node.Shape;
    if (node.Enabled) {
        UsePen(canvas, showBorders ? Qt::black : Qt::white, 1);
        // An enabled group is always drawn with the group shape, and the node is given that shape
        // as well.
        if (node.IsGroup) {
            shape = kGroupShape;
            SetGroupShape(node, FChanges);
        }
    } else {
        UsePen(canvas, ToQColor(DisabledGrey), 1);
    }
    UseBrush(canvas, ToQColor(fill));

    const int32_t size = node.Size;
    // Pen and brush are already set when an empty size or a number above kShapeCross stops the
    // drawing.
    if (size <= 0 || shape == kNoShape || shape > kShapeCross)
        return;
    // Ellipses reach 2 pixels beyond the node's square, pens 1 more.
    const int32_t half = size / 2;
    // Relative to the centre: size 20 gives -14 to 14 each way, room for the ellipse's 2 extra
    // pixels and its pen.
    const QRect bounds(-half - 4, -half - 4, size + 9, size + 9);
    FShapes.Draw(canvas, node.Position, {shape, size, showBorders, int32_t(fill)}, bounds,
                 [&](QPainter& painter, QPoint centre) { DrawFigure(painter, shape, size, centre, showBorders, fill); });
}

void TEgoNetNodeDrawer::DrawPicture(QPainter& canvas, TEgoNetNode& node, bool showBorders)
{
    const int32_t pw = node.Image.width();
    const int32_t ph = node.Image.height();
    const TRect r = NodeBounds(node, *canvas.device());
    // A negative size turns the square inside out; a picture drawn into it would come out mirrored.
    if (pw <= 0 || ph <= 0 || r.IsEmpty())
        return;
    // The picture keeps its aspect inside the bounds: 20 by 20 bounds and a picture 40 wide, 80
    // tall give ratio 2, a width of 10 and 5 pixels left on each side.
    TRect d = r;
    const int32_t rw = r.Right - r.Left;
    const int32_t rh = r.Bottom - r.Top;
    const float ratio = float(ph) / float(pw);
    if (ratio > 1) {
        const int32_t width = RoundHalfEven(float(rw) / ratio);
        d.Left += (rw - width) / 2;
        d.Right = d.Left + width;
    } else if (ratio < 1) {
        const int32_t height = RoundHalfEven(ratio * float(rh));
        d.Top += (rh - height) / 2;
        d.Bottom = d.Top + height;
    }

    // When the masked picture cannot be built nothing is drawn, though the border still is.
    const QImage picture = node.ImageTransparent ? TransparentPicture(node) : node.Image;
    if (!picture.isNull())
        canvas.drawImage(ToQRect(d), picture);
    if (showBorders)
        FrameRect(canvas, r, Qt::black);
}

QImage TEgoNetNodeDrawer::TransparentPicture(const TEgoNetNode& node)
{
    const QImage& colourPart = node.ImageColorPart;
    const QImage& mask = node.ImageMask;
    if (colourPart.isNull() || mask.isNull())
        return QImage();
    // Keyed by the two images' cache keys, so a changed colour part or mask builds a new picture.
    const TPictureKey key{colourPart.cacheKey(), mask.cacheKey()};
    if (const QImage* cached = FPictures.object(key))
        return *cached;
    // Where the mask is white the canvas shows through: the mask, inverted, is the alpha channel.
    QImage alpha = mask.convertToFormat(QImage::Format_Grayscale8);
    // The mask is stretched to the colour part so every pixel gets an alpha.
    if (alpha.size() != colourPart.size())
        alpha = alpha.scaled(colourPart.size());
    alpha.invertPixels();
    QImage picture = colourPart.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The grey values become alpha: an inverted white pixel is 0, fully clear.
    picture.setAlphaChannel(alpha);
    FPictures.insert(key, new QImage(picture), picture.sizeInBytes());
    return picture;
}

void TEgoNetNodeDrawer::DrawLabel(QPainter& canvas, TEgoNetNode& node, bool framed, const QBrush& background)
{
    const TRect rect = LabelRect(node, *canvas.device());
    // Framed labels get their text 2 pixels in and 1 down from the frame; disabled nodes' text is
    // dimmed grey.
    FLabels.Draw(canvas, rect, framed ? QPoint(2, 1) : QPoint(0, 0), node.Caption(), node.Font,
                 node.Enabled ? node.Font.Color : DimmedGrey, background, &node);
    if (framed)
        FrameRect(canvas, rect, Qt::black);
}

/*
 * Lay both measures and paints the legend: without a painter it only adds up widths and heights,
 * and with one it draws at the same positions, so the measured box always fits what is drawn.
 * Sections keeps the result of DeriveLegend and its measured size, and derives them again after
 * Forget or when the node or link count changes. Paint calls Sections first, so FSize is always
 * current. It then picks a corner with Place. On raster engines it draws a cached image; on other
 * engines it paints the shapes and text directly.
 */
#include "looks/TLegend.h"

#include "foundation/Colors.h"
#include "model/TEgoNetEdgeDrawer.h"
#include "model/TEgoNetModel.h"
#include "model/TEgoNetNodeDrawer.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <array>

namespace {

constexpr int kPadding = 6;
constexpr int kSectionGap = 5;
constexpr int kSampleWidth = 26;
constexpr int kTextGap = 5;
constexpr int kGradientWidth = 130;
constexpr int kGradientHeight = 12;
// Samples of persons' sizes larger than this are drawn at this size.
constexpr int kLargestSample = 40;
// How far the box keeps from the edges of the picture.
constexpr int kMargin = 8;
const QColor kFrame(0x99, 0x99, 0x99);
const QColor kBackground(255, 255, 255, 235);

QFont LegendFont(bool bold)
{
    QFont font;
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

// The height of an item's row.
int RowHeight(TLegendSection::TKind kind, const TLegendItem& item, int line)
{
    if (kind == TLegendSection::TKind::Sizes && !item.TextOnly)
        return std::max(line, std::min(item.Size, kLargestSample) + 2);
    // Other rows are at least 16 pixels high, enough for the 12-pixel swatch or shape.
    return std::max(line, 16);
}

int SampleWidth(TLegendSection::TKind kind, const TLegendItem& item)
{
    if (kind == TLegendSection::TKind::Sizes && !item.TextOnly)
        return std::max(kSampleWidth, std::min(item.Size, kLargestSample) + 2);
    return kSampleWidth;
}

void PaintGradient(QPainter& canvas, const QRect& bar, const QList<TLegendItem>& stops)
{
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    for (qsizetype i = 0; i < stops.size(); ++i)
        gradient.setColorAt(stops.size() > 1 ? double(i) / double(stops.size() - 1) : 0.0, ToQColor(stops[i].Colour));
    canvas.setPen(kFrame);
    canvas.setBrush(gradient);
    // The rectangle is shrunk by one pixel because the pen's outline adds one pixel to the right
    // and bottom, which keeps the frame inside bar.
    canvas.drawRect(bar.adjusted(0, 0, -1, -1));
}

} // namespace

void PaintLegendSample(QPainter& canvas, const QRect& box, TLegendSection::TKind kind, const TLegendItem& item)
{
    using enum TLegendSection::TKind;
    if (item.TextOnly)
        return;
    const QPoint centre = box.center();
    canvas.save();
    // Colour swatches are drawn without antialiasing; every other sample is drawn with it.
    canvas.setRenderHint(QPainter::Antialiasing, kind != Colours);
    switch (kind) {
    case LinkTypes:
    case Widths:
        // A width below 1 is drawn as 1, so every line sample is visible.
        canvas.setPen(QPen(ToQColor(item.Colour), std::max(item.Size, 1), LinePenStyle(item.PenStyle), Qt::FlatCap));
        canvas.drawLine(box.left() + 2, centre.y(), box.right() - 2, centre.y());
        break;
    case Shapes:
    case Sizes: {
        // Shape samples share one size, so only their shape differs.
        const int size = kind == Sizes ? std::min(item.Size, kLargestSample) : 12;
        canvas.setPen(Qt::black);
        canvas.setBrush(ToQColor(item.Colour));
        DrawFigure(canvas, item.Shape, size, centre, true, item.Colour);
        break;
    }
    // Colours, Gradient and Label items all get a 14 by 12 swatch.
    default:
        canvas.setPen(kFrame);
        canvas.setBrush(ToQColor(item.Colour));
        canvas.drawRect(QRect(centre.x() - 7, centre.y() - 6, 14, 12));
        break;
    }
    canvas.restore();
}

const QList<TLegendSection>& TLegend::Sections(const TEgoNetModel& model)
{
    if (!FDerived || FNodeCount != model.NodeCount() || FLinkCount != model.LinkCount()) {
        FSections = DeriveLegend(model);
        FSize = Lay(FSections, nullptr);
        // Dropping the image makes the next raster paint draw it again from the new sections.
        FPicture = QImage();
        FNodeCount = model.NodeCount();
        FLinkCount = model.LinkCount();
        FDerived = true;
    }
    return FSections;
}

QRect TLegend::Paint(QPainter& canvas, const TEgoNetModel& model, const QRect& within)
{
    if (!Shown || Sections(model).isEmpty() || !canvas.device())
        return QRect();
    const QPaintDevice& device = *canvas.device();
    const QRect frame = within.isValid() ? within
                                         : canvas.transform().inverted().mapRect(QRect(0, 0, device.width(), device.height()));
    const QRect box = Place(FSize, frame, model);
    // Whatever the graph's painting left set, the box goes over it.
    canvas.save();
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    canvas.setOpacity(1);
    // Screens and pictures take the legend as painted once; drawings (SVG, PDF) as shapes and text.
    // (The engine tells them apart: a widget rendered into a drawing is still the device.)
    if (canvas.paintEngine() && canvas.paintEngine()->type() == QPaintEngine::Raster) {
        const qreal ratio = device.devicePixelRatioF();
        // The image is also rebuilt when the device pixel ratio changes: at a ratio of 2, a 100 by
        // 50 legend becomes a 200 by 100 image.
        if (FPicture.isNull() || FPicture.devicePixelRatio() != ratio) {
            FPicture = QImage((QSizeF(FSize) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            FPicture.setDevicePixelRatio(ratio);
            FPicture.fill(Qt::transparent);
            QPainter picture(&FPicture);
            // Lay's default origin is (0, 0), so the box is painted at the image's top-left
            // corner.
            Lay(FSections, &picture);
        }
        canvas.drawImage(box.topLeft(), FPicture);
    } else {
        Lay(FSections, &canvas, box.topLeft());
    }
    canvas.restore();
    return box;
}

QRect TLegend::Place(QSize size, const QRect& frame, const TEgoNetModel& model)
{
    const QRect inner = frame.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // The corners are tried in this order. min_element returns the first of equal counts, so ties
    // go to the earlier corner.
    const std::array corners{QRect(QPoint(inner.left(), inner.bottom() - size.height() + 1), size),
                             QRect(QPoint(inner.right() - size.width() + 1, inner.bottom() - size.height() + 1), size),
                             QRect(QPoint(inner.right() - size.width() + 1, inner.top()), size),
                             QRect(inner.topLeft(), size)};
    std::array<int, 4> covered{};
    for (const TOrganizedNode* person : model.Nodes()) {
        if (!person->Visible)
            continue;
        // Each shown person counts as a square around its position, with 2 pixels to spare: size
        // 20 gives half 12 and a 25 by 25 square.
        const int half = std::max(person->Size, 0) / 2 + 2;
        const QRect square(person->Position - QPoint(half, half), QSize(2 * half + 1, 2 * half + 1));
        for (size_t c = 0; c < corners.size(); ++c)
            covered[c] += corners[c].intersects(square) ? 1 : 0;
    }
    return corners[size_t(std::min_element(covered.begin(), covered.end()) - covered.begin())];
}

QSize TLegend::Lay(const QList<TLegendSection>& sections, QPainter* canvas, QPoint origin)
{
    using enum TLegendSection::TKind;
    const QFont plain = LegendFont(false);
    const QFont bold = LegendFont(true);
    const QFontMetrics plainMetrics(plain);
    const QFontMetrics boldMetrics(bold);
    const int line = plainMetrics.height();
    if (canvas) {
        // The box first, from the size laid out without painting.
        const QSize size = Lay(sections, nullptr);
        canvas->setPen(kFrame);
        canvas->setBrush(kBackground);
        canvas->drawRect(QRect(origin, size).adjusted(0, 0, -1, -1));
    }
    const int left = origin.x() + kPadding;
    int y = origin.y() + kPadding;
    int width = 0;
    // When only measuring, text draws nothing, yet every position is still computed the same way.
    const auto text = [&](const QFont& font, const QRect& where, int flags, const QString& words) {
        if (!canvas)
            return;
        canvas->setFont(font);
        canvas->setPen(Qt::black);
        canvas->drawText(where, flags, words);
    };
    for (qsizetype s = 0; s < sections.size(); ++s) {
        const TLegendSection& section = sections[s];
        if (s > 0)
            y += kSectionGap;
        const int title = boldMetrics.horizontalAdvance(section.Title);
        width = std::max(width, title);
        text(bold, QRect(left, y, title + 1, line), Qt::AlignLeft | Qt::AlignVCenter, section.Title);
        y += line;
        if (section.Kind == Gradient && !section.Items.isEmpty()) {
            if (canvas)
                PaintGradient(*canvas, QRect(left, y + 2, kGradientWidth, kGradientHeight), section.Items);
            y += kGradientHeight + 4;
            const QString& low = section.Items.first().Text;
            const QString& high = section.Items.last().Text;
            // The block is wide enough for the bar, and for the low and high labels with two
            // spaces between them. When the labels are wider than the bar, the high label is
            // right-aligned to that wider width.
            width = std::max({width, kGradientWidth, plainMetrics.horizontalAdvance(low + QStringLiteral("  ") + high)});
            text(plain, QRect(left, y, kGradientWidth, line), Qt::AlignLeft | Qt::AlignVCenter, low);
            text(plain, QRect(left, y, std::max(kGradientWidth, width), line), Qt::AlignRight | Qt::AlignVCenter, high);
            y += line;
            continue;
        }
        for (const TLegendItem& item : section.Items) {
            const int height = RowHeight(section.Kind, item, line);
            // Text-only lines start at the left edge, with no room left for a sample.
            const int sample = item.TextOnly ? 0 : SampleWidth(section.Kind, item) + kTextGap;
            if (canvas)
                PaintLegendSample(*canvas, QRect(left, y, sample - kTextGap, height), section.Kind, item);
            const int advance = plainMetrics.horizontalAdvance(item.Text);
            text(plain, QRect(left + sample, y, advance + 1, height), Qt::AlignLeft | Qt::AlignVCenter, item.Text);
            width = std::max(width, sample + advance);
            y += height;
        }
    }
    // Padding is added on both sides plus one pixel for the frame's pen. y already includes the
    // top padding, so only the bottom padding is added to the height.
    return QSize(width + 2 * kPadding + 1, y - origin.y() + kPadding);
}

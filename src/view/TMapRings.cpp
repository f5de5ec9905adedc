/*
 * Remembers a personal map's ring radii, outer radius and sectors, its centre and anchor persons,
 * and the anchor's offset from the map centre. It then draws rings, sector dividers and sector
 * names around the centre person's current position. Placement checks that the anchor still lies
 * in the same direction from the centre, within a slack that grows with distance, and derives a
 * scale from its new distance. The drawing thus follows the map when it is moved or evenly
 * stretched, and is skipped otherwise. Clear resets to a default-constructed TMapRings.
 */
#include "view/TMapRings.h"

#include "foundation/Colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// How far rounding the persons to whole pixels may turn the anchor from where the map put it.
constexpr double kSlackPixels = 2;
// The allowed sideways drift is kSlackPixels plus this share of the anchor's distance. For
// example, at 200 px from the centre the anchor may drift 2 + 4 = 6 px.
constexpr double kSlackShare = 0.02;
// Between the outer ring and the sector names.
constexpr double kNameGap = 14;
constexpr int kNamePointSize = 9;
constexpr double kRingShade = 0.18;
constexpr double kNameShade = 0.6;

// A share of the way from the background towards black, or white on a dark background.
QColor Shade(const QColor& background, double share)
{
    // Backgrounds with lightness over 0.5 shade towards black, darker ones towards white. With
    // share 0.18, a white channel of 1.0 becomes 0.82.
    const double ink = background.lightnessF() > 0.5 ? 0 : 1;
    const auto towards = [&](double channel) { return channel + (ink - channel) * share; };
    return QColor::fromRgbF(float(towards(background.redF())), float(towards(background.greenF())),
                            float(towards(background.blueF())));
}

// Clockwise from twelve o'clock, as the map measures angles.
QPointF Around(QPointF centre, double radius, double angle)
{
    // Angle 0 points up, since y grows downwards; radius 10 at π/2 gives centre + (10, 0).
    return centre + QPointF(radius * std::sin(angle), -radius * std::cos(angle));
}

} // namespace

void TMapRings::Set(const TPersonalMap& map, TOrganizedNode& centre, TOrganizedNode& anchor, QPointF anchorPlace)
{
    FCentre = &centre;
    FAnchor = &anchor;
    // Only the offset is kept, so Placement can compare it with the anchor's later offset wherever
    // the centre has moved.
    FAnchorOffset = anchorPlace - map.Centre;
    FRadii = map.Radii;
    FOuter = map.Outer;
    FSectors = map.Sectors;
}

void TMapRings::Clear()
{
    *this = TMapRings();
}

std::optional<TMapRings::TPlacement> TMapRings::Placement(const TEgoNetModel& model) const
{
    const TOrganizedNode* centre = FCentre.Get(model);
    const TOrganizedNode* anchor = FAnchor.Get(model);
    const double was = std::hypot(FAnchorOffset.x(), FAnchorOffset.y());
    // If either reference yields no node, or the stored offset has zero length, there is nothing
    // to scale against.
    if (!centre || !anchor || was <= 0)
        return std::nullopt;
    const QPointF at(centre->Position);
    const QPointF now = QPointF(anchor->Position) - at;
    const double length = std::hypot(now.x(), now.y());
    // dot > 0 means the anchor is still on the same side of the centre. aside is the anchor's
    // distance from the line along the old offset: the cross product divided by the old length.
    const double dot = FAnchorOffset.x() * now.x() + FAnchorOffset.y() * now.y();
    const double aside = std::fabs(FAnchorOffset.x() * now.y() - FAnchorOffset.y() * now.x()) / was;
    // For example, an old offset (100,0) and a new one (200,3) give dot 20000 and aside 3, within
    // the limit 2 + 0.02·200 ≈ 6. The scale is then about 200.02 / 100 ≈ 2.
    if (dot <= 0 || aside > kSlackPixels + kSlackShare * length)
        return std::nullopt;
    return TPlacement{at, length / was};
}

void TMapRings::Draw(QPainter& canvas, const TEgoNetModel& model, uint32_t background) const
{
    const std::optional<TPlacement> placement = Placement(model);
    if (!placement)
        return;
    const QPointF centre = placement->Centre;
    const double scale = placement->Scale;
    const QColor paper = ToQColor(background);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setBrush(Qt::NoBrush);
    // Rings are one pixel wide in a faint shade of the background, each radius multiplied by
    // scale.
    canvas.setPen(QPen(Shade(paper, kRingShade), 1));
    for (const double radius : FRadii)
        canvas.drawEllipse(centre, radius * scale, radius * scale);
    const double outer = FOuter * scale;
    // Dividers are drawn only with two or more sectors. Each runs from half the innermost radius
    // out to the middle of the name gap.
    if (FSectors.size() > 1) {
        for (const TPersonalMap::TSector& sector : FSectors)
            canvas.drawLine(Around(centre, FRadii[0] * scale / 2, sector.Start),
                            Around(centre, outer + kNameGap / 2, sector.Start));
    }
    QFont font = canvas.font();
    font.setPointSize(kNamePointSize);
    canvas.setFont(font);
    canvas.setPen(Shade(paper, kNameShade));
    // The metrics are taken for the painter's device, so measured widths match what drawText
    // produces.
    const QFontMetricsF metrics(font, canvas.device());
    for (const TPersonalMap::TSector& sector : FSectors) {
        const double middle = sector.NameAngle;
        const QSizeF size(metrics.horizontalAdvance(sector.Name), metrics.height());
        // Far enough out that no corner of the name reaches back over the outer ring.
        const double reach =
            std::fabs(std::sin(middle)) * size.width() / 2 + std::fabs(std::cos(middle)) * size.height() / 2;
        const QPointF at = Around(centre, outer + kNameGap + reach, middle);
        // drawText puts the baseline at the given point, so adding the ascent minus half the
        // height centres the name vertically on at; subtracting half the width centres it
        // horizontally.
        canvas.drawText(at + QPointF(-size.width() / 2, metrics.ascent() - size.height() / 2), sector.Name);
    }
    // Pen, brush, font and antialiasing go back to what they were, so later painting is
    // unaffected.
    canvas.restore();
}

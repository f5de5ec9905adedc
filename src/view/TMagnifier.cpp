/*
 * Converts between widget pixels and canvas pixels by the magnification factor, scales the painter
 * for paint events, and passes the view's mouse events to a target with positions in canvas
 * pixels. SetFactor keeps the factor within Steps, and NextStep walks Steps, treating factors
 * within kSameStep as equal. At factor 1 the conversions and the filter step aside. TPlain's flag
 * makes Magnify leave the painter unscaled.
 */
#include "view/TMagnifier.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Factors this close count as the same step.
constexpr double kSameStep = 0.001;

} // namespace

void TMagnifier::SetFactor(double factor)
{
    // For example, 5 becomes 4.0 and 0.5 becomes 1.0.
    FFactor = std::clamp(factor, Steps.front(), Steps.back());
}

double TMagnifier::NextStep(double factor, bool larger)
{
    // From 1.5 the next larger step is 2.0. From 1.4999, which is within kSameStep of 1.5, it is
    // also 2.0 rather than 1.5. At 4.0 no step is larger, so 4.0 is returned.
    if (larger) {
        for (const double step : Steps)
            if (step > factor + kSameStep)
                return step;
        return Steps.back();
    }
    // Walks Steps backwards to the first one clearly below factor; for example, from 2.0 this
    // gives 1.5.
    for (auto step = Steps.rbegin(); step != Steps.rend(); ++step)
        if (*step < factor - kSameStep)
            return *step;
    return Steps.front();
}

QPoint TMagnifier::ToCanvas(QPointF widget) const
{
    return (widget / FFactor).toPoint();
}

QPoint TMagnifier::ToWidget(QPoint canvas) const
{
    return (QPointF(canvas) * FFactor).toPoint();
}

QSize TMagnifier::ToCanvas(QSize widget) const
{
    // Exact back from ToWidget: its rounding, divided by a factor of 1 or more, stays below half
    // a pixel.
    return (QSizeF(widget) / FFactor).toSize();
}

QSize TMagnifier::ToWidget(QSize canvas) const
{
    return (QSizeF(canvas) * FFactor).toSize();
}

QRect TMagnifier::ToCanvas(const QRect& widget) const
{
    // At factor 1 the rectangle is returned as is, without going through floating point.
    if (FFactor == 1)
        return widget;
    const QRectF area(widget);
    // toAlignedRect takes the smallest whole-pixel rectangle covering the scaled area, so partly
    // shown canvas pixels are included. For example, widget (3,3,5,5) at factor 2 spans 1.5 to 4.0
    // and gives canvas (1,1,3,3).
    return QRectF(area.topLeft() / FFactor, area.size() / FFactor).toAlignedRect();
}

QRegion TMagnifier::ToWidget(const QRegion& canvas) const
{
    if (FFactor == 1)
        return canvas;
    QRegion widget;
    for (const QRect& part : canvas) {
        const QRectF area(part);
        // Each part is scaled, covered by whole pixels, and widened by one pixel on every side.
        widget += QRectF(area.topLeft() * FFactor, area.size() * FFactor).toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    return widget;
}

QRect TMagnifier::Magnify(QPainter& canvas, const QRect& area) const
{
    // With FPlain set or at factor 1, the painter is left alone and the area is already in canvas
    // pixels.
    if (FPlain || FFactor == 1)
        return area;
    // After scaling, whatever is painted in canvas pixels appears magnified; the widget area is
    // turned into the canvas part it shows.
    canvas.scale(FFactor, FFactor);
    return ToCanvas(area);
}

void TMagnifier::Watch(QWidget& view, QObject& target)
{
    FView = &view;
    FTarget = &target;
    view.installEventFilter(this);
}

bool TMagnifier::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only the watched view's four mouse event types are redirected, and only while magnified; any
    // other event continues unchanged.
    if (watched != FView || FFactor == 1
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick))
        return false;
    // A copy of the event in canvas pixels goes to the target, which then has seen it.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Only the local position is converted to canvas pixels; the scene and global positions are
    // kept as they are.
    QMouseEvent mapped(type, QPointF(ToCanvas(mouse->position())), mouse->scenePosition(), mouse->globalPosition(),
                       mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    mapped.setTimestamp(mouse->timestamp());
    // The target's filter is called directly with the copy, and its result and acceptance are
    // carried back to the original event.
    const bool handled = FTarget->eventFilter(watched, &mapped);
    event->setAccepted(mapped.isAccepted());
    return handled;
}

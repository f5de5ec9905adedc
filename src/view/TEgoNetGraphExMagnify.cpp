// The scrolling host's magnification: the view's widget grows and shrinks about a point while
// the canvas, and so every person's place, stays as it is.
#include "view/TEgoNetGraphEx.h"

#include "view/ViewEvents.h"

#include <QScrollBar>

void TEgoNetGraphEx::Magnify(double factor, std::optional<QPoint> anchor)
{
    TMagnifier& magnifier = FGraph->Magnifier();
    const double before = magnifier.Factor();
    const QPoint at = anchor.value_or(viewport()->rect().center());
    // The canvas point under the anchor, unrounded.
    const QPointF point = QPointF(at - FGraph->pos()) / before;
    magnifier.SetFactor(factor);
    if (magnifier.Factor() == before)
        return;
    setUpdatesEnabled(false);
    FitCanvas();
    FHRange = FGraph->width();
    FVRange = FGraph->height();
    ScrollTo((point * magnifier.Factor()).toPoint() - at);
    setUpdatesEnabled(true);
    FGraph->update();
    Raise(OnMagnified, this);
}

void TEgoNetGraphEx::MagnifyStep(bool larger, std::optional<QPoint> anchor)
{
    Magnify(TMagnifier::NextStep(Magnification(), larger), anchor);
}

void TEgoNetGraphEx::ShowMiddle()
{
    if (Magnification() == 1)
        return;
    const QSize page = FGraph->ClientSize();
    ScrollTo(FGraph->Magnifier().ToWidget(QPoint(page.width() / 2, page.height() / 2)) - viewport()->rect().center());
}

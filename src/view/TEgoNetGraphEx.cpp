#include "view/TEgoNetGraphEx.h"

#include "foundation/Rounding.h"
#include "view/TFocusFrame.h"
#include "view/TGraphInteraction.h"
#include "view/ViewEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// One notch of an ordinary mouse wheel.
constexpr int kWheelNotch = 120;

double Snapped(double zoom)
{
    return std::fabs(zoom - 1.0) < 0.0001 ? 1.0 : zoom;
}

} // namespace

TEgoNetGraphEx::TEgoNetGraphEx(QWidget* parent)
    : QScrollArea(parent)
    , FGraph(new TEgoNetGraphDisplay)
{
    resize(150, 150);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Window);
    setWidget(FGraph);
    // Shows that the keys go to the graph.
    new TFocusFrame(*FGraph, *this);
    FGraph->SetColor(0x00FFFFFF);
    FGraph->Interaction().SetHost(this);

    using E = TGraphEvents;
    Forward(&E::OnSelectEdgeTypes, &E::OnSelect, &E::OnChangeSettings, &E::OnAddingNode, &E::OnAddNode,
            &E::OnDeletingNodes, &E::OnDeleteNodes, &E::OnDisablingNodes, &E::OnDisableNodes, &E::OnAddingLink,
            &E::OnAddLink, &E::OnDeletingLinks, &E::OnDeleteLinks, &E::OnGroupingNodes, &E::OnGroupNodes,
            &E::OnUnGroupNodes, &E::OnAddingToGroup, &E::OnEditNodeRequest, &E::OnEditLinkRequest, &E::OnCombine,
            &E::OnDisplaySettingsRequest, &E::OnOrganizeIteration, &E::OnOrganizeDone, &E::OnEdited);

    FGraph->installEventFilter(this);
    // Queued: painting finds the persons elsewhere, and the view must not be resized inside it.
    connect(FGraph, &TEgoNetGraphDisplay::ContentExtentChanged, this, &TEgoNetGraphEx::FitCanvas,
            Qt::QueuedConnection);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { UserScrolled(true); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { UserScrolled(false); });
    ResetView();
}

template <typename... Events>
void TEgoNetGraphEx::Forward(Events TGraphEvents::*... events)
{
    // Every argument but the sender passes through, a Handled flag by reference.
    const auto forward = [this](auto TGraphEvents::*event) {
        TGraphEvents& view = *FGraph;
        (view.*event) = [this, event](QObject*, auto&&... args) {
            Raise(this->*event, this, std::forward<decltype(args)>(args)...);
        };
    };
    (forward(events), ...);
}

void TEgoNetGraphEx::UserScrolled(bool horizontal)
{
    // The frame round the part in sight moves with it: what scrolling copied of it goes.
    if (FGraph->hasFocus() || hasFocus())
        FGraph->update();
    if (FAdjusting)
        return;
    SaveScrollState();
    Raise(horizontal ? OnHScroll : OnVScroll, this);
}

// Scrolling

void TEgoNetGraphEx::SaveScrollState()
{
    FSaved = {FHRange, horizontalScrollBar()->value(), FVRange, verticalScrollBar()->value()};
}

void TEgoNetGraphEx::ResetScroll(bool resetPositions)
{
    FHRange = 0;
    FVRange = 0;
    if (resetPositions) {
        FAdjusting = true;
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        FAdjusting = false;
    }
    SaveScrollState();
}

void TEgoNetGraphEx::FitGraphToClient()
{
    // The area the view has once the scroll bars are gone; where the view lies is the scroll
    // bars' business.
    FGraph->SetPageSize(maximumViewportSize());
    FitCanvas();
}

void TEgoNetGraphEx::FitCanvas()
{
    // The page, or more where persons lie beyond it. A page no larger than the client area gives
    // way to a scroll bar needed the other way, so that one bar does not bring the second.
    // In the widget's pixels, which show the canvas magnified.
    const TMagnifier& magnifier = FGraph->Magnifier();
    const QSize page = magnifier.ToWidget(FGraph->ClientSize());
    const QSize content = magnifier.ToWidget(FGraph->ContentExtent());
    const QSize area = maximumViewportSize();
    QSize canvas = page.expandedTo(content);
    if (page.boundedTo(area) == page) {
        const int across = verticalScrollBar()->sizeHint().width();
        const int along = horizontalScrollBar()->sizeHint().height();
        bool wide = content.width() > area.width();
        bool tall = content.height() > area.height();
        for (int i = 0; i < 2; ++i) {
            wide = wide || (tall && content.width() > area.width() - across);
            tall = tall || (wide && content.height() > area.height() - along);
        }
        const QSize shown(area.width() - (tall ? across : 0), area.height() - (wide ? along : 0));
        canvas = content.expandedTo(page.boundedTo(shown));
    }
    if (canvas == FGraph->size())
        return;
    // A caller that adjusts already stays adjusting.
    const QScopedValueRollback adjusting(FAdjusting, true);
    FGraph->resize(canvas);
}

void TEgoNetGraphEx::ResetView()
{
    ResetScroll(true);
    FitGraphToClient();
    ShowMiddle();
}

void TEgoNetGraphEx::ClearGraph()
{
    FGraph->Clear(true);
    ResetView();
}

// Zooming

void TEgoNetGraphEx::ZoomIn()
{
    ZoomStepAt(true, std::nullopt);
}

void TEgoNetGraphEx::ZoomOut()
{
    ZoomStepAt(false, std::nullopt);
}

void TEgoNetGraphEx::ZoomStepAt(bool in, std::optional<QPoint> anchor)
{
    if (in) {
        const QScreen* display = screen();
        if (display && FGraph->ClientSize().width() >= MaxScreens * display->geometry().width())
            return;
        FZoom = Snapped(FZoom * ZoomStep);
    } else {
        if (FZoom <= MinZoom)
            return;
        FZoom = Snapped(FZoom / ZoomStep);
    }
    FGraph->SetZoom(FZoom);
    const double factor = in ? ZoomStep : ZoomOutFactor;
    // The canvas point under the anchor, which is in the viewport.
    const QPoint point = anchor ? FGraph->Magnifier().ToCanvas(QPointF(*anchor - FGraph->pos())) : QPoint();
    if (in ? FZoom > 1 : FZoom >= 1) {
        const double scale = in ? ZoomStep : 1 / ZoomStep;
        const QSize page = FGraph->ClientSize();
        ZoomCanvas(RoundHalfEven(page.width() * scale), RoundHalfEven(page.height() * scale), true, in);
        const QPoint moved(RoundHalfEven(point.x() * factor), RoundHalfEven(point.y() * factor));
        if (anchor)
            ScrollTo(FGraph->Magnifier().ToWidget(moved) - *anchor);
    } else {
        ZoomPositions(factor, anchor ? std::optional<QPoint>(point) : std::nullopt);
    }
    // Zooming moves the persons, which a save writes; an empty network has nothing to move.
    if (FGraph->Model().NodeCount() > 0)
        FGraph->Edited(QStringLiteral("Zoom"));
}

void TEgoNetGraphEx::ScrollTo(QPoint position)
{
    FAdjusting = true;
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
    FAdjusting = false;
    SaveScrollState();
}

int TEgoNetGraphEx::ScrolledPosition(int newExtent, int client, int savedRange, int savedPosition)
{
    // The relative place of the last scroll; the middle when nothing was scrolled (or a range
    // no larger than the area, which has no place to keep).
    double place = 0.5;
    if (savedRange != 0 && savedRange > client)
        place = std::clamp(double(savedPosition) / (savedRange - client), 0.0, 1.0);
    return RoundHalfEven((newExtent - client) * place);
}

void TEgoNetGraphEx::ZoomCanvas(int newWidth, int newHeight, bool scalePositions, bool zoomingIn)
{
    // One repaint for the whole change.
    setUpdatesEnabled(false);
    FAdjusting = true;
    // The ranges are the widget's, which shows the canvas magnified.
    const QSize shown = FGraph->Magnifier().ToWidget(QSize(newWidth, newHeight));
    FHRange = shown.width();
    FVRange = shown.height();
    if (scalePositions)
        FGraph->Model().ScaleAll(zoomingIn ? ZoomStep : ZoomOutFactor);
    FGraph->SetPageSize(QSize(newWidth, newHeight));
    FitCanvas();
    horizontalScrollBar()->setValue(ScrolledPosition(FHRange, viewport()->width(), FSaved.HRange, FSaved.HPosition));
    verticalScrollBar()->setValue(ScrolledPosition(FVRange, viewport()->height(), FSaved.VRange, FSaved.VPosition));
    FAdjusting = false;
    setUpdatesEnabled(true);
    FGraph->update();
    TakeFocus();
}

void TEgoNetGraphEx::ZoomPositions(double factor, std::optional<QPoint> centre)
{
    setUpdatesEnabled(false);
    const QSize client = maximumViewportSize();
    FGraph->Model().ScaleAround(centre.value_or(QPoint(client.width() / 2, client.height() / 2)), factor);
    // Scrolled to persons beyond the page, the picture stays where it is.
    ResetScroll(false);
    FitGraphToClient();
    setUpdatesEnabled(true);
    FGraph->update();
    TakeFocus();
}

void TEgoNetGraphEx::Unzoom()
{
    ResetScroll(true);
    FitGraphToClient();
    FZoom = 1.0;
    FGraph->SetZoom(FZoom);
}

void TEgoNetGraphEx::ZoomedOutTo(double zoom)
{
    FZoom = Snapped(std::clamp(zoom, 0.01, 1.0));
    FGraph->SetZoom(FZoom);
    FGraph->update();
}

void TEgoNetGraphEx::BestFit()
{
    setUpdatesEnabled(false);
    Unzoom();
    // Only a fit that moved somebody changes what a save writes.
    QList<QPoint> before;
    for (const TOrganizedNode* node : FGraph->Model().Nodes())
        before.append(node->Position);
    FGraph->BestFit();
    ShowMiddle();
    for (qsizetype i = 0; i < before.size(); ++i)
        if (FGraph->Model().Nodes()[i]->Position != before[i]) {
            FGraph->Edited(QStringLiteral("Best Fit"));
            break;
        }
    setUpdatesEnabled(true);
    FGraph->update();
    TakeFocus();
}

// What the view asks of its host

void TEgoNetGraphEx::TakeFocus()
{
    if (isEnabled() && focusPolicy() != Qt::NoFocus)
        setFocus();
}

void TEgoNetGraphEx::ViewClicked()
{
    Raise(OnClick, this);
}

void TEgoNetGraphEx::ViewDoubleClicked()
{
    Raise(OnDblClick, this);
}

// Events

void TEgoNetGraphEx::keyPressEvent(QKeyEvent* event)
{
    QScrollArea::keyPressEvent(event);
    FGraph->Interaction().KeyDown(event);
}

void TEgoNetGraphEx::wheelEvent(QWheelEvent* event)
{
    // The wheel zooms about the point under the pointer, and never scrolls; with Ctrl it magnifies.
    const QPoint at = event->position().toPoint();
    if (event->modifiers() & Qt::ControlModifier)
        Notches(FMagnifyDelta, event->angleDelta().y(), [this, at](bool in) { MagnifyStep(in, at); });
    else
        Notches(FWheelDelta, event->angleDelta().y(), [this, at](bool in) { ZoomStepAt(in, at); });
    event->accept();
}

void TEgoNetGraphEx::Notches(int& delta, int turn, const std::function<void(bool in)>& step)
{
    delta += turn;
    for (; delta >= kWheelNotch; delta -= kWheelNotch)
        step(true);
    for (; delta <= -kWheelNotch; delta += kWheelNotch)
        step(false);
}

void TEgoNetGraphEx::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The viewport's resizes arrive here as well, whenever scroll bars come or go: only a new size
    // of the host itself is a new window size. A zoomed canvas stays zoomed, but never smaller
    // than the area that shows it.
    if (size() == FHostSize)
        return;
    FHostSize = size();
    if (FZoom > 1) {
        FGraph->SetPageSize(FGraph->ClientSize().expandedTo(maximumViewportSize()));
        FitCanvas();
    } else {
        FitGraphToClient();
    }
    ShowMiddle();
}

bool TEgoNetGraphEx::eventFilter(QObject* watched, QEvent* event)
{
    // Dragging with the middle button pans a zoomed view. The scroll area watches the view's
    // resizes here too.
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (watched != FGraph || !mouse)
        return QScrollArea::eventFilter(watched, event);
    const auto* pointer = static_cast<QMouseEvent*>(event);
    const QPoint at = pointer->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress && pointer->button() == Qt::MiddleButton) {
        FPanFrom = at;
        FPanStart = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        FPanning = true;
        FGraph->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    if (type == QEvent::MouseMove && FPanning) {
        ScrollTo(FPanStart - (at - FPanFrom));
        return true;
    }
    if (type == QEvent::MouseButtonRelease && FPanning && pointer->button() == Qt::MiddleButton) {
        FPanning = false;
        FGraph->unsetCursor();
        return true;
    }
    return false;
}

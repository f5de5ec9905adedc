#pragma once

#include "view/IViewHost.h"
#include "view/TEgoNetGraphDisplay.h"

#include <QScrollArea>

#include <functional>
#include <optional>

// The scroll box the graph view lives in, and the only graph control the main window deals
// with. It owns the view, raises every view event again with itself as the sender (its
// TGraphEvents), passes its
// keys on to the view and zooms on the wheel. Above factor 1 the view grows beyond the visible
// area and is scrolled, the nodes moving apart with it; at or below 1 the view fills the area
// and the nodes are pulled together or pushed apart around its centre.
class TEgoNetGraphEx : public QScrollArea, public TGraphEvents, public IViewHost
{
    Q_OBJECT

public:
    static constexpr double ZoomStep = 1.07;
    static constexpr double ZoomOutFactor = 0.934579439252336;
    static constexpr double MinZoom = 0.4;
    // Zooming in stops once the view is this many screens wide.
    static constexpr int MaxScreens = 4;

    explicit TEgoNetGraphEx(QWidget* parent = nullptr);

    TEgoNetGraphDisplay& Graph() const { return *FGraph; }
    double Zoom() const { return FZoom; }

    // The host's own.
    TNotifyEvent OnHScroll;
    TNotifyEvent OnVScroll;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    void SaveScrollState();
    void ResetScroll(bool resetPositions);
    // The view takes the host's client area as its page (see TEgoNetGraphDisplay::ClientSize).
    void FitGraphToClient();
    // The view becomes as large as its page, or larger where persons lie beyond it, so that the
    // scroll bars reach them. Nobody moves.
    void FitCanvas();
    void ResetView();
    void ClearGraph();
    void ZoomIn() override;
    void ZoomOut() override;
    void BestFit();
    // Back to the view the window holds, unscrolled, at zoom 1, moving nobody.
    void Unzoom();
    // The persons were placed as zooming out from 1 to zoom would have placed them (zoom at most
    // 1, and possibly less than zooming out reaches): the zoom becomes that. Nobody moves.
    void ZoomedOutTo(double zoom);
    void ZoomCanvas(int newWidth, int newHeight, bool scalePositions, bool zoomingIn);
    // Scales the positions about the centre, by default that of the visible area.
    void ZoomPositions(double factor, std::optional<QPoint> centre = std::nullopt);

    // The screen's purely visual scale (see TMagnifier), kept about the anchor, a point of the
    // viewport (by default its middle), which stays where it is as far as scrolling allows. It
    // moves nobody and changes nothing a save writes.
    double Magnification() const { return FGraph->Magnifier().Factor(); }
    void Magnify(double factor, std::optional<QPoint> anchor = std::nullopt);
    void MagnifyStep(bool larger, std::optional<QPoint> anchor = std::nullopt);
    // Raised after the magnification changed, also by Ctrl and the wheel.
    TNotifyEvent OnMagnified;

    // What the view asks of its host.
    void TakeFocus() override;
    void ViewClicked() override;
    void ViewDoubleClicked() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TScrollState
    {
        int HRange = 0;
        int HPosition = 0;
        int VRange = 0;
        int VPosition = 0;
    };

    // Connects each view event to the host's event of the same name.
    template <typename... Events>
    void Forward(Events TGraphEvents::*... events);
    void UserScrolled(bool horizontal);
    // One axis of ZoomCanvas: the scroll position that keeps the relative place.
    static int ScrolledPosition(int newExtent, int client, int savedRange, int savedPosition);
    // One zoom step in or out; with an anchor (a point of the viewport), the canvas point under
    // it stays there as far as the scroll range allows.
    void ZoomStepAt(bool in, std::optional<QPoint> anchor);
    // Scrolls so that the view's point at position (in its widget's pixels) is at the viewport's
    // top-left corner.
    void ScrollTo(QPoint position);
    // A magnified view scrolls to its page's middle, where Best Fit and the layouts put the network.
    void ShowMiddle();
    // Turns of fine-grained wheels add up in delta to whole notches, each a step in or out.
    static void Notches(int& delta, int turn, const std::function<void(bool in)>& step);

    TEgoNetGraphDisplay* FGraph;
    double FZoom = 1.0;
    // The scrollable extents as last set, and the state of the last scroll or reset.
    int FHRange = 0;
    int FVRange = 0;
    TScrollState FSaved;
    // Wheel turns of fine-grained wheels add up to whole steps.
    int FWheelDelta = 0;
    int FMagnifyDelta = 0;
    // Scroll bar moves made by the host itself are no user scrolling.
    bool FAdjusting = false;
    // The host's own size, told apart from the viewport's.
    QSize FHostSize;
    // A pan with the middle button: where the pointer and the scroll bars were when it began.
    bool FPanning = false;
    QPoint FPanFrom;
    QPoint FPanStart;
};

/*
 * Turns mouse and key events on the graph view into selection, node drags, link bending, link
 * making by right-drag, rubber-band selection and keyboard commands. The constructor installs this
 * object as the view's event filter, and eventFilter hands the events to the press, move, release,
 * double-click and key handlers. A gesture lives in flags set on press, used on move and acted on
 * at release; ResetDragState clears them together. While a gesture runs, PaintFeedback draws its
 * outlines and line in XOR, and FeedbackRegion gives the area to repaint before and after each
 * change, so the old feedback is erased. ForgetDeleted follows every step that may run other
 * handlers or process input.
 */
#include "view/TGraphInteraction.h"

#include "foundation/DateTime.h"
#include "foundation/TNumericVector.h"
#include "foundation/UserDialogs.h"
#include "model/ModelConstants.h"
#include "view/IViewHost.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TGraphCommands.h"
#include "view/TGraphPopupMenu.h"
#include "view/ViewEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Marks FLastDragPoint as unset; while it holds, no link line is drawn or repainted.
const QPoint kNoPoint(-1, -1);
// A drag has begun once the pointer is this far from where it started.
constexpr float kDragThreshold = 4;
// Half the side of the bend handle at a selected link's midpoint. HandleAt tests a square from
// MidPoint minus 3 to MidPoint plus 3.
constexpr int kHandleHalf = 3;
// DragNodes waits 2 * 100 + 50, that is 250, so that one blink can show.
constexpr int kBlinkPeriod = 100;
// A link made by dragging counts its start node as selected this many days earlier.
constexpr double kEarlierSelection = 3;
// Mid grey, drawn in XOR mode by PaintFeedback.
const QColor kLineColour(0x80, 0x80, 0x80);

// The four edges of a rectangle outline, one pixel wider each way.
QRegion OutlineRegion(const TRect& r)
{
    // An empty rectangle gives an empty region, so erasing a cleared band repaints nothing.
    if (r.IsEmpty())
        return {};
    // Each strip is 3 pixels thick on the rectangle widened by one, covering the 1-pixel dotted
    // outline on each side.
    const QRect q = ToQRect(r).adjusted(-1, -1, 1, 1);
    QRegion region(q.left(), q.top(), q.width(), 3);
    region += QRect(q.left(), q.bottom() - 2, q.width(), 3);
    region += QRect(q.left(), q.top(), 3, q.height());
    region += QRect(q.right() - 2, q.top(), 3, q.height());
    return region;
}

// A line as a chain of small boxes, so that a long diagonal does not repaint its whole square.
QRegion LineRegion(QPoint a, QPoint b)
{
    const QPoint d = b - a;
    const int steps = std::max(1, std::max(std::abs(d.x()), std::abs(d.y())) / 32);
    QRegion region;
    QPoint from = a;
    for (int i = 1; i <= steps; ++i) {
        // Integer division keeps each box end on the line, and i == steps lands exactly on b.
        const QPoint to = a + d * i / steps;
        region += QRect(from, to).normalized().adjusted(-2, -2, 2, 2);
        from = to;
    }
    return region;
}

} // namespace

TGraphInteraction::TGraphInteraction(TEgoNetGraphDisplay& view, TGraphCommands& commands, TGraphPopupMenu& menu)
    : FView(view)
    , FCommands(commands)
    , FMenu(menu)
{
    // Mouse tracking sends moves with no button held, which Hover needs for tips and cursors.
    view.setMouseTracking(true);
    view.installEventFilter(this);
    view.Magnifier().Watch(view, *this);
}

// Hit tests

int TGraphInteraction::NodeAt(QPoint p) const
{
    const QList<TOrganizedNode*>& nodes = FView.Model().Nodes();
    // Walks from the last node down, so the node painted on top wins. Nodes out of focus are
    // skipped. A hit on a label counts only while captions are shown and readable.
    for (qsizetype i = nodes.size() - 1; i >= 0; --i) {
        if (!FView.Focus().Holds(nodes[i]))
            continue;
        const THitResult hit = FView.NodeDrawer().HitTestNode(*nodes[i], FView, p);
        if (hit.Hit && (!hit.OnLabel || (FView.ShowCaption() && FView.LabelsReadable())))
            return int(i);
    }
    return -1;
}

TGraphInteraction::TLinkHit TGraphInteraction::LinkAt(QPoint p) const
{
    // A label is passed to the hit test only when some link label is shown and readable, so a
    // label that is not drawn cannot be clicked.
    const bool labelled =
        (FView.ShowEdgeType() || FView.ShowEdgeLabel() || FView.ShowStress()) && FView.LabelsReadable();
    const QList<TEgoNetEdge*>& links = FView.Model().ShownLinks();
    // Links are tested in ShownLinks order, and the first hit wins. Its index is an index into
    // ShownLinks.
    for (qsizetype i = 0; i < links.size(); ++i) {
        const TEgoNetEdge& link = *links[i];
        if (!FView.Focus().Holds(link))
            continue;
        const QString label = labelled ? TEgoNetEdgeDrawer::LinkLabelText(link, FView.ShowEdgeType(),
                                                                          FView.ShowEdgeLabel(), FView.ShowStress())
                                       : QString();
        const THitResult hit = FView.EdgeDrawer().HitTestLink(link, FView, p, label);
        if (hit.Hit)
            return {int(i), hit.OnLabel};
    }
    return {};
}

TEgoNetEdge* TGraphInteraction::HandleAt(QPoint p) const
{
    // The handle exists only while exactly one shown link is selected. A second selected link ends
    // the search with nullptr.
    TEgoNetEdge* single = nullptr;
    for (TEgoNetEdge* link : FView.Model().ShownLinks()) {
        if (!link->Selected())
            continue;
        if (single)
            return nullptr;
        single = link;
    }
    if (!single)
        return nullptr;
    const QPoint m = single->MidPoint;
    const TRect handle{m.x() - kHandleHalf, m.y() - kHandleHalf, m.x() + kHandleHalf, m.y() + kHandleHalf};
    return handle.Contains(p.x(), p.y()) ? single : nullptr;
}

TOrganizedNode* TGraphInteraction::GroupAt(QPoint p) const
{
    // Returns the first group in model order whose bounds hold the point. Visibility and focus are
    // not checked here; DragNodes checks visibility itself.
    for (TOrganizedNode* node : FView.Model().Nodes())
        if (node->IsGroup && FView.NodeDrawer().NodeBounds(*node, FView).Contains(p.x(), p.y()))
            return node;
    return nullptr;
}

// Events

bool TGraphInteraction::eventFilter(QObject* watched, QEvent* event)
{
    // Handled mouse and key events return true, so the view's own handlers never see them. Presses
    // and moves reach the handlers only in interactive mode. Releases, double clicks and keys
    // always arrive, and their handlers check Interactive themselves.
    if (watched != &FView)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (FView.Interactive)
            MousePress(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        if (FView.Interactive)
            MouseMove(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        MouseRelease(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        DoubleClick(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::KeyPress:
        KeyDown(static_cast<QKeyEvent*>(event));
        return true;
    default:
        return false;
    }
}

void TGraphInteraction::ResetDragState()
{
    // Clears every gesture flag. FLeftHeld, FSecondPress, FWasSelected and the band rectangle are
    // left as they are.
    FDragging = false;
    FShiftClick = false;
    FCtrlClick = false;
    FAltClick = false;
    FRubberBand = false;
    FRightDrag = false;
    FHandleDrag = false;
    FHandleMoved = false;
    FPausedByDrag = false;
    FLastDragPoint = kNoPoint;
}

void TGraphInteraction::ForgetDeleted()
{
    FCommands.ForgetDeleted();
    // A drop group that no longer resolves in the model is forgotten, on top of the commands' own
    // clearing.
    if (!FDropGroup.Get(FView.Model()))
        FDropGroup = {};
}

void TGraphInteraction::RaiseSelect()
{
    // Select handlers may delete persons, so ForgetDeleted follows.
    Raise(FView.OnSelect, &FView);
    ForgetDeleted();
}

void TGraphInteraction::TakeFocus()
{
    if (FHost)
        FHost->TakeFocus();
}

void TGraphInteraction::SetCursor(Qt::CursorShape shape)
{
    // Sets the cursor only when the shape differs, so a move does not reset an identical cursor.
    if (FView.cursor().shape() != shape)
        FView.setCursor(shape);
}

void TGraphInteraction::HideTip()
{
    QToolTip::hideText();
}

// Presses

void TGraphInteraction::PressStart(QPoint p)
{
    // Shared by single and double presses: stops the hover pulse, drops any drop target and
    // records the press point as InsertPoint.
    FView.StopHoverPulse();
    FDropGroup = {};
    FView.InsertPoint = p;
    TakeFocus();
    ForgetDeleted();
}

void TGraphInteraction::MousePress(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    FLeftHeld = event->button() == Qt::LeftButton;
    PressStart(p);
    // A single press ends the double-click state, so moves and releases are handled again.
    FSecondPress = false;
    // With no nodes, neither button starts any gesture, not even a rubber band.
    if (FView.Model().NodeCount() == 0)
        return;
    if (event->button() == Qt::LeftButton) {
        // A press on the single selected link's handle starts bending that link. This comes before
        // any node or link under the point.
        if (TEgoNetEdge* link = HandleAt(p)) {
            ResetDragState();
            FHandleDrag = true;
            FLastDragPoint = p;
            FView.CurrentLink = link;
            SetCursor(Qt::SizeAllCursor);
            return;
        }
        LeftPress(p, event->modifiers());
    } else if (event->button() == Qt::RightButton) {
        RightPress(p);
    }
}

void TGraphInteraction::RightPress(QPoint p)
{
    const int n = NodeAt(p);
    // A right press on empty space starts nothing. The release then finds no right drag and opens
    // the popup menu.
    if (n < 0)
        return;
    ResetDragState();
    TEgoNetModel& model = FView.Model();
    TOrganizedNode* node = model.GetNode(n);
    // A hidden node has already cleared the gesture flags, but it is neither made current nor
    // selected.
    if (!node->Visible)
        return;
    FView.CurrentNodeIndex = n;
    FView.CurrentNode = node;
    // A right press on an unselected node makes it the only selection. On a selected node the
    // selection stays, for the menu or link to use.
    if (!node->Selected()) {
        model.SelectAll(false);
        node->SetSelected(true);
        model.UpdateLinkSelection();
    }
    // This only marks a possible link drag. It becomes one when MouseMove sees the pointer more
    // than 4 pixels from the node.
    FRightDrag = true;
    FView.update();
    if (node->Selected())
        RaiseSelect();
}

void TGraphInteraction::LeftPress(QPoint p, Qt::KeyboardModifiers modifiers)
{
    TEgoNetModel& model = FView.Model();
    // Erases the previous band outline before the anchor moves.
    FView.UpdateArea(OutlineRegion(FBandRect));
    FBandRect = {};
    FBandAnchor = p;
    const int n = NodeAt(p);
    // Links are tested only where no node is hit, so a node over a link wins.
    const int l = n < 0 ? LinkAt(p).Index : -1;
    // A press on empty space clears the selection and starts a rubber band. Listeners are told
    // only when something had been selected.
    if (n < 0 && l < 0) {
        const bool hadSelection = model.SelectedNodeCount() > 0 || model.SelectedLinkCount() > 0;
        model.SelectAll(false);
        FView.UpdateCurrent();
        ResetDragState();
        FRubberBand = true;
        if (hadSelection) {
            FView.update();
            RaiseSelect();
        }
        return;
    }
    if (n < 0) {
        FView.CurrentNodeIndex = -1;
        FView.CurrentNode = nullptr;
        ResetDragState();
        TEgoNetEdge* link = model.GetShownLink(l);
        FView.CurrentLink = link;
        // A link with a hidden end becomes current, but its selection is left unchanged.
        if (link->Source->Visible && link->Target->Visible) {
            if (modifiers & Qt::ShiftModifier) {
                link->SetSelected(!link->Selected());
            } else {
                model.SelectAll(false);
                link->SetSelected(true);
            }
        }
        FView.update();
        RaiseSelect();
        return;
    }
    FView.CurrentLink = nullptr;
    // With Shift and Ctrl both held the flags keep what the previous click left.
    if (!(modifiers & Qt::ShiftModifier) || !(modifiers & Qt::ControlModifier)) {
        FAltClick = modifiers & Qt::AltModifier;
        FShiftClick = modifiers & Qt::ShiftModifier;
        FCtrlClick = modifiers & Qt::ControlModifier;
    }
    TOrganizedNode* node = model.GetNode(n);
    FView.CurrentNodeIndex = n;
    FView.CurrentNode = node;
    // With Shift or Ctrl, or on a node already selected, the selection is kept, so several
    // selected nodes drag together.
    if (!FShiftClick && !FCtrlClick && !node->Selected())
        model.SelectAll(false);
    // LeftRelease uses this for a Shift-click: the node ends in the opposite of its state before
    // the press.
    FWasSelected = node->Selected();
    node->SetSelected(true);
    model.UpdateLinkSelection();
    // Alt-click freezes or unfreezes a node.
    if (FAltClick)
        node->Movable = !node->Movable;
    // Every press on a node starts a drag. DragRect is cleared on all nodes, so MoveDragRects
    // builds each outline afresh from the node's bounds.
    FDragging = true;
    FLastDragPoint = p;
    for (TOrganizedNode* each : model.Nodes())
        each->DragRect = TRect{};
    FView.update();
    RaiseSelect();
}

void TGraphInteraction::DoubleClick(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    // The second press of a double click arrives only as this event. FSecondPress makes MouseMove
    // ignore moves and MouseRelease skip release handling until the button goes up.
    if (FView.Interactive) {
        PressStart(event->position().toPoint());
        FSecondPress = true;
    }
    // The host hears of every left double click, even outside interactive mode.
    if (left && FHost)
        FHost->ViewDoubleClicked();
    if (!FView.Interactive || !left)
        return;
    // The first press has made the clicked node or link current, or cleared both.
    FView.PrepareEdit(true);
    ForgetDeleted();
    const TEgoNetModel& model = FView.Model();
    // Edits the current node, else the current link, else adds a person.
    if (model.NodeCount() > 0 && FView.CurrentNode)
        Raise(FView.OnEditNodeRequest, &FView, FView.CurrentNode);
    else if (model.ShownLinkCount() > 0 && FView.CurrentLink)
        Raise(FView.OnEditLinkRequest, &FView, FView.CurrentLink);
    else
        FCommands.AddNode();
}

// Moves

void TGraphInteraction::MouseMove(QMouseEvent* event)
{
    // Moves between a double click and its release are ignored.
    if (FSecondPress)
        return;
    const QPoint p = event->position().toPoint();
    ForgetDeleted();
    const bool overHandle = HandleAt(p) != nullptr;
    if (overHandle)
        SetCursor(Qt::SizeAllCursor);
    if (FHandleDrag) {
        HideTip();
        SetCursor(Qt::SizeAllCursor);
        // A handle under the pointer makes its link current. Otherwise the link pressed keeps
        // moving.
        if (TEgoNetEdge* link = HandleAt(p))
            FView.CurrentLink = link;
        TEgoNetEdge* link = FView.CurrentLink;
        if (!link) {
            FHandleDrag = false;
            SetCursor(Qt::ArrowCursor);
            return;
        }
        // The midpoint follows only beyond 4 pixels from it, so a wobbling press does not bend the
        // link. FLastDragPoint tells PaintFeedback where the handle is.
        if (Distance(p, link->MidPoint) > kDragThreshold) {
            link->MidPoint = p;
            link->UpdateCurvePoint();
            FLastDragPoint = p;
            FHandleMoved = true;
            // The link follows its handle, so the whole picture changes.
            FView.update();
        }
        return;
    }
    if ((event->buttons() & Qt::RightButton) && FRightDrag) {
        HideTip();
        // The link line appears only once the pointer is more than 4 pixels from the node.
        // Repainting the old and new regions erases the previous line.
        if (FView.CurrentNode && Distance(p, FView.CurrentNode->Position) > kDragThreshold) {
            const QRegion before = FeedbackRegion();
            FLastDragPoint = p;
            FDragging = true;
            FView.UpdateArea(before + FeedbackRegion());
        }
        return;
    }
    if (FRubberBand) {
        HideTip();
        const QRegion before = FeedbackRegion();
        // The band is normalised: anchor (50,40) with pointer (10,60) gives Left 10, Top 40, Right
        // 50, Bottom 60.
        FBandRect = TRect{std::min(FBandAnchor.x(), p.x()), std::min(FBandAnchor.y(), p.y()),
                          std::max(FBandAnchor.x(), p.x()), std::max(FBandAnchor.y(), p.y())};
        FView.UpdateArea(before + FeedbackRegion());
        return;
    }
    // With no gesture the move is a hover, except over the handle, where the tip is hidden.
    if (!FDragging) {
        if (!overHandle)
            Hover(p, event->globalPosition().toPoint());
        else
            HideTip();
        return;
    }
    // Only a left-button drag moves nodes.
    if (event->buttons() & Qt::LeftButton)
        DragNodes(p);
}

void TGraphInteraction::Hover(QPoint p, QPoint globalPos)
{
    const TEgoNetModel& model = FView.Model();
    const bool tips = FView.ShowToolTips();
    QString hint;
    const int n = NodeAt(p);
    // Nodes win over links. The cursor is a pointing hand on a node or link label, a cross on a
    // link line, and an arrow elsewhere.
    if (n < 0) {
        const TLinkHit hit = LinkAt(p);
        if (hit.Index < 0) {
            SetCursor(Qt::ArrowCursor);
        } else {
            SetCursor(hit.OnLabel ? Qt::PointingHandCursor : Qt::CrossCursor);
            if (tips)
                hint = model.GetShownLink(hit.Index)->HintText(true);
        }
    } else {
        SetCursor(Qt::PointingHandCursor);
        const TOrganizedNode* node = model.GetNode(n);
        if (tips)
            hint = node->IsGroup ? model.GroupMemberText(node) : node->HintText(FView.ShowCaption() && FView.LabelsReadable());
    }
    if (tips && !hint.isEmpty())
        QToolTip::showText(globalPos, hint, &FView);
    else
        HideTip();
    // The pulse restarts only when the pointer reaches a different node.
    if (FView.Settings().Animation && n >= 0 && n != FView.HoverIndex())
        FView.StartHoverPulse(n);
}

void TGraphInteraction::DragNodes(QPoint p)
{
    // The layout must not move nodes under the pointer; it goes on after the drop.
    if (FView.Organizer() && FView.Organizer()->Running()) {
        FView.Organize(false);
        // DropNodes restarts the layout because of this flag.
        FPausedByDrag = true;
    }
    HideTip();
    // Each move shifts the outlines by the step since the previous event, not since the press.
    const QPoint by = p - FLastDragPoint;
    FLastDragPoint = p;
    // One rectangle: clipping the painting to a region of hundreds of thin edges costs more
    // than painting their bounds.
    FView.UpdateArea(MoveDragRects(by).boundingRect());
    // A visible, unselected group under the pointer becomes the drop target and blinks once. It
    // stays the target until the pointer is over no group, so moving within it blinks no more. A
    // selected group, the one being dragged, never becomes a target.
    TOrganizedNode* group = GroupAt(p);
    if (!group) {
        FDropGroup = {};
    } else if (!FDropGroup.IsSet() && group->Visible && !group->Selected()) {
        FDropGroup = group;
        FView.StartBlink(group, 1);
        // Lets the blink show; input that arrives meanwhile is handled, so nothing may be
        // assumed about the gesture afterwards.
        FView.WaitProcessing(2 * kBlinkPeriod + 50);
        ForgetDeleted();
    }
}

QRegion TGraphInteraction::MoveDragRects(QPoint by)
{
    QRegion changed;
    const QList<TOrganizedNode*>& nodes = FView.Model().Nodes();
    // Only selected, movable nodes in drawing range get a DragRect. On the first move the
    // rectangle is the node's bounds widened by one. Later moves add the old outline to the
    // changed region, so it gets erased.
    for (qsizetype i = nodes.size() - 1; i >= 0; --i) {
        TOrganizedNode* node = nodes[i];
        // Nodes beyond the drawing range have no bounds to drag.
        if (!node->Selected() || !node->Movable || !InDrawingRange(*node))
            continue;
        TRect& rect = node->DragRect;
        if (rect.IsEmpty()) {
            const TRect b = FView.NodeDrawer().NodeBounds(*node, FView);
            rect = TRect{b.Left - 1, b.Top - 1, b.Right + 1, b.Bottom + 1};
        } else {
            changed += OutlineRegion(rect);
        }
        rect = SaturatedOffset(rect, by);
        changed += OutlineRegion(rect);
    }
    return changed;
}

// Releases

void TGraphInteraction::MouseRelease(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const bool left = event->button() == Qt::LeftButton;
    // FLeftHeld clears on any left release, interactive or not.
    if (left)
        FLeftHeld = false;
    if (FView.Interactive) {
        if (FSecondPress) {
            // The double click has done its work; the gesture flags were cleared by the first click.
            FSecondPress = false;
            FView.update();
        } else {
            FView.StopHoverPulse();
            ForgetDeleted();
            if (event->button() == Qt::RightButton)
                RightRelease(p);
            else
                LeftRelease(p);
        }
    }
    // The host hears of a left release inside the canvas even after a drag and outside interactive
    // mode.
    if (left && FHost && FView.CanvasRect().contains(p))
        FHost->ViewClicked();
}

void TGraphInteraction::RightRelease(QPoint p)
{
    // A right drag beyond the threshold makes a link. A right click without one opens the popup
    // menu at the point.
    if (FDragging && FRightDrag)
        LinkDragEnd(p);
    else
        FMenu.Requested(p);
    FRightDrag = false;
    FDragging = false;
}

void TGraphInteraction::LinkDragEnd(QPoint p)
{
    // Erases the line while FRightDrag and FDragging still hold; RightRelease clears them
    // afterwards.
    FView.UpdateArea(FeedbackRegion());
    FLastDragPoint = kNoPoint;
    TOrganizedNode* start = FView.CurrentNode;
    if (!start)
        return;
    TEgoNetModel& model = FView.Model();
    int target = NodeAt(p);
    if (target < 0) {
        // Released on empty space: the link ends at a new node there.
        FView.PrepareEdit(true);
        // The new node is made at the release point, and its index becomes the target.
        target = model.IndexOfNode(FCommands.NewDefaultNode(p));
    }
    // On another node, just the two are selected and AddLink runs. A group end gets no link but
    // stays selected.
    if (target != FView.CurrentNodeIndex) {
        FView.PrepareEdit(true);
        model.SelectAll(false);
        start->SetSelected(true);
        TOrganizedNode* end = model.GetNode(target);
        end->SetSelected(true);
        // The start node counts as selected first, so it becomes the new link's source.
        start->SelectTime = NowAsDays() - kEarlierSelection;
        if (!start->IsGroup && !end->IsGroup)
            FCommands.AddLink();
        RaiseSelect();
        return;
    }
    // Released back on the start node, a person may get a self loop after a confirmation question;
    // a group gets nothing.
    if (start->IsGroup)
        return;
    const QString question = QStringLiteral("Create self loop for %1?").arg(start->Caption());
    if (UserDialogs().Ask(question, TMessageKind::Confirmation, {QStringLiteral("OK"), QStringLiteral("Cancel")}) != 1)
        return;
    // The question's event loop may have let the node go.
    ForgetDeleted();
    // Goes on only while the start node is still current after the question.
    if (FView.CurrentNode != start)
        return;
    FView.PrepareEdit(true);
    model.SelectAll(false);
    start->SetSelected(true);
    FCommands.AddSelfLoop(start);
    RaiseSelect();
}

void TGraphInteraction::LeftRelease(QPoint p)
{
    TEgoNetModel& model = FView.Model();
    if (FRubberBand) {
        FRubberBand = false;
        model.SelectAll(false);
        // Counts the nodes the band selected, less those out of focus. Listeners are told only
        // when at least one remains.
        int selected = model.SelectInRect(FBandRect);
        // The band takes only the persons it shows.
        for (TOrganizedNode* node : model.Nodes())
            if (node->Selected() && !FView.Focus().Holds(node)) {
                node->SetSelected(false);
                --selected;
            }
        model.UpdateLinkSelection();
        FBandRect = {};
        FView.UpdateCurrent();
        FView.update();
        if (selected > 0)
            RaiseSelect();
        return;
    }
    TOrganizedNode* node = FView.CurrentNode;
    // A Shift-click toggles the node at release. With Alt as well, every shown link's other end
    // takes the node's new state, so the node's neighbours are selected or deselected with it.
    if (FShiftClick) {
        FShiftClick = false;
        if (node) {
            node->SetSelected(!FWasSelected);
            model.UpdateLinkSelection();
        }
        if (FAltClick && node) {
            FAltClick = false;
            for (TEgoNetEdge* link : model.ShownLinks()) {
                if (link->Source == node)
                    link->Target->SetSelected(node->Selected());
                else if (link->Target == node)
                    link->Source->SetSelected(node->Selected());
            }
            model.UpdateLinkSelection();
            RaiseSelect();
        }
    } else if (FCtrlClick && node && !node->HasGroups()) {
        FView.PrepareEdit(true);
        if (!Cancelled(FView.OnDisablingNodes, &FView)) {
            ForgetDeleted();
            FCtrlClick = false;
            // Read again, because the handler may have removed the node.
            if (TOrganizedNode* current = FView.CurrentNode) {
                current->Enabled = !current->Enabled;
                current->Visible = current->Enabled || FView.ShowDisabledNodes();
            }
            // A Ctrl-click never moves its node.
            FDragging = false;
            FView.Edited(QStringLiteral("Disable Person"));
            Raise(FView.OnDisableNodes, &FView);
        }
        ForgetDeleted();
    }
    FAltClick = false;
    if (FHandleDrag) {
        FHandleDrag = false;
        FHandleMoved = false;
        if (TEgoNetEdge* link = FView.CurrentLink) {
            // The midpoint goes to the release point even when the move stayed within the 4-pixel
            // threshold. A self loop is then placed at least kSelfLoopLength long.
            link->MidPoint = p;
            link->UpdateCurvePoint();
            if (link->IsSelfLoop())
                TEgoNetModel::PlaceSelfLoop(link, std::max(FView.IdealLinkLength(), kSelfLoopLength));
            FView.Edited(QStringLiteral("Bend Link"));
        }
        SetCursor(Qt::ArrowCursor);
    }
    // FPausedByDrag is cleared only after DropNodes has used it.
    if (FDragging)
        DropNodes(p);
    FPausedByDrag = false;
    FView.update();
}

void TGraphInteraction::FollowDroppedEnds(const QHash<const TEgoNetNode*, QPoint>& went)
{
    // A link's curve goes half the way each end went, so that a straight link stays straight and
    // a bent one keeps its bend.
    QSet<TEgoNetEdge*> done;
    for (auto node = went.cbegin(); node != went.cend(); ++node)
        for (TEgoNetEdge* link : node.key()->OwnLinks()) {
            if (done.contains(link))
                continue;
            done.insert(link);
            // An end that did not move reads as (0,0). Source moved (10,0) with Target still:
            // MidPoint moves (5,0). Both moved (10,4): MidPoint moves (10,4). The done set shifts
            // a link between two moved nodes once.
            const QPoint both = went.value(link->Source) + went.value(link->Target);
            link->MidPoint += QPoint(both.x() / 2, both.y() / 2);
            link->UpdateCurvePoint();
        }
}

void TGraphInteraction::DropNodes(QPoint p)
{
    FDragging = false;
    // The last step since the previous move is applied here, too.
    const QPoint by = p - FLastDragPoint;
    FLastDragPoint = p;
    TEgoNetModel& model = FView.Model();
    TOrganizedNode* group = GroupAt(p);
    int moved = 0;
    // How far each dropped node went.
    QHash<const TEgoNetNode*, QPoint> went;
    const QList<TOrganizedNode*>& nodes = model.Nodes();
    for (qsizetype i = nodes.size() - 1; i >= 0; --i) {
        TOrganizedNode* node = nodes[i];
        if (!node->Selected())
            continue;
        // Every selected node counts, including those without a DragRect, so moved can be positive
        // while went stays empty.
        ++moved;
        // A group dragged onto itself is no drop target.
        if (node == group)
            group = nullptr;
        if (node->DragRect.IsEmpty())
            continue;
        const QPoint from = node->Position;
        const TRect r = SaturatedOffset(node->DragRect, by);
        // A node without a shape goes to its rectangle's centre, summed in 64 bits so Left + Right
        // cannot overflow. Otherwise the top-left is offset by Size/2 + 1: Size 20 at (100,50)
        // gives (111,61).
        if (node->Shape == kNoShape)
            node->Position = QPoint(int32_t((int64_t(r.Left) + r.Right) / 2), int32_t((int64_t(r.Top) + r.Bottom) / 2));
        else
            node->Position = SaturatedOffset(QPoint(r.Left, r.Top), QPoint(node->Size / 2 + 1, node->Size / 2 + 1));
        node->DragRect = TRect{};
        went.insert(node, node->Position - from);
    }
    if (!went.isEmpty()) {
        FollowDroppedEnds(went);
        FView.Edited(QStringLiteral("Move Persons"));
    }
    // Only a drop on the group that blinked during this drag counts. The group is checked again
    // after the handlers, because they may delete it.
    if (group && FDropGroup.Get(model) == group && moved > 0) {
        FView.update();
        // Without a handler that clears the flag, nothing joins the group.
        bool handled = true;
        Raise(FView.OnAddingToGroup, &FView, nullptr, group, handled);
        ForgetDeleted();
        if (!handled && FDropGroup.Get(model) == group)
            FCommands.AddSelectedToGroup(group);
    }
    FDropGroup = {};
    // The layout resumes when the drag paused it or when auto-organize is on.
    if (FPausedByDrag || FView.AutoOrganize())
        FView.Organize(true);
}

// Keys

void TGraphInteraction::KeyDown(QKeyEvent* event)
{
    // Keys are ignored during a drag. The switch below runs whatever modifiers are held, so
    // Ctrl+F6 also straightens links.
    if (!FView.Interactive || FDragging)
        return;
    using enum TGraphMenuItem;
    const int key = event->key();
    if (event->modifiers() & Qt::ControlModifier) {
        if (key == Qt::Key_A)
            FCommands.SelectAll();
        else if ((key == Qt::Key_Plus || key == Qt::Key_Equal) && FHost)
            FHost->ZoomIn();
        else if (key == Qt::Key_Minus && FHost)
            FHost->ZoomOut();
    }
    TEgoNetModel& model = FView.Model();
    switch (key) {
    case Qt::Key_Delete:
        if (FMenu.Enabled(DisableNodes))
            FCommands.DisableNodes();
        break;
    case Qt::Key_F4:
        if (FMenu.Enabled(GeneralProperties) || FMenu.Enabled(ItemProperties))
            FCommands.DisplaySettings();
        break;
    case Qt::Key_F2: {
        TIntVector links;
        if (model.SelectedNodeCount() == 1) {
            FCommands.EditNode();
        } else if (model.SelectedLinks(&links) == 1) {
            FView.CurrentLink = model.GetShownLink(links.Items(0));
            FCommands.EditLink();
        }
        break;
    }
    case Qt::Key_F5:
        if (FMenu.Enabled(AddNode)) {
            // The new person goes at the window's centre. The last node in the list is taken as
            // the new one and blinks 3 times.
            FView.InsertPoint = QPoint(FView.ClientSize().width() / 2, FView.ClientSize().height() / 2);
            const int before = model.NodeCount();
            FCommands.AddNode();
            if (model.NodeCount() > before)
                FView.StartBlink(model.GetNode(model.NodeCount() - 1), 3);
        }
        break;
    case Qt::Key_F6:
        FCommands.StraightenLinks();
        break;
    case Qt::Key_F7:
        if (FMenu.Enabled(AddLink))
            FCommands.AddLink();
        break;
    case Qt::Key_F8:
        if (FMenu.Enabled(CreateGroup))
            FCommands.CreateGroup();
        break;
    default:
        break;
    }
}

// Feedback

QRegion TGraphInteraction::FeedbackRegion() const
{
    QRegion region;
    // Mirrors PaintFeedback's line and band. Node outlines are repainted through MoveDragRects'
    // region instead.
    if (FRightDrag && FDragging && FLastDragPoint != kNoPoint && FView.CurrentNode)
        region += LineRegion(FView.CurrentNode->Position, FLastDragPoint);
    if (FRubberBand)
        region += OutlineRegion(FBandRect);
    return region;
}

void TGraphInteraction::PaintFeedback(QPainter& canvas) const
{
    const bool linkLine = FRightDrag && FDragging && FLastDragPoint != kNoPoint && FView.CurrentNode;
    const TEgoNetEdge* handleLink = FHandleDrag && FHandleMoved ? FView.CurrentLink : nullptr;
    if (!linkLine && !handleLink && !FRubberBand && !FDragging)
        return;
    canvas.save();
    // Drawn inverted, so that it shows on any background.
    canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(kLineColour, 1));
    if (linkLine)
        canvas.drawLine(FView.CurrentNode->Position, FLastDragPoint);
    if (handleLink) {
        canvas.drawLine(handleLink->Source->Position, FLastDragPoint);
        canvas.drawLine(FLastDragPoint, handleLink->Target->Position);
        // A 1-pixel outline covers one pixel past its size, so size 5 at P minus 3 spans P-3 to
        // P+2.
        canvas.drawRect(QRect(FLastDragPoint - QPoint(kHandleHalf, kHandleHalf), QSize(2 * kHandleHalf - 1, 2 * kHandleHalf - 1)));
    }
    canvas.setPen(QPen(Qt::white, 1, Qt::DotLine));
    const auto focusRect = [&canvas](const TRect& r) {
        if (!r.IsEmpty())
            canvas.drawRect(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
    };
    if (FRubberBand)
        focusRect(FBandRect);
    // Node outlines show only in left drags, not while a link line is drawn.
    if (FDragging && !FRightDrag)
        for (const TOrganizedNode* node : FView.Model().Nodes())
            focusRect(node->DragRect);
    canvas.restore();
}

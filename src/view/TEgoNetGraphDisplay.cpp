/*
 * Implements the graph view widget. It owns the model, its display settings record, the command,
 * popup-menu and interaction objects built on them, and a spring layout worker that is its first
 * organizer. Editing operations change the model and then call update; operations that need a
 * snapshot first call PrepareEdit. Two timers drive a node blink and a hover pulse, and each tick
 * finds its node again through the model because nodes may be deleted between ticks. Graph files
 * are written from a settings record derived from the graph. They are read into a separate model
 * and record, which replace the view's own only when the read succeeds.
 */
#include "view/TEgoNetGraphDisplay.h"

#include "foundation/Rounding.h"
#include "foundation/StreamError.h"
#include "foundation/TNumericVector.h"
#include "foundation/UserDialogs.h"
#include "model/ModelConstants.h"
#include "protect/ProtectedGraphFile.h"
#include "view/IGraphOutput.h"
#include "view/TGraphCommands.h"
#include "view/TGraphInteraction.h"
#include "view/TGraphPopupMenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The period, in milliseconds, of both the blink and the hover timers.
constexpr int kTimerPeriod = 100;
// Around the whole network in its picture, in pixels.
constexpr int kWholeNetworkMargin = 20;

} // namespace

TEgoNetGraphDisplay::TEgoNetGraphDisplay(QWidget* owner)
    : QWidget(owner)
    , FModel(std::make_unique<TEgoNetModel>())
    , FSettings(this)
    , FCommands(std::make_unique<TGraphCommands>(*this))
    , FMenu(std::make_unique<TGraphPopupMenu>(*this, *FCommands))
    , FInteraction(std::make_unique<TGraphInteraction>(*this, *FCommands, *FMenu))
{
    setGeometry(0, 0, 100, 100);
    // Every repaint covers the whole control, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The centre of the initial 100 by 100 geometry, (50, 50).
    InsertPoint = QPoint(width() / 2, height() / 2);
    FBlinkTimer.setInterval(kTimerPeriod);
    FHoverTimer.setInterval(kTimerPeriod);
    connect(&FBlinkTimer, &QTimer::timeout, this, &TEgoNetGraphDisplay::BlinkTick);
    connect(&FHoverTimer, &QTimer::timeout, this, &TEgoNetGraphDisplay::HoverTick);
    // Sets FHoverIndex to -1, so HoverTick does nothing until a pulse starts.
    ResetHover();
    FSpring = std::make_unique<TSpringEmbeddingOrganizer>(this);
    // SetOrganizer hooks the worker's callbacks to the view's own events.
    SetOrganizer(FSpring.get());
}

TEgoNetGraphDisplay::~TEgoNetGraphDisplay()
{
    // An installed layout outlives the view; it must not step a view that is gone.
    if (FOrganizer && FOrganizer != FSpring.get())
        FOrganizer->DetachView();
    // The owned spring worker is terminated first and only then detached from the view.
    FSpring->Terminate();
    FSpring->DetachView();
}

// Operations

void TEgoNetGraphDisplay::Clear(bool prepare)
{
    // On an empty graph nothing happens: no edit preparation and no repaint.
    if (FModel->NodeCount() == 0)
        return;
    ResetHover();
    if (prepare)
        PrepareEdit(true);
    // Ends any blink before the nodes go, so no tick touches the cleared model.
    StartBlink(nullptr, 0);
    FModel->Clear();
    UpdateCurrent();
    ResetBeforePaint();
    update();
}

void TEgoNetGraphDisplay::UpdateCurrent()
{
    // A node is current only when exactly one node is selected, and a link only when exactly one
    // link is selected; the same vector is reused for both queries.
    CurrentNodeIndex = -1;
    CurrentNode = nullptr;
    CurrentLink = nullptr;
    if (FModel->NodeCount() == 0 || FModel->SelectedNodeCount() == 0)
        return;
    TIntVector selected;
    if (FModel->SelectedNodes(&selected) == 1) {
        CurrentNodeIndex = selected.Items(0);
        CurrentNode = FModel->GetNode(CurrentNodeIndex);
    }
    if (FModel->SelectedLinks(&selected) == 1)
        CurrentLink = FModel->GetShownLink(selected.Items(0));
}

void TEgoNetGraphDisplay::PrepareEdit(bool capture)
{
    // Restores a pulsing node's enlarged size before anything is captured or edited.
    StopHoverPulse();
    if (capture)
        FSettings.CaptureFromView();
}

void TEgoNetGraphDisplay::ApplySettings()
{
    // Pushes the record into the view, marks the graph changed and then notifies the owner.
    SetDisplayOptions(FSettings);
    SetAltColor(FSettings.nAltColor);
    SetGrpColor(FSettings.nGrpColor);
    FChanged = true;
    if (OnChangeSettings)
        OnChangeSettings(this);
}

void TEgoNetGraphDisplay::ApplySettingsToNodes()
{
    for (TOrganizedNode* node : FModel->Nodes())
        node->ApplyDefaults(FSettings);
}

void TEgoNetGraphDisplay::ApplySettingsToLinks()
{
    // Links that are not shown keep their own looks.
    for (TEgoNetEdge* link : FModel->ShownLinks())
        link->ApplyDefaults(FSettings);
}

void TEgoNetGraphDisplay::SelectLinkTypes(const QStringList* types)
{
    // A null list or an empty graph changes nothing and fires no callbacks.
    if (!types || FModel->NodeCount() == 0 || FModel->LinkCount() == 0)
        return;
    FModel->SetShownLinkTypes(*types);
    LinksChanged(true);
}

void TEgoNetGraphDisplay::LinksChanged(bool restart)
{
    update();
    if (OnSelectEdgeTypes)
        OnSelectEdgeTypes(this);
    if (OnSelect)
        OnSelect(this);
    // A new layout runs only when auto-organize is on and at least one link is shown.
    if (restart && FOptions.AutoOrganize && FModel->ShownLinkCount() > 0)
        Organize(true);
}

void TEgoNetGraphDisplay::SetOrganizer(TOrganizeThread* worker)
{
    FOrganizer = worker;
    if (worker) {
        worker->OnIteration = [this] {
            if (OnOrganizeIteration)
                OnOrganizeIteration(this);
        };
        worker->OnDone = [this] {
            if (OnOrganizeDone)
                OnOrganizeDone(this);
        };
    }
    ResetBeforePaint();
}

void TEgoNetGraphDisplay::LayoutGone(TOrganizeThread* layout)
{
    // Called when a layout is destroyed, so the view never steps a layout that no longer exists.
    if (FOrganizer == layout)
        FOrganizer = nullptr;
}

void TEgoNetGraphDisplay::Organize(bool start)
{
    if (!FOrganizer)
        return;
    // Organize(false) suspends the current layout.
    if (!start) {
        FOrganizer->Suspend();
        return;
    }
    if (FModel->NodeCount() == 0)
        return;
    // Prepare runs before Resume; a graph without nodes is never started.
    FOrganizer->Prepare();
    PlaySoundEffect(QStringLiteral("CHIME01.WAV"));
    FOrganizer->Resume();
}

void TEgoNetGraphDisplay::SetLinkTypeColors(const QList<TLinkTypeColour>& types)
{
    if (types.isEmpty() || FModel->LinkCount() == 0)
        return;
    // This covers every link, shown or not. The first matching type sets both the line colour and
    // the head colour.
    for (TEgoNetEdge* link : FModel->Links()) {
        for (const TLinkTypeColour& type : types) {
            // Link types never differ by letter case alone, here as everywhere.
            if (link->TypeName().compare(type.first, Qt::CaseInsensitive) == 0) {
                link->Color = type.second;
                link->HeadColor = type.second;
                break;
            }
        }
    }
    update();
}

int TEgoNetGraphDisplay::IdealLinkLength() const
{
    // With fewer than two linked nodes the length stays at 10.
    const int a = FModel->EnabledLinkedNodeCount();
    int length = 10;
    if (a > 1) {
        // A zoomed view can be larger than 46340 pixels each way.
        const int64_t area = int64_t(ClientSize().width()) * ClientSize().height();
        // The root of the exact quotient, rounded to a float once.
        const float d = float(std::sqrt(double(area) / a));
        // For example, with an 800 by 600 client, area is 480000 and t is 207. For a = 10, d ≈
        // 219.09 and the divisor is 3.766, so e = 58 and length = 52. Above 91 nodes, e =
        // RoundHalfEven(21.73) = 22 and length = 20.
        const double t = area / 1000.0 - 273;
        int32_t e;
        if (a <= 36)
            e = RoundHalfEven(d / std::max(t * -0.00113 + 4, 1.0));
        else if (a <= 91)
            e = RoundHalfEven(d / std::max(t * -0.00085 + 3.5, 1.0));
        else
            e = RoundHalfEven(t * 0.0325 + 15);
        length = std::max(RoundHalfEven(e * 0.9), 10);
    }
    // The factor scales the final value; for example, 1.5 turns 52 into 78.
    if (LinkLengthFactor != 1.0f)
        length = RoundHalfEven(length * double(LinkLengthFactor));
    return length;
}

TRect TEgoNetGraphDisplay::NodesBounds(const TIntVector* excluded) const
{
    const QList<TOrganizedNode*>& nodes = FModel->Nodes();
    TIntVector unlinked;
    // With no exclusion list, the unlinked nodes are left out.
    if (!excluded)
        FModel->UnlinkedNodes(&unlinked);
    const std::vector<bool> leftOut = (excluded ? *excluded : unlinked).Marks(nodes.size());
    TRect bounds;
    bool first = true;
    for (int i = 0; i < nodes.size(); ++i) {
        if (leftOut[size_t(i)])
            continue;
        const QPoint p = nodes[i]->Position;
        // If every node is left out, the default TRect is returned unchanged.
        if (first) {
            bounds = TRect{p.x(), p.y(), p.x(), p.y()};
            first = false;
            continue;
        }
        bounds.Left = std::min(bounds.Left, p.x());
        bounds.Top = std::min(bounds.Top, p.y());
        bounds.Right = std::max(bounds.Right, p.x());
        bounds.Bottom = std::max(bounds.Bottom, p.y());
    }
    return bounds;
}

void TEgoNetGraphDisplay::ArrangeIsolates(const TIntVector& isolates)
{
    const QList<TOrganizedNode*>& nodes = FModel->Nodes();
    const std::vector<bool> isolated = isolates.Marks(nodes.size());
    // Isolates form a column from (12, 12), each node placed its size plus 3 pixels below the
    // last; nodes of size 10 land at y = 12, 25, 38 and so on.
    QPoint next(12, 12);
    for (int i = 0; i < nodes.size(); ++i) {
        if (!isolated[size_t(i)])
            continue;
        TOrganizedNode* node = nodes[i];
        node->Position = next;
        node->LabelOrientation = kLabelRight;
        next.ry() += node->Size + 3;
        // A full column continues in a second one, which keeps restarting at its top.
        if (next.y() > ClientSize().height() - kEdgeMargin)
            next = QPoint(72, 12);
    }
}

void TEgoNetGraphDisplay::CenterGraph()
{
    if (FModel->NodeCount() == 0)
        return;
    TIntVector isolates;
    FModel->UnlinkedNodes(&isolates);
    // A lone node is placed only by ArrangeIsolates, which moves it only when it is unlinked.
    if (FModel->NodeCount() == 1) {
        ArrangeIsolates(isolates);
        update();
        return;
    }
    const int w = ClientSize().width() - kLabelMargin;
    const int h = ClientSize().height() - kEdgeMargin;
    // A view smaller than its margins has no room to clamp into: every node would land in its corner.
    if (w < kEdgeMargin || h < kEdgeMargin)
        return;
    const TRect b = NodesBounds(&isolates);
    if (b.IsEmpty())
        return;
    // For example, with room 500 and bounds 100 to 300, the shift is (500 + 100 - 300) / 2 - 100 =
    // 50, which leaves 150 pixels on each side.
    FModel->MoveAll(CentringShift(w, b.Left, b.Right), CentringShift(h, b.Top, b.Bottom));
    const QList<TOrganizedNode*>& nodes = FModel->Nodes();
    const std::vector<bool> isolated = isolates.Marks(nodes.size());
    for (int i = 0; i < nodes.size(); ++i) {
        if (isolated[size_t(i)])
            continue;
        QPoint& p = nodes[i]->Position;
        // The box is kEdgeMargin to w and kEdgeMargin to h, where w also leaves kLabelMargin free
        // at the right.
        p = QPoint(std::max(kEdgeMargin, std::min(w, p.x())), std::max(kEdgeMargin, std::min(h, p.y())));
    }
    // Isolates are placed last, in the left columns, whatever the centring did.
    ArrangeIsolates(isolates);
    update();
}

QSize TEgoNetGraphDisplay::HostSize() const
{
    const QWidget* host = parentWidget();
    // The parent's frame size, or the view's own when it has no parent.
    return host ? host->frameGeometry().size() : frameGeometry().size();
}

int32_t TEgoNetGraphDisplay::CentringShift(int64_t room, int64_t low, int64_t high)
{
    // In 64 bits: a damaged file may spread the nodes over the whole 32-bit range.
    return int32_t(std::clamp<int64_t>((room + low - high) / 2 - low, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

double TEgoNetGraphDisplay::FitScale(double w, double h) const
{
    const QSize host = HostSize();
    // The margin m is one eighth of the host's larger side.
    const int m = RoundHalfEven(std::max(0.125 * host.height(), 0.125 * host.width()));
    const double W = host.width() - kLabelMargin - m;
    const double H = host.height() - kEdgeMargin - m;
    // A graph smaller than the window is enlarged, a larger one shrunk.
    if ((W >= w && H >= h) || (W < w && H < h))
        return std::min(W / w, H / h);
    // For example, with W = 600 and H = 400, a 300 by 500 graph is too tall only, so the scale is
    // 400 / 500 = 0.8.
    return W < w ? W / w : H / h;
}

void TEgoNetGraphDisplay::BestFit()
{
    if (FModel->NodeCount() == 0)
        return;
    const TRect b = NodesBounds(nullptr);
    if (b.IsEmpty())
        return;
    // Bounds are inclusive, so nodes in one vertical or horizontal line still give an extent of 1
    // instead of 0.
    const double s = FitScale(b.Right - b.Left + 1, b.Bottom - b.Top + 1);
    // A host too small for its margins leaves no room: a scale of zero would pile every node on
    // one point, a negative one mirror the graph.
    if (s <= 0)
        return;
    // Scale first, then centre, then spread parallel links at the ideal length for the new layout;
    // PrepareEdit is not called here.
    FModel->ScaleAll(s);
    CenterGraph();
    StraightenLinks(false);
    update();
}

void TEgoNetGraphDisplay::StraightenLinks(bool prepare)
{
    if (FModel->NodeCount() == 0 || FModel->ShownLinkCount() == 0)
        return;
    if (prepare)
        PrepareEdit(true);
    FModel->SpreadParallelLinks(IdealLinkLength());
    update();
}

bool TEgoNetGraphDisplay::SaveImage(const QString& fileName, int option, bool wholeNetwork)
{
    if (fileName.isEmpty())
        return false;
    // An "eng" suffix in any letter case writes the graph file instead of a picture.
    if (QFileInfo(fileName).suffix().compare(QLatin1String("eng"), Qt::CaseInsensitive) == 0) {
        // The answer is false either way and the caller warns about it; a failed write must not
        // escape past the caller instead. The graph then stays changed.
        try {
            WriteGraphFile(fileName);
        } catch (const EStreamError&) {
        }
        return false;
    }
    // Without an installed output, nothing can be saved.
    if (!FOutput)
        return false;
    try {
        const TMagnifier::TPlain plain(FMagnifier);
        if (!wholeNetwork)
            return FOutput->SavePicture(*this, QRect(QPoint(), ClientSize()), fileName, option);
        const QRect painted = PaintedBounds();
        // The painted network plus 20 pixels on every side, or the whole canvas when nothing is
        // painted.
        const QRect area =
            painted.isEmpty() ? CanvasRect() : painted.marginsAdded(QMargins(1, 1, 1, 1) * kWholeNetworkMargin);
        return FOutput->SaveArea(
            *this, area, [this](QPainter& canvas, const QRect& part) { PaintArea(canvas, part); }, fileName, option);
    } catch (...) {
        return false;
    }
}

bool TEgoNetGraphDisplay::PrintGraph()
{
    if (!FOutput || !FOutput->PrinterAvailable())
        return false;
    try {
        const TMagnifier::TPlain plain(FMagnifier);
        return FOutput->PrintPicture(*this, QRect(QPoint(), ClientSize()));
    } catch (...) {
        return false;
    }
}

void TEgoNetGraphDisplay::PlaySoundEffect(const QString& name)
{
    // Sound is played only when enabled and when the file exists in the application's directory;
    // otherwise nothing happens.
    if (!FOptions.SoundEffects)
        return;
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (!QFileInfo::exists(path))
        return;
    // One effect object is created on first use, owned by the view, and reused with a new source
    // each time.
    if (!FSound)
        FSound = new QSoundEffect(this);
    FSound->setSource(QUrl::fromLocalFile(path));
    FSound->play();
}

// Animations

void TEgoNetGraphDisplay::StartBlink(TOrganizedNode* node, int times)
{
    // A blink cut short must not leave its node hidden.
    if (TOrganizedNode* old = FBlinkNode.Get(*FModel); FBlinking && old)
        old->Visible = true;
    FBlinking = false;
    FBlinkTimer.stop();
    // The stored handle is resolved through the model on each tick and yields null once the node
    // is gone.
    FBlinkNode = node;
    if (!node)
        return;
    FBlinkCount = times;
    FBlinking = true;
    FBlinkTimer.start();
}

void TEgoNetGraphDisplay::BlinkTick()
{
    // The node may have been deleted since the blink began.
    TOrganizedNode* node = FBlinkNode.Get(*FModel);
    if (!node) {
        StartBlink(nullptr, 0);
        return;
    }
    // Each tick toggles visibility. The blink stops only on a tick that leaves the node visible
    // with the count at or below zero. With times = 5, tick 5 leaves it hidden at count 0, so tick
    // 6 shows it and stops, and a blink always ends visible.
    node->Visible = !node->Visible;
    --FBlinkCount;
    if (node->Visible && FBlinkCount <= 0) {
        FBlinkTimer.stop();
        FBlinking = false;
    }
    update();
}

void TEgoNetGraphDisplay::StartHoverPulse(int index)
{
    StopHoverPulse();
    TOrganizedNode* node = FModel->GetNode(index);
    // Hidden and shapeless nodes do not pulse; the size to restore is remembered.
    if (!node || !node->Visible || node->Shape == kNoShape)
        return;
    FHoverIndex = index;
    FHover = node;
    FHoverSize = node->Size;
    FPulseTicks = 0;
    FHoverTimer.start();
}

void TEgoNetGraphDisplay::HoverTick()
{
    if (FHoverIndex < 0)
        return;
    // Ticks 1 and 2 grow the node by 3 each and tick 3 restores it, so size 10 goes to 13, then
    // 16, then back to 10.
    if (++FPulseTicks > 2) {
        StopHoverPulse();
    } else if (TOrganizedNode* node = HoverNode()) {
        node->Size += 3;
    }
    update();
}

void TEgoNetGraphDisplay::StopHoverPulse()
{
    FHoverTimer.stop();
    FPulseTicks = 0;
    // The hover target is kept; only its size is restored, and only if the node still exists.
    TOrganizedNode* node = HoverNode();
    if (node && node->Size != FHoverSize)
        node->Size = FHoverSize;
}

void TEgoNetGraphDisplay::ResetHover()
{
    StopHoverPulse();
    FHoverIndex = -1;
    FHover = {};
    FHoverSize = 0;
}

TOrganizedNode* TEgoNetGraphDisplay::HoverNode()
{
    TOrganizedNode* node = FHover.Get(*FModel);
    // The handle must still resolve and the node must still be at the same index; otherwise all
    // hover state is dropped.
    if (node && FModel->GetNode(FHoverIndex) == node)
        return node;
    FHoverTimer.stop();
    FPulseTicks = 0;
    FHoverIndex = -1;
    FHover = {};
    return nullptr;
}

void TEgoNetGraphDisplay::WaitProcessing(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Each pass is limited to the time left; zero or a negative duration returns at once.
    for (qint64 left = milliseconds; left > 0; left = milliseconds - clock.elapsed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(left));
}

// The graph file

void TEgoNetGraphDisplay::WriteGraphFile(const QString& fileName)
{
    // The record is derived from the graph as it is now. An EStreamError from the write
    // propagates, leaving the changed flag set.
    FSettings.DeriveFromGraph();
    WriteStoredGraph(fileName, TGraphHeader{Caption, Description}, FSettings, *FModel, Protection.get());
    SetIsChanged(false);
}

bool TEgoNetGraphDisplay::ReadGraphFile(const QString& fileName, const std::function<void()>& replacing,
                                        const TWorkRunner& run, const std::function<void(TEgoNetModel&)>& prepare,
                                        const TProtection* protection)
{
    // Read aside: a file that fails half way must not leave the user a mix of two networks,
    // which the next save would write over the good file. Blocks the file lacks keep the
    // values the view has, as reading into the view's own record did.
    TGraphHeader header{Caption, Description};
    TEgoNetDisplaySettings settings = FSettings;
    TEgoNetModel model;
    bool loaded = false;
    QString problem;
    const TLongWork read = [&](TProgress& progress) {
        try {
            loaded = ReadStoredGraph(fileName, header, settings, model, &progress, protection);
            if (loaded && prepare)
                prepare(model);
        } catch (const EStreamError& error) {
            problem = error.Message();
        }
    };
    if (run) {
        // A run that returns false ends the read without a warning and without touching the view.
        if (!run(read))
            return false;
    } else {
        TProgress progress;
        read(progress);
    }
    // A stream error is shown as a warning; the view keeps its graph unless the read succeeded.
    if (!problem.isEmpty())
        UserDialogs().Show(problem, TMessageKind::Warning);
    if (!loaded)
        return false;
    // Called only after a successful read, just before the view's graph is replaced.
    if (replacing)
        replacing();
    TakeGraph(header, settings, model);
    SetIsChanged(false);
    return true;
}

void TEgoNetGraphDisplay::TakeGraph(const TGraphHeader& header, const TEgoNetDisplaySettings& settings,
                                    TEgoNetModel& model)
{
    // Layout, hover and blink are stopped before the clear, so no worker or timer touches the old
    // nodes.
    Organize(false);
    ResetHover();
    StartBlink(nullptr, 0);
    FModel->Clear();
    ResetBeforePaint();
    Caption = header.Caption;
    Description = header.Description;
    FSettings = settings;
    // Applied while the graph is empty, so that persons and links keep their own looks: a group
    // colour reaching the view would otherwise give every person the default looks.
    ApplySettings();
    // The read model moves into the view; the local model receives the emptied old one.
    FModel->Swap(model);
    UpdateCurrent();
    update();
}

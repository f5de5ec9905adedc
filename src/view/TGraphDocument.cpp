#include "view/TGraphDocument.h"

#include "foundation/StreamError.h"
#include "analysis/TAnalysisGraph.h"
#include "analysis/TLargeLayout.h"
#include "analysis/TPersonalMap.h"
#include "foundation/UserDialogs.h"
#include "foundation/TNumericVector.h"
#include "layout/NewcomerPlacement.h"
#include "layout/TEgoOrganizer.h"
#include "layout/TMapOrganizer.h"
#include "model/ModelConstants.h"
#include "protect/ProtectedGraphFile.h"
#include "settings/GraphFile.h"
#include "view/TCursorMan.h"
#include "view/TEgoNetGraphDisplay.h"
#include "view/TEgoNetGraphEx.h"
#include "view/TGraphClipboard.h"
#include "view/TMapRings.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Link lengths around an ego are a quarter longer, so that its circle has room.
constexpr float kEgoLinkLengthFactor = 1.25f;
// Between two persons on the personal map, beyond the size of the largest.
constexpr int kMapRoom = 8;
// Kept free between the map's outer ring and the edges of the view, for the sector names.
constexpr int kMapMargin = 40;
// The map's move takes about half a second.
constexpr int kMapStepDelay = 15;

} // namespace

TGraphDocument::TGraphDocument(TEgoNetGraphDisplay& view, TEgoNetGraphEx* host)
    : FView(view)
    , FHost(host)
{
}

// A layout that goes tells the view, which then runs none.
TGraphDocument::~TGraphDocument() = default;

bool TGraphDocument::IsGraphFileName(const QString& fileName)
{
    return fileName.endsWith(Extension, Qt::CaseInsensitive) || IsProtectedFileName(fileName);
}

bool TGraphDocument::Open(const QString& fileName, const QString& shownAs)
{
    if (fileName.isEmpty() || !IsGraphFileName(fileName) || !QFileInfo::exists(fileName))
        return false;
    // Known by its first bytes: a protected network renamed is still protected.
    std::shared_ptr<TProtection> protection;
    if (IsProtectedFile(fileName) && !(protection = UnlockFile(fileName, shownAs)))
        return false;
    bool loaded = false;
    // One busy cursor from the reading to the pages: setting it lets the window paint, and a
    // paint of a large network between the two would hold the window as long again.
    auto busy = BusyCursor();
    {
        // Zoom and scrolling start afresh only for a file that replaces the graph.
        bool cancelled = false;
        loaded = FView.ReadGraphFile(
            fileName,
            [this] {
                if (FHost)
                    FHost->ClearGraph();
            },
            Runner ? TWorkRunner([&](const TLongWork& work) {
                cancelled = !Runner(work);
                return !cancelled;
            })
                   : TWorkRunner(),
            // Every person and link gets every attribute name while the window still paints.
            [this](TEgoNetModel& model) {
                model.NormalizeNodeAttrs();
                model.NormalizeLinkAttrs();
                if (PrepareOpened)
                    PrepareOpened(model);
            },
            protection.get());
        // The user stopped it: nothing changed, nothing to say.
        if (cancelled)
            return false;
        if (loaded)
            FView.Settings().StyleName = QStringLiteral("Internal");
    }
    if (!loaded) {
        busy.reset();
        UserDialogs().Show(QStringLiteral("Cannot load file:  ") + fileName, TMessageKind::Information);
        return false;
    }
    // Scroll bars for persons beyond the window at once, before the first paint finds them.
    if (FHost)
        FHost->FitCanvas();
    TEgoNetModel& model = FView.Model();
    FView.Protection = std::move(protection);
    FFileName = fileName;
    FStamp = StampOf(fileName);
    FView.Caption = QFileInfo(fileName).completeBaseName();
    if (model.ShownLinkTypes.isEmpty())
        model.ShownLinkTypes.append(QStringLiteral("default"));
    model.DeleteNodeAttribute(QStringLiteral("Node Degree"));
    model.CopyCaptionsToKeys();
    if (OnOpened)
        OnOpened();
    FView.SetIsChanged(false);
    FView.PrepareEdit(true);
    return true;
}

void TGraphDocument::New()
{
    if (FHost)
        FHost->ClearGraph();
    // Nothing of the network before it stays: not its persons nor its background or colours.
    TEgoNetModel empty;
    FView.TakeGraph(TGraphHeader{Untitled, QString()}, TEgoNetDisplaySettings(&FView), empty);
    FView.Protection.reset();
    FView.SetIsChanged(false);
    FFileName = Untitled;
    FStamp = {};
}

TGraphDocument::TStamp TGraphDocument::StampOf(const QString& fileName)
{
    const QFileInfo file(fileName);
    return file.exists() ? TStamp{true, file.size(), file.lastModified()} : TStamp{};
}

bool TGraphDocument::SaveTo(const QString& fileName)
{
    PauseLayout();
    // Another program's changes to the file are not thrown away unasked.
    const TStamp onDisk = StampOf(fileName);
    if (fileName == FFileName && onDisk.Exists && onDisk != FStamp &&
        UserDialogs().Ask(QStringLiteral("The file was changed on disk since it was opened. Overwrite it?"),
                          TMessageKind::Confirmation, {QStringLiteral("Yes"), QStringLiteral("No")}) != 1)
        return false;
    // What the user typed belongs into the file.
    if (OnSaving)
        OnSaving();
    const auto busy = BusyCursor();
    const QString formerCaption = FView.Caption;
    FView.Caption = QFileInfo(fileName).completeBaseName();
    try {
        FView.WriteGraphFile(fileName);
    } catch (const EStreamError& error) {
        FView.Caption = formerCaption;
        UserDialogs().Show(QStringLiteral("Cannot save file:  %1\r\n\r\n%2").arg(fileName, error.Message()),
                           TMessageKind::Warning);
        return false;
    }
    FFileName = fileName;
    FStamp = StampOf(fileName);
    return true;
}

void TGraphDocument::WriteCopy(const QString& fileName) const
{
    // The view's own record stays as it is: only a save brings it up to date.
    TEgoNetDisplaySettings settings = FView.Settings();
    settings.DeriveFromGraph();
    WriteStoredGraph(fileName, TGraphHeader{FView.Caption, FView.Description}, settings, FView.Model(),
                     FView.Protection.get(), TNewFile::OwnerOnly);
}

void TGraphDocument::Adopt(const QString& fileName)
{
    FFileName = fileName;
    FStamp = StampOf(fileName);
    FView.Caption = fileName == Untitled ? Untitled : QFileInfo(fileName).completeBaseName();
}

const std::shared_ptr<TProtection>& TGraphDocument::Protection() const
{
    return FView.Protection;
}

void TGraphDocument::SetProtection(std::shared_ptr<TProtection> protection)
{
    FView.Protection = std::move(protection);
}

void TGraphDocument::Close()
{
    PauseLayout();
    TGraphClipboard::ClearGraph();
    FView.Protection.reset();
}

void TGraphDocument::PauseLayout()
{
    FView.Organize(false);
}

void TGraphDocument::StartLayout()
{
    FView.Organize(true);
}

TSpringEmbeddingOrganizer& TGraphDocument::UseSpringLayout()
{
    TSpringEmbeddingOrganizer& spring = *FView.SpringOrganizer();
    FView.SetOrganizer(&spring);
    spring.Animated = false;
    return spring;
}

TEgoOrganizer& TGraphDocument::PrepareEgoLayout(TOrganizedNode* centre, bool animate)
{
    PauseLayout();
    if (!FEgoLayout)
        FEgoLayout = std::make_unique<TEgoOrganizer>(&FView);
    FEgoLayout->SetEgo(centre);
    FView.LinkLengthFactor = kEgoLinkLengthFactor;
    FView.SetOrganizer(FEgoLayout.get());
    FEgoLayout->StepDelay = 1;
    FEgoLayout->Animated = animate;
    return *FEgoLayout;
}

void TGraphDocument::Organize()
{
    PauseLayout();
    FView.PrepareEdit(true);
    if (FView.Model().EnabledNodeCount() < 1)
        return;
    ShowLayoutCursor();
    UseSpringLayout();
    StartLayout();
    if (!FView.Organizer()->Running())
        FLayoutCursor.reset();
}

void TGraphDocument::PlaceNewcomers(const QSet<QString>& newcomers, bool holdOthers)
{
    PauseLayout();
    FView.PrepareEdit(true);
    TEgoNetModel& model = FView.Model();
    ::PlaceNewcomers(model, newcomers, FView.IdealLinkLength(), FView.ClientSize());
    const bool linked = std::any_of(model.Nodes().cbegin(), model.Nodes().cend(), [&](const TOrganizedNode* person) {
        return person->Linked && newcomers.contains(person->ID);
    });
    if (holdOthers && !linked) {
        // Nobody to settle: the newcomers without links join the column, and that is all.
        TIntVector isolates;
        model.UnlinkedNodes(&isolates);
        FView.ArrangeIsolates(isolates);
        FView.update();
        return;
    }
    ShowLayoutCursor();
    TSpringEmbeddingOrganizer& spring = UseSpringLayout();
    if (holdOthers)
        for (const TOrganizedNode* person : model.Nodes())
            if (!newcomers.contains(person->ID))
                spring.Held.insert(person->ID);
    StartPrepared();
}

void TGraphDocument::StartEgoLayout(TOrganizedNode* person)
{
    ShowLayoutCursor();
    PrepareEgoLayout(person, true);
    StartLayout();
    if (!FView.Organizer()->Running())
        FLayoutCursor.reset();
}

TMapOrganizer& TGraphDocument::PrepareLargeLayout(const TLargeLayout& layout, bool animate)
{
    PauseLayout();
    // Fitted into the whole window, as Best Fit fits; a network larger than the window at its
    // own scale is zoomed out to it, so that labels follow the zoom as after zooming out.
    if (FHost)
        FHost->Unzoom();
    double zoom = 1;
    QHash<QString, QPointF> plan = FittedPlan(layout, zoom);
    if (FHost)
        FHost->ZoomedOutTo(zoom);
    return PrepareMove(FLargeLayout, LargeLayoutName, [plan = std::move(plan)] { return plan; }, animate);
}

void TGraphDocument::StartLargeLayout(const TLargeLayout& layout)
{
    ShowLayoutCursor();
    PrepareLargeLayout(layout, true);
    StartPrepared();
}

QHash<QString, QPointF> TGraphDocument::FittedPlan(const TLargeLayout& layout, double& zoom) const
{
    // Fitted as Best Fit would fit the persons once there, so that the move ends in the picture
    // the user would otherwise ask for next.
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (size_t i = 0; i < layout.Places.size(); ++i) {
        if (!layout.Placed[i])
            continue;
        left = std::min(left, layout.Places[i].x());
        right = std::max(right, layout.Places[i].x());
        top = std::min(top, layout.Places[i].y());
        bottom = std::max(bottom, layout.Places[i].y());
    }
    if (left > right)
        return {};
    const double fit = FView.FitScale(right - left + 1, bottom - top + 1);
    const double scale = fit > 0 ? fit : 1;
    zoom = std::min(scale, 1.0);
    const int w = std::max(FView.ClientSize().width() - kLabelMargin, kEdgeMargin);
    const int h = std::max(FView.ClientSize().height() - kEdgeMargin, kEdgeMargin);
    const auto shift = [scale](int room, double low, double high) {
        return TEgoNetGraphDisplay::CentringShift(room, std::lround(low * scale), std::lround(high * scale));
    };
    const QPointF offset(shift(w, left, right), shift(h, top, bottom));
    QHash<QString, QPointF> plan;
    plan.reserve(layout.PersonIDs.size());
    for (size_t i = 0; i < layout.Places.size(); ++i) {
        if (!layout.Placed[i])
            continue;
        const QPointF at = layout.Places[i] * scale + offset;
        plan.insert(layout.PersonIDs[qsizetype(i)], QPointF(std::clamp(at.x(), double(kEdgeMargin), double(w)),
                                                            std::clamp(at.y(), double(kEdgeMargin), double(h))));
    }
    return plan;
}

TMapOrganizer& TGraphDocument::PrepareMove(std::unique_ptr<TMapOrganizer>& organizer, const QString& name,
                                           std::function<QHash<QString, QPointF>()> plan, bool animate)
{
    PauseLayout();
    if (!organizer)
        organizer = std::make_unique<TMapOrganizer>(&FView, name);
    organizer->Plan = std::move(plan);
    FView.SetOrganizer(organizer.get());
    organizer->StepDelay = kMapStepDelay;
    organizer->Animated = animate;
    return *organizer;
}

void TGraphDocument::StartPrepared()
{
    StartLayout();
    if (!FView.Organizer()->Running())
        FLayoutCursor.reset();
}

TMapOrganizer& TGraphDocument::PreparePersonalMap(TOrganizedNode* centre, const QString& attribute, bool animate)
{
    const TObjectRef<TOrganizedNode> person(centre);
    return PrepareMove(
        FMapLayout, QStringLiteral("Personal Map"),
        [this, person, attribute] { return PlanPersonalMap(person, attribute); }, animate);
}

void TGraphDocument::StartPersonalMap(TOrganizedNode* centre, const QString& attribute)
{
    ShowLayoutCursor();
    PreparePersonalMap(centre, attribute, true);
    StartPrepared();
}

QHash<QString, QPointF> TGraphDocument::PlanPersonalMap(const TObjectRef<TOrganizedNode>& person,
                                                        const QString& attribute)
{
    FComingRings.reset();
    const TEgoNetModel& model = FView.Model();
    TOrganizedNode* centre = person.Get(model);
    if (!centre)
        return {};
    const TAnalysisGraph graph(model);
    QHash<QString, int> indexOf;
    indexOf.reserve(graph.PersonIDs.size());
    for (int i = 0; i < graph.PersonCount(); ++i)
        indexOf.insert(graph.PersonIDs[i], i);
    // A group is no person to map around.
    const int index = indexOf.value(centre->ID, -1);
    if (index < 0)
        return {};

    TPersonalMap::TOptions options;
    const QSize client = FView.ClientSize();
    // A frozen centre stays where it is, and the map goes round it there.
    options.Centre = centre->Movable ? QPointF(client.width() / 2, client.height() / 2) : QPointF(centre->Position);
    int largest = 0;
    for (const TOrganizedNode* node : model.Nodes())
        largest = std::max(largest, int(node->Size));
    options.Spacing = largest + kMapRoom;
    options.MaxRadius = std::max(1, std::min(client.width(), client.height()) / 2 - kMapMargin);
    options.Attribute = attribute;
    const TPersonalMap map(graph, index, options);

    // The rings are sized by the person farthest out that really goes to its place.
    QHash<QString, QPointF> plan;
    plan.reserve(graph.PersonCount());
    TOrganizedNode* anchor = nullptr;
    double farthest = 0;
    for (TOrganizedNode* node : model.Nodes()) {
        const int i = node->IsGroup ? -1 : indexOf.value(node->ID, -1);
        if (i < 0)
            continue;
        const QPointF place = map.Places[size_t(i)];
        plan.insert(node->ID, place);
        const double distance = std::hypot(place.x() - map.Centre.x(), place.y() - map.Centre.y());
        if (node != centre && node->Movable && distance > farthest) {
            anchor = node;
            farthest = distance;
        }
    }
    if (anchor) {
        FComingRings = std::make_unique<TMapRings>();
        FComingRings->Set(map, *centre, *anchor, plan.value(anchor->ID));
    }
    return plan;
}

bool TGraphDocument::LayoutRunning() const
{
    return FView.Organizer() && FView.Organizer()->Running();
}

void TGraphDocument::ShowLayoutCursor()
{
    // The guard of an earlier run goes first: going after the new one, it would put the arrow back.
    FLayoutCursor.reset();
    FLayoutCursor = BusyCursor();
}

void TGraphDocument::LayoutDone()
{
    FView.StraightenLinks(false);
    FLayoutCursor.reset();
    const TOrganizeThread* layout = FView.Organizer();
    if (layout && layout == FMapLayout.get() && FMapLayout->Arrived() && FComingRings) {
        FView.MapRings() = *FComingRings;
        FView.Repaint();
    }
    FView.Edited(layout ? layout->StepName : QStringLiteral("Layout"));
}

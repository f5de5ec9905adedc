#pragma once

#include "foundation/Geometry.h"
#include "foundation/TPaintLayer.h"
#include "foundation/TProgress.h"
#include "layout/ILayoutView.h"
#include "layout/TSpringEmbeddingOrganizer.h"
#include "looks/TLegend.h"
#include "model/TEgoNetEdgeDrawer.h"
#include "model/TEgoNetModel.h"
#include "model/TEgoNetNodeDrawer.h"
#include "model/TObjectRef.h"
#include "settings/GraphFile.h"
#include "settings/IDisplaySettingsView.h"
#include "settings/TEgoNetDisplaySettings.h"
#include "view/TClusterOutlines.h"
#include "view/TGraphFocus.h"
#include "view/TLayoutHold.h"
#include "view/TMagnifier.h"
#include "view/TMapRings.h"
#include "view/TSceneCache.h"
#include "view/TGraphEvents.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <vector>

class IGraphOutput;
class QSoundEffect;
class TGraphCommands;
class TGraphInteraction;
class TGraphPopupMenu;
class TProtection;
class TIntVector;

// A link type and the colour its links take.
using TLinkTypeColour = QPair<QString, uint32_t>;

// The control on which the network is drawn. It owns the model, the drawers and the current
// display settings, paints the model in a fixed order, fits and centres the graph, and
// animates single nodes (blink, hover pulse). Node positions are its canvas pixels: fitting
// and zooming move the nodes themselves.
class TEgoNetGraphDisplay : public QWidget, public TGraphEvents, public IDisplaySettingsView, public ILayoutView
{
    Q_OBJECT

public:
    explicit TEgoNetGraphDisplay(QWidget* owner = nullptr);
    ~TEgoNetGraphDisplay() override;

    TEgoNetModel& Model() { return *FModel; }
    const TEgoNetModel& Model() const override { return *FModel; }
    TEgoNetDisplaySettings& Settings() { return FSettings; }
    TEgoNetNodeDrawer& NodeDrawer() { return FNodeDrawer; }
    TEgoNetEdgeDrawer& EdgeDrawer() { return FEdgeDrawer; }

    // Which persons are painted and can be clicked: all, or one person's neighbourhood.
    TGraphFocus& Focus() { return FFocus; }
    const TGraphFocus& Focus() const { return FFocus; }
    // The rings and sector names of the personal map last made; a layout run ends them.
    TMapRings& MapRings() { return FMapRings; }

    // The legend painted over the graph when shown.
    TLegend& Legend() { return FLegend; }

    // The screen's purely visual scale. The canvas is what the persons stand on; the widget
    // shows it magnified.
    TMagnifier& Magnifier() { return FMagnifier; }
    QSize CanvasSize() const { return FMagnifier.ToCanvas(size()); }
    QRect CanvasRect() const { return QRect(QPoint(0, 0), CanvasSize()); }
    // Repaints the region given in canvas pixels.
    void UpdateArea(const QRegion& canvas) { update(FMagnifier.ToWidget(canvas)); }

    // The editing commands, the context menu, and the mouse and key handling.
    TGraphCommands& Commands() { return *FCommands; }
    TGraphPopupMenu& PopupMenu() { return *FMenu; }
    TGraphInteraction& Interaction() { return *FInteraction; }

    // Printing and picture export live in a higher layer, which installs itself here.
    void SetOutput(IGraphOutput* output) { FOutput = output; }

    // Published properties.
    bool Interactive = true;
    bool ShowPopup = true;
    QString Caption;
    QString Description;
    // The key of a network protected by a password: every graph file written of it is sealed.
    std::shared_ptr<TProtection> Protection;
    bool ShowToolTips() const { return FOptions.ShowToolTips; }
    void SetShowToolTips(bool value) { FOptions.ShowToolTips = value; }
    bool AutoOrganize() const { return FOptions.AutoOrganize; }
    void SetAutoOrganize(bool value) { FOptions.AutoOrganize = value; }
    bool SoundEffects() const { return FOptions.SoundEffects; }
    void SetSoundEffects(bool value) { FOptions.SoundEffects = value; }
    bool ShowClusterLabels = true;

    bool IsChanged() const { return FChanged || FModel->Modified(); }
    void SetIsChanged(bool value);
    // An edit of what a save writes has ended: the graph is changed, and OnEdited tells the
    // owner the step's name.
    void Edited(const QString& step);

    // Every option at once, the animation flag being that of the view's own layout.
    TDisplayOptions DisplayOptions() const override;
    // Sets every option but the sound switch and the labels' readability, which stay as the view
    // has them, with the effects of the single setters; the animation flag goes to both layouts.
    void SetDisplayOptions(const TDisplayOptions& options);

    uint32_t Color() const { return FOptions.BkColor; }
    void SetColor(uint32_t value);
    uint32_t SelectionColor() const { return FOptions.nSelectionColor; }
    void SetSelectionColor(uint32_t value);
    uint32_t AltColor() const override { return FAltColor; }
    void SetAltColor(uint32_t value);
    uint32_t GrpColor() const override { return FGrpColor; }
    void SetGrpColor(uint32_t value);
    uint32_t ClusterColor() const { return FOptions.ClusterColor; }
    void SetClusterColor(uint32_t value);
    uint32_t PositionColor() const { return FOptions.PositionColor; }
    void SetPositionColor(uint32_t value);

    bool ShowBkImage() const { return FOptions.ShowBkImage; }
    void SetShowBkImage(bool value) { SetShowFlag(FOptions.ShowBkImage, value, true); }
    bool ShowShape() const { return FOptions.ShowShape; }
    void SetShowShape(bool value) { SetShowFlag(FOptions.ShowShape, value, true); }
    bool ShowImage() const { return FOptions.ShowImage; }
    void SetShowImage(bool value) { SetShowFlag(FOptions.ShowImage, value, true); }
    bool ShowCaption() const { return FOptions.ShowLabel; }
    void SetShowCaption(bool value) { SetShowFlag(FOptions.ShowLabel, value, true); }
    bool ShowEdges() const { return FOptions.ShowEdges; }
    void SetShowEdges(bool value) { SetShowFlag(FOptions.ShowEdges, value, true); }
    bool ShowDisabledNodes() const { return FOptions.ShowDisabledNodes; }
    void SetShowDisabledNodes(bool value);
    // The link label switches only matter while links are shown.
    bool ShowEdgeType() const { return FOptions.ShowEdgeType; }
    void SetShowEdgeType(bool value) { SetShowFlag(FOptions.ShowEdgeType, value, FOptions.ShowEdges); }
    bool ShowEdgeLabel() const { return FOptions.ShowEdgeLabel; }
    void SetShowEdgeLabel(bool value) { SetShowFlag(FOptions.ShowEdgeLabel, value, FOptions.ShowEdges); }
    bool ShowStress() const { return FOptions.ShowStress; }
    void SetShowStress(bool value) { SetShowFlag(FOptions.ShowStress, value, FOptions.ShowEdges); }
    bool ShowDirections() const { return FOptions.ShowDirections; }
    void SetShowDirections(bool value) { SetShowFlag(FOptions.ShowDirections, value, FOptions.ShowEdges); }
    bool ShowBorders() const { return FOptions.ShowBorders; }
    void SetShowBorders(bool value);
    bool LabelsWhenReadable() const { return FOptions.LabelsWhenReadable; }
    void SetLabelsWhenReadable(bool value) { SetShowFlag(FOptions.LabelsWhenReadable, value, true); }
    // The host's zoom factor; below 1 labels would be drawn smaller than their fonts.
    double Zoom() const { return FZoom; }
    void SetZoom(double zoom) { FZoom = zoom; }
    // Whether the labels of persons and links that are shown are drawn at the present zoom.
    bool LabelsReadable() const { return !FOptions.LabelsWhenReadable || FZoom >= 1; }

    // The animation flag of the view's own layout.
    bool SpringAnimation() const { return FSpring->Animated; }

    // Published events beyond those the host raises again; each is raised only when set.
    TNotifyEvent OnBeforePaint;
    // A right click without a drag, at a canvas point, while the view's own menu is off: the
    // owner's menus.
    std::function<void(QPoint at)> OnContextRequest;

    // View state.
    float LinkLengthFactor = 1.0f;
    TOrganizedNode* CurrentNode = nullptr;
    int CurrentNodeIndex = -1;
    TEgoNetEdge* CurrentLink = nullptr;
    QPoint InsertPoint;
    uint32_t HullColor = 0;
    int HoverIndex() const { return FHoverIndex; }
    int HoverSize() const { return FHoverSize; }
    bool Blinking() const { return FBlinking; }

    void Clear(bool prepare);
    void Refresh() { update(); }
    void UpdateCurrent();
    void PrepareEdit(bool capture);
    void ApplySettings();
    void ApplySettingsToNodes();
    void ApplySettingsToLinks();
    void SelectLinkTypes(const QStringList* types);
    void LinksChanged(bool restart);
    void SetLinkTypeColors(const QList<TLinkTypeColour>& types);

    // The layout that Organize runs: the view's own spring layout until the owner installs
    // another one, which the view does not own; none once that one is freed.
    TOrganizeThread* Organizer() const { return FOrganizer; }
    TSpringEmbeddingOrganizer* SpringOrganizer() const { return FSpring.get(); }
    void SetOrganizer(TOrganizeThread* worker);
    // start: prepares a new run from the current positions and runs it; otherwise pauses.
    void Organize(bool start);

    int IdealLinkLength() const override;
    // The rectangle of the node centres, leaving out the listed nodes, or without a list the
    // nodes without shown links.
    TRect NodesBounds(const TIntVector* excluded) const;
    void ArrangeIsolates(const TIntVector& isolates) override;
    void CenterGraph();
    void BestFit();
    // The scale by which Best Fit fits a graph w x h pixels large into the window; 0 or less
    // when the window has no room.
    double FitScale(double w, double h) const;
    // The move along one axis by which CenterGraph centres what lies from low to high in room.
    static int32_t CentringShift(int64_t room, int64_t low, int64_t high);
    void StraightenLinks(bool prepare) override;

    // Saves the picture of the client area, or with wholeNetwork that of everything the graph
    // paints with a margin around it, at the view's scale.
    bool SaveImage(const QString& fileName, int option, bool wholeNetwork = false);
    bool PrintGraph();
    void PlaySoundEffect(const QString& name);

    void StartBlink(TOrganizedNode* node, int times);
    void StartHoverPulse(int index);
    void StopHoverPulse();
    void ResetHover();
    void WaitProcessing(int milliseconds);

    // The graph file. Writing brings the settings record up to date from the graph first and
    // raises EStreamError when the file cannot be written; the old file then stays as it was.
    void WriteGraphFile(const QString& fileName);
    // A graph file that reads whole replaces the graph, caption, description and settings, and
    // the graph counts as unchanged; replacing runs just before. Anything else changes nothing:
    // false for a file that is not a graph file, after a read error, which is shown in a warning
    // box, and when run (which runs the reading, by default here and now) says it was cancelled.
    // prepare works on the network read, with the reading, before it replaces the graph.
    // A protected file is read with the key given.
    bool ReadGraphFile(const QString& fileName, const std::function<void()>& replacing = {},
                       const TWorkRunner& run = {}, const std::function<void(TEgoNetModel&)>& prepare = {},
                       const TProtection* protection = nullptr);
    // The graph, caption, description and settings become these, and model is left empty.
    // Persons and links keep their looks: the settings reach the view only.
    void TakeGraph(const TGraphHeader& header, const TEgoNetDisplaySettings& settings, TEgoNetModel& model);

    // The whole picture as the screen shows it, onto any device (screen, image, printer).
    void Paint(QPainter& canvas, const QRect& area);
    // Paints area of the canvas, which may reach beyond the client rectangle, with area's
    // top-left corner at the device's origin.
    void PaintArea(QPainter& canvas, const QRect& area);
    // Where the graph paints anything (cluster outlines, links, persons, labels) in canvas
    // pixels; empty when it paints nothing.
    QRect PaintedBounds();
    // Whether the screen shows the person (or group), or the shown link, as the model stands.
    bool Draws(const TEgoNetNode& node) const;
    bool Draws(const TEgoNetEdge& link) const;
    // Whether the screen's last repaint copied the picture kept from before, unchanged or
    // painted again where looks changed.
    bool RepaintCopied() const { return FScene.LastCopied(); }
    bool RepaintDamaged() const { return FScene.LastDamaged(); }

    // What the layouts use. The client area is the page the layouts, fitting and centring
    // arrange the persons in: the visible area at zoom 1 or below, the enlarged canvas above
    // (the host sets it). The view itself grows beyond it to take in persons that lie further
    // out, so that they can be scrolled to; without a host the page is the view.
    TEgoNetModel& LayoutModel() override { return *FModel; }
    QSize ClientSize() const override { return FPage.isValid() ? FPage : CanvasSize(); }
    void SetPageSize(QSize page) { FPage = page; }
    // Where the persons shown reach to the right and below, with the room the layouts leave
    // them at the page's edges: the size the view needs to show them all.
    QSize ContentExtent() const;
    void Repaint() override { update(); }
    void ResetBeforePaint() override
    {
        OnBeforePaint = nullptr;
        FMapRings.Clear();
    }
    void LayoutGone(TOrganizeThread* layout) override;
    // While Shift or Ctrl is down.
    bool LayoutHeld() const override { return FLayoutHold.Holding(); }

Q_SIGNALS:
    // Painting found the persons reaching elsewhere than before (ContentExtent).
    void ContentExtentChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetShowFlag(bool& flag, bool value, bool repaint);
    // Sets the cluster or position colour (colour and its field in the record).
    void SetOutlineSource(uint32_t& colour, uint32_t& recorded, uint32_t value);
    // Paint without the legend: what the screen keeps a picture of.
    void PaintScene(QPainter& canvas, const QRect& area);
    void DrawBackgroundPicture(QPainter& canvas);
    // What Paint draws over the background: cluster outlines, links and persons.
    void PaintGraph(QPainter& canvas);
    // The display switches that drawing persons and links follows now.
    TNodeDrawOptions NodeOptions() const;
    TLinkDrawOptions LinkOptions() const;
    // The part of the picture to paint again when the looks alone of the persons and links at
    // these places of the model's lists changed; none when it must be painted whole.
    std::optional<QRect> LooksPart(std::span<const qsizetype> nodes, std::span<const qsizetype> links);
    // Links, then nodes over them; in a large network the nodes and the last links go on a layer
    // painted by the second core meanwhile.
    void DrawLinksAndNodes(QPainter& canvas);
    // Sets how many links the next layered paint leaves on the canvas, from how long the layer
    // and both took with split of count there.
    void BalanceLinks(size_t split, size_t count, std::chrono::duration<double> layer,
                      std::chrono::duration<double> both);
    // Fills FDrawOrder.
    void CollectDrawOrder();
    // Drawn first, under the rest: disabled persons shown grey and expanded groups.
    bool DrawnBeneath(const TEgoNetNode& node) const;
    void BlinkTick();
    void HoverTick();
    // The node under the hover pulse, or none. A hover whose node was deleted or has moved in
    // the model is forgotten, so that the node now at its index keeps its own size; the node is
    // recognised by its identifier, as a new node may take a deleted one's memory.
    TOrganizedNode* HoverNode();
    QSize HostSize() const;

    std::unique_ptr<TEgoNetModel> FModel;
    TEgoNetNodeDrawer FNodeDrawer;
    TEgoNetEdgeDrawer FEdgeDrawer;
    // The links painted on the node layer.
    TEgoNetEdgeDrawer FLayerEdgeDrawer{false};
    TClusterOutlines FClusterOutlines;
    TGraphFocus FFocus;
    TMapRings FMapRings;
    TLegend FLegend;
    TMagnifier FMagnifier;
    QTimer FBlinkTimer;
    QTimer FHoverTimer;
    TEgoNetDisplaySettings FSettings;
    std::unique_ptr<TSpringEmbeddingOrganizer> FSpring;
    TOrganizeThread* FOrganizer = nullptr;
    IGraphOutput* FOutput = nullptr;
    QSoundEffect* FSound = nullptr;

    bool FChanged = false;
    // Its animation flag is not used: the layouts hold that one.
    TDisplayOptions FOptions;
    uint32_t FAltColor = 0;
    uint32_t FGrpColor = 0;
    double FZoom = 1.0;
    QSize FPage;
    QSize FExtent;

    // Painting's scratch: the nodes in drawing order, their layer, what painting it stores in the
    // nodes, how many links stay on the canvas, and the link whose handle goes on top.
    std::vector<TEgoNetNode*> FDrawOrder;
    TPaintLayer FNodeLayer;
    TNodeChanges FLayerChanges;
    size_t FCanvasLinks = std::numeric_limits<size_t>::max();
    TEgoNetEdge* FHandleLink = nullptr;
    TSceneCache FScene;

    TLayoutHold FLayoutHold;
    std::unique_ptr<TGraphCommands> FCommands;
    std::unique_ptr<TGraphPopupMenu> FMenu;
    std::unique_ptr<TGraphInteraction> FInteraction;

    int FHoverIndex = -1;
    TObjectRef<TOrganizedNode> FHover;
    int FHoverSize = 0;
    int FPulseTicks = 0;
    TObjectRef<TOrganizedNode> FBlinkNode;
    int FBlinkCount = 0;
    bool FBlinking = false;
};

// The screen keeps the picture of the graph between repaints. Whatever changes what painting
// reads, the next repaint must show what painting anew shows, and leave the network as painting
// anew leaves it.
#include "ViewTestSupport.h"

#include "analysis/TAnalysisGraph.h"
#include "analysis/TPersonalMap.h"
#include "model/ModelConstants.h"
#include "settings/GraphFile.h"
#include "view/TEgoNetGraphDisplay.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// A picture whose neighbouring pixels all differ, so that any other sampling of it shows.
QImage Noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
    return image;
}

class SceneCacheTest : public ::testing::Test
{
public:
    SceneCacheTest()
    {
        view.resize(400, 300);
        ShowEveryLook(view);
        view.SetShowStress(true);
        TEgoNetModel& model = view.Model();
        for (int i = 0; i < 24; ++i) {
            TOrganizedNode* node = model.NewNode(QPoint(40 + 60 * (i % 6), 40 + 60 * (i / 6)), QString("P%1").arg(i));
            node->Size = 16;
            node->Shape = kShapeCircle;
            if (i != 11)
                node->Image = QImage();
        }
        // One person half under the next one, so that the order of drawing shows.
        model.GetNode(0)->Position = QPoint(92, 40);
        for (int i = 0; i < 24; ++i)
            model.NewLink(model.GetNode(i), model.GetNode((i * 7 + 5) % 24), i % 2 ? "friend" : "family", QString());
        // A link along the bottom, its label clear of the others.
        lone = model.NewLink(model.NewNode(QPoint(60, 280), "A"), model.NewNode(QPoint(340, 280), "B"), "friend",
                             QString());
    }

    TOrganizedNode* Node(int i) { return view.Model().GetNode(i); }
    TEgoNetEdge* Link(int i) { return view.Model().GetShownLink(i); }

    // Painted, and painted again so that the picture is kept.
    void Settle()
    {
        Screen();
        Screen();
        Screen();
        ASSERT_TRUE(view.RepaintCopied());
    }
    QImage Screen(const QRect& part = QRect())
    {
        return view.grab(part.isNull() ? QRect(QPoint(0, 0), view.size()) : part).toImage();
    }
    // Painted anew, in the screen's format and resolution and with the screen's font.
    QImage Fresh(QImage::Format format, qreal ratio = 1)
    {
        QImage image(view.size() * ratio, format);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        painter.setFont(view.font());
        view.Paint(painter, image.rect());
        return image;
    }
    QByteArray Saved() { return GraphFileBytes(TGraphHeader{}, view.Settings(), view.Model()); }

    TEgoNetGraphDisplay view;
    TEgoNetEdge* lone;
};

struct TChange
{
    const char* Name;
    std::function<void(SceneCacheTest&)> Make;
    // Whether the picture changes; otherwise what painting stores in the network does.
    bool Shows = true;
};

TEST_F(SceneCacheTest, TheNextRepaintAfterAnyChangeShowsAndStoresWhatPaintingAnewDoes)
{
    QImage ring(400, 300, QImage::Format_RGB32);
    ring.fill(Qt::yellow);
    const std::vector<TChange> changes{
        {"a person moved", [](auto& t) { t.Node(3)->Position += QPoint(7, 5); }},
        {"a person selected", [](auto& t) { t.Node(4)->SetSelected(true); }},
        {"a person recoloured", [](auto& t) { t.Node(5)->Color = 0x0000FF; }},
        {"a person renamed", [](auto& t) { t.Node(6)->SetCaption("Somebody"); }},
        {"a label's font", [](auto& t) { t.Node(7)->Font.Style = TFontData::fsBold; }},
        {"a label's colour", [](auto& t) { t.Node(7)->Font.Color = 0x00FF00; }},
        {"a label moved round", [](auto& t) { t.Node(8)->LabelOrientation = kLabelBelow; }},
        {"a label hidden", [](auto& t) { t.Node(9)->HideLabel = true; }},
        {"a shape", [](auto& t) { t.Node(10)->Shape = kShapeStar; }},
        {"a size", [](auto& t) { t.Node(10)->Size = 24; }},
        {"a picture's pixels", [](auto& t) { t.Node(11)->Image.fill(Qt::red); }},
        {"a person disabled", [](auto& t) { t.Node(12)->Enabled = false; }},
        {"a person blinking", [](auto& t) { t.Node(13)->Visible = false; }},
        {"a group", [](auto& t) { t.Node(14)->IsGroup = true; }},
        {"a cluster", [](auto& t) { t.Node(15)->Clusters = QStringList{"0"}; }},
        {"a label corner forgotten", [](auto& t) { t.Node(16)->LabelPos = QPoint(-1, -1); }, false},
        {"a link's type", [](auto& t) { t.lone->SetTypeName("colleague"); }},
        {"a link's strength", [](auto& t) { t.lone->Strength = 0.25f; }},
        {"a link's colour", [](auto& t) { t.Link(3)->Color = 0xFF0000; }},
        {"a link's width", [](auto& t) { t.Link(3)->Width = 3; }},
        {"a link's line", [](auto& t) { t.Link(4)->PenStyle = 1; }},
        {"a link undirected", [](auto& t) { t.Link(5)->Directed = false; }},
        {"a link's arrow head", [](auto& t) { t.Link(6)->HeadColor = 0x00FF00; }},
        {"a link bent", [](auto& t) { t.Link(7)->Bends.Add(QPoint(200, 10)); }},
        {"a link curved", [](auto& t) { t.lone->MidPoint += QPoint(0, -20); }},
        {"a link's label hidden", [](auto& t) { t.lone->HideLabel = true; }},
        {"a link selected", [](auto& t) { t.Link(10)->SetSelected(true); }},
        {"the selection colour", [](auto& t) { t.view.SetSelectionColor(0x00FF00); }},
        {"borders", [](auto& t) { t.view.SetShowBorders(true); }},
        {"link types", [](auto& t) { t.view.SetShowEdgeType(false); }},
        {"the background", [](auto& t) { t.view.SetColor(0xE0FFFF); }},
        {"the disabled shown", [](auto& t) { t.view.SetShowDisabledNodes(true); }},
        {"a background picture",
         [&](auto& t) {
             t.view.Settings().BkImage = ring;
             t.view.SetShowBkImage(true);
         }},
        {"zoomed out", [](auto& t) {
             t.view.SetLabelsWhenReadable(true);
             t.view.SetZoom(0.5);
         }},
        {"zoomed in", [](auto& t) { t.view.SetZoom(1); }},
        {"resized", [](auto& t) { t.view.resize(420, 310); }},
        {"the hover", [](auto& t) { t.view.StartHoverPulse(0); }},
        {"the outline colour", [](auto& t) { t.view.HullColor = 0x0000FF; }},
        {"the focus", [](auto& t) { t.view.Focus().Set(t.Node(1), 1, t.view.Model()); }},
        {"no focus", [](auto& t) { t.view.Focus().Clear(); }},
        {"the map's rings",
         [](auto& t) {
             TPersonalMap::TOptions options;
             options.Centre = t.Node(20)->Position;
             options.MaxRadius = 90;
             const TPersonalMap map(TAnalysisGraph(t.view.Model()), 20, options);
             t.view.MapRings().Set(map, *t.Node(20), *t.Node(2), t.Node(2)->Position);
         }},
        {"the view's font", [](auto& t) { t.view.setFont(QFont("Tahoma", 14)); }},
        {"the links hidden", [](auto& t) { t.view.SetShowEdges(false); }},
    };
    for (const TChange& change : changes) {
        SCOPED_TRACE(change.Name);
        Screen();
        const QImage before = Screen();
        ASSERT_TRUE(view.RepaintCopied());
        change.Make(*this);
        const QImage screen = Screen();
        const QByteArray saved = Saved();
        const QImage fresh = Fresh(screen.format());
        EXPECT_EQ(fresh != before, change.Shows);
        EXPECT_EQ(screen, fresh);
        EXPECT_EQ(saved, Saved());
    }
    view.StopHoverPulse();
}

// Selecting and colouring a few persons and links paints the picture again only where they lie,
// over a scene with most kinds of figure below and beside them: the screen still shows what
// painting anew shows. Anything else, or too many at once, paints it whole.
TEST_F(SceneCacheTest, ChangedLooksArePaintedAgainInPlaceAsPaintingAnewShows)
{
    view.SetShowBorders(true);
    Node(15)->Clusters = QStringList{"0"};
    Node(16)->Clusters = QStringList{"0"};
    Node(17)->Shape = kNoShape;
    lone->MidPoint += QPoint(0, -20);
    Link(5)->MidPoint += QPoint(15, 10);
    Link(2)->Bends.Add(QPoint(200, 150));
    const auto expectPainted = [&](bool inPlace) {
        const QImage screen = Screen();
        const QByteArray saved = Saved();
        EXPECT_EQ(view.RepaintDamaged(), inPlace);
        EXPECT_EQ(screen, Fresh(screen.format()));
        EXPECT_EQ(saved, Saved());
    };
    struct TLook
    {
        const char* Name;
        std::function<void(SceneCacheTest&)> Make;
        bool InPlace = true;
    };
    const std::vector<TLook> looks{
        {"a person selected", [](auto& t) { t.Node(4)->SetSelected(true); }},
        {"a person under another selected", [](auto& t) { t.Node(0)->SetSelected(true); }},
        {"a person without a shape selected", [](auto& t) { t.Node(17)->SetSelected(true); }},
        {"persons in a cluster", [](auto& t) { t.Node(15)->SetSelected(true); }},
        {"a person recoloured", [](auto& t) { t.Node(5)->Color = 0x0000FF; }},
        {"a person let go", [](auto& t) { t.Node(4)->SetSelected(false); }},
        {"a link recoloured", [](auto& t) { t.Link(4)->Color = 0x00FF00; }},
        {"a curve recoloured", [](auto& t) { t.Link(5)->Color = 0xFF0000; }},
        {"a bent link's head", [](auto& t) { t.Link(2)->HeadColor = 0xFF00FF; }},
        // The handle of a link selected alone comes and goes with the others.
        {"a link selected alone", [](auto& t) { t.Link(3)->SetSelected(true); }, false},
        {"a curve selected as well", [](auto& t) { t.lone->SetSelected(true); }, false},
        {"a third link selected", [](auto& t) { t.Link(10)->SetSelected(true); }},
        {"the pointer on a person", [](auto& t) { t.view.StartHoverPulse(0); }},
    };
    Screen();
    for (const TLook& change : looks) {
        SCOPED_TRACE(change.Name);
        change.Make(*this);
        expectPainted(change.InPlace);
        Screen();
        EXPECT_TRUE(view.RepaintCopied());
    }
    view.StopHoverPulse();
    // Persons moved, or looks changed nearly everywhere: painted whole.
    Node(4)->Position += QPoint(3, 0);
    expectPainted(false);
    for (TOrganizedNode* node : view.Model().Nodes())
        node->SetSelected(true);
    expectPainted(false);
}

// Pictures scaled into the view or into a person, cut by the part painted again: Qt starts
// sampling a picture where the clip starts, so the part might take other pixels of it than the
// whole does. A background picture has the whole painted; a person's picture, the part grown
// round it.
TEST_F(SceneCacheTest, ChangedLooksOverScaledPicturesShowWhatPaintingAnewShows)
{
    // No text, so that the part painted again does not hang on the fonts at hand.
    view.SetShowCaption(false);
    view.SetShowEdges(false);
    view.Settings().BkImage = Noise(29, 19);
    view.SetShowBkImage(true);
    Settle();
    Node(3)->SetSelected(true);
    QImage screen = Screen();
    EXPECT_FALSE(view.RepaintDamaged());
    EXPECT_EQ(screen, Fresh(screen.format()));

    view.SetShowBkImage(false);
    view.SetShowCaption(true);
    TOrganizedNode* photo = view.Model().NewNode(QPoint(200, 100), "Photo");
    photo->Size = 100;
    photo->Image = Noise(103, 60);
    Settle();
    Node(8)->SetSelected(true);
    screen = Screen();
    EXPECT_TRUE(view.RepaintDamaged());
    EXPECT_EQ(screen, Fresh(screen.format()));
}

// Persons that painting passes by (outside the focus, or shapeless with nothing to show) get no
// label corner from it: a change of their looks alone stores none either.
TEST_F(SceneCacheTest, ChangedLooksOfPersonsNotPaintedStoreWhatPaintingAnewStores)
{
    TOrganizedNode* outside = view.Model().NewNode(QPoint(200, 150), "Outside");
    outside->Shape = kShapeCircle;
    TOrganizedNode* bare = view.Model().NewNode(QPoint(330, 270), "Bare");
    bare->Shape = kNoShape;
    bare->HideLabel = true;
    bare->Image = QImage();
    view.Focus().Set(Node(0), 1, view.Model());
    for (TOrganizedNode* person : {outside, bare}) {
        SCOPED_TRACE(person->Caption().toStdString());
        person->Position += QPoint(-20, -10);
        Settle();
        person->Color = 0x00FF00;
        Fresh(QImage::Format_RGB32);
        const QByteArray anew = Saved();
        Screen();
        EXPECT_TRUE(view.RepaintDamaged());
        EXPECT_EQ(Saved(), anew);
        view.Focus().Clear();
    }
}

// The map's rings and sector lines are antialiased; at two device pixels to the pixel their edges
// would come out otherwise inside the part painted again, which is then the whole. Run at a
// screen scale of 2 as well.
TEST_F(SceneCacheTest, ChangedLooksBesideTheMapsRingsShowWhatPaintingAnewShows)
{
    TPersonalMap::TOptions options;
    options.Centre = Node(14)->Position;
    options.MaxRadius = 130;
    const TPersonalMap map(TAnalysisGraph(view.Model()), 14, options);
    view.MapRings().Set(map, *Node(14), *Node(2), Node(2)->Position);
    view.SetShowCaption(false);
    view.SetShowEdges(false);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        Settle();
        const QImage before = Screen();
        ASSERT_EQ(before, Fresh(before.format(), before.devicePixelRatio()));
        Node(i)->SetSelected(true);
        const QImage screen = Screen();
        EXPECT_EQ(view.RepaintDamaged(), screen.devicePixelRatio() == 1);
        ASSERT_EQ(screen, Fresh(screen.format(), screen.devicePixelRatio()));
    }
}

// The screen gets parts (a band moved, a part uncovered) and frames that change one after the
// other (an animated layout): each shows there what painting anew shows.
TEST_F(SceneCacheTest, PartsAndMovingFramesShowWhatPaintingAnewShows)
{
    QImage screen(view.size(), QImage::Format_RGB32);
    const auto show = [&](const QRect& area) {
        QPainter painter(&screen);
        view.render(&painter, area.topLeft(), QRegion(area));
    };
    const QRect whole = view.rect();
    const QRect part(100, 80, 150, 90);
    show(whole);
    show(part);
    EXPECT_TRUE(view.RepaintCopied());
    Node(3)->Position += QPoint(100, 100);
    show(part);
    EXPECT_EQ(screen.copy(part), Fresh(screen.format()).copy(part));
    show(part);
    EXPECT_TRUE(view.RepaintCopied());
    show(whole);
    EXPECT_FALSE(view.RepaintCopied());
    EXPECT_EQ(screen, Fresh(screen.format()));
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        for (TOrganizedNode* node : view.Model().Nodes())
            node->Position += QPoint(frame % 2 ? 3 : -2, 1);
        show(whole);
        EXPECT_FALSE(view.RepaintCopied());
        EXPECT_EQ(screen, Fresh(screen.format()));
    }
    show(whole);
    show(part);
    EXPECT_TRUE(view.RepaintCopied());
    EXPECT_EQ(screen, Fresh(screen.format()));
}

} // namespace

// The personal map in the view: one undo step, the rings drawn behind the graph once the persons
// arrive, following zoom, and gone with another layout or an undo.
#include "ViewTestSupport.h"

#include "layout/TMapOrganizer.h"
#include "view/TGraphDocument.h"
#include "view/TMapRings.h"
#include "view/TUndoHistory.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

class PersonalMapViewTest : public ViewTest
{
protected:
    PersonalMapViewTest()
    {
        view.SetColor(0xFFFFFF);
        ego = AddNode({30, 30}, "Ego");
        for (int i = 0; i < 6; ++i) {
            TOrganizedNode* other = AddNode({40 + 10 * i, 250}, QStringLiteral("F%1").arg(i));
            Connect(ego, other, i < 3 ? "family" : "friend");
        }
        // Two steps away, through F0.
        far = AddNode({380, 20}, "Far");
        Connect(model().GetNode(1), far, "friend");
        history.Reset();
        view.OnEdited = [this](QObject*, const QString& step) { history.Record(step); };
        view.OnOrganizeDone = [this](QObject*) {
            ++done;
            document.LayoutDone();
        };
    }

    void RunMap(bool animate)
    {
        document.PreparePersonalMap(ego, QString(), animate);
        document.StartLayout();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !document.LayoutRunning(); }, 5000));
        history.Flush();
    }

    QImage Picture()
    {
        QImage image(view.size(), QImage::Format_RGB32);
        QPainter canvas(&image);
        view.Paint(canvas, view.rect());
        return image;
    }

    TGraphDocument document{view};
    TUndoHistory history{view};
    TOrganizedNode* ego;
    TOrganizedNode* far;
    int done = 0;
};

TEST_F(PersonalMapViewTest, TheMapIsOneUndoStepAndItsRingsComeWithIt)
{
    RunMap(true);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(history.UndoText(), "Undo Personal Map");
    EXPECT_EQ(ego->Position, QPoint(200, 150));
    const auto placement = view.MapRings().Placement(model());
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->Centre, QPointF(200, 150));
    EXPECT_NEAR(placement->Scale, 1, 0.01);
    const auto& radii = view.MapRings().Radii();
    for (int i = 1; i <= 6; ++i) {
        const QPoint p = model().GetNode(i)->Position - ego->Position;
        EXPECT_NEAR(std::hypot(p.x(), p.y()), radii[0], 1) << i;
    }
    const QPoint out = far->Position - ego->Position;
    EXPECT_NEAR(std::hypot(out.x(), out.y()), radii[4], 1);
    ASSERT_EQ(view.MapRings().Sectors().size(), 2u);
    EXPECT_EQ(view.MapRings().Sectors()[0].Name, "family");

    // The innermost ring is drawn behind the graph, on the background, where no link passes.
    const double between = view.MapRings().Sectors()[1].Start + view.MapRings().Sectors()[1].Span / 12;
    const QPoint onRing = QPointF(200 + radii[1] * std::sin(between), 150 - radii[1] * std::cos(between)).toPoint();
    const QRgb paper = qRgb(255, 255, 255);
    EXPECT_NE(Picture().pixel(onRing), paper);
    // The sector names stand beyond the outer ring: "friend" at nine o'clock, "family" clear of Far
    // at three, in the upper half.
    const QImage picture = Picture();
    const auto inked = [&](QRect box) {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                count += picture.pixel(x, y) != paper ? 1 : 0;
        return count;
    };
    const int outer = int(radii[4]);
    EXPECT_GT(inked(QRect(200 - outer - 74, 140, 60, 20)), 20);
    EXPECT_EQ(inked(QRect(200 - outer - 74, 100, 60, 20)), 0);
    const double name = view.MapRings().Sectors()[0].NameAngle;
    EXPECT_NEAR(name, std::numbers::pi / 4, 1e-9);
    const QPointF at(200 + (outer + 30) * std::sin(name), 150 - (outer + 30) * std::cos(name));
    EXPECT_GT(inked(QRect(at.toPoint() - QPoint(30, 20), QSize(60, 40))), 20);

    history.Undo();
    EXPECT_FALSE(view.MapRings().IsSet());
    EXPECT_EQ(model().GetNode(0)->Position, QPoint(30, 30));
    EXPECT_EQ(Picture().pixel(onRing), paper);
}

TEST_F(PersonalMapViewTest, TheRingsFollowZoomingAndGoWhenTheirPersonsNoLongerFit)
{
    RunMap(false);
    ASSERT_TRUE(view.MapRings().IsSet());
    model().ScaleAround(QPoint(100, 100), 2);
    auto placement = view.MapRings().Placement(model());
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->Centre, QPointF(300, 200));
    EXPECT_NEAR(placement->Scale, 2, 0.01);

    // The farthest person dragged alone: the rings no longer describe the picture.
    const QPoint anchorAt = far->Position;
    far->Position += QPoint(40, -25);
    EXPECT_FALSE(view.MapRings().Placement(model()).has_value());
    far->Position = anchorAt;
    EXPECT_TRUE(view.MapRings().Placement(model()).has_value());

    // Another layout ends them.
    document.UseSpringLayout();
    EXPECT_FALSE(view.MapRings().IsSet());
}

TEST_F(PersonalMapViewTest, AMapAroundNobodyMovesNothingAndShowsNoRings)
{
    TOrganizedNode* group = AddNode({10, 10}, "Group");
    group->IsGroup = true;
    document.PreparePersonalMap(group, QString(), false);
    document.StartLayout();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !document.LayoutRunning(); }, 5000));
    EXPECT_EQ(ego->Position, QPoint(30, 30));
    EXPECT_FALSE(view.MapRings().IsSet());
}

} // namespace

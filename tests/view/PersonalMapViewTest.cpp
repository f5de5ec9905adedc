// The personal map in the view: one undo step, the rings drawn behind the graph once the persons
// arrive, following zoom, and gone with another layout or an undo.
#include "ViewTestSupport.h"

#include "view/TGraphDocument.h"
#include "view/TMapRings.h"
#include "view/TUndoHistory.h"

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
        for (int i = 0; i < 6; ++i)
            Connect(ego, AddNode({40 + 10 * i, 250}), i < 3 ? "family" : "friend");
        // Two steps away, through the first of the family.
        far = AddNode({380, 20}, "Far");
        Connect(model().GetNode(1), far, "friend");
        history.Reset();
        view.OnEdited = [this](QObject*, const QString& step) { history.Record(step); };
        view.OnOrganizeDone = [this](QObject*) { document.LayoutDone(); };
    }

    void RunMap(TOrganizedNode* centre, bool animate)
    {
        document.PreparePersonalMap(centre, QString(), animate);
        document.StartLayout();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !document.LayoutRunning(); }, 5000));
        history.Flush();
    }

    TGraphDocument document{view};
    TUndoHistory history{view};
    TOrganizedNode* ego;
    TOrganizedNode* far;
};

TEST_F(PersonalMapViewTest, TheMapIsOneUndoStepAndItsRingsAndNamesAreDrawnBehindTheGraph)
{
    RunMap(ego, true);
    EXPECT_EQ(history.UndoText(), "Undo Personal Map");
    EXPECT_EQ(ego->Position, QPoint(200, 150));
    const auto placement = view.MapRings().Placement(model());
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->Centre, QPointF(200, 150));
    EXPECT_NEAR(placement->Scale, 1, 0.01);
    const auto& radii = view.MapRings().Radii();
    const QPoint out = far->Position - ego->Position;
    EXPECT_NEAR(std::hypot(out.x(), out.y()), radii[4], 1);

    QImage picture(view.size(), QImage::Format_RGB32);
    QPainter canvas(&picture);
    view.Paint(canvas, view.rect());
    canvas.end();
    const QRgb paper = qRgb(255, 255, 255);
    const auto inked = [&](QRect box) {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                count += picture.pixel(x, y) != paper ? 1 : 0;
        return count;
    };
    // The second ring where no person or link is; "friend" at nine o'clock, "family" clear of
    // Far (at three) in the upper half.
    const double a = view.MapRings().Sectors()[1].Start + 0.2;
    EXPECT_NE(picture.pixel(QPointF(200 + radii[1] * std::sin(a), 150 - radii[1] * std::cos(a)).toPoint()), paper);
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
}

TEST_F(PersonalMapViewTest, TheRingsFollowZoomingAndGoWhenTheirPersonsNoLongerFit)
{
    // Around a group there is no map.
    TOrganizedNode* group = AddNode({10, 10}, "Group");
    group->IsGroup = true;
    RunMap(group, false);
    EXPECT_EQ(ego->Position, QPoint(30, 30));
    EXPECT_FALSE(view.MapRings().IsSet());

    RunMap(ego, false);
    model().ScaleAround(QPoint(100, 100), 2);
    const auto placement = view.MapRings().Placement(model());
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->Centre, QPointF(300, 200));
    EXPECT_NEAR(placement->Scale, 2, 0.01);
    // The farthest person dragged alone: the rings no longer describe the picture.
    far->Position += QPoint(40, -25);
    EXPECT_FALSE(view.MapRings().Placement(model()).has_value());
    far->Position -= QPoint(40, -25);
    EXPECT_TRUE(view.MapRings().Placement(model()).has_value());
    document.UseSpringLayout();
    EXPECT_FALSE(view.MapRings().IsSet());
}

} // namespace

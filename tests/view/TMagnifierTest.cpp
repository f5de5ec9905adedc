// The screen's magnification: the picture grows, the canvas and every place on it stay, and the
// pointer reaches what it points at.
#include "view/TEgoNetGraphEx.h"
#include "view/ViewTestSupport.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr uint32_t kRed = 0x000000FF;

// Pixels of the colour in the picture of the widget.
int Count(QWidget& widget, const QColor& colour)
{
    const QImage picture = widget.grab().toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixelColor(x, y) == colour;
    return count;
}

// The view of ViewTest, twice as large on the screen: A at (100, 100) shows at (200, 200).
class MagnifiedViewTest : public ViewTest
{
protected:
    MagnifiedViewTest()
    {
        a = AddNode({100, 100}, "A");
        b = AddNode({300, 100}, "B");
        c = AddNode({200, 220}, "C");
        Connect(a, b);
        view.Magnifier().SetFactor(2);
        view.SetCanvasSize({400, 300});
        model().SelectAll(false);
        view.SetIsChanged(false);
    }

    QStringList Selected()
    {
        QStringList names;
        for (TOrganizedNode* node : model().Nodes())
            if (node->Selected())
                names << node->Caption();
        return names;
    }

    TOrganizedNode* a;
    TOrganizedNode* b;
    TOrganizedNode* c;
};

TEST_F(MagnifiedViewTest, ThePointerClicksDragsAndFramesWhatItPointsAt)
{
    EXPECT_EQ(view.size(), QSize(800, 600));
    EXPECT_EQ(view.CanvasSize(), QSize(400, 300));
    EXPECT_EQ(view.ClientSize(), QSize(400, 300)) << "the layouts work on the canvas";

    Click({200, 200});
    EXPECT_EQ(Selected(), QStringList{"A"});
    Click({600, 200});
    EXPECT_EQ(Selected(), QStringList{"B"});

    // A drag of (60, 40) on the screen moves the person by (30, 20) on the canvas.
    Press({600, 200});
    Drag({630, 220});
    Drag({660, 240});
    Release({660, 240});
    EXPECT_EQ(b->Position, QPoint(330, 120));

    // The frame from (360, 400) to (440, 480) is (180, 200) to (220, 240): round C alone.
    Press({360, 400});
    Drag({400, 440});
    Drag({440, 480});
    Release({440, 480});
    EXPECT_EQ(Selected(), QStringList{"C"});

    // A right click at B hands its canvas point to the owner's menus.
    QPoint asked;
    view.ShowPopup = false;
    view.OnContextRequest = [&asked](QPoint at) { asked = at; };
    Click({662, 238}, Qt::RightButton);
    EXPECT_EQ(asked, QPoint(331, 119));
}

TEST_F(MagnifiedViewTest, ThePictureGrowsOnTheScreenAndPartsRepaintWhereTheyShow)
{
    for (TOrganizedNode* node : model().Nodes())
        node->Color = kRed;
    view.SetShowEdges(false);
    view.Magnifier().SetFactor(1);
    view.SetCanvasSize({400, 300});
    const int plain = Count(view, QColor(255, 0, 0));
    ASSERT_GT(plain, 3 * 300);
    view.Magnifier().SetFactor(2);
    view.SetCanvasSize({400, 300});
    const int magnified = Count(view, QColor(255, 0, 0));
    EXPECT_NEAR(double(magnified) / plain, 4.0, 0.5) << "twice as wide and twice as high";

    // A part of the canvas repaints where the screen shows it.
    const QRegion shown = view.Magnifier().ToWidget(QRegion(10, 20, 5, 5));
    EXPECT_TRUE(shown.contains(QRect(20, 40, 10, 10)));
    EXPECT_FALSE(shown.contains(QRect(8, 18, 3, 3)));
    EXPECT_EQ(view.Magnifier().ToCanvas(QRect(21, 41, 9, 9)), QRect(10, 20, 5, 5));
}

TEST(Magnifier, StepsGoFromNoMagnificationToFourTimesAndNoFurther)
{
    EXPECT_EQ(TMagnifier::NextStep(1, true), 1.25);
    EXPECT_EQ(TMagnifier::NextStep(1, false), 1.0);
    EXPECT_EQ(TMagnifier::NextStep(1.3, true), 1.5);
    EXPECT_EQ(TMagnifier::NextStep(1.3, false), 1.25);
    EXPECT_EQ(TMagnifier::NextStep(4, true), 4.0);
    TMagnifier magnifier;
    magnifier.SetFactor(10);
    EXPECT_EQ(magnifier.Factor(), 4.0);
    magnifier.SetFactor(0.5);
    EXPECT_EQ(magnifier.Factor(), 1.0);
    // The canvas comes back exactly from the widget at every step.
    for (const double step : TMagnifier::Steps) {
        magnifier.SetFactor(step);
        for (int size = 1; size < 2000; size += 37)
            ASSERT_EQ(magnifier.ToCanvas(magnifier.ToWidget(QSize(size, size + 1))), QSize(size, size + 1)) << step;
    }
}

class MagnifiedHostTest : public ::testing::Test
{
protected:
    MagnifiedHostTest()
    {
        host.resize(400, 300);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        a = graph().Model().NewNode({100, 100}, "A");
        b = graph().Model().NewNode({300, 200}, "B");
        graph().Model().NewLink(a, b, "friend", QString());
        graph().SetIsChanged(false);
        host.OnEdited = [this](QObject*, const QString& step) { edits << step; };
        host.OnMagnified = [this](QObject*) { ++magnified; };
    }

    TEgoNetGraphDisplay& graph() { return host.Graph(); }
    // The canvas point under a point of the viewport.
    QPoint Under(QPoint at) { return graph().Magnifier().ToCanvas(QPointF(at - graph().pos())); }
    void Wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        const QPointF at(100, 80);
        QWheelEvent wheel(at, graph().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(host.viewport(), &wheel);
    }

    TEgoNetGraphEx host;
    TOrganizedNode* a;
    TOrganizedNode* b;
    QStringList edits;
    int magnified = 0;
};

TEST_F(MagnifiedHostTest, MagnifyingGrowsTheViewAboutAPointAndChangesNothingOfTheNetwork)
{
    const QSize client = host.maximumViewportSize();
    const int length = graph().IdealLinkLength();
    host.Magnify(2, QPoint(100, 80));
    EXPECT_EQ(graph().size(), client * 2);
    EXPECT_EQ(graph().CanvasSize(), client);
    EXPECT_EQ(Under({100, 80}), QPoint(100, 80)) << "the point under the anchor stays under it";
    EXPECT_GT(host.horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(host.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(a->Position, QPoint(100, 100));
    EXPECT_EQ(b->Position, QPoint(300, 200));
    EXPECT_EQ(graph().IdealLinkLength(), length);
    EXPECT_FALSE(graph().IsChanged());
    EXPECT_TRUE(edits.isEmpty());
    EXPECT_EQ(magnified, 1);

    // Zooming still scales the canvas; the screen shows it twice as large.
    host.ZoomIn();
    EXPECT_EQ(graph().size(), graph().CanvasSize() * 2);
    EXPECT_EQ(graph().CanvasSize(), QSize(qRound(client.width() * 1.07), qRound(client.height() * 1.07)));
    host.ZoomOut();
    host.Magnify(1);
    EXPECT_EQ(graph().size(), client);
    EXPECT_EQ(host.horizontalScrollBar()->maximum(), 0);
}

TEST_F(MagnifiedHostTest, CtrlAndTheWheelMagnifyTheWheelAloneZooms)
{
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(host.Magnification(), 1.25);
    EXPECT_EQ(host.Zoom(), 1.0);
    EXPECT_EQ(Under({100, 80}), QPoint(100, 80));
    Wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(host.Magnification(), 1.0);
    Wheel(120, Qt::NoModifier);
    EXPECT_EQ(host.Magnification(), 1.0);
    EXPECT_DOUBLE_EQ(host.Zoom(), 1.07);
    EXPECT_EQ(magnified, 2);
}

} // namespace

// The screen's magnification: the picture grows, the canvas and every place on it stay, and the
// pointer reaches what it points at.
#include "view/TEgoNetGraphEx.h"
#include "view/ViewTestSupport.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace {

TEST(Magnifier, StepsGoFromNoMagnificationToFourTimesAndNoFurther)
{
    // From 1, stepping up gives 1.25, while stepping down stays at 1, the lowest step.
    EXPECT_EQ(TMagnifier::NextStep(1, true), 1.25);
    EXPECT_EQ(TMagnifier::NextStep(1, false), 1.0);
    // 1.3 lies between steps: up goes to 1.5, down to 1.25. At 4, stepping up stays at 4.
    EXPECT_EQ(TMagnifier::NextStep(1.3, true), 1.5);
    EXPECT_EQ(TMagnifier::NextStep(1.3, false), 1.25);
    EXPECT_EQ(TMagnifier::NextStep(4, true), 4.0);
    TMagnifier magnifier;
    // SetFactor clamps to the range 1 to 4: 10 becomes 4 and 0.5 becomes 1.
    magnifier.SetFactor(10);
    EXPECT_EQ(magnifier.Factor(), 4.0);
    magnifier.SetFactor(0.5);
    EXPECT_EQ(magnifier.Factor(), 1.0);
    // The canvas comes back exactly from the widget at every step.
    for (const double step : TMagnifier::Steps) {
        magnifier.SetFactor(step);
        // Sizes from 1 to 1999 in steps of 37, with unequal sides, must come back unchanged
        // through ToWidget and ToCanvas.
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
        // The host is shown and exposed first, so the viewport and scroll bars have real sizes.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        a = graph().Model().NewNode({100, 100}, "A");
        b = graph().Model().NewNode({300, 200}, "B");
        graph().Model().NewLink(a, b, "friend", QString());
        graph().SetIsChanged(false);
        // Edits and magnifications are recorded so the tests can check that magnifying is no edit.
        host.OnEdited = [this](QObject*, const QString& step) { edits << step; };
        host.OnMagnified = [this](QObject*) { ++magnified; };
    }

    TEgoNetGraphDisplay& graph() { return host.Graph(); }
    // The canvas point under a point of the viewport.
    QPoint Under(QPoint at) { return graph().Magnifier().ToCanvas(QPointF(at - graph().pos())); }
    void Wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        const QPointF at(100, 80);
        // The wheel event lands at (100, 80) with a vertical delta; 120 is one notch.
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
    // The largest viewport size gives the unmagnified widget size.
    const QSize client = host.maximumViewportSize();
    const int length = graph().IdealLinkLength();
    host.Magnify(2, QPoint(100, 80));
    // The widget doubles while the canvas keeps the client size, so scroll bars appear and
    // scrolling keeps (100, 80) under the anchor.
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
    // Zooming in scales the canvas by 1.07, rounded per side, and the widget stays at twice the
    // canvas.
    EXPECT_EQ(graph().CanvasSize(), QSize(qRound(client.width() * 1.07), qRound(client.height() * 1.07)));
    host.ZoomOut();
    // Zooming out and magnifying back to 1 restores the client size, and the scroll bars no longer
    // scroll.
    host.Magnify(1);
    EXPECT_EQ(graph().size(), client);
    EXPECT_EQ(host.horizontalScrollBar()->maximum(), 0);
}

TEST_F(MagnifiedHostTest, CtrlAndTheWheelMagnifyTheWheelAloneZooms)
{
    // One notch with Ctrl magnifies to the next step, 1.25, about the pointer, and leaves the zoom
    // alone.
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(host.Magnification(), 1.25);
    EXPECT_EQ(host.Zoom(), 1.0);
    EXPECT_EQ(Under({100, 80}), QPoint(100, 80));
    Wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(host.Magnification(), 1.0);
    // The wheel alone zooms by 1.07. magnified counts only the two Ctrl notches.
    Wheel(120, Qt::NoModifier);
    EXPECT_EQ(host.Magnification(), 1.0);
    EXPECT_DOUBLE_EQ(host.Zoom(), 1.07);
    EXPECT_EQ(magnified, 2);
}

} // namespace
